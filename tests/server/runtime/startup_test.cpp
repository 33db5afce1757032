// The real server binary at start: its one line on standard output, the web folder made when
// missing, and one warning on standard error when it cannot write there.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "startup.h"

namespace fs = std::filesystem;
// Passed to posix_spawn so that the server inherits the test's environment; POSIX leaves it to the
// program to declare this variable.
extern char** environ;

namespace {
// What a descriptor gives until `until` is found or `ms` have passed (bounded either way).
std::string readfor(int fd, int ms, const std::string& until = "") {
  std::string got;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // Without `until` this reads for the whole time or up to the end of the stream, which is how a
  // test shows that nothing more was printed.
  while (std::chrono::steady_clock::now() < end && (until.empty() || got.find(until) == std::string::npos)) {
    pollfd p{fd, POLLIN, 0};
    // A quiet 50 ms slice only leads back to the deadline check, so a silent server cannot block
    // the test.
    if (::poll(&p, 1, 50) <= 0) continue;
    char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A read of 0 means every write end is closed, so after the server has exited this returns at
    // once with what was left in the pipe.
    if (n <= 0) break;
    got.append(buffer, size_t(n));
  }
  return got;
}

// The server started in a fresh world folder holding `settings` (in a temporary folder of its
// own, so that a web folder beside the world goes too); its output is read through pipes.
class serverstart : public ::testing::Test {
 protected:
  fs::path top, folder;
  // Below 0 there is no process to stop. stop() sets it back once the child is reaped, so the call
  // in TearDown() after a test's own stop() does not signal a process id that may belong to
  // another process by then.
  pid_t pid = -1;
  int out = -1, err = -1;

  void SetUp() override {
    char pattern[] = "/tmp/zephrin-start-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    top = pattern;
    folder = top / "world";
    ASSERT_TRUE(fs::create_directory(folder));
  }
  void TearDown() override {
    stop();
    if (out >= 0) ::close(out);
    if (err >= 0) ::close(err);
    std::error_code ignored;
    fs::remove_all(top, ignored);
  }
  void start(const std::string& settings) {
    std::ofstream(folder / "settings", std::ios::binary) << settings;
    int outpipe[2], errpipe[2];
    ASSERT_EQ(::pipe(outpipe), 0);
    ASSERT_EQ(::pipe(errpipe), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outpipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errpipe[1], 2);
    char* argv[] = {const_cast<char*>(ZEPHRINSERVER), nullptr};
    const int failed = ::posix_spawn(&pid, ZEPHRINSERVER, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(outpipe[1]);
    ::close(errpipe[1]);
    out = outpipe[0];
    err = errpipe[0];
    ASSERT_EQ(failed, 0);
  }
  // SIGTERM, then the orderly end within a few seconds (killed when it does not come).
  int stop() {
    if (pid < 0) return -1;
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int tries = 0; tries < 100; ++tries) {
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      ::usleep(50000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    pid = -1;
    return -1;
  }
};
}  // namespace

TEST(startline, NamesThePortTheWorldAndTheWebFolder) {
  EXPECT_EQ(startline(4321, "/srv/world", "/var/www/z"),
            "zephrinserver: UDP port 4321, world folder /srv/world, web folder /var/www/z");
  EXPECT_EQ(startline(1234, "/srv/world", ""),
            "zephrinserver: UDP port 1234, world folder /srv/world, web folder (none)");
}

// The web folder is named as the sample world names it, beside the world ("../web/..."); the
// line gives its full path, the one a web server's configuration needs.
TEST_F(serverstart, PrintsOneLineAndMakesTheMissingWebFolder) {
  start("port 0\r\ndir ../web/zephrinia\r\n");
  const std::string line = readfor(out, 10000, "\n");
  ASSERT_NE(line.find('\n'), std::string::npos) << "no start line within 10 s";
  EXPECT_EQ(line.rfind("zephrinserver: UDP port ", 0), 0u) << line;
  const fs::path web = fs::canonical(top) / "web" / "zephrinia";
  EXPECT_NE(line.find(", world folder " + fs::canonical(folder).string() + ", web folder " + web.string() + "\n"),
            std::string::npos)
      << line;
  EXPECT_TRUE(fs::is_directory(web));
  EXPECT_EQ(stop(), 0);
  EXPECT_EQ(readfor(out, 500), "") << "one line only";
  EXPECT_EQ(readfor(err, 500), "");
}

TEST_F(serverstart, WarnsOnceWhenItCannotWriteTheWebFolder) {
  std::ofstream(folder / "blocker") << "a file where the folder would go";
  start("port 0\r\ndir blocker/web\r\n");
  const std::string line = readfor(out, 10000, "\n");
  const std::string web = (fs::canonical(folder) / "blocker" / "web").string();
  EXPECT_NE(line.find("web folder " + web + "\n"), std::string::npos) << line;
  EXPECT_EQ(stop(), 0);
  const std::string warning = readfor(err, 1000);
  EXPECT_EQ(warning,
            "zephrinserver: cannot write to the web folder " + web + "; maps and player files are not published\n");
}

// What the server starts without is named on standard error: no web folder, and each world
// list it cannot read (folders in their places, which stop root too).
TEST_F(serverstart, NamesTheSettingsAndListsItCannotUse) {
  for (const char* list : {"skills.lst", "warpgates.lst"}) fs::create_directories(folder / list / "kept");
  start("port 0\r\n");
  const std::string line = readfor(out, 10000, "\n");
  EXPECT_NE(line.find("web folder (none)\n"), std::string::npos) << line;
  EXPECT_EQ(stop(), 0);
  const std::string warnings = readfor(err, 1000);
  for (const char* named :
       {"zephrinserver: \"settings\" names no web folder (no dir line); no map or player file is published, so the "
        "clients' downloads fail\n",
        "zephrinserver: cannot read skills.lst: Is a directory; that list stays empty until the file can be read\n",
        "zephrinserver: cannot read warpgates.lst: Is a directory; that list stays empty until the file can be "
        "read\n"})
    EXPECT_NE(warnings.find(named), std::string::npos) << named << " in " << warnings;
  EXPECT_TRUE(fs::is_directory(folder / "skills.lst" / "kept"));
}

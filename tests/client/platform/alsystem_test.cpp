// Opening the sound device prints nothing on the terminal, with or without a sound card; when
// there is no device the reason and the libraries' complaints are in the sound log.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string contentof(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(soundquiet, OpeningTheDevicePrintsNothingAndLogsAMissingDevice) {
  std::string folder = std::filesystem::temp_directory_path() / ("zephrin_soundquiet_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::string terminal = folder + "/terminal", log = folder + "/soundlog.log";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A fresh process: the libraries read their settings on their first call.
    unsetenv("ALSOFT_LOGLEVEL");
    FILE* out = std::freopen(terminal.c_str(), "w", stderr);
    if (!out || !std::freopen(terminal.c_str(), "a", stdout)) _exit(3);
    execl(SOUNDQUIETPROBE, SOUNDQUIETPROBE, log.c_str(), static_cast<char*>(nullptr));
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(contentof(terminal), "");
  std::string logged = contentof(log);
  if (!logged.empty()) {
    EXPECT_EQ(logged.rfind("zephrin: no audio device; the sounds play silently\n", 0), 0u) << logged;
  }
  std::filesystem::remove_all(folder);
}

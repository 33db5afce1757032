#include "loadworld.h"

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool writelines(const fs::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& line : lines) out << line << "\r\n";
  return bool(out);
}

// sin_port stays zero, so bind lets the system pick an unused port, which getsockname then reads
// back into the same address.
int freeport() {
  int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
  ::close(fd);
  return ntohs(a.sin_port);
}

// Does the server answer "connecting" within `waitms`?
bool answers(int port, int waitms) {
  int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(uint16_t(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitms);
  // The request goes out again on every round, because a datagram that arrives before the server
  // has bound its port is lost.
  while (!ok && std::chrono::steady_clock::now() < deadline) {
    ::sendto(fd, "connecting", 10, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 200) > 0) {
      char buffer[64];
      ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      ok = n == 9 && std::string(buffer, 9) == "connected";
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace

long serverrss(const loadworld& world) {
  std::ifstream status("/proc/" + std::to_string(world.server) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

std::string walkername(int i) { return "walker" + std::to_string(i); }

bool prepareworld(loadworld& world, int characters, const simulation& sim) {
  char pattern[] = "/tmp/zload-XXXXXX";
  if (!::mkdtemp(pattern)) return false;
  world.folder = pattern;
  world.port = freeport();
  const fs::path root(world.folder);
  for (const char* sub : {"accounts", "players", "ships", "planets", "web"}) fs::create_directory(root / sub);
  bool ok = writelines(root / "settings",
                       {"dir " + (root / "web").string(), "dir2 zephrin", "port " + std::to_string(world.port)});
  ok = ok && writelines(root / "ships" / "deck.ship", {"", "hull 1000", "maxhull 1000"});
  // An account file as an older server wrote it, with its password in clear.
  std::vector<std::string> account{"password load"};
  for (int i = 1; i <= characters; ++i) {
    account.push_back("player " + walkername(i));
    ok = ok && writelines(root / "players" / walkername(i), {"", "finished 1", "x " + std::to_string(i), "y 0", "z 0",
                                                             "area deck", "credits 5000", "rank walker", "chat 0"});
  }
  ok = ok && (!sim.any() || writesimulation(root, sim));
  return ok && writelines(root / "accounts" / "load.account", account);
}

bool startserver(loadworld& world, const std::string& given, int waitms) {
  // The server runs in the world's folder, so a relative path is made whole first.
  std::error_code failed;
  const std::string binary = fs::absolute(given, failed).string();
  if (failed) return false;
  world.server = ::fork();
  if (world.server < 0) return false;
  if (world.server == 0) {
    // _exit ends the child without running the parent's exit handlers or flushing its copied stdio
    // buffers.
    if (::chdir(world.folder.c_str()) != 0) ::_exit(127);
    ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return answers(world.port, waitms);
}

void stopserver(loadworld& world) {
  if (world.server > 0) {
    ::kill(world.server, SIGTERM);
    int status = 0;
    for (int i = 0; i < 50 && ::waitpid(world.server, &status, WNOHANG) == 0; ++i) ::usleep(100000);
    if (::waitpid(world.server, &status, WNOHANG) == 0) {
      ::kill(world.server, SIGKILL);
      ::waitpid(world.server, &status, 0);
    }
    world.server = 0;
  }
}

void removeworld(loadworld& world) {
  stopserver(world);
  if (!world.folder.empty()) {
    std::error_code ignored;
    fs::remove_all(world.folder, ignored);
    world.folder.clear();
  }
}

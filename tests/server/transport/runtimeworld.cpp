#include "runtimeworld.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "incoming.h"
#include "protocol.h"
#include "recordingsender.h"
#include "world.h"

namespace {
recordingsender recorder;
}  // namespace

std::ostream& operator<<(std::ostream& out, const sentmessage& m) { return out << m.port << ":\"" << m.text << "\""; }

void runtimeworld::SetUp() {
  char buffer[4096];
  oldcwd_ = ::getcwd(buffer, sizeof buffer) ? buffer : ".";
  std::string pattern = (std::filesystem::temp_directory_path() / "zephrin-runtime-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  ASSERT_NE(::mkdtemp(name.data()), nullptr);
  folder_ = name.data();
  ASSERT_EQ(::chdir(folder_.c_str()), 0);
  initworld();
  clients.clear();
  clearpaced();
  clearincoming();
  recorder.take();
  usesender(&recorder);
}

void runtimeworld::TearDown() {
  usesender(nullptr);
  if (::chdir(oldcwd_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << oldcwd_;
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::vector<sentmessage> runtimeworld::take() {
  std::vector<sentmessage> sent;
  for (const auto& d : recorder.take()) sent.push_back({d.port(), d.text});
  return sent;
}

std::vector<std::string> runtimeworld::taketexts() {
  std::vector<std::string> texts;
  for (auto& m : take()) texts.push_back(m.text);
  return texts;
}

sockaddr_in runtimeworld::addressof(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(uint16_t(port));
  return a;
}

int32_t runtimeworld::clientat(int port) { return clientfor(addressof(port)); }

int runtimeworld::receiver(int32_t& client) {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  sockaddr_in a = addressof(0);
  socklen_t length = sizeof a;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
    ::close(fd);
    return -1;
  }
  client = clientfor(a);
  return fd;
}

long runtimeworld::onlineplayer(int port, const std::string& name) {
  player& p = players.append();
  p.name = name;
  p.id = clientat(port);
  p.pingtimer = 15000;
  // Alive and not idle, so that a supervisor pass's player tick keeps the player online.
  p.health = 500;
  p.maxhealth = 500;
  p.idaltimer = 1900000;
  p.idaltimer2 = now();
  return players.size();
}

long runtimeworld::boundaccount(int port, const std::string& name) {
  account& a = accounts.append();
  a.name = name;
  a.id = clientat(port);
  return accounts.size();
}

void runtimeworld::put(const std::string& path, const std::string& text) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string runtimeworld::get(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

#include "simworld.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "protocol.h"
#include "recordingsender.h"
#include "world.h"

namespace {
recordingsender recorder;

sockaddr_in addressof(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(uint16_t(port));
  return a;
}
}  // namespace

std::ostream& operator<<(std::ostream& out, const caught& m) { return out << m.port << ":\"" << m.text << "\""; }

void simworld::SetUp() {
  char buffer[4096];
  oldcwd_ = ::getcwd(buffer, sizeof buffer) ? buffer : ".";
  std::string pattern = (std::filesystem::temp_directory_path() / "zephrin-sim-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  ASSERT_NE(::mkdtemp(name.data()), nullptr);
  folder_ = name.data();
  ASSERT_EQ(::chdir(folder_.c_str()), 0);
  initworld();
  clients.clear();
  recorder.take();
  draws_.clear();
  usesender(&recorder);
}

void simworld::TearDown() {
  usesender(nullptr);
  if (::chdir(oldcwd_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << oldcwd_;
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::vector<caught> simworld::take() {
  std::vector<caught> sent;
  for (const auto& d : recorder.take()) sent.push_back({d.port(), d.text});
  return sent;
}

std::vector<std::string> simworld::taketexts() {
  std::vector<std::string> texts;
  for (auto& m : take()) texts.push_back(m.text);
  return texts;
}

long simworld::onlineplayer(int port, const std::string& name) {
  player& p = players.append();
  p.name = name;
  p.id = clientfor(addressof(port));
  p.health = 500;
  p.maxhealth = 500;
  p.idaltimer = 1900000;
  p.rank = "cadet";
  return players.size();
}

void simworld::script(std::vector<int64_t> draws) { draws_.assign(draws.begin(), draws.end()); }

tickcontext simworld::at(int64_t clock) {
  tickcontext tick;
  tick.clock = clock;
  tick.out = &recorder;
  tick.folder = folder_;
  tick.draw = [this](int64_t low, int64_t high) {
    if (draws_.empty()) {
      ADD_FAILURE() << "an unscripted draw from " << low << " to " << high;
      return low;
    }
    int64_t next = draws_.front();
    draws_.pop_front();
    return next;
  };
  return tick;
}

void simworld::put(const std::string& path, const std::string& text) {
  std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string simworld::get(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool simworld::exists(const std::string& path) { return std::filesystem::exists(path); }

#include "tempworld.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lines.h"
#include "world.h"

namespace fs = std::filesystem;

void tempworld::SetUp() {
  oldcwd_ = fs::current_path().string();
  std::string pattern = (fs::temp_directory_path() / "zephrin-core-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  ASSERT_NE(::mkdtemp(name.data()), nullptr);
  folder_ = name.data();
  fs::current_path(folder_);
  for (const char* f : {"ships", "planets", "accounts", "players"}) fs::create_directory(f);
  initworld();
}

void tempworld::TearDown() {
  initworld();
  std::error_code ec;
  fs::current_path(oldcwd_, ec);
  if (ec) ADD_FAILURE() << "cannot go back to " << oldcwd_;
  fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(folder_, ec);
}

void tempworld::put(const std::string& path, const std::string& text) {
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

void tempworld::putlines(const std::string& path, const std::vector<std::string>& lines) {
  put(path, crlflines(lines));
}

std::string tempworld::get(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> tempworld::entries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  return names;
}

std::map<std::string, std::string> tempworld::allfiles() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    if (!entry.is_regular_file()) continue;
    std::string text;
    readfile(entry.path().string(), text);
    files[entry.path().string()] = text;
  }
  return files;
}

bool failinghalfway(int fd, std::string_view content) {
  // The half is rounded down: five bytes of content leave two in the file.
  ssize_t n = ::write(fd, content.data(), content.size() / 2);
  (void)n;
  return false;
}

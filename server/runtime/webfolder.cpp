/*
 * Creates the web folder and proves it writable with a throwaway file, and separately resolves its
 * name to a full path.
 */
#include "webfolder.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {
// A file made and taken away again: the one sure test that the server may write there.
bool writable(const std::string& folder) {
  std::string pattern = folder + "/.zephrin-write-XXXXXX";
  // mkstemp overwrites the six X's in place, so it needs a writable, null-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(name.data());
  return true;
}
}  // namespace

bool preparewebfolder(const std::string& folder) {
  if (folder.empty()) return true;
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  return !failed && writable(folder);
}

std::string webfolderpath(const std::string& folder) {
  if (folder.empty()) return folder;
  std::error_code failed;
  std::filesystem::path full = std::filesystem::weakly_canonical(folder, failed);
  // A successful absolute() clears `failed`, so the name comes back unchanged only when both
  // attempts fail.
  if (failed) full = std::filesystem::absolute(folder, failed).lexically_normal();
  return failed ? folder : full.string();
}

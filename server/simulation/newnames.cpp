/*
 * Helpers for making and finding names: freshname draws numbered names until the caller's test
 * finds one free, claimfile lets the file system decide who creates a path, and regularfiles lists
 * the plain files that match, or none when the folder cannot be opened.
 */
#include "newnames.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <unistd.h>

#include <filesystem>

#include "numbers.h"

namespace {
constexpr int maxtries = 200;
}

std::optional<std::string> freshname(const tickcontext& tick, const std::string& prefix, int64_t low, int64_t high,
                                     const std::function<bool(const std::string&)>& taken) {
  // The cap ends the search when the range is full: with `low` equal to `high` and that name
  // taken, all 200 draws hit it.
  for (int attempt = 0; attempt < maxtries; ++attempt) {
    std::string name = prefix + inttext(tick.draw(low, high));
    if (!taken(name)) return name;
  }
  return std::nullopt;
}

bool claimfile(const std::string& path) {
  // O_EXCL makes the existence test and the creation one step, so two callers can't both claim a
  // path.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::vector<std::string> regularfiles(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return names;
  for (const auto& entry : entries) {
    std::error_code kind;
    const auto type = entry.symlink_status(kind).type();
    if (kind || type != std::filesystem::file_type::regular) continue;
    const std::string name = entry.path().filename().string();
    if (::fnmatch(pattern.c_str(), name.c_str(), 0) == 0) names.push_back(name);
  }
  return names;
}

#include "worldwrite.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <vector>

#include "lines.h"
#include "savebatch.h"
#include "staletemps.h"

void logfailedsave(std::string_view path) {
  std::string line = "zephrinserver: could not save ";
  line += oneline(path);
  line += '\n';
  // One write of the whole line, which is safe in a signal handler and never interleaves.
  ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
  (void)n;
}

bool writeworldfile(const std::string& path, std::string_view content, const filewriter& writer,
                    const std::function<void()>& placed) {
  if (replacefile(path, content, writer, placed)) return true;
  logfailedsave(path);
  return false;
}

bool growworldfile(const std::string& path, std::string_view added) {
  const fileversion before = versionof(path);
  std::string content;
  if (!before.regular || !readfile(path, content)) {
    logfailedsave(path);
    return false;
  }
  content += added;
  if (!writeworldfile(path, content)) return false;
  notegrown(path, before, versionof(path));
  return true;
}

bool renameworldfile(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    logfailedsave(to);
    return false;
  }
  syncfolder(folderof(to));
  if (folderof(from) != folderof(to)) syncfolder(folderof(from));
  return true;
}

bool removeworldfile(const std::string& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  std::fprintf(stderr, "zephrinserver: cannot remove %s: %s\n", path.c_str(), std::strerror(errno));
  return false;
}

namespace {
// Is `path` missing from a folder that is there?
bool missingfromfolder(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 || errno != ENOENT) return false;
  return ::stat(folderof(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

std::optional<std::string> setaside(const std::string& path) {
  if (missingfromfolder(path)) return std::string();
  std::string pattern = asidepattern(path);
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    logfailedsave(path);
    return std::nullopt;
  }
  ::close(fd);
  // The empty file mkstemp made holds the name; the rename puts the file in its place.
  if (std::rename(path.c_str(), name.data()) != 0) {
    ::unlink(name.data());
    logfailedsave(path);
    return std::nullopt;
  }
  syncfolder(folderof(path));
  return name.data();
}

bool putback(const std::string& aside, const std::string& path) {
  return aside.empty() || renameworldfile(aside, path);
}

void dropaside(const std::string& aside) {
  if (aside.empty()) return;
  ::unlink(aside.c_str());
  syncfolder(folderof(aside));
}

/*
 * Separates a missing world file from an unreadable one: readworldfile creates the first, and
 * loadworldfile logs the second. The read functions return only true or false, so readfailure
 * opens and reads the file once more to learn the reason.
 */
#include "keepfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files.h"
#include "lines.h"

bool unreadablefile(const std::string& path) {
  std::string content;
  return fileexists(path) && !readfile(path, content);
}

bool readworldfile(const std::string& path, std::vector<std::string>& lines) {
  if (!fileexists(path)) touchfile(path);
  return readlines(path, lines);
}

namespace {
// The error of reading an open file to its end; 0 when it reads.
int readerror(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  // A folder opens read-only without an error, so its mode is tested here.
  if (S_ISDIR(st.st_mode)) return EISDIR;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return 0;
    // EINTR means a signal cut the read short, so the loop tries again.
    if (n < 0 && errno != EINTR) return errno;
  }
}
}  // namespace

std::string readfailure(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // The error is taken before the close, which could change errno.
  const int error = fd < 0 ? errno : readerror(fd);
  if (fd >= 0) ::close(fd);
  // It could be read this time: what failed before went by.
  return error == 0 ? std::string("it could not be read") : std::string(std::strerror(error));
}

void logunreadable(const std::string& path, std::string_view outcome) {
  const std::string line =
      "zephrinserver: cannot read " + oneline(path) + ": " + readfailure(path) + "; " + std::string(outcome) + "\n";
  std::fputs(line.c_str(), stderr);
}

bool loadworldfile(const std::string& path, std::vector<std::string>& lines, std::string_view outcome) {
  if (readworldfile(path, lines)) return true;
  logunreadable(path, outcome);
  return false;
}

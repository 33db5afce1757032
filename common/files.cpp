/*
 * Checks names that become file names and reads, writes and replaces entries on disk through POSIX
 * calls. A replacement is built beside its target under the name from temppattern, filled by
 * writeall and renamed into place; copyfile takes the same path, while appendfile writes straight
 * into the file.
 */
#include "files.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lines.h"

bool isplainname(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.front() == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    // Where char is signed, UTF-8 bytes would be negative and fall below 32; unsigned, they pass.
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 32 || u == 127) return false;
  }
  return true;
}

bool blankended(std::string_view name) { return !name.empty() && (name.front() == ' ' || name.back() == ' '); }

std::string oneline(std::string_view text) {
  // The length 3 keeps the NUL in the set, which a plain literal would lose.
  size_t end = text.find_first_of(std::string_view("\r\n\0", 3));
  return std::string(text.substr(0, end));
}

std::vector<std::string> listfolder(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    // With flags 0 a wildcard also matches a leading dot, so "*" lists hidden files too.
    if (::fnmatch(pattern.c_str(), entry->d_name, 0) == 0) names.emplace_back(name);
  }
  ::closedir(dir);
  return names;
}

bool writeall(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part: 4 of 10 bytes leaves 6 for the next round.
    content.remove_prefix(size_t(n));
  }
  return true;
}

bool replacefile(const std::string& path, std::string_view content, const filewriter& writer,
                 const std::function<void()>& placed) {
  std::string temp = temppattern(path);
  // mkstemp writes the final name over the X's, so it needs a writable, NUL-terminated buffer.
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  ::fchmod(fd, 0644);
  bool ok = writer ? writer(fd, content) : writeall(fd, content);
  // Flushed before the rename, so that after a crash the new name cannot stand for unwritten data.
  ok = ok && ::fsync(fd) == 0;
  // close comes first in the expression, so the descriptor is released even after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(name.data(), path.c_str()) == 0;
  if (ok && placed) placed();
  if (!ok) ::unlink(name.data());
  if (ok) syncfolder(folderof(path));
  return ok;
}

std::string folderof(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/a" gives "/", "a/b/c" gives "a/b".
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string temppattern(const std::string& path, std::string_view head) {
  const size_t slash = path.rfind('/');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  // "data/x.txt" becomes "data/.tmp-x.txt-XXXXXX"; staying in the folder keeps the rename within
  // one file system.
  return path.substr(0, start) + std::string(head) + path.substr(start) + "-XXXXXX";
}

bool syncfolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool appendfile(const std::string& path, std::string_view content) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeall(fd, content);
  ok = (::close(fd) == 0) && ok;
  return ok;
}

bool copyfile(const std::string& from, const std::string& to) {
  std::string content;
  if (!readfile(from, content)) return false;
  return replacefile(to, content);
}

bool makefolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0755) == 0) return true;
  struct stat st {};
  // EEXIST also comes for a plain file, hence the stat; errno is read before stat can change it.
  return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

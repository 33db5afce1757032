#include "savebatch.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_map>

#include "files.h"
#include "worldlock.h"
#include "worldwrite.h"

namespace {

// Files written before their flushes are awaited, and taken again or put in place per lock
// hold.
constexpr size_t writegroup = 128;
constexpr size_t placegroup = 64;

std::unordered_map<std::string, fileversion>& remembered() {
  static std::unordered_map<std::string, fileversion> versions;
  return versions;
}

// Per file, the versions it went through by rewrites that only added lines, oldest first.
constexpr size_t growthkept = 64;
std::unordered_map<std::string, std::vector<fileversion>>& growths() {
  static std::unordered_map<std::string, std::vector<fileversion>> runs;
  return runs;
}

// Is the file at `now` the file at `seen` with lines added: the same file grown by an append,
// or rewritten whole by rewrites that only added lines?
bool grewfrom(const std::string& path, const fileversion& seen, const fileversion& now) {
  if (now.ino == 0) return false;
  if (now.ino == seen.ino && now.dev == seen.dev && now.size > seen.size) return true;
  auto run = growths().find(path);
  if (run == growths().end() || run->second.back() != now) return false;
  return std::find(run->second.begin(), run->second.end() - 1, seen) != run->second.end() - 1;
}

struct tempfile {
  std::string name;  // empty: not made, or given up
  int fd = -1;
  // The file it replaces, held open so that the old file's blocks are freed when it is
  // closed after the world is let go, not by the rename while the world is held.
  int old = -1;
};

// Makes the temporary file and writes the text, starting its way to the disk.
tempfile starttemp(const savedfile& f) {
  tempfile t;
  std::string pattern = temppattern(f.path);
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return t;
  t.name = name.data();
  t.fd = fd;
  ::fchmod(fd, 0644);
  if (!writeall(fd, f.text) || (f.kept && !writeall(fd, f.kept->text))) {
    ::close(fd);
    ::unlink(t.name.c_str());
    return {};
  }
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  t.old = ::open(f.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  return t;
}

// Waits until the temporary file is on the disk.
bool finishtemp(tempfile& t) {
  bool ok = ::fsync(t.fd) == 0;
  ok = ::close(t.fd) == 0 && ok;
  t.fd = -1;
  if (!ok) {
    ::unlink(t.name.c_str());
    t.name.clear();
  }
  return ok;
}

// Under the world lock: the temporary file replaces the file unless the file changed since
// its text was taken. False (logged) when it could not be put in place.
bool place(const savedfile& f, tempfile& t, std::set<std::string>& folders) {
  fileversion now = versionof(f.path);
  if (now != f.seen) {
    ::unlink(t.name.c_str());
    // The file grown by lines added: rewritten at once with the lines it holds now.
    if (f.grown && grewfrom(f.path, f.seen, now)) return f.grown(f);
    return true;
  }
  if (::rename(t.name.c_str(), f.path.c_str()) != 0) {
    ::unlink(t.name.c_str());
    logfailedsave(f.path);
    return false;
  }
  folders.insert(folderof(f.path));
  if (f.placed) f.placed(f, versionof(f.path));
  return true;
}

// The files whose texts were taken from memory are looked at, the world not held; those
// not as remembered are taken again a few per hold of the world. Gives the files to write;
// `ok` turns false when one could not be taken again.
std::vector<savedfile*> lookedat(const std::vector<savedfile*>& files, bool takelock, bool& ok) {
  std::vector<std::pair<savedfile*, fileversion>> changed;
  for (savedfile* f : files) {
    if (!f->remembered) continue;
    fileversion found = versionof(f->path);
    if (found == f->seen) f->remembered = false;
    else changed.emplace_back(f, found);
  }
  for (size_t i = 0; i < changed.size(); i += placegroup) {
    std::unique_lock<std::recursive_mutex> hold(worldlock, std::defer_lock);
    if (takelock) hold.lock();
    for (size_t j = i; j < std::min(changed.size(), i + placegroup); ++j) {
      auto& [f, found] = changed[j];
      retaken r = f->retake ? f->retake(*f, found) : retaken::gone;
      if (r == retaken::again) f->remembered = false;
      if (r == retaken::failed) ok = false;
    }
  }
  std::vector<savedfile*> towrite;
  towrite.reserve(files.size());
  for (savedfile* f : files)
    if (!f->remembered) towrite.push_back(f);
  return towrite;
}

}  // namespace

fileversion versionof(const std::string& path) {
  struct stat st {};
  fileversion v;
  if (::stat(path.c_str(), &st) != 0) return v;
  v.dev = st.st_dev;
  v.ino = st.st_ino;
  v.size = st.st_size;
  v.mtime = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  v.ctime = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  v.regular = S_ISREG(st.st_mode);
  return v;
}

void notegrown(const std::string& path, const fileversion& before, const fileversion& after) {
  std::vector<fileversion>& run = growths()[path];
  if (run.empty() || run.back() != before) run.assign(1, before);
  if (run.size() >= growthkept) run.erase(run.begin());
  run.push_back(after);
}

void rememberversion(const std::string& path, const fileversion& version) { remembered()[path] = version; }

const fileversion* rememberedversion(const std::string& path) {
  auto hit = remembered().find(path);
  return hit == remembered().end() ? nullptr : &hit->second;
}

void forgetversions() { remembered().clear(); }

void forgetversion(const std::string& path) { remembered().erase(path); }

bool writebatch(savebatch& batch, bool takelock) {
  bool ok = true;
  std::set<std::string> folders;
  // A path named twice is written once, with its later text.
  std::unordered_map<std::string_view, size_t> lastof;
  for (size_t i = 0; i < batch.files.size(); ++i) lastof[batch.files[i].path] = i;
  std::vector<savedfile*> named;
  for (size_t i = 0; i < batch.files.size(); ++i)
    if (lastof[batch.files[i].path] == i) named.push_back(&batch.files[i]);
  std::vector<savedfile*> files = lookedat(named, takelock, ok);
  for (size_t start = 0; start < files.size(); start += writegroup) {
    size_t end = std::min(files.size(), start + writegroup);
    std::vector<tempfile> temps;
    temps.reserve(end - start);
    for (size_t i = start; i < end; ++i) temps.push_back(starttemp(*files[i]));
    for (size_t i = start; i < end; ++i) {
      tempfile& t = temps[i - start];
      if (t.name.empty() || !finishtemp(t)) {
        logfailedsave(files[i]->path);
        ok = false;
      }
    }
    for (size_t i = start; i < end; i += placegroup) {
      std::unique_lock<std::recursive_mutex> hold(worldlock, std::defer_lock);
      if (takelock) hold.lock();
      for (size_t j = i; j < std::min(end, i + placegroup); ++j) {
        tempfile& t = temps[j - start];
        if (t.name.empty()) continue;
        if (!place(*files[j], t, folders)) ok = false;
      }
    }
    for (tempfile& t : temps)
      if (t.old >= 0) ::close(t.old);
  }
  for (const std::string& folder : folders) syncfolder(folder);
  return ok;
}

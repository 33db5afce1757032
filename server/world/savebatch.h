// A batch of world files written together: the texts are taken under the world lock (from
// what the savers remember of the files where they can, so that the disk is not looked at
// while the world is held), the files are looked at, written and flushed to disk without
// it, and each is put in place (a temporary
// file in the same folder renamed over the old one) under the lock again, a few at a time,
// so that every file is always whole, old or new, and the other thread waits microseconds.
//
// A file that changed after its text was taken is not overwritten: a later save (a new file)
// or a removal wins; an append to a ship file is kept by rewriting that file at once.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "table.h"

// A file's identity and state: a missing file has inode 0.
struct fileversion {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  int64_t mtime = 0;  // nanoseconds
  int64_t ctime = 0;
  bool regular = false;
  bool operator==(const fileversion&) const = default;
};
fileversion versionof(const std::string& path);

// The lines of a ship file that its writer carries over, and the text they make. `serial`
// tells one such set from every other, so that a ship can tell cheaply whether its
// copystring already holds these lines.
struct keptlines {
  table<std::string> lines;
  std::string text;
  uint64_t serial = 0;
};

// What became of a file that changed after its saver took its text from memory.
enum class retaken { again, gone, failed };

struct savedfile {
  std::string path;
  // The new text: `text`, then (ship files) the kept lines' text, shared with the ship
  // writer's memory of the file so that taking it copies nothing.
  std::string text;
  std::shared_ptr<const keptlines> kept;
  fileversion seen;  // the file when the text was taken
  // The saver took the text without looking at the disk: `seen` is the version this server
  // last read or wrote. The writer looks before it writes, and a file that is not as
  // remembered is taken again from the world: `retake`, called with the world held and the
  // version found, refills this entry from record `index` or says why not (and logs a
  // failure).
  bool remembered = false;
  int32_t index = 0;
  retaken (*retake)(savedfile&, const fileversion& found) = nullptr;
  // Called under the world lock once the file is in place (its new version given), and when
  // the file grew since the text was taken (it then writes the file itself, logging a failure;
  // false when that failed).
  void (*placed)(const savedfile&, const fileversion&) = nullptr;
  bool (*grown)(const savedfile&) = nullptr;
};

struct savebatch {
  std::vector<savedfile> files;
};

// Writes the batch. `takelock`: the caller does not hold the world, and it is taken for each
// few files taken again or put in place; otherwise they are put in place as the caller stands (holding the
// world, or the crash handler going without it). True when every file was written or
// rightly left alone; each failed write is logged once. A path the batch holds twice is
// written once, with its later text.
bool writebatch(savebatch& batch, bool takelock);

// A file that the safe replace rewrote as its old text with lines added after it (a part the
// map builder added) went from version `before` to `after`: a batch that took its text from
// an earlier version in that run keeps the added lines, as it keeps an append. World lock held.
void notegrown(const std::string& path, const fileversion& before, const fileversion& after);

// The version in which this server last left a file it saved (for the savers that take
// their texts from memory), and forgetting it. World lock held.
void rememberversion(const std::string& path, const fileversion& version);
const fileversion* rememberedversion(const std::string& path);
void forgetversions();
// Forgets one file's version (a file that was deleted).
void forgetversion(const std::string& path);

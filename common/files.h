// Names, folder listings and safe file replacement.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A plain name can become a file name: not empty, not "." or "..", no "/" or "\", no "..",
// no control character (below 32, or 127) and no leading ".".
bool isplainname(std::string_view name);

// Does the name begin or end with a blank? Spoken, it cannot be told from the name without
// it, so nothing new is given such a name (one already stored stays usable).
bool blankended(std::string_view name);

// A text that comes from a client and goes into a file: CR, LF and NUL cut it off, so that
// it can never open a line of its own.
std::string oneline(std::string_view text);

// Every entry of `folder` whose name fits the wildcard `pattern` (fnmatch), folders as well as
// files, in the order the file system gives them; "." and ".." are passed over. An unreadable
// or missing folder lists nothing.
std::vector<std::string> listfolder(const std::string& folder, const std::string& pattern);

// Writes all of `content` to the open file `fd`, going on after interrupted writes; false on
// an error.
bool writeall(int fd, std::string_view content);

// Writes `content` to a temporary file in the same folder as `path`, flushes it to disk,
// renames it over `path` and flushes the folder, so that the new name survives a power loss
// too. On any failure the old file stays whole and false is returned.
// `writer` (for tests) writes the bytes to the open descriptor and says whether it succeeded.
// `placed`, when given, runs right after the rename, before the folder is flushed: the second
// step of a change of two files then follows the first at once.
using filewriter = std::function<bool(int fd, std::string_view content)>;
bool replacefile(const std::string& path, std::string_view content, const filewriter& writer = {},
                 const std::function<void()>& placed = {});

// The folder that holds `path` ("." for a bare name).
std::string folderof(const std::string& path);
// The temporary name of the safe replace for `path`, as a mkstemp pattern (".tmp-<name>-XXXXXX"
// in the same folder); another `head` in place of ".tmp-" names other hidden neighbours.
std::string temppattern(const std::string& path, std::string_view head = ".tmp-");

// Flushes a folder's entries (names made, renamed or removed in it) to disk; false on failure.
bool syncfolder(const std::string& folder);

// Appends `content` to `path` (created when missing), in one write.
bool appendfile(const std::string& path, std::string_view content);

// Copies a file by the safe replace. False when the source cannot be read or the copy fails.
bool copyfile(const std::string& from, const std::string& to);

// Creates a folder when it is missing (one level). False when it cannot be made.
bool makefolder(const std::string& path);

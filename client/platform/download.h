// HTTP downloads into a folder of the client's own. Only "http://" addresses are fetched,
// redirects are not followed, and the connection and the whole transfer have time limits.
// The file is written whole (temporary file and rename) or not at all; a failure leaves
// whatever was there before and answers false: the file did not arrive.
//
// A download is either fetched at once (fetch, which waits for it) or in the background
// (begin, then check once a frame, which never waits): one background download at a time,
// its file written by the check that sees it end, never by another thread.
#pragma once
#include <string>

// Where the background download stands, as check() sees it.
enum class fetchstate {
  idle,     // none was begun (or its end was already told)
  running,  // still on its way
  arrived,  // written whole into the folder
  failed,   // did not arrive: failure() says why
};

class downloader {
 public:
  virtual ~downloader() = default;
  // Fetches `url` into `folder()/name`, waiting for it. `name` must be a plain name (no path).
  virtual bool fetch(const std::string& url, const std::string& name) = 0;
  // Begins fetching `url` into `folder()/name` in the background, abandoning the one begun
  // before. False when it cannot begin (failure() says why).
  virtual bool begin(const std::string& url, const std::string& name) = 0;
  // Looks at the background download without waiting: running until it ends, then arrived or
  // failed once, then idle.
  virtual fetchstate check() = 0;
  // Drops the background download at once; nothing of it is written.
  virtual void abandon() = 0;
  // The folder downloads go into (created on first use).
  virtual std::string folder() const = 0;
  // Why the last fetch or background download failed ("HTTP 404", "no answer: ..."), for the
  // client's log; empty after a success.
  virtual std::string failure() const = 0;
  // Where a downloaded name lives: folder() + "/" + name.
  std::string pathof(const std::string& name) const { return folder() + "/" + name; }
};

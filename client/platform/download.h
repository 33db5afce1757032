// Blocking HTTP downloads into a folder of the client's own. Only "http://" addresses are
// fetched, redirects are not followed, and the connection and the whole transfer have time
// limits. The file is written whole (temporary file and rename) or not at all; a failure
// leaves whatever was there before and answers false: the file did not arrive.
#pragma once
#include <string>

class downloader {
 public:
  virtual ~downloader() = default;
  // Fetches `url` into `folder()/name`. `name` must be a plain name (no path).
  virtual bool fetch(const std::string& url, const std::string& name) = 0;
  // The folder downloads go into (created on first use).
  virtual std::string folder() const = 0;
  // Why the last fetch failed ("HTTP 404", "no answer: ..."), for the client's log; empty
  // after a success.
  virtual std::string failure() const = 0;
  // Where a downloaded name lives: folder() + "/" + name.
  std::string pathof(const std::string& name) const { return folder() + "/" + name; }
};

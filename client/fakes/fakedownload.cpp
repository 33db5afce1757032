/*
 * Answers downloads out of the in-memory map: a fetch settles at once, while begin only notes the
 * request and check settles it later through the same answer step.
 */
#include "fakedownload.h"

#include "fakeclock.h"
#include "files.h"

bool fakedownloader::answer(const std::string& url, const std::string& name) {
  failure_.clear();
  if (!isplainname(name)) {
    failure_ = "not a plain file name: " + name;
    return false;
  }
  auto it = web.find(url);
  if (it == web.end()) {
    failure_ = "HTTP 404";
    return false;
  }
  makefolder(folder_);
  if (replacefile(pathof(name), it->second)) return true;
  failure_ = "cannot write " + pathof(name);
  return false;
}

bool fakedownloader::fetch(const std::string& url, const std::string& name) {
  requests.push_back(url);
  if (hanging.count(url)) {
    // Nothing really waits here; without a clock the fetch just fails at once.
    if (clock_) clock_->advance(hangms);
    failure_ = "no answer: Operation timed out";
    return false;
  }
  return answer(url, name);
}

bool fakedownloader::begin(const std::string& url, const std::string& name) {
  abandon();
  failure_.clear();
  if (!isplainname(name)) {
    failure_ = "not a plain file name: " + name;
    return false;
  }
  // Reached only with a plain name, whereas fetch records the url before the name is looked at.
  requests.push_back(url);
  url_ = url;
  name_ = name;
  running_ = true;
  return true;
}

fetchstate fakedownloader::check() {
  if (!running_) return fetchstate::idle;
  if (hanging.count(url_)) return fetchstate::running;
  // Cleared before answering, so the result is reported once and the next check says idle.
  running_ = false;
  return answer(url_, name_) ? fetchstate::arrived : fetchstate::failed;
}

void fakedownloader::abandon() {
  if (running_) ++abandoned;
  running_ = false;
}

#include "fakedownload.h"

#include "files.h"

bool fakedownloader::fetch(const std::string& url, const std::string& name) {
  requests.push_back(url);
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

/*
 * Answers fetches from the web map; addresses are recorded even when the fetch is then refused.
 */
#include "fakedownload.h"

#include "files.h"

bool fakedownloader::fetch(const std::string& url, const std::string& name) {
  requests.push_back(url);
  if (!isplainname(name)) return false;
  auto it = web.find(url);
  if (it == web.end()) return false;
  makefolder(folder_);
  return replacefile(pathof(name), it->second);
}

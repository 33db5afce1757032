#include "curldownload.h"

#include <curl/curl.h>

#include <mutex>

#include "files.h"

namespace {

void curlonce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct sink {
  std::string data;
  bool toolarge = false;
};

size_t collect(char* ptr, size_t size, size_t n, void* user) {
  auto* s = static_cast<sink*>(user);
  size_t bytes = size * n;
  if (s->data.size() + bytes > curldownloader::maxbytes) {
    s->toolarge = true;
    return 0;  // ends the transfer
  }
  s->data.append(ptr, bytes);
  return bytes;
}

}  // namespace

bool isfetchableurl(const std::string& url) {
  const std::string scheme = "http://";
  if (url.compare(0, scheme.size(), scheme) != 0 || url.size() == scheme.size()) return false;
  char first = url[scheme.size()];
  if (first == '/' || first == '?' || first == '#') return false;
  for (unsigned char c : url)
    if (c < 32 || c == 127) return false;
  return true;
}

std::string encodeurl(const std::string& url) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : url) {
    if (c <= 32 || c >= 127 || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' || c == '{' ||
        c == '|' || c == '}') {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out;
}

curldownloader::curldownloader(std::string folder, long connectseconds, long stallseconds, long totalseconds)
    : folder_(std::move(folder)),
      connectseconds_(connectseconds),
      stallseconds_(stallseconds),
      totalseconds_(totalseconds) {
  curlonce();
}

curldownloader::~curldownloader() = default;

bool curldownloader::fetch(const std::string& url, const std::string& name) {
  lasterror_.clear();
  if (!isplainname(name)) {
    lasterror_ = "not a plain file name: " + name;
    return false;
  }
  if (!isfetchableurl(url)) {
    lasterror_ = "not an http address: " + url;
    return false;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    lasterror_ = "no transfer";
    return false;
  }
  sink got;
  char errors[CURL_ERROR_SIZE] = {};
  const std::string address = encodeurl(url);
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectseconds_);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, totalseconds_);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);            // less than a byte a second ...
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stallseconds_);  // ... for this long ends it
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxbytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &got);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "zephrin");
  CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (rc != CURLE_OK || got.toolarge || status != 200) {
    if (got.toolarge) {
      lasterror_ = "file too large";
    } else if (status != 0 && status != 200) {
      lasterror_ = "HTTP " + std::to_string(status);
    } else {
      lasterror_ = std::string("no answer: ") + (errors[0] ? errors : curl_easy_strerror(rc));
    }
    return false;
  }
  if (!makefolder(folder_)) {
    lasterror_ = "cannot make folder " + folder_;
    return false;
  }
  if (!replacefile(pathof(name), got.data)) {
    lasterror_ = "cannot write " + pathof(name);
    return false;
  }
  return true;
}

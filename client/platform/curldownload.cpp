/*
 * Fetches http files into memory and writes each to the download folder only after it has arrived
 * complete. The waiting and the background download share both ends: prepare checks the request
 * and sets up a curl handle, and finish judges the result and writes the file. Between them, fetch
 * blocks in curl, while begin hands the transfer to the multi handle and repeated check calls move
 * it on. The reason for a failure is kept in lasterror_, which prepare clears for each new
 * request.
 */
#include "curldownload.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <utility>

#include "files.h"

namespace {

// Global setup must come before other curl use and run once per process, however many downloaders
// are made.
void curlonce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct sink {
  std::string data;
  bool toolarge = false;
};

// Counts the bytes that really come, so the limit also holds when the server announces no length.
// Returning fewer bytes than were offered makes curl abort with a write error; toolarge lets
// finish name the true reason.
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

// "%" is left as it is, so an address that is already escaped is not escaped twice.
std::string encodeurl(const std::string& url) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes above 127 give valid indexes into the hex table: 0xC3 becomes "%C3".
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

// One transfer's handle and what it has gathered; the handle points into it, so it stays put.
struct curldownloader::transfer {
  CURL* easy = nullptr;
  sink got;
  char errors[CURL_ERROR_SIZE] = {};
  std::string address, name;
  transfer() = default;
  transfer(const transfer&) = delete;
  transfer& operator=(const transfer&) = delete;
  // A handle that was added to the multi must be removed from it before this runs, as check and
  // abandon do.
  ~transfer() {
    if (easy) curl_easy_cleanup(easy);
  }
};

curldownloader::curldownloader(std::string folder, long connectseconds, long stallseconds, long totalseconds)
    : folder_(std::move(folder)),
      connectseconds_(connectseconds),
      stallseconds_(stallseconds),
      totalseconds_(totalseconds) {
  curlonce();
}

curldownloader::~curldownloader() {
  // The easy handle has to leave the multi before the multi is cleaned up.
  abandon();
  if (multi_) curl_multi_cleanup(multi_);
}

// Null means the request was refused, with the reason in lasterror_; nothing has been sent yet.
std::unique_ptr<curldownloader::transfer> curldownloader::prepare(const std::string& url, const std::string& name) {
  lasterror_.clear();
  if (!isplainname(name)) {
    lasterror_ = "not a plain file name: " + name;
    return nullptr;
  }
  if (!isfetchableurl(url)) {
    lasterror_ = "not an http address: " + url;
    return nullptr;
  }
  auto t = std::make_unique<transfer>();
  t->easy = curl_easy_init();
  if (!t->easy) {
    lasterror_ = "no transfer";
    return nullptr;
  }
  t->address = encodeurl(url);
  t->name = name;
  CURL* curl = t->easy;
  curl_easy_setopt(curl, CURLOPT_URL, t->address.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectseconds_);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, totalseconds_);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);            // less than a byte a second ...
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stallseconds_);  // ... for this long ends it
  // Keeps curl from using signals for its timeouts, which would be unsuitable in a program with
  // several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxbytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t->got);
  // Curl writes here until the handle is closed, so the buffer lives in the same transfer.
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, t->errors);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "zephrin");
  return t;
}

// Takes the curl result as a plain int, so the header needs no curl types.
bool curldownloader::finish(transfer& t, int code) {
  const auto rc = CURLcode(code);
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  // FAILONERROR covers only 400 and above. A redirect, which is not followed, can end as CURLE_OK,
  // so the status is checked too and a 302 is reported as "HTTP 302".
  if (rc != CURLE_OK || t.got.toolarge || status != 200) {
    // Tested first, because an oversized file usually comes with status 200 and a write error that
    // would hide the cause.
    if (t.got.toolarge) {
      lasterror_ = "file too large";
    } else if (status != 0 && status != 200) {
      lasterror_ = "HTTP " + std::to_string(status);
    } else {
      lasterror_ = std::string("no answer: ") + (t.errors[0] ? t.errors : curl_easy_strerror(rc));
    }
    return false;
  }
  if (!makefolder(folder_)) {
    lasterror_ = "cannot make folder " + folder_;
    return false;
  }
  if (!replacefile(pathof(t.name), t.got.data)) {
    lasterror_ = "cannot write " + pathof(t.name);
    return false;
  }
  return true;
}

bool curldownloader::fetch(const std::string& url, const std::string& name) {
  std::unique_ptr<transfer> t = prepare(url, name);
  if (!t) return false;
  return finish(*t, curl_easy_perform(t->easy));
}

// The earlier download is dropped even when the new request is then refused.
bool curldownloader::begin(const std::string& url, const std::string& name) {
  abandon();
  std::unique_ptr<transfer> t = prepare(url, name);
  if (!t) return false;
  if (!multi_) multi_ = curl_multi_init();
  // On failure the local pointer still owns the transfer and closes its handle.
  if (!multi_ || curl_multi_add_handle(multi_, t->easy) != CURLM_OK) {
    lasterror_ = "no transfer";
    return false;
  }
  background_ = std::move(t);
  return true;
}

fetchstate curldownloader::check() {
  if (!background_) return fetchstate::idle;
  int running = 0;
  CURLMcode m = curl_multi_perform(multi_, &running);
  int code = CURLE_OK;
  bool ended = false;
  // A failure of the multi itself may bring no end message, so the download is ended here rather
  // than staying in the running state.
  if (m != CURLM_OK) {
    code = CURLE_FAILED_INIT;
    ended = true;
  }
  int left = 0;
  // The result is copied out before the handle is removed, since removal invalidates the message.
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg == CURLMSG_DONE && msg->easy_handle == background_->easy) {
      code = msg->data.result;
      ended = true;
    }
  }
  if (!ended) return fetchstate::running;
  curl_multi_remove_handle(multi_, background_->easy);
  // Emptying background_ makes the end reported once; the next check answers idle.
  std::unique_ptr<transfer> t = std::move(background_);
  bool arrived = finish(*t, code);
  if (m != CURLM_OK) lasterror_ = std::string("no transfer: ") + curl_multi_strerror(m);
  return arrived ? fetchstate::arrived : fetchstate::failed;
}

// Received bytes exist only in memory until finish, so dropping the transfer leaves the folder
// untouched.
void curldownloader::abandon() {
  if (!background_) return;
  curl_multi_remove_handle(multi_, background_->easy);
  background_.reset();
}

/*
 * Builds the encoded address of a file on the server's host and fetches it through the platform's
 * downloader, either blocking or in the background. A background fetch is tracked by `areafetch`:
 * beginareafetch fills it, areafetchstate polls and empties it at the end, abandonareafetch drops
 * it early. While it is empty, areafetchstate answers idle without asking the downloader.
 */
#include "downloads.h"

#include "clientlog.h"
#include "files.h"
#include "speech.h"

std::string percentencode(std::string_view text) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that byte 0xE9 gives indexes 14 and 9, "%E9"; a negative char would index outside
  // `hex`.
  for (unsigned char ch : text) {
    bool keep = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
                ch == '.' || ch == '_' || ch == '~' || ch == '/' || ch == ':';
    if (keep) {
      out += char(ch);
    } else {
      out += '%';
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  return out;
}

std::string serverfileurl(const clientstate& c, std::string_view name) {
  std::string address = c.serverhost + "/" + c.serverdir + "/" + std::string(name);
  return "http://" + percentencode(address);
}

bool fetchserverfile(clientstate& c, const std::string& name) {
  if (!isplainname(name) || !c.plat->http) return false;
  const std::string url = serverfileurl(c, name);
  if (c.plat->http->fetch(url, name)) return true;
  logline(c, "download failed: " + url + ": " + c.plat->http->failure());
  return false;
}

bool beginareafetch(clientstate& c, const std::string& name) {
  // Runs before the name is checked, so even a refused name ends the earlier fetch.
  abandonareafetch(c);
  if (!isplainname(name) || !c.plat->http) return false;
  const std::string url = serverfileurl(c, name);
  if (!c.plat->http->begin(url, name)) return false;
  c.areafetch = url;
  return true;
}

fetchstate areafetchstate(clientstate& c) {
  if (c.areafetch.empty() || !c.plat->http) return fetchstate::idle;
  fetchstate s = c.plat->http->check();
  if (s == fetchstate::running) return s;
  if (s == fetchstate::arrived) logline(c, "downloaded at last: " + c.areafetch);
  // Cleared only after the log line has used it; the end is thus reported once.
  c.areafetch.clear();
  return s == fetchstate::arrived ? s : fetchstate::failed;
}

void abandonareafetch(clientstate& c) {
  if (c.areafetch.empty()) return;
  if (c.plat->http) c.plat->http->abandon();
  c.areafetch.clear();
}

bool fetchareamap(clientstate& c, const std::string& area) {
  if (area.empty()) return false;  // no area known (its player file did not arrive): said already
  if (fetchserverfile(c, area + ".ship")) return true;
  speak(c, "The map of " + area + " could not be downloaded.");
  return false;
}

std::string downloadedfile(const clientstate& c, const std::string& name) {
  return c.plat->http ? c.plat->http->pathof(name) : name;
}

/*
 * Turns environment variables into an address, then trades CRLF-ended lines with the service over
 * a non-blocking socket. Commands and spoken text go out through sendall, and readanswer takes
 * lines from readline until the closing one. All of them share one absolute deadline, so time
 * spent sending comes off the time left for the answer. fd_ is -1 while there is no connection; a
 * failed exchange closes the socket, and later commands return -1 at once until connectto succeeds
 * again.
 */
#include "ssip.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "lines.h"

namespace {

constexpr int ssipport = 6560;

// A variable that is unset and one that is set but empty look the same to callers; a std::string
// must not be built from null.
std::string envtext(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// Clamped at 0 because poll takes a negative timeout as "wait for ever". Part of a millisecond is
// cut off, so 0.4 ms left gives 0.
int msuntil(speechclock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - speechclock::now()).count();
  return left <= 0 ? 0 : int(left);
}

// Waits for the socket to be ready for `events` by the deadline.
bool ready(int fd, short events, speechclock::time_point deadline) {
  for (;;) {
    if (speechclock::now() >= deadline) return false;
    pollfd p{fd, events, 0};
    int n = ::poll(&p, 1, msuntil(deadline));
    // Also true for an error or a hang-up, which the caller's next send or recv then reports.
    if (n > 0) return true;
    if (n == 0) return false;
    // After a signal the loop works out the time left again, so interruptions do not stretch the
    // deadline.
    if (errno != EINTR) return false;
  }
}

// With XDG_RUNTIME_DIR=/run/user/1000 the path is /run/user/1000/speech-dispatcher/speechd.sock.
void sessionaddress(speechdaddress& a) {
  a.isdefault = true;
  a.runtimefolder = envtext("XDG_RUNTIME_DIR");
  if (a.runtimefolder.empty()) {
    std::string cache = envtext("XDG_CACHE_HOME");
    a.runtimefolder = cache.empty() ? envtext("HOME") + "/.cache" : cache;
  }
  a.socketpath = a.runtimefolder + "/speech-dispatcher/speechd.sock";
}

}  // namespace

speechdaddress findspeechdaddress() {
  speechdaddress a;
  std::string given = envtext("SPEECHD_ADDRESS");
  const std::string unixkind = "unix_socket", inetkind = "inet_socket";
  if (given.rfind(unixkind, 0) == 0) {
    // The + 1 skips the colon. The size test comes first because substr throws when it starts past
    // the end, as it would for a bare "unix_socket" (11 characters, start 12).
    std::string path = given.size() > unixkind.size() + 1 ? given.substr(unixkind.size() + 1) : "";
    if (path.empty() || path == "default") sessionaddress(a);
    else a.socketpath = path;
  } else if (given.rfind(inetkind, 0) == 0) {
    std::string rest = given.size() > inetkind.size() + 1 ? given.substr(inetkind.size() + 1) : "";
    size_t colon = rest.find(':');
    a.host = rest.substr(0, colon);
    // Replaced here because inet_pton in connectto reads numeric addresses and looks up no names.
    if (a.host.empty() || a.host == "localhost") a.host = "127.0.0.1";
    a.port = colon == std::string::npos ? ssipport : std::atoi(rest.c_str() + colon + 1);
  } else {
    sessionaddress(a);
  }
  return a;
}

ssipclient::~ssipclient() { close(); }

bool ssipclient::connectto(const speechdaddress& address) {
  close();
  int rc = -1;
  if (!address.socketpath.empty()) {
    sockaddr_un to{};
    to.sun_family = AF_UNIX;
    // The >= keeps one byte for the ending zero, which the zeroed struct already holds.
    if (address.socketpath.size() >= sizeof to.sun_path) return false;
    std::memcpy(to.sun_path, address.socketpath.c_str(), address.socketpath.size());
    // Non-blocking, so that waiting happens in ready(), under a deadline; close-on-exec, so that a
    // program started later does not inherit the socket.
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    rc = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to);
  } else {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(address.port));
    if (inet_pton(AF_INET, address.host.c_str(), &to.sin_addr) != 1) return false;
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    rc = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  // A connection still being made is finished (or not) by the first exchange's deadline.
  if (rc != 0 && errno != EINPROGRESS) {
    close();
    return false;
  }
  return true;
}

void ssipclient::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Bytes left from this connection would otherwise be read as the first answer on the next one.
  inbox_.clear();
}

bool ssipclient::sendall(const std::string& data, speechclock::time_point deadline) {
  size_t done = 0;
  while (done < data.size()) {
    // Without MSG_NOSIGNAL, writing to a peer that has gone raises SIGPIPE, which ends the process
    // by default.
    ssize_t n = ::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += size_t(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // ENOTCONN is waited on like a full buffer, since connectto may return while the connection is
    // still being made.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOTCONN) && ready(fd_, POLLOUT, deadline))
      continue;
    return false;
  }
  return true;
}

bool ssipclient::readline(std::string& line, speechclock::time_point deadline) {
  for (;;) {
    // One recv may bring part of a line or several: "230 OK\r\n2" yields "230 OK" and leaves "2"
    // for the next call.
    size_t end = inbox_.find("\r\n");
    if (end != std::string::npos) {
      line = inbox_.substr(0, end);
      inbox_.erase(0, end + 2);
      return true;
    }
    char buffer[4096];
    ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n > 0) {
      inbox_.append(buffer, size_t(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && ready(fd_, POLLIN, deadline)) continue;
    return false;  // closed, failed, or no answer in time
  }
}

// An answer is lines "<code>-<text>" ending with one "<code> <text>".
int ssipclient::readanswer(speechclock::time_point deadline, std::vector<std::string>* lines) {
  std::string line;
  while (readline(line, deadline)) {
    // Skipping lines under four characters also keeps line[3] and substr(4) below in range.
    if (line.size() < 4 || line[0] < '0' || line[0] > '9') continue;
    if (line[3] == '-') {
      if (lines) lines->push_back(line.substr(4));
      continue;
    }
    return std::atoi(line.substr(0, 3).c_str());
  }
  close();  // a service that missed its deadline is not spoken to again
  return -1;
}

int ssipclient::command(const std::string& line, speechclock::time_point deadline, std::vector<std::string>* lines) {
  if (fd_ < 0) return -1;
  if (!sendall(line + "\r\n", deadline)) {
    close();
    return -1;
  }
  return readanswer(deadline, lines);
}

int ssipclient::speak(const std::string& utf8, speechclock::time_point deadline) {
  int code = command("SPEAK", deadline);
  // Without this code the text must not follow, as the service would read it as commands.
  if (code != 230) return code;  // not ready to receive text
  if (!sendall(ssipdata(utf8) + "\r\n.\r\n", deadline)) {
    close();
    return -1;
  }
  return readanswer(deadline, nullptr);
}

std::string ssipdata(const std::string& utf8) {
  std::string out = blanklineends(utf8);
  // Checking the first character is enough once the text is a single line: ".5 km" goes out as
  // "..5 km".
  if (!out.empty() && out[0] == '.') out.insert(out.begin(), '.');
  return out;
}

// speech-dispatcher's own protocol (SSIP: text lines over a socket), spoken directly rather
// than through libspeechd, whose calls wait for the service's answer for as long as it takes.
// Here every exchange has a deadline: a socket that is never written to or read from longer
// than that, so a service that stops answering costs its caller a few seconds at most and
// never a thread that cannot be ended.
#pragma once
#include <chrono>
#include <string>
#include <vector>

using speechclock = std::chrono::steady_clock;

// Where speech-dispatcher listens: SPEECHD_ADDRESS ("unix_socket:<path>" or
// "inet_socket:<host>:<port>"), else the session's socket in the runtime folder.
struct speechdaddress {
  std::string socketpath;  // a unix socket, or
  std::string host;        // an IPv4 address (or "localhost") and a port
  int port = 0;
  bool isdefault = false;     // the session's own socket: the only one that may be started
  std::string runtimefolder;  // the folder that holds it ($XDG_RUNTIME_DIR, else ~/.cache)
};
speechdaddress findspeechdaddress();

class ssipclient {
 public:
  ssipclient() = default;
  ~ssipclient();
  ssipclient(const ssipclient&) = delete;
  ssipclient& operator=(const ssipclient&) = delete;

  // One attempt to connect (no waiting on a service that is not there).
  bool connectto(const speechdaddress& address);
  bool connected() const { return fd_ >= 0; }
  // Sends one command line and reads its whole answer by `deadline`: the answer's code (the
  // lines of a list in `lines`), or -1 when the service did not answer in time or went away.
  int command(const std::string& line, speechclock::time_point deadline, std::vector<std::string>* lines = nullptr);
  // Hands one text (UTF-8) over to be spoken: the code of the service's last answer (225 when
  // it queued the text), or -1 as for `command`.
  int speak(const std::string& utf8, speechclock::time_point deadline);
  void close();

 private:
  bool sendall(const std::string& data, speechclock::time_point deadline);
  bool readline(std::string& line, speechclock::time_point deadline);
  int readanswer(speechclock::time_point deadline, std::vector<std::string>* lines);
  int fd_ = -1;
  std::string inbox_;  // what was read beyond the last whole line
};

// The text as SSIP carries it: line ends become blanks and a leading dot is doubled (a line
// of one dot would end the text).
std::string ssipdata(const std::string& utf8);

// speech-dispatcher through its socket (ssip.h), each exchange with a deadline. When the
// session's socket has no service behind it, the service is started for the session, in a
// session of its own (Ctrl+C in the game's terminal must not end its voice modules), and
// never by root or into a runtime folder that is somebody else's.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "ssip.h"
#include "voice.h"

class speechdvoice : public voice {
 public:
  // `answer`: how long the service has for each exchange; `startup`: for a service started
  // here to open its socket.
  explicit speechdvoice(speechdaddress address, std::chrono::milliseconds answer = std::chrono::seconds(3),
                        std::chrono::milliseconds startup = std::chrono::seconds(5));
  ~speechdvoice() override;

  std::string name() const override { return "speech-dispatcher"; }
  state open() override;
  state say(const std::string& utf8, bool interrupt) override;
  void close() override;

 private:
  bool startservice();
  speechdaddress address_;
  std::chrono::milliseconds answer_, startup_;
  ssipclient client_;
  pid_t starter_ = -1;  // the speech-dispatcher --spawn that starts the service, until it ends
};

// True when this process may start speech-dispatcher on `address`: the session's own socket,
// not root (a root of a user namespace of one's own is not root), and the runtime folder ours.
bool maystartspeechd(const speechdaddress& address);

// True when `path` is a folder of this process's user.
bool ownsfolder(const std::string& path);

// Starts `program` with `args` in a session of its own, its output to /dev/null: its pid, or -1.
pid_t spawndetached(const std::string& program, const std::vector<std::string>& args);

// One espeak-ng process of our own reads our texts line by line and speaks them in turn. It
// is started directly, not through a shell, so a missing program is seen as missing; a process
// that stops reading (its pipe full for longer than the deadline) or went away is given up.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>

#include "voice.h"

class espeakvoice : public voice {
 public:
  explicit espeakvoice(std::chrono::milliseconds answer = std::chrono::seconds(3)) : answer_(answer) {}
  ~espeakvoice() override;

  std::string name() const override { return "espeak-ng"; }
  state open() override;
  state say(const std::string& utf8, bool interrupt) override;
  // Ends its text; it finishes speaking and ends (waited for a little while, not for ever).
  void close() override;

 private:
  std::chrono::milliseconds answer_;
  int pipe_ = -1;
  pid_t pid_ = -1;
};

// One way of speaking (speech-dispatcher, an espeak-ng process) as the speech worker uses it:
// every call returns within the voice's own deadline, whatever the service behind it does.
#pragma once
#include <string>

class voice {
 public:
  enum class state {
    speaks,  // opened, or the text was taken (or refused by a service that answers)
    absent,  // not there to be opened: the next voice is taken without a word
    silent,  // did not answer in time, or went away: given up, and said so
  };
  virtual ~voice() = default;
  // "speech-dispatcher", "espeak-ng".
  virtual std::string name() const = 0;
  virtual state open() = 0;
  // Hands over one UTF-8 text, queued after what is being said, or cutting it off.
  virtual state say(const std::string& utf8, bool interrupt) = 0;
  // Lets go of the service (the texts handed over are still spoken by it).
  virtual void close() = 0;
};

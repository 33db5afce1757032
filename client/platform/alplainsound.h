// Plain sounds on OpenAL Soft: each slot is a source relative to the listener with no effect
// send. Short files are decoded whole; streaming slots are fed from their file by a thread of
// this layer, a few buffers ahead.
#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "alsystem.h"
#include "plainsound.h"

class alplainsounds : public plainsounds {
 public:
  explicit alplainsounds(std::shared_ptr<alsystem> al);
  ~alplainsounds() override;

  bool init() override;
  bool load(int slot, const std::string& path, bool stream) override;
  void play(int slot, bool looping) override;
  void stop(int slot) override;
  bool isplaying(int slot) override;
  void setvolume(int slot, int volume) override;
  void setfrequency(int slot, int hz) override;
  void release(int slot) override;
  bool isloaded(int slot) override;
  void stopall() override;

  // One pass of the streaming work (the thread runs it; loopback tests call it themselves).
  void feedstreams();

 private:
  struct slotstate;
  slotstate* find(int slot);
  void releaselocked(int slot);

  std::shared_ptr<alsystem> al_;
  bool ready_ = false;
  std::map<int, std::unique_ptr<slotstate>> slots_;
  std::atomic<bool> running_{false};
  std::thread feeder_;
};

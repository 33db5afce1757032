// A flood beside the measured load: one unauthenticated sender that sends wrong logins for
// the load account at a fixed pace, from a socket of its own, and takes whatever comes back.
#pragma once
#include <atomic>
#include <thread>

class loginflood {
 public:
  // Starts sending `rate` wrong logins a second to the server on `port` (0: no flood).
  loginflood(int port, double rate);
  ~loginflood();
  loginflood(const loginflood&) = delete;
  loginflood& operator=(const loginflood&) = delete;
  long sent() const { return sent_.load(); }
  long answered() const { return answered_.load(); }

 private:
  void runflood(int port, double rate);
  std::atomic<bool> stop_{false};
  std::atomic<long> sent_{0}, answered_{0};
  std::thread thread_;
};

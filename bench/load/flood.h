// Floods beside the measured load, from senders never signed in, each taking whatever comes
// back: one sender of wrong logins for the load account at a fixed pace; or a crowd of senders,
// each on a loopback address of its own (127.x.y.z), each at a pace of its own or as fast as it
// goes, all sending one kind of message.
#pragma once
#include <atomic>
#include <string>
#include <thread>
#include <vector>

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

// What the crowd sends: "connecting" (answered with two datagrams), a text that is no command,
// or wrong logins for the load account.
enum class floodtext { connecting, garbage, logins };
// The text of a kind; false when `name` names none ("connecting", "garbage", "logins").
bool floodtextnamed(const std::string& name, floodtext& kind);
const char* floodtextname(floodtext kind);

struct crowdplan {
  int senders = 0;   // sockets, each on its own loopback address; 0: no crowd
  double rate = 90;  // datagrams a second from each; 0: as fast as each goes
  floodtext kind = floodtext::connecting;
  double delayms = 0;  // from the start until the first datagram
  double seconds = 5;  // how long the crowd sends
  int threads = 4;     // sending threads the sockets are spread over
};

class crowdflood {
 public:
  // Opens the sockets (false in ready() when one could not be opened or bound) and starts
  // sending to the server on `port` as `plan` says.
  crowdflood(int port, const crowdplan& plan);
  ~crowdflood();
  crowdflood(const crowdflood&) = delete;
  crowdflood& operator=(const crowdflood&) = delete;
  bool ready() const { return ready_; }
  // Waits until every thread has stopped sending.
  void finish();
  long sent() const { return sent_.load(); }
  long answered() const { return answered_.load(); }

 private:
  void runthread(size_t first, size_t last, double rate);
  crowdplan plan_;
  std::string text_;
  std::vector<int> sockets_;
  bool ready_ = false;
  int64_t start_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<long> sent_{0}, answered_{0};
  std::vector<std::thread> threads_;
};

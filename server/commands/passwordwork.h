// The password workers: a few threads that run the Argon2id hashing and verification of the
// account commands, so that neither the event loop nor the world lock ever waits for one.
//
// The event loop hands a job over with what the work needs copied out of the world (the
// stored form, the typed password) and what to do with the result. A worker fills the result
// in and queues the finished job; the loop is woken through an eventfd it polls beside the
// server socket and runs the finished jobs' completions under the world lock, in its own turn.
// The pool holds a bounded number of jobs: when it is full a job is refused, and the caller
// answers as if the check had failed.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct passwordjob {
  int32_t client = 0;  // the network client the job is for
  bool hash = false;   // true: hash `clear`; false: verify `clear` against `stored`
  std::string stored;  // the stored form, for a verification
  std::string clear;   // the typed password
  // Filled by the worker.
  bool matched = false;  // a verification: `clear` matches `stored`
  std::string hashed;    // a hash: the new stored form (empty when hashing failed); a matched
                         // old clear password: its hashed form, to be written back
  // Run by the thread that calls `finish`, with the filled job.
  std::function<void(passwordjob&)> done;
};

// The work itself: verification or hashing through passwords.h. A job whose stored form is
// an old clear password and matches also gets the hash to write back.
void workpasswordjob(passwordjob& job);

class passwordpool {
 public:
  using work = std::function<void(passwordjob&)>;
  // `workers` threads; at most `capacity` jobs held at once (waiting, running or finished
  // but not yet completed).
  passwordpool(int workers, size_t capacity, work w = workpasswordjob);
  ~passwordpool();
  passwordpool(const passwordpool&) = delete;
  passwordpool& operator=(const passwordpool&) = delete;

  // Queues a job. False (and the job is dropped) when the pool holds `capacity` jobs already.
  bool submit(passwordjob job);
  // Runs the completions of the finished jobs on the calling thread, in the order the jobs
  // finished; returns how many ran. Clears the eventfd.
  size_t finish();
  // Readable while finished jobs wait for `finish`.
  int wakefd() const { return wake_; }
  // Jobs held now.
  size_t held() const;

 private:
  void runworker();

  const size_t capacity_;
  const work work_;
  int wake_ = -1;
  mutable std::mutex lock_;
  std::condition_variable ready_;
  std::deque<passwordjob> waiting_;
  std::deque<passwordjob> finished_;
  size_t held_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// The server's pool, made at its first use.
passwordpool& passwordworkers();

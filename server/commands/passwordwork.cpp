#include "passwordwork.h"

#include <sodium.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <utility>

#include "passwords.h"

namespace {
constexpr int serverworkers = 2;   // each verification holds 19 MiB while it runs
constexpr size_t serverjobs = 64;  // a crowd signing in at once fits, a flood does not

// The typed password is not kept in memory longer than the work needs it.
void wipe(std::string& s) {
  if (!s.empty()) sodium_memzero(s.data(), s.size());
  s.clear();
}
}  // namespace

void workpasswordjob(passwordjob& job) {
  if (job.hash) {
    job.hashed = hashpassword(job.clear);
    return;
  }
  job.matched = verifypassword(job.stored, job.clear);
  if (job.matched && !ishashedpassword(job.stored)) job.hashed = hashpassword(job.clear);
}

passwordpool::passwordpool(int workers, size_t capacity, work w) : capacity_(capacity), work_(std::move(w)) {
  // Non-blocking, so finish returns at once when no worker has signalled.
  wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { runworker(); });
}

passwordpool::~passwordpool() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Set under the lock, or a worker between its test and its wait could miss the wake-up and
    // never be joined.
    stopping_ = true;
  }
  ready_.notify_all();
  for (std::thread& t : threads_) t.join();
  if (wake_ >= 0) ::close(wake_);
}

bool passwordpool::submit(passwordjob job) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    // held_ also counts running and finished jobs, so slow completions use up capacity too.
    if (stopping_ || held_ >= capacity_ || threads_.empty()) {
      wipe(job.clear);
      return false;
    }
    ++held_;
    waiting_.push_back(std::move(job));
  }
  ready_.notify_one();
  return true;
}

void passwordpool::runworker() {
  for (;;) {
    passwordjob job;
    {
      std::unique_lock<std::mutex> hold(lock_);
      ready_.wait(hold, [this] { return stopping_ || !waiting_.empty(); });
      if (stopping_) return;
      job = std::move(waiting_.front());
      waiting_.pop_front();
    }
    work_(job);
    {
      std::lock_guard<std::mutex> hold(lock_);
      finished_.push_back(std::move(job));
    }
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof one);
  }
}

size_t passwordpool::finish() {
  uint64_t count = 0;
  [[maybe_unused]] ssize_t n = ::read(wake_, &count, sizeof count);
  std::deque<passwordjob> done;
  {
    std::lock_guard<std::mutex> hold(lock_);
    done.swap(finished_);
  }
  for (passwordjob& job : done) {
    {
      // The job's place is given back first: its completion may queue the next job.
      std::lock_guard<std::mutex> hold(lock_);
      --held_;
    }
    // The typed password lives until its completion, which may check it once more (a login
    // whose stored password changed meanwhile), then is wiped.
    if (job.done) job.done(job);
    wipe(job.clear);
  }
  return done.size();
}

size_t passwordpool::held() const {
  std::lock_guard<std::mutex> hold(lock_);
  return held_;
}

passwordpool& passwordworkers() {
  static passwordpool pool(serverworkers, serverjobs);
  return pool;
}

/*
 * Exercises a pool that runs password jobs on worker threads and hands them back through an
 * eventfd. A test submits a job with its completion, a worker does the work, the descriptor
 * becomes readable, and finish, called on the test's own thread, runs the completions and returns
 * their number. A job counts as held from submit until its completion is due. Where timing or
 * threads matter, the tests put their own work function in place of the real hashing.
 */
#include "passwordwork.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "passwords.h"

namespace {

// Waits (bounded) until the pool's eventfd is readable.
bool woken(const passwordpool& pool, int ms = 10000) {
  pollfd p{pool.wakefd(), POLLIN, 0};
  // Polling does not read the eventfd, so the wake-up is still there for finish to clear.
  return ::poll(&p, 1, ms) == 1 && (p.revents & POLLIN);
}

// Finishes jobs until `count` completions have run, at most `ms`.
size_t finishall(passwordpool& pool, size_t count, int ms = 10000) {
  size_t ran = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // One wake-up may cover fewer jobs than asked for, so the counts are summed. The short 50 ms
  // wait lets the deadline be looked at again.
  while (ran < count && std::chrono::steady_clock::now() < deadline)
    if (woken(pool, 50)) ran += pool.finish();
  return ran;
}

// Work that waits for the test to let it go, so the pool can be seen full.
struct gate {
  std::mutex lock;
  std::condition_variable opened;
  bool open = false;
  std::atomic<int> started{0};
  void pass() {
    // Counted before blocking, so a test can see that a worker has taken a job while the gate is
    // shut.
    ++started;
    std::unique_lock<std::mutex> hold(lock);
    // The predicate lets a worker that arrives after release pass straight through, and sends a
    // spurious wake-up back to waiting.
    opened.wait(hold, [this] { return open; });
  }
  void release() {
    {
      // Set under the mutex, or a worker between testing the flag and going to sleep could miss
      // the notification.
      std::lock_guard<std::mutex> hold(lock);
      open = true;
    }
    opened.notify_all();
  }
};

TEST(passwordwork, RealChecksAndHashesComeBackThroughTheEventfd) {
  const std::string stored = hashpassword("right");
  ASSERT_FALSE(stored.empty());
  passwordpool pool(2, 8);
  struct outcome {
    int32_t client;
    bool matched;
    std::string hashed;
  };
  std::vector<outcome> done;
  auto record = [&](passwordjob& j) { done.push_back({j.client, j.matched, j.hashed}); };
  struct jobcase {
    int32_t client;
    bool hash;
    std::string stored, clear;
  };
  const jobcase cases[] = {
      {1, false, stored, "right"},         // a hashed form that matches
      {2, false, stored, "wrong"},         // one that does not
      {3, false, "oldclear", "oldclear"},  // an old clear password: matched, and its hash to write back
      {4, false, "", ""},                  // an empty stored password never matches
      {5, true, "", "newpass"},            // a new password hashed
  };
  for (const jobcase& c : cases) {
    passwordjob j;
    j.client = c.client;
    j.hash = c.hash;
    j.stored = c.stored;
    j.clear = c.clear;
    j.done = record;
    ASSERT_TRUE(pool.submit(std::move(j)));
  }
  ASSERT_EQ(finishall(pool, 5), 5u);
  EXPECT_EQ(pool.held(), 0u);
  // Two workers may finish in any order; sorted by client, done[i] belongs to client i + 1.
  std::sort(done.begin(), done.end(), [](const outcome& a, const outcome& b) { return a.client < b.client; });
  ASSERT_EQ(done.size(), 5u);
  EXPECT_TRUE(done[0].matched);
  EXPECT_TRUE(done[0].hashed.empty()) << "a hashed form needs no write-back";
  EXPECT_FALSE(done[1].matched);
  EXPECT_TRUE(done[2].matched);
  EXPECT_TRUE(verifypassword(done[2].hashed, "oldclear"));
  EXPECT_FALSE(done[3].matched);
  EXPECT_TRUE(verifypassword(done[4].hashed, "newpass"));
}

TEST(passwordwork, CompletionsRunOnTheThreadThatFinishesNotOnAWorker) {
  passwordpool pool(1, 4, [](passwordjob& j) { j.matched = true; });
  std::thread::id ranon;
  passwordjob j;
  j.done = [&](passwordjob&) { ranon = std::this_thread::get_id(); };
  ASSERT_TRUE(pool.submit(std::move(j)));
  ASSERT_TRUE(woken(pool));
  EXPECT_EQ(ranon, std::thread::id()) << "nothing ran before finish";
  EXPECT_EQ(pool.finish(), 1u);
  EXPECT_EQ(ranon, std::this_thread::get_id());
  pollfd p{pool.wakefd(), POLLIN, 0};
  EXPECT_EQ(::poll(&p, 1, 0), 0) << "finish clears the eventfd";
}

TEST(passwordwork, AFullPoolRefusesJobsUntilItsJobsHaveBeenCompleted) {
  gate g;
  // Both workers block at the gate and the third job waits, which makes up the capacity of 3. The
  // gate is declared first so that it outlives the workers.
  passwordpool pool(2, 3, [&](passwordjob&) { g.pass(); });
  int completed = 0;
  auto job = [&] {
    passwordjob j;
    j.clear = "typed";
    j.done = [&](passwordjob&) { ++completed; };
    return j;
  };
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(pool.submit(job()));
  EXPECT_FALSE(pool.submit(job())) << "waiting and running jobs fill the pool";
  EXPECT_EQ(pool.held(), 3u);
  g.release();
  // finished but not completed still counts
  for (int i = 0; i < 200 && pool.held() == 3 && !woken(pool, 0); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(finishall(pool, 3), 3u);
  EXPECT_EQ(completed, 3);
  EXPECT_EQ(pool.held(), 0u);
  EXPECT_TRUE(pool.submit(job()));
  EXPECT_EQ(finishall(pool, 1), 1u);
}

TEST(passwordwork, ACompletionMaySubmitTheNextJob) {
  // With room for one job, the nested submit can succeed only if the first job's place is free
  // before its completion runs.
  passwordpool pool(1, 1, [](passwordjob& j) { j.matched = true; });
  int chained = 0;
  passwordjob first;
  first.done = [&](passwordjob&) {
    passwordjob second;
    second.done = [&](passwordjob&) { ++chained; };
    EXPECT_TRUE(pool.submit(std::move(second))) << "the finishing job's place is given back first";
  };
  ASSERT_TRUE(pool.submit(std::move(first)));
  EXPECT_EQ(finishall(pool, 2), 2u);
  EXPECT_EQ(chained, 1);
}

TEST(passwordwork, ThePoolStopsWithJobsStillWaiting) {
  gate g;
  {
    passwordpool pool(1, 8, [&](passwordjob&) { g.pass(); });
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(pool.submit(passwordjob{}));
    for (int i = 0; i < 400 && g.started == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    g.release();
  }  // joins its workers without running the waiting jobs
  EXPECT_GE(g.started.load(), 1);
  // How many jobs the worker takes between the release and the stop depends on timing, so only the
  // bounds 1 to 5 are checked.
  EXPECT_LT(g.started.load(), 5 + 1);
}

}  // namespace

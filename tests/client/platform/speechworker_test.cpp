// The speech worker with scripted voices, and the speech-dispatcher socket protocol against
// sockets of the test's own: one that answers, one that takes the connection and never does.
#include "speechworker.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "files.h"
#include "lines.h"
#include "soundfolder.h"
#include "speechdvoice.h"
#include "ssip.h"

namespace {

using namespace std::chrono_literals;

// What a scripted voice was given, kept by the test after the worker has let go of it.
struct heard {
  // The worker's thread writes the record while the test's thread reads it, so both sides take
  // this lock.
  std::mutex mutex;
  std::vector<std::string> texts;
  int closes = 0;
  std::vector<std::string> all() {
    std::lock_guard lock(mutex);
    return texts;
  }
};

// A voice that follows a script: it opens with the given state, accepts a set number of texts and
// writes down what it was given. The record is shared because the worker owns the voice and may
// destroy it before the test looks.
class fakevoice : public voice {
 public:
  fakevoice(std::string name, std::shared_ptr<heard> record, state atopen = state::speaks, int takes = -1)
      : name_(std::move(name)), record_(std::move(record)), atopen_(atopen), takes_(takes) {}
  std::string name() const override { return name_; }
  state open() override { return atopen_; }
  state say(const std::string& utf8, bool) override {
    // The wait comes before the lock, so a voice that is held up doesn't also block a test reading
    // the record.
    if (hold_) hold_->wait();
    std::lock_guard lock(record_->mutex);
    // With takes_ at 1 the first text finds 0 recorded and is kept; the second finds 1 and is
    // refused without being recorded. With 0 the voice opens well but refuses its first text.
    if (takes_ >= 0 && int(record_->texts.size()) >= takes_) return state::silent;
    record_->texts.push_back(utf8);
    return state::speaks;
  }
  void close() override {
    std::lock_guard lock(record_->mutex);
    ++record_->closes;
  }
  // Not owned: the future pointed to has to outlive the voice's last say, and is set before the
  // worker starts.
  std::shared_future<void>* hold_ = nullptr;  // when set: say waits for it first

 private:
  std::string name_;
  std::shared_ptr<heard> record_;
  state atopen_;
  int takes_;  // texts taken before going silent; -1: all
};

// Polls every 10 ms for about five seconds, then looks once more after the last sleep. Needed
// because texts are spoken on the worker's thread, some time after say has returned.
bool eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 500; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return done();
}

// A started worker with a chain of two voices, tried in order, and the lines it reports. The
// worker is declared last and so destroyed first, while the mutex and the list its callback writes
// to still exist.
struct twovoices {
  std::shared_ptr<heard> first = std::make_shared<heard>(), second = std::make_shared<heard>();
  std::mutex tellmutex;
  std::vector<std::string> told;
  std::unique_ptr<speechworker> worker;

  twovoices(voice::state firstopen, int firsttakes, voice::state secondopen = voice::state::speaks,
            int secondtakes = -1) {
    std::vector<std::unique_ptr<voice>> chain;
    chain.push_back(std::make_unique<fakevoice>("speech-dispatcher", first, firstopen, firsttakes));
    chain.push_back(std::make_unique<fakevoice>("espeak-ng", second, secondopen, secondtakes));
    worker = std::make_unique<speechworker>(std::move(chain), [this](const std::string& line) {
      std::lock_guard lock(tellmutex);
      told.push_back(line);
    });
    worker->start();
  }
  std::vector<std::string> lines() {
    std::lock_guard lock(tellmutex);
    return told;
  }
};

TEST(speechworker, the_voice_in_use_and_the_start_note_follow_what_opened) {
  struct row {
    voice::state first, second;
    std::string engine, note;
  };
  // Only a silent voice earns a note; an absent one is passed over without a word. The engine is
  // none when no voice in the chain speaks.
  const std::vector<row> rows = {
      {voice::state::speaks, voice::state::speaks, "speech-dispatcher", ""},
      {voice::state::absent, voice::state::speaks, "espeak-ng", ""},
      {voice::state::silent, voice::state::speaks, "espeak-ng", "speech-dispatcher did not answer"},
      {voice::state::silent, voice::state::absent, "none", "speech-dispatcher did not answer"},
      {voice::state::absent, voice::state::absent, "none", ""},
  };
  for (const row& r : rows) {
    twovoices v(r.first, -1, r.second);
    // Read straight after start(), with no polling: the choice of voice must be settled by the
    // time start() returns.
    EXPECT_EQ(v.worker->engine(), r.engine);
    EXPECT_EQ(v.worker->startnote(), r.note);
    EXPECT_EQ(v.worker->say("hello", false), r.engine != "none");
    v.worker->stop();
    EXPECT_TRUE(v.lines().empty()) << "a voice given up at the start is said in the start's line alone";
  }
}

TEST(speechworker, a_voice_gone_silent_is_given_up_once_and_the_next_speaks_what_it_did_not_take) {
  twovoices v(voice::state::speaks, 1);  // takes the first text, then never answers
  for (const char* t : {"one", "two", "three"}) EXPECT_TRUE(v.worker->say(t, false));
  // "two" is the text the first voice refused. It must be handed on to the second voice, ahead of
  // "three", and not be lost with the voice that failed.
  ASSERT_TRUE(eventually([&] { return v.second->all().size() == 2; }));
  EXPECT_EQ(v.first->all(), (std::vector<std::string>{"one"}));
  EXPECT_EQ(v.second->all(), (std::vector<std::string>{"two", "three"}));
  EXPECT_EQ(v.worker->engine(), "espeak-ng");
  EXPECT_TRUE(v.worker->say("four", false));
  ASSERT_TRUE(eventually([&] { return v.second->all().size() == 3; }));
  v.worker->stop();
  EXPECT_EQ(v.lines(), (std::vector<std::string>{"speech: espeak-ng (speech-dispatcher did not answer)"}));
  // Read without the lock, which is why it comes after stop(). The voice given up must be closed
  // once, not again at the stop.
  EXPECT_EQ(v.first->closes, 1);
}

TEST(speechworker, when_the_last_voice_goes_silent_too_nothing_is_left_and_that_is_said) {
  // Both voices open but take nothing, so the single text "one" uses up the whole chain and each
  // failure is reported in turn.
  twovoices v(voice::state::speaks, 0, voice::state::speaks, 0);
  EXPECT_TRUE(v.worker->say("one", false));
  ASSERT_TRUE(eventually([&] { return v.worker->engine() == "none"; }));
  // With no voice left, say refuses the text instead of queueing it for nobody.
  EXPECT_FALSE(v.worker->say("two", false));
  v.worker->stop();
  EXPECT_EQ(v.lines(),
            (std::vector<std::string>{"speech: espeak-ng (speech-dispatcher did not answer)",
                                      "speech: none (espeak-ng did not answer), so nothing will be spoken"}));
}

// The game's side only queues: a voice stuck in the middle of a text holds up none of it.
TEST(speechworker, queueing_never_waits_for_a_voice_that_is_busy) {
  auto record = std::make_shared<heard>();
  std::promise<void> release;
  std::shared_future<void> held = release.get_future().share();
  auto stuck = std::make_unique<fakevoice>("speech-dispatcher", record);
  // Set while the test still holds the voice, before it moves into the chain; the worker's thread
  // starts only afterwards.
  stuck->hold_ = &held;
  std::vector<std::unique_ptr<voice>> chain;
  chain.push_back(std::move(stuck));
  speechworker worker(std::move(chain), nullptr);
  worker.start();
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(worker.say("text " + std::to_string(i), false));
  // Of the 200 texts the worker may already have taken one out and be stuck in it, which leaves at
  // least 199 waiting.
  EXPECT_GE(worker.waiting(), 199u);
  release.set_value();
  ASSERT_TRUE(eventually([&] { return worker.waiting() == 0; }));
  worker.stop();
  EXPECT_EQ(record->all().size(), 200u);
  EXPECT_EQ(record->all().back(), "text 199");
}

// A unix socket of the test's own: `answer` turns each whole line received into the reply
// (nothing, for a service that has stopped answering).
class ssipsocket {
 public:
  ssipsocket(const std::string& path, std::function<std::string(const std::string&)> answer)
      : answer_(std::move(answer)) {
    // Bound and listening before the thread starts, so a client can connect as soon as the
    // constructor returns, even if accept hasn't been reached yet.
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    EXPECT_EQ(::listen(listener_, 4), 0);
    thread_ = std::thread([this] { serve(); });
  }
  ~ssipsocket() {
    ::shutdown(listener_, SHUT_RDWR);
    if (conn_ >= 0) ::shutdown(conn_, SHUT_RDWR);
    // The shutdowns make a blocked accept or recv return, which lets the thread end. The
    // descriptors are closed only after the join, so that their numbers can't be reused while the
    // thread still works with them.
    thread_.join();
    ::close(listener_);
    if (conn_ >= 0) ::close(conn_);
  }
  std::vector<std::string> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  // Serves a single connection until the peer closes it or it is shut down.
  void serve() {
    int c = ::accept(listener_, nullptr, nullptr);
    if (c < 0) return;
    conn_ = c;
    std::string inbox;
    char buffer[1024];
    for (;;) {
      ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      inbox.append(buffer, size_t(n));
      // A recv may bring half a line or several at once. Whole lines are cut off the front and the
      // rest waits for more: for "SPEAK" the end is found at 5 and 7 characters go, the line break
      // included.
      for (size_t end; (end = inbox.find("\r\n")) != std::string::npos;) {
        std::string line = inbox.substr(0, end);
        inbox.erase(0, end + 2);
        {
          // The line is recorded before it is answered, so a client that has its reply can count
          // on the line being in lines().
          std::lock_guard lock(mutex_);
          lines_.push_back(line);
        }
        std::string reply = answer_(line);
        // Without MSG_NOSIGNAL, writing to a client that has gone would raise SIGPIPE and end the
        // whole test program.
        if (!reply.empty() && ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL) < 0) return;
      }
    }
  }
  std::function<std::string(const std::string&)> answer_;
  int listener_ = -1;
  std::atomic<int> conn_{-1};
  std::mutex mutex_;
  std::vector<std::string> lines_;
  std::thread thread_;
};

// Answers as speech-dispatcher does, until `stopafter` lines have come.
std::function<std::string(const std::string&)> speechd(int stopafter = 1000) {
  // Both are held by shared pointer because the lambda captures by value and std::function may be
  // copied: every copy goes on with the same count and state.
  auto count = std::make_shared<int>(0);
  auto receiving = std::make_shared<bool>(false);
  return [=](const std::string& line) -> std::string {
    // With stopafter at 6, lines one to six are handled and the seventh gets nothing; with 0 no
    // line is ever answered.
    if (++*count > stopafter) return "";
    if (*receiving) {
      // Between SPEAK and the lone "." the lines are message text, which gets no reply of its own.
      if (line != ".") return "";
      *receiving = false;
      // A reply may span lines: a dash after the code means more follows, a space marks the last
      // one.
      return "225-7\r\n225 OK MESSAGE QUEUED\r\n";
    }
    if (line == "SPEAK") {
      *receiving = true;
      return "230 OK RECEIVING DATA\r\n";
    }
    if (line == "LIST OUTPUT_MODULES") return "250-espeak-ng\r\n250-dummy\r\n250 OK MODULE LIST SENT\r\n";
    if (line.rfind("SET SELF CLIENT_NAME ", 0) == 0) return "208 OK CLIENT NAME SET\r\n";
    return "200 OK\r\n";
  };
}

speechdaddress at(const std::string& path) {
  speechdaddress a;
  a.socketpath = path;
  return a;
}

TEST(ssip, an_answering_service_takes_texts_and_one_that_stops_answering_costs_one_deadline) {
  soundfolder folder;
  const std::string path = folder.path() + "/speechd.sock";
  // The seventh line is therefore the SPEAK of the second text, which gets no answer and runs into
  // the 300 ms deadline.
  ssipsocket service(path, speechd(6));  // the greeting (3 lines) and one text (3 lines)
  speechdvoice v(at(path), 300ms);
  EXPECT_EQ(v.open(), voice::state::speaks);
  // A lone "." ends the message, so a leading dot is sent doubled, and the line break becomes a
  // space: the service receives "..hidden line".
  EXPECT_EQ(v.say(".hidden\nline", false), voice::state::speaks);
  EXPECT_EQ(v.say("second", false), voice::state::silent);
  EXPECT_EQ(v.say("third", false), voice::state::silent) << "a silent service is not waited for again";
  // The service's thread records the seventh line in its own time, so the test waits for it before
  // comparing.
  ASSERT_TRUE(eventually([&] { return service.lines().size() >= 7; }));
  std::vector<std::string> got = service.lines();
  ASSERT_GE(got.size(), 7u);
  EXPECT_EQ(got[0].rfind("SET SELF CLIENT_NAME user:", 0), 0u) << got[0];
  EXPECT_EQ(std::vector<std::string>(got.begin() + 1, got.begin() + 7),
            (std::vector<std::string>{"LIST OUTPUT_MODULES", "SET SELF PRIORITY MESSAGE", "SPEAK", "..hidden line", ".",
                                      "SPEAK"}));
}

TEST(ssip, a_socket_that_never_answers_is_silent_and_a_missing_one_absent) {
  soundfolder folder;
  const std::string path = folder.path() + "/speechd.sock";
  {
    // The connection succeeds here and only the replies are missing, which is what separates
    // silent from absent, where there is nothing to connect to.
    ssipsocket hung(path, speechd(0));
    speechdvoice v(at(path), 200ms);
    EXPECT_EQ(v.open(), voice::state::silent);
  }
  speechdvoice missing(at(folder.path() + "/none.sock"), 200ms);
  EXPECT_EQ(missing.open(), voice::state::absent);
}

TEST(ssip, the_address_comes_from_speechd_address_or_the_runtime_folder) {
  struct row {
    const char* given;
    std::string socket, host;
    int port;
    bool isdefault;
  };
  // A fixed runtime folder makes the default path the same on every machine.
  setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
  // A null means the variable is unset. "unix_socket:default" must give the same result as that,
  // the default mark included, and an inet address without a port gets 6560.
  const std::vector<row> rows = {
      {nullptr, "/run/user/1000/speech-dispatcher/speechd.sock", "", 0, true},
      {"unix_socket:/tmp/s.sock", "/tmp/s.sock", "", 0, false},
      {"unix_socket:default", "/run/user/1000/speech-dispatcher/speechd.sock", "", 0, true},
      {"inet_socket:127.0.0.1:7000", "", "127.0.0.1", 7000, false},
      {"inet_socket:localhost", "", "127.0.0.1", 6560, false},
  };
  for (const row& r : rows) {
    if (r.given) setenv("SPEECHD_ADDRESS", r.given, 1);
    else unsetenv("SPEECHD_ADDRESS");
    speechdaddress a = findspeechdaddress();
    EXPECT_EQ(a.socketpath, r.socket) << (r.given ? r.given : "(none)");
    EXPECT_EQ(a.host, r.host);
    EXPECT_EQ(a.port, r.port);
    EXPECT_EQ(a.isdefault, r.isdefault);
  }
  // The environment belongs to the whole process, so a value left here would reach the tests that
  // run later.
  unsetenv("SPEECHD_ADDRESS");
  unsetenv("XDG_RUNTIME_DIR");
}

// The service started for the game is out of reach of the terminal's Ctrl+C: a session (and
// so a process group) of its own.
TEST(ssip, a_started_service_runs_in_a_session_of_its_own) {
  soundfolder folder;
  const std::string script = folder.path() + "/fakeservice", out = folder.path() + "/session";
  // The script writes its own pid, its session id (the sixth field of its stat entry in /proc) and
  // its first argument.
  ASSERT_TRUE(replacefile(script, "#!/bin/sh\necho \"$$ $(cut -d' ' -f6 /proc/$$/stat) $1\" >\"" + out + "\"\n"));
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  pid_t pid = spawndetached(script, {"--spawn"});
  ASSERT_GT(pid, 0);
  int status = 0;
  // Waiting for the script to end makes sure its output is complete before it is read.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  std::vector<std::string> lines;
  ASSERT_TRUE(readlines(out, lines));
  ASSERT_EQ(lines.size(), 1u);
  // A process whose session id equals its pid leads that session: pid 4321 would give "4321 4321
  // --spawn".
  EXPECT_EQ(lines[0], std::to_string(pid) + " " + std::to_string(pid) + " --spawn");
  EXPECT_NE(getsid(0), pid);
}

}  // namespace

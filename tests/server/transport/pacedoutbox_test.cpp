// The paced outbox on a manual clock: a wait holds only its own client's later messages, in
// their order and for its whole length; a full queue drops its oldest run; the server's end
// sends what is left.
#include "pacedoutbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recordingsender.h"
#include "runtimeworld.h"

namespace {

constexpr int64_t ms = 1000000;  // ns

sockaddr_in at(int port) { return runtimeworld::addressof(port); }

class paced : public ::testing::Test {
 protected:
  int64_t clock = 0;
  recordingsender sent;
  pacedoutbox out{[this] { return clock; }};
  std::vector<outgoing> box;

  void message(int port, const std::string& text) { box.push_back({at(port), text, 0}); }
  void wait(int port, int length) { box.push_back({at(port), {}, length}); }
  void flush() {
    out.flush(box, sent);
    box.clear();
  }
  // What went out since the last look, as "<port>:<text>".
  std::vector<std::string> gone() {
    std::vector<std::string> texts;
    for (const auto& d : sent.take()) texts.push_back(std::to_string(d.port()) + ":" + d.text);
    return texts;
  }
  std::vector<std::string> after(int64_t when) {
    clock = when;
    out.senddue(sent);
    return gone();
  }
};

using texts = std::vector<std::string>;

TEST_F(paced, awaitholdsonlyitsownclientslatermessagesinorderforitswholelength) {
  message(1, "clearmenu");
  message(1, "addmenuitem one");
  wait(1, 1);
  message(2, "walk1,0,0,3,metal");  // another client: not held
  message(1, "addmenuitem two");
  wait(1, 1);
  message(1, "multimenu options");
  message(2, "status hello");
  flush();
  EXPECT_EQ(gone(), (texts{"1:clearmenu", "1:addmenuitem one", "2:walk1,0,0,3,metal", "2:status hello"}));
  EXPECT_EQ(out.nextdue(), 1 * ms);
  EXPECT_EQ(after(1 * ms - 1), texts{});
  EXPECT_EQ(after(1 * ms), texts{"1:addmenuitem two"});
  EXPECT_EQ(out.nextdue(), 2 * ms);  // the second wait starts when the item before it went
  // Meanwhile a later command: client 1's reply queues behind its menu, client 2's goes at once.
  message(1, "status later");
  message(2, "status at once");
  flush();
  EXPECT_EQ(gone(), texts{"2:status at once"});
  EXPECT_EQ(after(2 * ms), (texts{"1:multimenu options", "1:status later"}));
  EXPECT_EQ(out.nextdue(), -1);
  EXPECT_EQ(out.queued(), 0u);
  message(1, "ping");  // nothing waits for client 1 any more
  flush();
  EXPECT_EQ(gone(), texts{"1:ping"});
}

TEST_F(paced, waitsinarowaddupandawaitattheendholdsthenextcommandsmessages) {
  message(1, "connected");
  wait(1, 1);
  wait(1, 4);
  message(1, "dir zephrin");
  wait(1, 5);
  flush();
  EXPECT_EQ(gone(), texts{"1:connected"});
  EXPECT_EQ(after(4 * ms), texts{});
  EXPECT_EQ(after(5 * ms), texts{"1:dir zephrin"});
  message(1, "coords1,2,3");
  flush();
  EXPECT_EQ(gone(), texts{});
  EXPECT_EQ(after(9 * ms), texts{});
  EXPECT_EQ(after(10 * ms), texts{"1:coords1,2,3"});
}

TEST_F(paced, afullqueuedropsitsoldestrunsandkeepsonerunwhole) {
  constexpr int run = 1000;
  auto queuerun = [&](const std::string& name) {
    message(1, name + " first");
    wait(1, 1);
    for (int k = 0; k < run; ++k) message(1, name);
  };
  for (const char* name : {"a", "b", "c", "d"}) {
    queuerun(name);
    flush();
  }
  EXPECT_EQ(out.droppedruns(), 0);
  EXPECT_EQ(gone(), texts{"1:a first"});
  EXPECT_EQ(out.queued(), 4u * run + 3);  // the first lines of b, c and d queue behind a's wait
  queuerun("e");
  flush();
  EXPECT_EQ(out.droppedruns(), 1);  // what was left of a's run
  EXPECT_EQ(out.queued(), 4u * (run + 1));
  const texts next = after(1 * ms);
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(next.front(), "1:b first");
  gone();

  pacedoutbox alone([this] { return clock; });
  message(2, "status first");
  wait(2, 1);
  for (int k = 0; k < 2 * int(pacedoutbox::mostqueued); ++k) message(2, "addcopy x");
  alone.flush(box, sent);
  box.clear();
  EXPECT_EQ(alone.droppedruns(), 0);
  EXPECT_EQ(alone.queued(), 2 * pacedoutbox::mostqueued);
}

TEST_F(paced, attheendwhatisleftgoesoutinorderwithoutwaitsbeyondthedeadline) {
  message(1, "status one");
  wait(1, 50);
  message(1, "status two");
  message(2, "status other");
  wait(2, 50);
  message(2, "disconnected");
  flush();
  gone();
  out.sendall(sent, 0);
  EXPECT_EQ(gone().size(), 2u);
  EXPECT_EQ(out.nextdue(), -1);
  EXPECT_EQ(out.queued(), 0u);
}

}  // namespace

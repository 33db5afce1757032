// The transport: client records, pacing, the deferred sends and the flush through the socket.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "protocol.h"
#include "runtimeworld.h"
#include "world.h"

using protocol = runtimeworld;

TEST_F(protocol, oneclientrecordpersenderaddressandport) {
  int32_t first = clientat(50001);
  int32_t second = clientat(50002);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(clientat(50001), first);  // a reconnect reuses its record
  sockaddr_in other = addressof(50001);
  other.sin_addr.s_addr = htonl(0x7f000002);  // 127.0.0.2, same port
  EXPECT_EQ(clientfor(other), 3);
  EXPECT_EQ(clients.size(), 3);
}

// With one record, 0, 2 and -1 lie just below, just past and well outside the valid index. The
// closing send to 1 proves the recorder was listening, so the empty result before it means
// something.
TEST_F(protocol, sendtoanunknownrecordsendsnothing) {
  clientat(50001);
  sendtext(0, "ping");
  sendtext(2, "ping");
  sendtext(-1, "ping");
  EXPECT_TRUE(take().empty());
  sendtext(1, "ping");
  EXPECT_EQ(take(), (std::vector<sentmessage>{{50001, "ping"}}));
}

TEST_F(protocol, menusfollowtheirpacingtable) {
  int32_t id = clientat(50001);
  // An item with empty text counts as a wait, so the expected lists can show messages and pauses
  // in one sequence.
  auto shape = [](const outbox& box) {
    std::vector<std::string> s;
    for (auto& o : box) s.push_back(o.text.empty() ? "wait " + std::to_string(o.wait) : o.text);
    return s;
  };
  struct expectation {
    const char* menu;
    std::vector<std::string> sent;
  };
  // Between them the four menus cover each pairing: with or without an opening clearmenu, and with
  // or without a wait after every item, the last one included.
  const expectation cases[] = {
      {"options", {"clearmenu", "addmenuitem a", "wait 1", "addmenuitem b", "wait 1", "multimenu options"}},
      {"security", {"addmenuitem a", "wait 1", "addmenuitem b", "wait 1", "multimenu security"}},
      {"boardothership", {"clearmenu", "addmenuitem a", "addmenuitem b", "multimenu boardothership"}},
      {"delplayer", {"addmenuitem a", "addmenuitem b", "multimenu delplayer"}},
  };
  for (const auto& c : cases) {
    outbox box;
    {
      // Sends made while this object lives land in the box; the inner block ends its life before
      // the box is read.
      deferredsends deferred(box);
      sendmenu(id, c.menu, {"a", "b"});
    }
    EXPECT_EQ(shape(box), c.sent) << c.menu;
  }
  outbox box;
  {
    deferredsends deferred(box);
    // The extra text travels as a status message after the last item and before the multimenu that
    // closes the menu.
    sendmenu(id, "boardothership", {"x"}, "Select vessel to board.");
  }
  EXPECT_EQ(shape(box), (std::vector<std::string>{"clearmenu", "addmenuitem x", "status Select vessel to board.",
                                                  "multimenu boardothership"}));
}

TEST_F(protocol, listsfollowtheirpacingtable) {
  int32_t id = clientat(50001);
  auto shape = [](const outbox& box) {
    std::vector<std::string> s;
    for (auto& o : box) s.push_back(o.text.empty() ? "wait " + std::to_string(o.wait) : o.text);
    return s;
  };
  outbox box;
  {
    deferredsends deferred(box);
    sendlist(id, "addplayer", {"Ann Lee", "Create a new character"});
    // Sent into the same box to show that pacing belongs to the kind of list: addplayer pauses
    // after each entry, addskill not at all.
    sendlist(id, "addskill", {"piloting"});
  }
  EXPECT_EQ(shape(box), (std::vector<std::string>{"addplayer Ann Lee", "wait 1", "addplayer Create a new character",
                                                  "wait 1", "playermenu", "addskill piloting", "skillmenu"}));
}

TEST_F(protocol, deferredsendsleaveonlyonflushandawaitholdsonlyitsownclient) {
  int32_t id = clientat(50001), other = clientat(50002);
  outbox box;
  {
    deferredsends deferred(box);
    sendtext(id, "connected");
    // No client is named here; the wait falls on the one just sent to, so "dir zephrin" is held
    // and the other client's status is not.
    pacewait(1);
    sendtext(other, "status hello");
    sendtext(id, "dir zephrin");
  }
  EXPECT_TRUE(take().empty());
  flush(box);
  EXPECT_TRUE(box.empty());
  EXPECT_EQ(take(), (std::vector<sentmessage>{{50001, "connected"}, {50002, "status hello"}}));
  sendallpaced();
  EXPECT_EQ(take(), (std::vector<sentmessage>{{50001, "dir zephrin"}}));
}

// A flush through the real socket: a large run of relays goes out in batches, yet every client
// gets each of its messages once and in the order queued, across a pacing wait too.
TEST_F(protocol, alargeflushreacheseveryclientinorder) {
  usesender(nullptr);  // the real UDP sender
  ASSERT_TRUE(openserver(0));
  constexpr int receivers = 6, rounds = 40;
  std::vector<int> sockets;
  std::vector<int32_t> ids;
  outbox box;
  for (int r = 0; r < receivers; ++r) {
    int32_t id = 0;
    // Each socket is bound before anything is sent, so the datagrams wait in its buffer until the
    // read loop below.
    int fd = receiver(id);
    ASSERT_GE(fd, 0);
    sockets.push_back(fd);
    ids.push_back(id);
  }
  {
    deferredsends deferred(box);
    for (int k = 0; k < rounds; ++k) {
      for (int32_t id : ids) sendtext(id, "walk" + std::to_string(k) + ",0,0,step,metal");
      if (k == rounds / 2) pacewait(1);
    }
  }
  flush(box);
  // Has to follow flush, which empties the box and leaves messages behind the wait queued; this
  // sends them without waiting for the clock.
  sendallpaced();
  for (int r = 0; r < receivers; ++r) {
    std::vector<std::string> got;
    char buffer[1000];
    // At most 50 polls of 100 ms, so a lost message ends in a failed comparison after about five
    // seconds and not in a hang.
    for (int tries = 0; tries < 50 && got.size() < size_t(rounds); ++tries) {
      pollfd p{sockets[size_t(r)], POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      // Drains the non-blocking socket until recv gives -1, so a duplicate already waiting is
      // collected too and breaks the comparison.
      for (ssize_t n; (n = ::recv(sockets[size_t(r)], buffer, sizeof buffer, 0)) >= 0;)
        got.emplace_back(buffer, size_t(n));
    }
    std::vector<std::string> expected;
    for (int k = 0; k < rounds; ++k) expected.push_back("walk" + std::to_string(k) + ",0,0,step,metal");
    EXPECT_EQ(got, expected) << "client " << r + 1;
    ::close(sockets[size_t(r)]);
  }
  closeserver();
}

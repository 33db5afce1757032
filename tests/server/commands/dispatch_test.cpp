// The event loop's side of the protocol: datagram framing, the handshake, bans and the ping pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eventloop.h"
#include "protocol.h"
#include "commandworld.h"
#include "world.h"
#include "worldlists.h"

using protocol = commandworld;

TEST_F(protocol, datagramtextkeeps999characterswholeanddropsathousand) {
  struct framecase {
    std::string bytes;
    bool taken;
    std::string text;
  };
  const std::string longest(999, 'a');
  // The limit is on the datagram's length, and the text ends at the first zero byte: the 15 bytes
  // of "connecting", a zero and "tail" give "connecting".
  const framecase cases[] = {
      {longest, true, longest},
      {std::string(1000, 'a'), false, ""},
      {std::string(1500, 'a'), false, ""},
      {std::string("connecting\0tail", 15), true, "connecting"},
      {std::string("\0connecting", 11), true, ""},
      {"", true, ""},
  };
  for (const auto& c : cases) {
    // The old text shows that the output is overwritten in each case, and emptied when the
    // datagram is refused.
    std::string text = "old";
    EXPECT_EQ(datagramtext(c.bytes.data(), long(c.bytes.size()), text), c.taken) << c.bytes.size();
    EXPECT_EQ(text, c.text) << c.bytes.size();
  }
}

TEST_F(protocol, connectingisansweredeverytimeunlessbanned) {
  dir2 = "zephrin";
  for (int i = 0; i < 2; ++i) takemessage(addressof(50001), "connecting");
  EXPECT_EQ(taketexts(), (std::vector<std::string>{"connected", "dir zephrin", "connected", "dir zephrin"}));

  bans.append(addresstext(addressof(50001).sin_addr.s_addr));
  takemessage(addressof(50001), "connecting");
  takemessage(addressof(50002), "connecting");  // the same banned address, another port
  EXPECT_TRUE(take().empty());
  // The form is the address's four bytes read as a little-endian number: 127 + 1 * 16777216 =
  // 16777343.
  EXPECT_EQ(bans[1], "16777343");  // 127.0.0.1 in the ban list's form
}

TEST_F(protocol, abannedsenderreachesnolink) {
  long p = onlineplayer(50003);
  // The -1 is a marker: it survives only if the banned sender's ping is dropped before anything
  // touches the player's timer.
  players[p].idaltimer2 = -1;
  bans.append("16777343");
  takemessage(addressof(50003), "ping");
  EXPECT_EQ(players[p].idaltimer2, -1);
}

TEST_F(protocol, pingpasspingsonlyonlineplayerswhoseintervalpassed) {
  long due = onlineplayer(50004, "due");
  long notdue = onlineplayer(50005, "notdue");
  long offline = onlineplayer(50006, "offline");
  players[due].pingtimer2 = -100000;
  players[notdue].pingtimer2 = now() + 100000;
  players[offline].pingtimer2 = -100000;
  // The timer of this player is due as well, so the id of 0 is all that keeps the ping away.
  players[offline].id = 0;
  pingpass();
  EXPECT_EQ(take(), (std::vector<sentmessage>{{50004, "ping"}}));
  EXPECT_GE(players[due].pingtimer2, 0);
  // The first pass moved the due player's timer up from -100000, so a pass right after it finds
  // nobody due.
  pingpass();
  EXPECT_TRUE(take().empty());
}

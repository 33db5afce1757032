// The client records of the transport under a flood of new senders.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include "protocol.h"
#include "world.h"

namespace {

// Takes the host in host byte order, so adding to the number steps through addresses.
sockaddr_in sender(uint32_t host, uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(host);
  a.sin_port = htons(port);
  return a;
}

class clientrecords : public ::testing::Test {
 protected:
  void SetUp() override { empty(); }
  void TearDown() override { empty(); }
  // The three tables are global, so they are emptied on both sides of a test to keep records from
  // leaking into the next.
  static void empty() {
    clients.clear();
    players.clear();
    accounts.clear();
  }
};

TEST_F(clientrecords, AFloodOfNewSendersNeitherGrowsTheTableNorTakesABoundRecord) {
  const sockaddr_in playing = sender(0x7f000001, 4000), signedin = sender(0x7f000001, 4001);
  // A record counts as bound while a player or an account carries its number as id.
  players.append().id = clientfor(playing);
  accounts.append().id = clientfor(signedin);
  const int32_t playerid = players[1].id, accountid = accounts[1].id;
  // Each pass has a different host, so 20000 new senders press on a table of at most 4096 records.
  for (uint32_t i = 0; i < 20000; ++i) {
    const int32_t id = clientfor(sender(0x0a000000 + i, uint16_t(1000 + i % 7)));
    ASSERT_GT(id, 0);
    ASSERT_NE(id, playerid);
    ASSERT_NE(id, accountid);
  }
  EXPECT_LE(clients.size(), 4096);
  EXPECT_EQ(clientfor(playing), playerid) << "a bound sender keeps its record";
  EXPECT_EQ(clientfor(signedin), accountid);
  EXPECT_EQ(clients[playerid].address.sin_port, playing.sin_port);
  // Once nothing is bound to it, the record may go to a new sender.
  players[1].id = 0;
  accounts[1].id = 0;
  const sockaddr_in later = sender(0x7f000002, 5000);
  // More new senders than the table has records, so the later one can only get a reused record,
  // whose stored address must then be its own.
  for (uint32_t i = 0; i < 5000; ++i) clientfor(sender(0x0b000000 + i, 1));
  const int32_t id = clientfor(later);
  EXPECT_EQ(clients[id].address.sin_addr.s_addr, later.sin_addr.s_addr);
  EXPECT_EQ(clients[id].address.sin_port, later.sin_port);
}

TEST_F(clientrecords, AnEmptiedTableStartsItsRecordsAgainAtOne) {
  clientfor(sender(0x7f000001, 1));
  clientfor(sender(0x7f000001, 2));
  // The second sender held record 2 before this. Getting 1 afterwards shows that the old
  // assignments went with the table.
  clients.clear();
  EXPECT_EQ(clientfor(sender(0x7f000001, 2)), 1);
  EXPECT_EQ(clientfor(sender(0x7f000001, 1)), 2);
  EXPECT_EQ(clientfor(sender(0x7f000001, 2)), 1);
}

}  // namespace

// The field tables: a ship file's reader, writer and kept-line filter come from one table, so
// they cannot drift apart when a field is added.
#include <gtest/gtest.h>

#include "lines.h"
#include "recordfields.h"
#include "shipfilter.h"
#include "shipload.h"
#include "shipsave.h"

namespace {

// A ship with every written block filled, and some layout lines a rewrite must keep.
ship fullship() {
  ship s;
  applyshiplines(s, {"system", "systemname core", "systemx 2", "endsystem", "spawnpoint", "spawnpointx 1",
                     "endspawnpoint", "cargo", "cargoname ore", "cargoamount 3", "endcargo", "owner ann", "dest moon",
                     "mission easy", "system sol", "shipy 4", "hull 9"});
  s.copystring.append("shipyard");
  s.copystring.append("cargobay");
  s.copystring.append("price 900");
  return s;
}

TEST(fieldtables, TheFilterDropsEveryLineTheShipWriterWritesAndKeepsTheRest) {
  ship s = fullship();
  std::vector<std::string> lines = splitlines(shiptext(s));
  ASSERT_GT(lines.size(), size_t(s.copystring.size()));
  size_t written = lines.size() - size_t(s.copystring.size());
  for (size_t i = 1; i < written; ++i) EXPECT_TRUE(shipstateline(lines[i])) << '"' << lines[i] << '"';
  for (size_t i = written; i < lines.size(); ++i) EXPECT_FALSE(shipstateline(lines[i])) << '"' << lines[i] << '"';
}

TEST(fieldtables, AShipReadBackFromItsOwnTextHasTheSameState) {
  ship s = fullship();
  ship again;
  applyshiplines(again, splitlines(shiptext(s)));
  again.copystring = s.copystring;
  EXPECT_EQ(shiptext(again), shiptext(s));
  EXPECT_EQ(again.shipsystems, s.shipsystems);
  EXPECT_EQ(again.cargo, s.cargo);
  EXPECT_EQ(again.owners, s.owners);
}

TEST(fieldtables, ABlockFieldLineWithNoElementWritesNowhere) {
  ship s;
  applyshiplines(s, {"endsystem", "systemx 4", "cargoname ore", "endcargo", "endcargo", "cargobayz 2"});
  EXPECT_EQ(s.shipsystems.size(), 0);
  EXPECT_EQ(s.cargo.size(), 0);
  EXPECT_EQ(s.cargobays.size(), 0);
}

}  // namespace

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

// The writer's lines, short and long, into one text and into a list of lines: the same
// lines either way, each text cut at its first line ending.
TEST(fieldtables, ALineIsWrittenWholeHoweverLongItsValue) {
  std::string longvalue(300, 'v');
  std::string text;
  std::vector<std::string> lines;
  lineout intext(text), inlines(lines);
  for (lineout* out : {&intext, &inlines}) {
    out->key("name", "ann\r\nhull 99");
    out->key("about", longvalue + "\nmore");
    out->key("credits", 12.5f);
    out->key("hull", int64_t(-40));
    out->key("dest", std::string_view("moon\0x", 6));
  }
  std::vector<std::string> expected{"name ann", "about " + longvalue, "credits 12.5", "hull -40", "dest moon"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(text, crlflines(expected));
}

}  // namespace

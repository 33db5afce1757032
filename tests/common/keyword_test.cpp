#include <gtest/gtest.h>

#include "keyword.h"

TEST(Keyword, Tests) {
  EXPECT_TRUE(keytest("shipyard", "shipy"));
  EXPECT_FALSE(keytest2("shipyard", "shipy"));
  EXPECT_TRUE(keytest2("shipy 4", "shipy"));
  EXPECT_FALSE(keytest("hul", "hull"));
  EXPECT_FALSE(keytest2("mission", "mission"));
  EXPECT_TRUE(wordtest("console", "console"));
  EXPECT_FALSE(wordtest("console ", "console"));
  EXPECT_EQ(keyvalue("dest ", "dest"), "");
  EXPECT_EQ(keyvalue("name  two blanks ", "name"), " two blanks ");
  EXPECT_EQ(keyvalue("hull", "hull"), "");
}

namespace {
struct part {
  int64_t x = 0;
  std::string name;
};
}  // namespace

TEST(Keyword, EveryTestSeesEveryLineAndValuesAreNotKeys) {
  std::string mission, owner;
  int64_t missionkills = 0, shields = 0;
  keywordrules rules;
  rules.text2("mission", mission).number("missionkills", missionkills).text("owner", owner).number("shields", shields);
  rules.apply({"missionkills 4", "owner shields 9", "mission go"});
  EXPECT_EQ(missionkills, 4);
  EXPECT_EQ(mission, "go");
  EXPECT_EQ(owner, "shields 9");
  EXPECT_EQ(shields, 0);
}

TEST(Keyword, BlockCounters) {
  table<part> parts;
  blockcounter counter;
  keywordrules rules;
  rules.block("part", "endpart", parts, counter)
      .blocknumber("partx", parts, counter, &part::x)
      .blocktext("partname", parts, counter, &part::name);
  // a field line before any block names no element and is passed over
  rules.apply({"partx 99", "part", "partx 1", "part", "partx 2", "partname b", "endpart", "part", "partx 3", "endpart",
               "endpart", "partx 7"});
  ASSERT_EQ(parts.size(), 3);
  EXPECT_EQ(parts[1].x, 2);  // two blocks without an end word fill the same element
  EXPECT_EQ(parts[1].name, "b");
  EXPECT_EQ(parts[2].x, 3);
  EXPECT_EQ(parts[3].x, 0);  // its own block word appended it; the second block filled element 2
  EXPECT_EQ(parts[4].x, 0);  // out of range reads a blank
}

TEST(Table, OneBasedAndChecked) {
  table<int> t;
  EXPECT_EQ(t.size(), 0);
  t.append(5);
  t.append(6);
  EXPECT_EQ(t.size(), 2);
  EXPECT_EQ(t[1], 5);
  EXPECT_EQ(t.find(0), nullptr);
  EXPECT_EQ(t.find(3), nullptr);
  t[9] = 4;  // lands in scratch, never outside the array
  EXPECT_EQ(t[9], 0);
  t.clear();
  EXPECT_EQ(t.size(), 0);
}

TEST(Table, AnEmptiedTableGivesItsMemoryBack) {
  table<std::string> fresh;
  EXPECT_EQ(fresh.capacity(), 0u);
  table<std::string> t;
  for (int i = 0; i < 100; ++i) t.append("a line long enough to need its own buffer");
  t.clear();
  EXPECT_EQ(t.size(), 0);
  EXPECT_EQ(t.capacity(), 0u);
  EXPECT_EQ(t.begin(), t.end());
  EXPECT_EQ(t, fresh);
}

TEST(Table, OutOfRangeReadsBlankAfterAWrite) {
  table<part> a;
  table<part> b;
  a.append().x = 1;
  a[5].x = 7;  // a stale index: the write lands in the scratch element
  a[0].name = "element zero";
  b[1].name = "nobody";
  EXPECT_EQ(a[5].x, 0);
  EXPECT_EQ(a[0].name, "");
  EXPECT_EQ(b[1].name, "");
  EXPECT_EQ(b[0].x, 0);
  EXPECT_EQ(a[1].x, 1);
  EXPECT_EQ(a.size(), 1);
  EXPECT_EQ(b.size(), 0);
  EXPECT_EQ(b.find(1), nullptr);
}

// The chain's places for the lists: each list's tests stand where the chain names it, and a
// chain that names a list that is not there, names one twice or leaves one out is refused.
#include "messagechain.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using k = messagekind;

// The first list has a menu keyword and so brings two tests into the chain, "addcopy" and
// "copymenu"; the second has none and brings one.
const std::vector<listrow> rows = {
    {"addcopy", &clientstate::copylist, "", "copymenu", k::exact, "runcopymenu", nullptr},
    {"addprice", &clientstate::pricelist, " credits", "", k::exact, "", nullptr},
};

// A message that belongs to no list. Its handler is empty, as these tests build the chain and read
// its keywords without handling a message.
messagetest own(std::string_view keyword) {
  return {k::exact, keyword, 0, [](clientstate&, const messageargs&) {}};
}

std::vector<std::string> keywords(const std::vector<messagetest>& chain) {
  std::vector<std::string> out;
  for (const messagetest& test : chain) out.emplace_back(test.keyword);
  return out;
}

}  // namespace

TEST(MessageChain, EachListsTestsStandWhereTheChainNamesIt) {
  // The places stand in the opposite order to `rows`, so the result shows that the chain decides
  // the order. Four places give five keywords.
  const auto chain = buildchain({own("ping"), listat("addprice"), own("hit"), listat("addcopy")}, rows);
  EXPECT_EQ(keywords(chain), (std::vector<std::string>{"ping", "addprice", "hit", "addcopy", "copymenu"}));
}

TEST(MessageChain, APlaceForNoListAListPlacedTwiceOrNotAtAllIsRefused) {
  struct refused {
    const char* what;
    std::vector<messagetest> tests;
    std::string error;
  };
  const std::vector<refused> cases = {
      {"no such list",
       {listat("addcopy"), listat("addprice"), listat("addtarget")},
       "the chain has a place for \"addtarget\", which is no list"},
      {"placed twice",
       {listat("addcopy"), own("ping"), listat("addprice"), listat("addcopy")},
       "the list \"addcopy\" has two places in the chain"},
      {"not placed", {listat("addcopy"), own("ping")}, "the list \"addprice\" has no place in the chain"},
  };
  for (const refused& r : cases) {
    SCOPED_TRACE(r.what);
    try {
      buildchain(r.tests, rows);
      // Reached only if nothing was thrown; an exception of another type passes the catch and
      // fails the test.
      ADD_FAILURE() << "the chain was built";
    } catch (const std::invalid_argument& e) {
      // `error` is a std::string, so this compares the text and not two pointers.
      EXPECT_EQ(e.what(), r.error);
    }
  }
}

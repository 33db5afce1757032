/*
 * Checks hashing, comparing and converting passwords as pure string functions, with no world or
 * files. A stored password is either an argon2id hash or old clear text; ishashedpassword tells
 * them apart and verifypassword accepts both, while storedpassword turns clear text into a hash.
 */
#include <gtest/gtest.h>

#include "passwords.h"

namespace {

TEST(passwords, AHashVerifiesOnlyItsOwnPassword) {
  std::string stored = hashpassword("correct horse");
  ASSERT_FALSE(stored.empty());
  EXPECT_TRUE(ishashedpassword(stored));
  EXPECT_EQ(stored.find("correct horse"), std::string::npos);
  // The hash is kept as one "password ..." line in an account file, so a blank or line break must
  // not occur in it.
  EXPECT_EQ(stored.find_first_of(" \r\n"), std::string::npos);
  EXPECT_TRUE(verifypassword(stored, "correct horse"));
  for (const char* wrong : {"correct horse ", "Correct horse", "", "correct"})
    EXPECT_FALSE(verifypassword(stored, wrong)) << wrong;
}

// Each hash carries its own random salt, so equal passwords cannot be spotted by comparing stored
// values.
TEST(passwords, TheSamePasswordHashesDifferentlyEachTime) {
  std::string a = hashpassword("pw"), b = hashpassword("pw");
  EXPECT_NE(a, b);
  EXPECT_TRUE(verifypassword(a, "pw"));
  EXPECT_TRUE(verifypassword(b, "pw"));
}

TEST(passwords, OldClearPasswordsCompareAsTheyStand) {
  struct row {
    const char* stored;
    const char* typed;
    bool match;
  };
  for (row r : {row{"hunter2", "hunter2", true}, row{"hunter2", "hunter", false}, row{"hunter2", "Hunter2", false},
                row{"", "", false}, row{"", "x", false}, row{" a b", " a b", true}}) {
    EXPECT_FALSE(ishashedpassword(r.stored)) << r.stored;
    EXPECT_EQ(verifypassword(r.stored, r.typed), r.match) << r.stored << " / " << r.typed;
  }
}

TEST(passwords, TheStoredFormIsAlwaysHashed) {
  std::string fromclear = storedpassword("hunter2");
  EXPECT_TRUE(ishashedpassword(fromclear));
  EXPECT_TRUE(verifypassword(fromclear, "hunter2"));
  // A hash passes through unchanged; hashing it again would lock the password out.
  EXPECT_EQ(storedpassword(fromclear), fromclear);
  EXPECT_EQ(storedpassword(""), "");
}

TEST(passwords, TruncatedOrForeignHashesAreNotHashes) {
  std::string stored = hashpassword("pw");
  for (const std::string& s : {std::string("$argon2id"), std::string("$2y$10$abc"), stored + " ", stored + "\r"})
    EXPECT_FALSE(ishashedpassword(s)) << s;
  // Four characters short, it neither verifies as a hash nor equals "pw" as clear text.
  EXPECT_FALSE(verifypassword(stored.substr(0, stored.size() - 4), "pw"));
}

}  // namespace

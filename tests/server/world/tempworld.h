// A fresh server working folder for one test: made in the system's temporary folder with the
// server's record folders, entered for the test and removed after it, with the world tables
// reset. Every server test folder's world builds on it.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "files.h"
#include "lines.h"

class tempworld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // Writes a file (folders made as needed); `text` is written as it stands.
  static void put(const std::string& path, const std::string& text);
  // Lines joined with CR LF, the way the server writes.
  static void putlines(const std::string& path, const std::vector<std::string>& lines);
  // The file's bytes; empty when it cannot be read.
  static std::string get(const std::string& path);
  // Names in a folder, hidden ones included.
  static std::vector<std::string> entries(const std::string& folder);
  // Every file under the working folder, by path, with its bytes.
  static std::map<std::string, std::string> allfiles();

 protected:
  // The temporary working folder the test runs in.
  const std::string& folder() const { return folder_; }

 private:
  std::string oldcwd_;
  std::string folder_;
};

// A filewriter that writes half of the content and then fails, as a crash or a full disk
// would leave it.
bool failinghalfway(int fd, std::string_view content);

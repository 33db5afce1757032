// Downloads for tests: the server's web folder is a map from address to content; fetched
// files are written into the folder like the real ones. An address in `hanging` is a web
// server that takes the connection and does not answer: a background download of it runs
// until the test takes the address out, and a fetch of it holds the clock for as long as the
// real downloader would wait, then fails.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "download.h"

class fakeclock;

class fakedownloader : public downloader {
 public:
  explicit fakedownloader(std::string folder, fakeclock* clock = nullptr) : folder_(std::move(folder)), clock_(clock) {}
  std::map<std::string, std::string> web;  // url -> content
  std::set<std::string> hanging;           // urls that never answer while they are here
  int64_t hangms = 15000;                  // what a fetch of a hanging url costs the clock
  std::vector<std::string> requests;       // urls in order, fetched or begun
  int abandoned = 0;                       // background downloads dropped while they ran
  bool fetch(const std::string& url, const std::string& name) override;
  bool begin(const std::string& url, const std::string& name) override;
  fetchstate check() override;
  void abandon() override;
  std::string folder() const override { return folder_; }
  // An address the web map does not hold answers 404.
  std::string failure() const override { return failure_; }

 private:
  bool answer(const std::string& url, const std::string& name);

  std::string folder_;
  fakeclock* clock_;
  std::string failure_;
  bool running_ = false;
  std::string url_, name_;  // the background download's
};

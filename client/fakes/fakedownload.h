// Downloads for tests: the server's web folder is a map from address to content; fetched
// files are written into the folder like the real ones.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "download.h"

class fakedownloader : public downloader {
 public:
  explicit fakedownloader(std::string folder) : folder_(std::move(folder)) {}
  std::map<std::string, std::string> web;  // url -> content
  std::vector<std::string> requests;       // urls in order
  bool fetch(const std::string& url, const std::string& name) override;
  std::string folder() const override { return folder_; }
  // An address the web map does not hold answers 404.
  std::string failure() const override { return failure_; }

 private:
  std::string folder_;
  std::string failure_;
};

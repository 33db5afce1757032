// A temporary working folder for the sound tests (sound paths are relative, as the game's are).
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "testogg.h"

class soundfolder {
 public:
  soundfolder() {
    char pattern[] = "/tmp/zephrinsoundXXXXXX";
    dir_ = mkdtemp(pattern);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::filesystem::create_directories("sounds");
    std::filesystem::create_directories("env_scripts");
  }
  ~soundfolder() {
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::string& path() const { return dir_; }

 private:
  std::string dir_;
  std::filesystem::path old_;
};

// Speech for tests: records every text in order.
#pragma once
#include <string>
#include <vector>

#include "tolk.h"

// Each output is kept with its interrupt flag and reports success, whether or not a load came
// first or succeeded.
class faketolk : public tolk {
 public:
  struct spoken {
    std::string text;
    bool interrupt;
  };
  std::vector<spoken> said;
  int loads = 0;
  bool loadresult = true;

  bool Tolk_Load() override {
    ++loads;
    return loadresult;
  }
  bool Tolk_Output(const std::string& text, bool interrupt) override {
    said.push_back({text, interrupt});
    return true;
  }
  void Tolk_Unload() override {}

  // The texts alone, in order.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& s : said) out.push_back(s.text);
    return out;
  }
  // An empty text stands for nothing said yet, since back() needs at least one element.
  std::string last() const { return said.empty() ? std::string() : said.back().text; }
  // Leaves the count of loads running.
  void clear() { said.clear(); }
};

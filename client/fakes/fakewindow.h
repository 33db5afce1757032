// The window for tests: records what was opened and shown; a test asks for the close.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "window.h"

class fakewindow : public windowsystem {
 public:
  bool open = false;
  std::string title;
  int x = 0, y = 0, width = 0, height = 0;
  int events = 0;             // doevents calls
  bool closerequest = false;  // the next doevents answers true
  int closeonevents = 0;      // when > 0: doevents number n answers true
  std::string clipboard;
  struct box {
    std::string title, text;
  };
  std::vector<box> boxes;
  std::function<void()> onbox;  // runs when a box is shown (a test's box that never closes)

  std::string nodisplay;  // when set: the window cannot be opened, for this reason

  bool openwindow(const std::string& t, int px, int py, int w, int h) override {
    if (!nodisplay.empty()) return false;
    open = true;
    title = t;
    x = px, y = py, width = w, height = h;
    return true;
  }
  bool doevents() override {
    ++events;
    if (closeonevents > 0 && events == closeonevents) return true;
    bool c = closerequest;
    closerequest = false;
    return c;
  }
  void closewindow() override { open = false; }
  std::string failure() const override { return nodisplay; }
  std::string getclipboard() override { return clipboard; }
  bool setclipboard(const std::string& text) override {
    clipboard = text;
    return true;
  }
  void messagebox(const std::string& t, const std::string& text) override {
    boxes.push_back({t, text});
    if (onbox) onbox();
  }
};

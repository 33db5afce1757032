// The small window that holds the keyboard focus (it shows nothing), its events, the
// clipboard and the message box.
#pragma once
#include <string>

class windowsystem {
 public:
  virtual ~windowsystem() = default;
  // Opens the window: 100 by 100 pixels at 100, 100, titled "zephrinia" by default.
  virtual bool openwindow(const std::string& title = "zephrinia", int x = 100, int y = 100, int width = 100,
                          int height = 100) = 0;
  // Takes the window's pending events (key events go to the keyboard). True when the window
  // was asked to close.
  virtual bool doevents() = 0;
  // Why the window could not be opened (the window system's words); empty when it was.
  virtual std::string failure() const { return ""; }
  virtual void closewindow() = 0;

  virtual std::string getclipboard() = 0;
  virtual bool setclipboard(const std::string& text) = 0;
  // Shows a message box and waits for it to be dismissed (also written to stderr, so it is
  // seen where no display can show it).
  virtual void messagebox(const std::string& title, const std::string& text) = 0;
};

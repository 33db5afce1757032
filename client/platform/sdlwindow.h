// The window, events, clipboard and message box through SDL2. Key events feed an sdlkeys.
#pragma once
#include "sdlkeys.h"
#include "window.h"

struct SDL_Window;

class sdlwindow : public windowsystem {
 public:
  explicit sdlwindow(sdlkeys& keys);
  ~sdlwindow() override;

  bool openwindow(const std::string& title, int x, int y, int width, int height) override;
  bool doevents() override;
  void closewindow() override;
  std::string failure() const override { return failure_; }
  std::string getclipboard() override;
  bool setclipboard(const std::string& text) override;
  void messagebox(const std::string& title, const std::string& text) override;

 private:
  void pump();
  // True when the window system may have something for us (always, when that cannot be told).
  bool eventswaiting();
  sdlkeys& keys_;
  void* xdisplay_ = nullptr;  // the X connection, when the window is on X
  int xfd_ = -1;
  int quietpumps_ = 0;  // event takings since SDL last looked at the window system
  SDL_Window* window_ = nullptr;
  bool videoup_ = false;
  bool closerequested_ = false;
  std::string failure_;
};

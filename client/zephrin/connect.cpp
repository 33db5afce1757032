/*
 * Asks for host and port, opens the connection and repeats "connecting" until the server answers
 * or time runs out. Both prompts use the same line editor, and the wait is a frame loop whose body
 * never asks to close. The ways out are exceptions that enter another base screen.
 */
#include "connect.h"

#include "basescreens.h"
#include "connection.h"
#include "frame.h"
#include "input.h"
#include "numbers.h"
#include "speech.h"

std::string connectfield(clientstate& c) {
  std::string text;
  screenloop(c, framekind::nodispatch, [&] {
    if (keypressed(c, key_backspace)) {
      speak(c, text.empty() ? std::string() : text.substr(text.size() - 1));
      if (!text.empty()) text.pop_back();
      c.sounds().play(slotmenumove);
    }
    if (keypressed(c, key_enter)) {
      c.sounds().play(slotmenuselect);
      return false;
    }
    if (keypressed(c, key_escape)) {
      speak(c, "canceled");
      // This throws, so the caller's next prompt and the connection attempt are skipped as well.
      enterbasescreen(c, basescreen::title);
    }
    std::string typed = keyboardchar(c);
    // Backspace was dealt with by key above; its character must not be added to the text.
    if (!typed.empty() && typed[0] != backspacechar) {
      text += typed;
      c.sounds().play(slotmenumove);
    }
    return true;
  });
  return text;
}

void connectserver(clientstate& c) {
  speak(c, "Enter server ip address or domain.");
  std::string host = connectfield(c);
  speak(c, "Enter port of server to connect too.");
  std::string port = connectfield(c);

  c.serverhost = host;
  c.serverport = readinteger(port);
  int64_t start = c.now();
  int64_t lastsend = start;

  openconnection(c, c.serverhost, c.serverport);
  speak(c, "Connecting to server. Please wait.");
  if (c.connection) sendmessage(c, "connecting");

  // The server's "connected" (handled by the dispatcher in this frame) enters the account
  // menu and so ends this wait.
  screenloop(c, framekind::nokeyboard, [&] {
    if (c.now() - start > connecttimeout) {
      speak(c,
            "Their has been an error when attempting to connect to the zephrin server. Either their is "
            "something rong with your connection or the server is currently experiencing technical "
            "difficultys. Please try again layder. Returning to main menu.");
      enterbasescreen(c, basescreen::title);
    }
    // When the connection did not open, nothing is resent and the wait simply runs until the
    // timeout above.
    if (c.now() - lastsend > connectresend && c.connection) {
      sendmessage(c, "connecting");
      lastsend = c.now();
    }
    return true;
  });
}

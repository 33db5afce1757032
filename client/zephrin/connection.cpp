/*
 * Keeps `connection` and `askedat` in step with the platform's network layer. Sending and
 * receiving do nothing while `connection` is false; askserver starts the wait for an answer, and
 * receivemessage, openconnection and closeconnection end it.
 */
#include "connection.h"

#include "basescreens.h"
#include "speech.h"

const char* const connectionlosttext = "The connection to the server was lost. Returning to main menu.";

void connectionlost(clientstate& c) {
  speak(c, connectionlosttext);
  closeconnection(c);
  // Comes last because it must not return: connectionlost is declared noreturn.
  enterbasescreen(c, basescreen::title);
}

bool openconnection(clientstate& c, const std::string& host, int64_t port) {
  // A port outside 0..65535 cannot be reached; it is tried as 0, which nothing answers.
  int p = port >= 0 && port <= 65535 ? int(port) : 0;
  c.askedat = -1;
  c.connection = c.plat->net->open(host, p);
  return c.connection;
}

void closeconnection(clientstate& c) {
  c.plat->net->close();
  c.connection = false;
  c.askedat = -1;
}

void sendmessage(clientstate& c, std::string_view text) {
  if (!c.connection || text.empty()) return;
  c.plat->net->send(std::string(text.substr(0, longestmessage)));
}

void askserver(clientstate& c, std::string_view text) {
  if (!c.connection || text.empty()) return;
  sendmessage(c, text);
  awaitanswer(c);
}

void awaitanswer(clientstate& c) {
  // Keeps the time of the first unanswered message: asks at 1000 and 3000 leave 1000, so repeated
  // asking cannot prolong the wait.
  if (c.connection && c.askedat < 0) c.askedat = c.now();
}

bool receivemessage(clientstate& c, std::string& text) {
  if (!c.connection) return false;
  if (!c.plat->net->receive(text)) return false;
  c.lastheard = c.now();
  c.askedat = -1;
  size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  if (text.size() > longestmessage) text.resize(longestmessage);
  return true;
}

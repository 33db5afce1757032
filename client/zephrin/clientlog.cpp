/*
 * Copies the platform's start lines to the terminal and, when a log path is set, to the log.
 */
#include "clientlog.h"

#include <iostream>

#include "files.h"

void logline(const clientstate& c, const std::string& line) {
  if (!c.logpath.empty()) appendfile(c.logpath, line + "\n");
}

void reportstart(clientstate& c) {
  for (const std::string& line : c.plat->startlines()) {
    std::cout << line << "\n";
    logline(c, line);
  }
  std::cout.flush();
}

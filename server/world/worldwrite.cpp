#include "worldwrite.h"

#include <unistd.h>

void logfailedsave(std::string_view path) {
  std::string line = "zephrinserver: could not save ";
  line += oneline(path);
  line += '\n';
  // One write of the whole line, which is safe in a signal handler and never interleaves.
  ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
  (void)n;
}

bool writeworldfile(const std::string& path, std::string_view content, const filewriter& writer) {
  if (replacefile(path, content, writer)) return true;
  logfailedsave(path);
  return false;
}

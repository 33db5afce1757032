// The server's tables and command chain in this process, without a socket, for programs that
// drive them directly (benchmarks, fuzz targets): a temporary working folder of its own, so
// that nothing a handler writes lands where the program was started, the command patterns
// compiled, and whatever the server sends dropped. The world's tables are the caller's to fill.
#pragma once
#include <netinet/in.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "patterns.h"
#include "protocol.h"
#include "recordingsender.h"

// A sender on 127.0.0.1 at `port`.
inline sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(uint16_t(port));
  return a;
}

struct scratchserver {
  std::string folder;

  // `pattern` is the folder's mkdtemp pattern, "/tmp/zephrin-bench-XXXXXX". Without its folder
  // the program cannot run at all.
  explicit scratchserver(std::string pattern) {
    if (!::mkdtemp(pattern.data()) || ::chdir(pattern.c_str()) != 0) std::abort();
    folder = pattern;
    compilepatterns();
    static recordingsender dropping(false);
    usesender(&dropping);
  }
  ~scratchserver() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  scratchserver(const scratchserver&) = delete;
  scratchserver& operator=(const scratchserver&) = delete;
};

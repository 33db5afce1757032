#include "passwords.h"

#include <sodium.h>

namespace {

// Argon2id at OWASP's floor: 19 MiB of memory, 2 passes. Measured on the server machine at
// about 27 ms per verification, which keeps a login cheap for the player and a guessing
// attack on a stolen account file expensive.
constexpr unsigned long long passes = 2;
constexpr size_t memory = 19456ull * 1024;

constexpr std::string_view hashprefix = "$argon2id$v=";

bool ready() {
  static const bool ok = sodium_init() >= 0;
  return ok;
}

}  // namespace

std::string hashpassword(std::string_view clear) {
  if (!ready()) return {};
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, clear.data(), clear.size(), passes, memory) != 0) return {};
  return out;
}

bool ishashedpassword(std::string_view stored) {
  if (stored.substr(0, hashprefix.size()) != hashprefix) return false;
  if (stored.size() >= crypto_pwhash_STRBYTES) return false;
  return stored.find_first_of(std::string_view(" \t\r\n\0", 5)) == std::string_view::npos;
}

bool verifypassword(std::string_view stored, std::string_view clear) {
  if (stored.empty()) return false;
  if (ishashedpassword(stored)) {
    if (!ready()) return false;
    std::string s(stored);
    return crypto_pwhash_str_verify(s.c_str(), clear.data(), clear.size()) == 0;
  }
  // An old clear password from a file written before passwords were hashed.
  return stored.size() == clear.size() && sodium_memcmp(stored.data(), clear.data(), clear.size()) == 0;
}

std::string storedpassword(std::string_view stored) {
  if (stored.empty() || ishashedpassword(stored)) return std::string(stored);
  return hashpassword(stored);
}

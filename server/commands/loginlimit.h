// The limit on password work per source address: a token bucket for each IPv4 address, so
// that one sender cannot keep the password workers busy. A failed login check or a hash
// spends a token; a sender without a whole token is answered without a check. The table of
// addresses has a fixed size: a new address beyond it takes the place of the one heard from
// least recently.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

class addresslimiter {
 public:
  // `rate` tokens a second up to `burst`; at most `most` addresses remembered.
  addresslimiter(double rate, double burst, size_t most);

  // May `address` have a check now (`nowms` a steady clock in milliseconds)?
  bool allows(uint32_t address, int64_t nowms);
  // Spends one token of `address`; checks that were let through together may run it into debt.
  void spend(uint32_t address, int64_t nowms);
  size_t size() const { return entries_.size(); }

 private:
  struct bucket {
    double tokens = 0;
    int64_t at = 0;  // when `tokens` was last brought up to date
    std::list<uint32_t>::iterator age;
  };
  bucket& find(uint32_t address, int64_t nowms);

  double rate_, burst_;
  size_t most_;
  std::unordered_map<uint32_t, bucket> entries_;
  std::list<uint32_t> ages_;  // most recently heard first
};

// The server's limiter: a few checks a second for each address, a small burst.
addresslimiter& loginlimiter();
// A steady clock in milliseconds for the limiter.
int64_t limiterclock();

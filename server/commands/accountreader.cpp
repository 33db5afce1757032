#include "accountreader.h"

#include "accountfile.h"

account readaccountfile(const std::string& name) {
  account a = readaccount(name).value_or(account{});
  a.name.clear();  // the caller names the record it makes of it
  return a;
}

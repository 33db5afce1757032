// The dispatcher's chain as it is written: its own tests, with a place in it for each list of
// listrows() (listmenus.h), named by the list's add keyword.
#pragma once
#include <string_view>
#include <vector>

#include "listmenus.h"
#include "netevent.h"

// The place of the list whose add keyword is `add` ("addcopy", "addship "): there stand its add
// test and then its menu test.
messagetest listat(std::string_view add);

// The chain of `tests` with each list's place filled by that list's tests. Throws
// std::invalid_argument for a place that names no list of `rows`, and for a list of `rows` that
// has no place or two.
std::vector<messagetest> buildchain(const std::vector<messagetest>& tests, const std::vector<listrow>& rows);

// The server-message dispatcher. Each call of netevent takes at most one message and runs it
// through the whole chain of tests (messagechain.cpp), in order; a test that succeeds does not
// stop the chain. Screens that a message opens run inside the call, and the chain goes on
// after they return.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "clientstate.h"

enum class messagekind {
  exact,     // the whole message equals the keyword; the message is left as it is
  prefix,    // the message begins with the keyword; the argument is what follows the keyword
             // and one more character; the message is then emptied
  numbered,  // as prefix, the argument read as a number
  pattern,   // the message begins with the keyword; its fields follow, split at the last ","
             // separators (a message with too few gives empty fields)
};

struct messageargs {
  std::string text;                 // prefix and numbered: the argument
  int64_t number = 0;               // numbered: the argument as a number
  std::vector<std::string> fields;  // pattern: the fields in order
  // Field i (from 0) read as a number; 0 for a field that is not there.
  int64_t field(size_t i) const;
};

using messagereaction = std::function<void(clientstate& c, const messageargs& args)>;

struct messagetest {
  messagekind kind;
  std::string_view keyword;
  int fields;  // pattern: how many fields
  messagereaction react;
  bool emptiesmessage = false;  // exact: the message is emptied before the reaction
};

// The chain, in its order.
const std::vector<messagetest>& messagechain();

// Polls the connection; a message that has arrived is dispatched. In the game, a server not
// heard from for `serversilencelimit` is taken for gone (connectionlost), and so is one that
// leaves a message of askserver unanswered for `serveranswerlimit`.
void netevent(clientstate& c);
// Runs one message through the chain.
void dispatchmessage(clientstate& c, std::string message);

// The message patterns, "<keyword>(.*),(.*)..." with one greedy group a field, so that the
// split falls on the last separators. Compiled once at start; a second call does nothing.
void compilemessagepatterns();
// The fields of a pattern message by its keyword's pattern; a message that does not fit it (too
// few separators) gives every field as an empty text.
std::vector<std::string> patternfields(std::string_view keyword, std::string_view message);

/*
 * Takes a message from the connection and tries it against every test of the chain, running the
 * reaction of each one that fits. Messages with several fields are split by patterns that are
 * built once from the chain and kept in a table by keyword. Whether a later test can still fit
 * depends on the kind of the earlier one: some kinds empty the working copy of the message, others
 * leave it. When no message is waiting, the same call checks whether the server has been silent
 * too long.
 */
#include "netevent.h"

#include <map>
#include <memory>

#include "connection.h"
#include "crashhook.h"
#include "pattern.h"
#include "numbers.h"

int64_t messageargs::field(size_t i) const { return i < fields.size() ? readinteger(fields[i]) : 0; }

namespace {

struct messagepattern {
  int fields = 0;
  std::unique_ptr<commandpattern> pattern;
};

std::map<std::string, messagepattern, std::less<>>& messagepatterns() {
  static std::map<std::string, messagepattern, std::less<>> compiled;
  return compiled;
}

}  // namespace

void compilemessagepatterns() {
  auto& compiled = messagepatterns();
  if (!compiled.empty()) return;
  for (const messagetest& test : messagechain()) {
    // A keyword that stands twice in the chain is compiled once, with the field count of its first
    // test. Keyword "probe" with 2 fields becomes "probe(.*),(.*)".
    if (test.kind != messagekind::pattern || compiled.count(test.keyword)) continue;
    std::string expression(test.keyword);
    for (int i = 0; i < test.fields; ++i) expression += i ? ",(.*)" : "(.*)";
    messagepattern& entry = compiled[std::string(test.keyword)];
    entry.fields = test.fields;
    entry.pattern = std::make_unique<commandpattern>();
    entry.pattern->compile(expression);
  }
}

std::vector<std::string> patternfields(std::string_view keyword, std::string_view message) {
  compilemessagepatterns();
  auto found = messagepatterns().find(keyword);
  if (found == messagepatterns().end()) return {};
  std::vector<std::string> groups;
  // Sized before the split, so a message that does not fit still yields the full number of fields.
  // Group 0 is skipped below, and field 0 comes from group 1.
  std::vector<std::string> fields(size_t(found->second.fields));
  if (found->second.pattern->split(message, groups))
    for (size_t i = 0; i < fields.size() && i + 1 < groups.size(); ++i) fields[i] = std::move(groups[i + 1]);
  return fields;
}

namespace {

bool beginswith(const std::string& message, std::string_view keyword) {
  return message.size() >= keyword.size() && message.compare(0, keyword.size(), keyword) == 0;
}

// What follows the keyword and its one separating character (a keyword that ends in its blank,
// "addship ", has it already).
std::string argumentof(const std::string& message, std::string_view keyword) {
  size_t skip = !keyword.empty() && keyword.back() == ' ' ? keyword.size() : keyword.size() + 1;
  // The length check matters because substr throws when it starts past the end, as with a bare
  // "playerload": size 10, skip 11.
  return message.size() > skip ? message.substr(skip) : std::string();
}

}  // namespace

void dispatchmessage(clientstate& c, std::string message) {
  for (const messagetest& test : messagechain()) {
    messageargs args;
    switch (test.kind) {
      case messagekind::exact:
        if (message != test.keyword) continue;
        if (test.emptiesmessage) message.clear();
        break;
      case messagekind::prefix:
        if (!beginswith(message, test.keyword)) continue;
        args.text = argumentof(message, test.keyword);
        // The argument is copied out first. Emptying then keeps later tests with a keyword from
        // matching, though the loop still visits them.
        message.clear();
        break;
      case messagekind::numbered:
        if (!beginswith(message, test.keyword)) continue;
        args.text = argumentof(message, test.keyword);
        args.number = readinteger(args.text);
        message.clear();
        break;
      case messagekind::pattern:
        if (!beginswith(message, test.keyword)) continue;
        args.fields = patternfields(test.keyword, message);
        break;
    }
    CLIENTSTEP();
    test.react(c, args);
  }
}

void netevent(clientstate& c) {
  std::string message;
  // A waiting message is handled before either time limit is looked at. A negative askedat means
  // that no answer is awaited.
  if (receivemessage(c, message)) {
    dispatchmessage(c, std::move(message));
  } else if ((c.ingame && c.now() - c.lastheard > serversilencelimit) ||
             (c.askedat >= 0 && c.now() - c.askedat > serveranswerlimit)) {
    connectionlost(c);
  }
}

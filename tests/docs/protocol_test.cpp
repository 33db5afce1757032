// docs/protocol.md against the two tables it describes: every row of the server's command
// chain and of the client's message dispatcher, in their order, with its keyword, kind,
// senders and pattern as the page gives them. A row added, moved or taken from a table and not
// from the page (or the other way round) fails here, by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "chain.h"
#include "netevent.h"

namespace {

using cells = std::vector<std::string>;

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The rows of the first table under the heading `heading` whose header begins with `header`.
std::vector<cells> tablerows(const std::string& heading, const std::string& header) {
  std::ifstream in(ZEPHRIN_DOCS "/protocol.md");
  std::vector<cells> rows;
  std::string line;
  bool insection = false, intable = false;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) insection = line == heading;
    if (!insection) continue;
    if (!intable) {
      intable = line.rfind(header, 0) == 0;
      if (intable) std::getline(in, line);  // the separator row
      continue;
    }
    if (line.rfind("| ", 0) != 0) break;
    cells row;
    std::string body = line.substr(2, line.size() - 4);  // within "| " and " |"
    for (size_t at; (at = body.find(" | ")) != std::string::npos; body.erase(0, at + 3))
      row.push_back(trimmed(body.substr(0, at)));
    row.push_back(trimmed(body));
    rows.push_back(row);
  }
  return rows;
}

std::string unquoted(const std::string& cell, char mark) {
  const size_t open = cell.find(mark);
  if (open == std::string::npos) return "";
  return cell.substr(open + 1, cell.find(mark, open + 1) - open - 1);
}

// The message of a row: the first quoted text of its cell ("*(every message)*" has none).
std::string message(const cells& row) { return unquoted(row[0], '"'); }

// Whether `text`, the message as the page writes it, is what a row with `keyword` tests: the
// whole of it for a row that takes the whole text, else its beginning, up to a field or a blank.
bool names(const std::string& text, std::string_view keyword, bool whole) {
  if (whole) return text == keyword;
  if (text.rfind(keyword, 0) != 0) return false;
  return keyword.empty() || text.size() == keyword.size() || keyword.back() == ' ' || text[keyword.size()] == ' ' ||
         text[keyword.size()] == '<';
}

long fieldsin(const std::string& text) { return long(std::count(text.begin(), text.end(), '<')); }

TEST(ProtocolPage, DescribesTheCommandChainRowByRow) {
  const std::map<kind, std::string> kinds = {
      {kind::exact, "exact"},
      {kind::exactconsumed, "exactconsumed"},
      {kind::prefix, "prefix"},
      {kind::prefixword, "prefixword"},
      {kind::prefixkept, "prefixkept"},
      {kind::pattern, "pattern"},
      {kind::prefixpattern, "prefixpattern"},
      {kind::prefixkeptpattern, "prefixkeptpattern"},
      {kind::refreshidle, "refreshidle"},
      {kind::rebind, "rebind"},
  };
  const std::map<binding, std::string> senders = {
      {binding::any, "any"},
      {binding::player, "player"},
      {binding::admin, "player + \"administration staff\""},
      {binding::builder, "player + \"builder staff\""},
      {binding::account, "account"},
  };
  const std::vector<cells> rows = tablerows("## Client to server: the command chain", "| message");
  const auto chain = commandchain();
  ASSERT_EQ(rows.size(), chain.size()) << "rows on the page, rows in the chain";
  for (size_t i = 0; i < rows.size(); ++i) {
    const chainlink& link = chain[i];
    const cells& row = rows[i];
    SCOPED_TRACE("row " + std::to_string(i + 1) + ": " + row[0]);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_TRUE(names(message(row), link.keyword, link.test == kind::exact || link.test == kind::exactconsumed))
        << "the chain's keyword \"" << link.keyword << "\"";
    EXPECT_EQ(unquoted(row[1], '`'), kinds.at(link.test));
    EXPECT_EQ(row[2], senders.at(link.who));
    const size_t pattern = row[0].find("pattern `");
    EXPECT_EQ(pattern == std::string::npos ? "" : unquoted(row[0].substr(pattern), '`'), link.patterntext);
    EXPECT_EQ(row[3] == "—", link.handler == nullptr);
  }
}

TEST(ProtocolPage, DescribesTheDispatcherRowByRow) {
  const std::map<messagekind, std::string> kinds = {
      {messagekind::exact, "exact"},
      {messagekind::prefix, "prefix"},
      {messagekind::numbered, "numbered"},
      {messagekind::pattern, "pattern"},
  };
  const std::vector<cells> rows = tablerows("## Server to client: the message dispatcher", "| message");
  const std::vector<messagetest>& chain = messagechain();
  ASSERT_EQ(rows.size(), chain.size()) << "rows on the page, rows in the dispatcher";
  for (size_t i = 0; i < rows.size(); ++i) {
    const messagetest& test = chain[i];
    const cells& row = rows[i];
    SCOPED_TRACE("row " + std::to_string(i + 1) + ": " + row[0]);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_TRUE(names(message(row), test.keyword, test.kind == messagekind::exact))
        << "the dispatcher's keyword \"" << test.keyword << "\"";
    EXPECT_EQ(unquoted(row[1], '`'), kinds.at(test.kind));
    if (test.kind == messagekind::pattern) {
      EXPECT_EQ(fieldsin(message(row)), test.fields);
    }
  }
}

}  // namespace

#include "netevent.h"

#include "connection.h"
#include "numbers.h"

int64_t messageargs::field(size_t i) const { return i < fields.size() ? readinteger(fields[i]) : 0; }

std::vector<std::string> patternfields(std::string_view rest, int fields) {
  std::vector<std::string> out(size_t(fields > 0 ? fields : 0));
  if (fields <= 0) return out;
  std::vector<size_t> cuts;  // the separators, from the last one back
  size_t pos = rest.size();
  while (int(cuts.size()) < fields - 1) {
    size_t comma = pos == 0 ? std::string_view::npos : rest.rfind(',', pos - 1);
    if (comma == std::string_view::npos) return out;  // does not fit: every field empty
    cuts.push_back(comma);
    pos = comma;
  }
  size_t begin = 0;
  for (int i = 0; i < fields; ++i) {
    size_t end = i < fields - 1 ? cuts[cuts.size() - 1 - size_t(i)] : rest.size();
    out[size_t(i)] = std::string(rest.substr(begin, end - begin));
    begin = end + 1;
  }
  return out;
}

namespace {

bool beginswith(const std::string& message, std::string_view keyword) {
  return message.size() >= keyword.size() && message.compare(0, keyword.size(), keyword) == 0;
}

// What follows the keyword and its one separating character (a keyword that ends in its blank,
// "addship ", has it already).
std::string argumentof(const std::string& message, std::string_view keyword) {
  size_t skip = !keyword.empty() && keyword.back() == ' ' ? keyword.size() : keyword.size() + 1;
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
        args.fields = patternfields(std::string_view(message).substr(test.keyword.size()), test.fields);
        break;
    }
    test.react(c, args);
  }
}

void netevent(clientstate& c) {
  std::string message;
  if (receivemessage(c, message)) dispatchmessage(c, std::move(message));
}

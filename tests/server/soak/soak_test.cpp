// The soak: the supervisor's passes and the command chain driven together in one process, on
// a generated world, by fifty scripted players sending random commands of every family, good
// and bad. After every pass no index a record holds is out of range and no message went
// astray or over length; at every autosave (forced every few passes) each file written reads
// back as the world holds it.
//
// ZEPHRIN_SOAK_PASSES sets the number of passes (2,000 by default; the soak_full target runs
// 20,000), ZEPHRIN_SOAK_SEED the seed (printed with any fault) and ZEPHRIN_SOAK_SAVEEVERY
// the passes between autosaves.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "autosave.h"
#include "chain.h"
#include "commandworld.h"
#include "draws.h"
#include "eventloop.h"
#include "protocol.h"
#include "soakchecks.h"
#include "soakcommands.h"
#include "soakworld.h"
#include "supervisor.h"
#include "tick.h"
#include "world.h"

namespace {
// The chain rows whose handler ran, by line.
std::set<int> reached;
void note(const chainlink& link, const command&) { reached.insert(link.line); }

int64_t setting(const char* name, int64_t fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  return std::strtoll(text, nullptr, 10);
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "\n  " + l;
  return out;
}

class soak : public commandworld {
 protected:
  uint64_t seed = 0;
  std::mt19937_64 random;
  std::vector<soakplayer> everyone;
  std::deque<std::string> recent;  // the last commands sent, for the report of a fault
  int64_t passes = 0;
  int64_t saveevery = 0;
  int64_t sent = 0;   // messages the server sent
  int64_t saves = 0;  // autosaves written and read back

  void SetUp() override {
    commandworld::SetUp();
    seed = uint64_t(setting("ZEPHRIN_SOAK_SEED", 20261222));
    passes = setting("ZEPHRIN_SOAK_PASSES", 2000);
    saveevery = std::max<int64_t>(1, setting("ZEPHRIN_SOAK_SAVEEVERY", 100));
    random.seed(seed);
    usedraws([this](int64_t low, int64_t high) { return draw(low, high); });
    everyone = generateworld(random, 50);
    reached.clear();
    setlinkobserver(note);
  }
  void TearDown() override {
    usedraws({});
    commandworld::TearDown();
  }
  int64_t draw(int64_t low, int64_t high) {
    if (low > high) std::swap(low, high);
    return std::uniform_int_distribution<int64_t>(low, high)(random);
  }
  std::string where(int64_t pass) const {
    std::string out = "seed " + std::to_string(seed) + ", pass " + std::to_string(pass) + "; the last commands:";
    for (const std::string& c : recent) out += "\n  " + c.substr(0, 120);
    return out;
  }
  // One sender's datagram, framed and run as the event loop runs it; gives what it sent.
  outbox message(const sockaddr_in& from, const std::string& datagram, const std::string& who) {
    outbox box;
    std::string text;
    if (!datagramtext(datagram.data(), long(datagram.size()), text)) return box;
    recent.push_back(who + ": " + text);
    if (recent.size() > 20) recent.pop_front();
    deferredsends deferred(box);
    takemessage(from, text);
    sent += long(box.size());
    return box;
  }
  // What the players send in one pass: each of them with one chance in three, and a stranger
  // now and then.
  std::vector<std::string> playerturn() {
    std::vector<std::string> faults;
    for (const soakplayer& who : everyone) {
      keeponline(who, random);
      if (draw(0, 2) != 0) continue;
      for (const std::string& text : randomcommands(random, everyone, who))
        for (std::string& f : messagefaults(message(who.address, text, who.character))) faults.push_back(std::move(f));
    }
    if (draw(0, 9) == 0) {
      sockaddr_in stranger = everyone.front().address;
      stranger.sin_port = htons(uint16_t(draw(30000, 30100)));
      for (std::string& f : messagefaults(message(stranger, randomcommand(random, everyone), "stranger")))
        faults.push_back(std::move(f));
    }
    return faults;
  }
  // One supervisor pass at `clock`, an autosave forced when `save`; the faults found.
  std::vector<std::string> supervisorturn(int64_t clock, bool save) {
    if (save) savetimer2 = now() - savetimer - 1;
    const int64_t before = savetimer2;
    tickcontext tick;
    tick.clock = clock;
    tick.draw = [this](int64_t low, int64_t high) { return draw(low, high); };
    outbox box;
    {
      deferredsends deferred(box);
      supervisorpass(tick);
    }
    sent += long(box.size());
    std::vector<std::string> faults = messagefaults(box);
    if (savetimer2 != before) {
      ++saves;
      if (!writeautosave()) faults.push_back("an autosave failed to write");
      for (std::string& f : savefaults()) faults.push_back(std::move(f));
    }
    return faults;
  }
};

TEST_F(soak, FiftyPlayersAndTheSupervisorKeepTheWorldWhole) {
  const int64_t start = now();
  for (int64_t pass = 1; pass <= passes; ++pass) {
    std::vector<std::string> faults = playerturn();
    for (std::string& f : supervisorturn(start + pass * 50, pass % saveevery == 0)) faults.push_back(std::move(f));
    for (std::string& f : indexfaults()) faults.push_back(std::move(f));
    for (const auto& m : take()) faults.push_back("sent past the outbox to " + std::to_string(m.port) + ": " + m.text);
    ASSERT_TRUE(faults.empty()) << where(pass) << "\nfaults:" << joined(faults);
    // An operator lifts the bans now and then, so that a banned player plays on.
    if (pass % 100 == 0) bans.clear();
  }
  // The run did what it is for: the players were answered and the world saved.
  EXPECT_GT(sent, passes);
  EXPECT_EQ(saves > 0, passes >= saveevery);
  std::printf("soak: seed %llu, %lld passes, %lld messages, %lld autosaves read back, %zu of %zu chain rows run\n",
              (unsigned long long)seed, (long long)passes, (long long)sent, (long long)saves, reached.size(),
              commandchain().size());
  for (const chainlink& link : commandchain())
    if (link.handler && !reached.count(link.line)) std::printf("  never run: %s\n", std::string(link.keyword).c_str());
}
}  // namespace

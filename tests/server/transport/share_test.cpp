// A sender's share on a manual clock: what the real client sends at its fastest always
// passes, a flood is cut to the share's rate.
#include "share.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// One kind of traffic: `count` datagrams, `gap` ms apart, starting at `from` ms.
struct stream {
  int64_t from, gap;
  long count;
};

// How many of the merged streams' datagrams one share lets through.
long passed(const std::vector<stream>& streams) {
  std::vector<int64_t> times;
  for (const stream& s : streams)
    for (long k = 0; k < s.count; ++k) times.push_back(s.from + k * s.gap);
  std::sort(times.begin(), times.end());
  share bucket;
  long through = 0;
  for (int64_t t : times) through += takeshare(bucket, t) ? 1 : 0;
  return through;
}

long total(const std::vector<stream>& streams) {
  long n = 0;
  for (const stream& s : streams) n += s.count;
  return n;
}

TEST(share, thereaclientsfastesttrafficalwayspasses) {
  const stream fire{0, 20, 3000};   // "fireweapon" every 20 ms for a minute
  const stream walk{0, 300, 200};   // a step every 300 ms with Control held
  const stream lift{7, 500, 120};   // a cargo lift's "place" every 500 ms
  const stream ping{3, 15000, 4};   // the answers to the server's pings
  const stream hits{11, 1000, 60};  // and a "hit" a second beside the fire
  const stream console{0, 5, 390};  // a builder's console of 390 lines, 5 ms apart
  const stream keys{0, 0, 150};     // a burst of key presses in one frame
  struct traffic {
    const char* what;
    std::vector<stream> streams;
  };
  const traffic cases[] = {
      {"firing while walking, a lift beside, the pings answered", {fire, walk, lift, ping, hits}},
      {"a builder's console of 390 lines", {console}},
      {"a console of 300 lines while walking", {{0, 5, 300}, walk, ping}},
      {"a burst of keys, then firing", {keys, {1, 20, 3000}}},
  };
  for (const traffic& t : cases) EXPECT_EQ(passed(t.streams), total(t.streams)) << t.what;
}

TEST(share, afloodiscuttotherate) {
  struct flood {
    int64_t gap;  // ms between two datagrams (0: all at once)
    long count;
    long most;  // what may pass
  };
  const flood cases[] = {
      {1, 10000, long(sharesize + sharerate * 10) + 1},  // 1,000 a second for 10 s
      {0, 5000, long(sharesize)},                        // everything at once
      {2, 5000, long(sharesize + sharerate * 10) + 1},   // 500 a second
  };
  for (const flood& f : cases) {
    const long through = passed({{0, f.gap, f.count}});
    EXPECT_LE(through, f.most) << f.gap << " ms apart";
    EXPECT_GE(through, f.most - 2) << f.gap << " ms apart";
  }
}

TEST(share, tokenscomebackattherateuptothesize) {
  share bucket;
  for (int k = 0; k < int(sharesize); ++k) ASSERT_TRUE(takeshare(bucket, 1000));
  EXPECT_FALSE(takeshare(bucket, 1000));
  EXPECT_FALSE(takeshare(bucket, 1009));  // 0.9 of a token
  EXPECT_TRUE(takeshare(bucket, 1010));
  long later = 0;
  while (takeshare(bucket, 100000)) ++later;  // a long quiet fills it, never beyond its size
  EXPECT_EQ(later, long(sharesize));
}

}  // namespace

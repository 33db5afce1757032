// Each sender's share of the event loop: a token bucket in every client record. A datagram
// spends one token; a sender with no whole token left has its datagrams dropped unread, so no
// one sender can fill the loop whatever it sends.
//
// The size and the rate come from what the real client sends at its fastest:
// - firing: a "fireweapon" every 20 ms while aiming with Control held, 50 a second, with a
//   "hit" for each enemy the shot reaches and "phit" from a close fight beside it;
// - walking: a "walk" every 300 ms with Control held (400 ms without), 3.3 a second;
// - a cargo lift: a "place" report every 500 ms, 2 a second;
// - answers: a "ping" every 15 s, one answer per server message at most (one a frame);
// - the builder's console: a run of "placeconsole", its fields, one line per function and
//   skill and "placeendconsole", 5 ms apart (200 a second) for as long as the console has
//   lines;
// - the journey through the whole game (tests/client/journey) does all of this by keys, a
//   few messages a second.
// The rate, 100 a second, is twice the fastest steady pace (firing) with room for the walk,
// a lift and the answers beside it. The size, 200, lets a builder's console of nearly 400 lines
// through at 200 a second (it spends 200 a second and gets 100 back), and any burst of key
// presses. A flood beyond that gets 100 commands a second through; the rest costs the loop a
// look-up each.
#pragma once
#include <cstdint>

constexpr double sharerate = 100;  // tokens a second
constexpr double sharesize = 200;  // the most a bucket holds
// A sender found over its share is shut out for this long (shutout.h): its datagrams are
// dropped by the kernel unread; it has 50 tokens again when it is let in.
constexpr int64_t shutoutms = 500;

// The budget of the whole server for the datagrams of senders not signed in (bound to neither
// a player nor an account), beside each one's share: one bucket for all of them. What such a
// sender may do is connect, make an account and log in, a few datagrams each: 2,000 a second
// lets a whole crowd of players in again within a second or two after a restart, and bounds
// what a crowd of addresses, each under its share, costs the event loop (a turn a datagram)
// and sends back ("connecting" is answered with two datagrams) to some 2,000 turns and 4,000
// datagrams a second.
constexpr double budgetrate = 2000;
constexpr double budgetsize = 2000;

struct share {
  double tokens = sharesize;
  int64_t at = -1;  // when `tokens` was last brought up to date (ms); -1: not yet
};

// Spends one token of `s` at `nowms` (a steady clock in ms); false when there was no whole
// token, and nothing is spent. A sender's share fills at `sharerate` up to `sharesize`, the
// server's budget at `budgetrate` up to `budgetsize`.
bool takeshare(share& s, int64_t nowms);
bool takebudget(share& s, int64_t nowms);

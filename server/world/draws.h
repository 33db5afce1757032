// Random whole numbers for the commands. The ticks draw from their pass's context; the
// event loop's handlers draw from here, and a test puts a scripted source in place.
#pragma once
#include <cstdint>
#include <functional>

// A whole number from `low` to `high`, both included.
using drawfn = std::function<int64_t(int64_t low, int64_t high)>;

// A draw from the source in use, the smaller bound first whatever their order.
int64_t drawnumber(int64_t low, int64_t high);
// The source in use as a function (for helpers that take one).
const drawfn& commanddraws();
// Puts `source` in use; an empty one puts the seeded random source back.
void usedraws(drawfn source);

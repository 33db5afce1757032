// Cargo: crates placed in a ship's cargo bays and sold on delivery.
#pragma once
#include <cstdint>
#include <string_view>

#include "draws.h"

// Puts one crate of `name` holding `amount` into a bay of ship `shipindex` drawn at random,
// at a spot drawn within the bay (its bounds in either order) on the bay's deck. Gives the
// bay's index; 0, and nothing placed, when the amount is not positive, the ship is unknown
// or it has no cargo bay. The ship's cargo space is not checked here.
int32_t addcargo(int32_t shipindex, int32_t amount, std::string_view name, const drawfn& draw);

// What one crate of `name` fetches on delivery besides its amount (0 for an unknown name).
int64_t cargoprice(std::string_view name);

// Sells the whole cargo of ship `shipindex` to player `playerindex`: each crate's price plus
// its amount is added to the player's credits, the cargo is emptied and the ship's cargo
// destination cleared. Gives the total paid, which the caller tells the player; 0 and nothing
// changed when either index names nothing.
int64_t unloadcargo(int32_t shipindex, int32_t playerindex);

// The field tables of the stored records: ships with their blocks, players, accounts, and the
// blocks of the asteroid, warp-gate and star-system lists. Each file's reader and writer, and
// the ship files' kept-line filter, are made from these tables.
#pragma once
#include "fieldtable.h"
#include "records.h"

// Ship files: the state keys and blocks in the order the ship writer writes them, then the
// keys and blocks that are only read and that a rewrite keeps among the file's own lines.
const fieldtable<ship>& shipfields();
// The spawn-point block, as ship and planet files both hold it (the planet table uses it too).
const blockform<spawnpoint>& spawnpointblock();
// The lines the ship writer writes itself, as the kept-line filter knows them.
const linetests& shipstatetests();

// Planet files, which the server only reads.
const fieldtable<planet>& planetfields();

// Player files, in the order the player writer writes them.
const fieldtable<player>& playerfields();

// Account files: the password and the character list.
const fieldtable<account>& accountfields();

// The blocks of the list files.
const blockform<asteroid>& asteroidblock();
const blockform<warpgate>& warpgateblock();
const blockform<starsystem>& systemblock();

// The patterns that split the fields of client commands stand in the rows of the command
// chain (chain.cpp); they are compiled once at start-up.
#pragma once

// Compiles every row's pattern (once; a second call does nothing). False if one fails.
bool compilepatterns();

/*
 * Matches a line against the tests kept with the ship tables.
 */
#include "shipfilter.h"

#include "recordfields.h"

bool shipstateline(std::string_view line) { return shipstatetests().any(line); }

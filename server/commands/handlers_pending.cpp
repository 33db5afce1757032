// Handlers whose commands are not built yet: each does nothing, so their links are quiet.
// A family's file takes its entries out of here as it builds them.
#include "handlers.h"

namespace handle {
// combat
// shipsystems
// trade
// helm
// flight
}  // namespace handle

namespace consolefunction {
// combat
// shipsystems
// trade
// flight
}  // namespace consolefunction

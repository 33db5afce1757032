// Screens still to be written. Each stand-in returns at once, so a message that opens one is
// heard as nothing yet; remove a stand-in here when its screen is written in its own file.
#include "clientstate.h"
#include "screens.h"

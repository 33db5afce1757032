// "ping", the client's answer to the server's ping: the idle-time refresh that every message
// of a player gets is all it does.
#include "handlers.h"

void handle::ping(const command&) {}

// The event loop: the only reader of the server socket and the only runner of commands.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The thread procedure; never returns. `running` is not read. It turns the password workers on.
[[noreturn]] void eventloop(int32_t running);

// One turn: the completion of finished password work, the ping pass, the paced messages now
// due, then a wait of at most `waitms` (less when a paced message falls due sooner) for one
// datagram within its sender's share, which is run as one command. The world lock is held for
// the completions, the ping pass and the command, not for the wait nor for the pacing of the
// messages they send. Gives the text run as a command, as it came, when one ran.
std::optional<std::string> eventturn(int waitms = 5);

// The ping pass: "ping" to every online player whose ping interval has passed.
void pingpass();

// Runs one message from a sender: binds it to its client record, drops it when the address
// is banned, holds it while the sender has password work in flight (true: it runs after the
// work), else runs the command chain (true). The world lock is held by the caller.
bool takemessage(const struct sockaddr_in& from, const std::string& text);

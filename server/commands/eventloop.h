// The event loop: the only reader of the server socket and the only runner of commands.
#pragma once
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

// The thread procedure; never returns. `running` is not read. It turns the password workers on.
[[noreturn]] void eventloop(int32_t running);

// One turn: the completion of finished password work, the ping pass, the paced messages now
// due, then a wait of at most `waitms` (less when a paced message falls due sooner) for a
// datagram; then the datagrams read and let through (incoming.h) run, each as one command,
// the signed-in senders' first, at most `mostcommandsaturn`. The world lock is held for the
// completions and the ping pass, and again for the commands, not for the wait nor for the
// sending and pacing of the messages they send. Gives the texts run as commands, as they came,
// in order.
constexpr size_t mostcommandsaturn = 64;
std::vector<std::string> eventturn(int waitms = 5);

// The ping pass: "ping" to every online player whose ping interval has passed.
void pingpass();

// Runs one message from a sender: binds it to its client record, drops it when the address
// is banned, holds it while the sender has password work in flight (true: it runs after the
// work), else runs the command chain (true). The world lock is held by the caller.
bool takemessage(const struct sockaddr_in& from, const std::string& text);

// The supervisor: starts the event-loop thread once, then for ever runs one pass of the world
// (ticks, pause fallback, player tick, autosave, reloads, shutdown) under the world lock and
// sleeps 50 ms.
#pragma once
#include <span>

#include "tick.h"

// Never returns; the program ends through `booting` or the crash handler.
[[noreturn]] void threadmanager();

// One step of a pass: the ticks, the pause fallback, the autosave, the reloads and the
// shutdown on a stop signal, each with the line the crash log gives for it.
struct passrow {
  const char* name;
  void (*run)(const tickcontext& tick);
  int line;
};
// The steps in their order.
std::span<const passrow> supervisorrows();

// One pass with one context made for it, the world lock held by the caller. True when the
// program is to end (`booting`).
bool supervisorpass();
// The same pass with a given context (tests drive it with a manual clock and a recorder).
bool supervisorpass(const tickcontext& tick);

// The reloads of one pass, each served only when its flag is 1.
void reloadwarpgates();
void reloadsystems();
void reloadplanets();
void reloadships();
// The autosave when it is due and no reload is pending.
void autosave();

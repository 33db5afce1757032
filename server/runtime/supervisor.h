// The supervisor: starts the event-loop thread once, then for ever runs one pass of the world
// (ticks, pause fallback, player tick, autosave, reloads, shutdown) under the world lock and
// sleeps 50 ms.
#pragma once

// Never returns; the program ends through `booting` or the crash handler.
[[noreturn]] void threadmanager();

// One pass, the world lock held by the caller. True when the program is to end (`booting`).
bool supervisorpass();

// The reloads of one pass, each served only when its flag is 1.
void reloadwarpgates();
void reloadsystems();
void reloadplanets();
void reloadships();
// The autosave when it is due and no reload is pending.
void autosave();

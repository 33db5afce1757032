// The dispatcher's reactions that do more than fill a list, play a slot or open a screen.
#pragma once
#include "netevent.h"

void onehit(clientstate& c, const messageargs& a);          // "ehit<i>,<health>"
void onespawn(clientstate& c, const messageargs& a);        // "espawn<x>,<y>,<z>,<count>,<movetimer>"
void onefire(clientstate& c, const messageargs& a);         // "efire<range>,<damage>"
void onfire(clientstate& c, const messageargs& a);          // "fire<x>,<y>,<z>,<file>"
void onhit(clientstate& c, const messageargs& a);           // "hit"
void onnewcons(clientstate& c, const messageargs& a);       // "newcons<x>,<y>,<z>"
void onprobe(clientstate& c, const messageargs& a);         // "probe<x>,<y>"
void onengine(clientstate& c, const messageargs& a);        // "engine<volume>,<frequency>"
void onfunctionmenu(clientstate& c, const messageargs& a);  // "functionmenu"
void onwalk(clientstate& c, const messageargs& a);          // "walk<x>,<y>,<z>,<step>,<floor>"
void onplayerload(clientstate& c, const messageargs& a);    // "playerload <name>"
void ongetship(clientstate& c, const messageargs& a);       // "getship <area>"

// The most enemies one "espawn" adds.
constexpr int64_t mostspawned = 1000;
// The engine loop's frequency while it waits for the server's first "engine".
constexpr int enginestartfrequency = 44200;

// Planet loading: fills `planets` from the planet map files.
#pragma once

// Empties `planets` and reads every "planets/*.ship" entry: header, landings, spawn points.
void loadplanets();

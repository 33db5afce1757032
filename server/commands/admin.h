// What the administration commands ask of the supervisor beside the reload flags.
#pragma once
#include <atomic>
#include <cstdint>

// Set by "bootall": the supervisor's next pass tells, saves and ends the world in order
// (the same end as an operator's stop signal), all under one hold of the world.
extern std::atomic<int32_t> bootallrequest;

#pragma once

#include <cstdint>

// Stop watches on the high-resolution counter, addressed by handles 1, 2, ... A watch runs from
// its last start for ever; reading it does not stop it.

// A new watch, never started; returns its handle.
std::int32_t New_StopWatch();

// Starts (or restarts) the watch and measures the cost of one counter reading, which every
// later reading subtracts. Returns 1, or 0 for a handle that names no watch. The start reading
// is the last thing it takes, so nothing of its own work is timed.
std::int32_t Start_StopWatch(std::int32_t handle);

// Seconds since the watch's last start, less the cost of one counter reading: −1 for a handle
// that names no watch, 0 for a watch never started. The counter is read first, before any
// other work.
float Get_Elapsed(std::int32_t handle);

// A fixed set of worker threads that share out the indexes of the loops open at a time.
#pragma once
#include <cstdint>
#include <functional>

// Calls body(begin, end) on consecutive ranges of at most `chunk` indexes covering 0..count-1,
// on the worker threads and the calling thread; returns when every range is done. Loops nest: one
// called from inside a body (on any thread) is shared by the threads that are idle, so a loop
// over independent pieces of work spreads them over the threads, and threads left without a
// piece help with the loops of the pieces still running.
void ParallelFor(int32_t count, int32_t chunk, const std::function<void(int32_t, int32_t)>& body);

// Number of threads ParallelFor uses, the calling thread included (MAV2_THREADS overrides).
int32_t WorkerCount();

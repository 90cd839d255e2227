// A fixed set of worker threads that share out the indexes of one loop at a time.
#pragma once
#include <cstdint>
#include <functional>

// Calls body(begin, end) on consecutive ranges of at most `chunk` indexes covering 0..count-1,
// on the worker threads and the calling thread; returns when every range is done. Not reentrant.
void ParallelFor(int32_t count, int32_t chunk, const std::function<void(int32_t, int32_t)>& body);

// Number of threads ParallelFor uses, the calling thread included (MAV2_THREADS overrides).
int32_t WorkerCount();

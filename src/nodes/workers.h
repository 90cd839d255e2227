// A fixed set of worker threads that share out the indexes of one loop at a time.
#pragma once
#include <cstdint>
#include <functional>

// Calls body(begin, end) on consecutive ranges of at most `chunk` indexes covering 0..count-1,
// on the worker threads and the calling thread; returns when every range is done. Called from
// inside a body (on any thread), it runs its ranges inline on that thread, in order: so loops
// of independent pieces of work nest, the outer one spreading them over the threads.
void ParallelFor(int32_t count, int32_t chunk, const std::function<void(int32_t, int32_t)>& body);

// Number of threads ParallelFor uses, the calling thread included (MAV2_THREADS overrides).
int32_t WorkerCount();

// The worker threads' loops: every index once, loop after loop, however the helpers wake, and
// with loops started inside loops' bodies.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "nodes/workers.h"

namespace {

struct Loops {
    const char* threads; // MAV2_THREADS
    int32_t loops;       // loops one after another
    int32_t maxCount;    // their counts cycle through 1..maxCount
    int32_t chunk;
    int32_t pauseEvery; // every so many loops the caller pauses 1 ms: the helpers fall asleep
};

// Runs loops of varied sizes one after another, as a build does, with plain writes in the bodies
// that the caller reads afterwards; true when every index of every loop ran exactly once.
bool SuccessiveLoopsCoverEveryIndexOnce(const Loops& l) {
    std::vector<int32_t> runs(size_t(l.maxCount));
    for (int32_t k = 0; k < l.loops; k++) {
        if (l.pauseEvery && k % l.pauseEvery == 0) usleep(1000);
        int32_t count = 1 + (k * 7919) % l.maxCount;
        std::fill(runs.begin(), runs.begin() + count, 0);
        ParallelFor(count, l.chunk, [&](int32_t begin, int32_t end) {
            for (int32_t i = begin; i < end; i++)
                runs[size_t(i)]++;
        });
        for (int32_t i = 0; i < count; i++)
            if (runs[size_t(i)] != 1) {
                fprintf(stderr, "loop %d: index %d ran %d times\n", int(k), int(i),
                        runs[size_t(i)]);
                return false;
            }
    }
    return true;
}

// Short loops in quick succession, long ones, and gaps that let the helpers fall asleep between
// loops: helpers that wake late or not at all must not lose, repeat or race for a range.
TEST(ParallelFor, SuccessiveLoopsCoverEveryIndexOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Loops cases[] = {
        {"2", 20000, 40, 1, 0}, {"5", 3000, 40, 3, 7},      {"16", 20000, 40, 1, 0},
        {"16", 600, 40, 1, 3},  {"16", 300, 100000, 16, 0},
    };
    for (const Loops& c : cases) {
        SCOPED_TRACE(std::string("threads ") + c.threads + ", counts up to " +
                     std::to_string(c.maxCount) + ", chunk " + std::to_string(c.chunk));
        EXPECT_EXIT(
            {
                setenv("MAV2_THREADS", c.threads, 1);
                alarm(60);
                _exit(SuccessiveLoopsCoverEveryIndexOnce(c) ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

struct Nesting {
    const char* threads; // MAV2_THREADS
    int depth;           // loops, the outer one first
    int32_t counts[3];
    int32_t chunks[3];
};

// Runs the nested loops, the bodies writing plain counters that are read afterwards; true when
// every innermost index ran exactly once.
bool NestedLoopsCoverEveryIndexOnce(const Nesting& n) {
    int64_t total = 1;
    for (int d = 0; d < n.depth; d++)
        total *= n.counts[d];
    std::vector<int32_t> hits(static_cast<size_t>(total));
    std::function<void(int, int64_t)> loop = [&](int depth, int64_t outerIndex) {
        ParallelFor(n.counts[depth], n.chunks[depth], [&](int32_t begin, int32_t end) {
            for (int32_t i = begin; i < end; i++) {
                int64_t index = outerIndex * n.counts[depth] + i;
                if (depth + 1 == n.depth)
                    hits[size_t(index)]++;
                else
                    loop(depth + 1, index);
            }
        });
    };
    loop(0, 0);
    bool once = true;
    for (int64_t i = 0; i < total; i++)
        if (hits[size_t(i)] != 1) {
            fprintf(stderr, "index %ld ran %d times\n", long(i), int(hits[size_t(i)]));
            once = false;
        }
    return once;
}

// Each case runs in a fresh process, since the thread count is read once; a loop that deadlocks
// is ended by the alarm and fails the case.
TEST(ParallelFor, LoopsInsideALoopCoverEveryIndexOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Nesting cases[] = {
        {"1", 2, {40, 7}, {1, 3}},      // no helper threads
        {"4", 2, {40, 7}, {1, 3}},      // inner loops opened on every thread
        {"4", 3, {9, 5, 6}, {2, 1, 4}}, // a loop inside an inner loop
        {"4", 2, {3, 33}, {8, 4}},      // the outer loop fits one range: the caller runs it
        {"16", 2, {64, 300}, {1, 16}},  // many helper threads
        {"16", 2, {2, 5000}, {1, 7}},   // two pieces: the idle helpers join their loops
        {"16", 2, {5, 0}, {1, 1}},      // empty inner loops
    };
    for (const Nesting& c : cases) {
        SCOPED_TRACE(std::string("threads ") + c.threads + ", depth " + std::to_string(c.depth) +
                     ", outer count " + std::to_string(c.counts[0]));
        EXPECT_EXIT(
            {
                setenv("MAV2_THREADS", c.threads, 1);
                alarm(30);
                _exit(NestedLoopsCoverEveryIndexOnce(c) ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

} // namespace

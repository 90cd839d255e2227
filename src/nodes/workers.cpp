// Worker threads for the partition choice: started on first use, stopped at program exit.
//
// A build runs thousands of short loops a second. Waking every sleeping helper for each of them
// cost more than the loops themselves, so helpers keep looking for the next loop for a while
// before they sleep, the caller wakes only sleepers it has ranges for, and nobody waits for a
// helper that did not join: the caller runs every range that is left itself.
#include "nodes/workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// How many times a helper with nothing to do looks for the next loop before it sleeps: about
// as long as the gap between two loops of a build.
constexpr int32_t kLooksBeforeSleeping = 300;

// Set while this thread runs a loop body: a loop started there runs inline (see workers.h).
thread_local bool inBody = false;

struct InBody {
    bool was = inBody;
    InBody() { inBody = true; }
    ~InBody() { inBody = was; }
};

struct WorkerPool {
    // The loop on offer. Its fields are written only while `loop` is even (closed) and no helper
    // is `active`; `loop` becomes odd when the loop is opened and even again when it is closed.
    const std::function<void(int32_t, int32_t)>* body = nullptr;
    int32_t count = 0;
    int32_t chunk = 1;
    std::atomic<int32_t> next{0};
    std::atomic<uint64_t> loop{0};
    std::atomic<int32_t> active{0};

    std::mutex mutex;
    std::condition_variable wake;
    std::atomic<int32_t> sleeping{0};
    std::vector<std::thread> threads;

    void RunRanges() {
        InBody guard;
        for (;;) {
            int32_t begin = next.fetch_add(chunk, std::memory_order_relaxed);
            if (begin >= count) return;
            (*body)(begin, std::min(count, begin + chunk));
        }
    }

    // Takes part in loop `open` unless it has been closed meanwhile.
    void Join(uint64_t open) {
        active.fetch_add(1);
        if (loop.load() == open) RunRanges();
        active.fetch_sub(1, std::memory_order_release);
    }

    // Waits for a loop other than `seen` to be opened and returns it.
    uint64_t AwaitLoop(uint64_t seen) {
        auto isNew = [&](uint64_t open) { return (open & 1) && open != seen; };
        for (int32_t look = 0; look < kLooksBeforeSleeping; look++) {
            uint64_t open = loop.load(std::memory_order_acquire);
            if (isNew(open)) return open;
            std::this_thread::yield();
        }
        std::unique_lock lock(mutex);
        sleeping.fetch_add(1);
        uint64_t open = 0;
        wake.wait(lock, [&] { return isNew(open = loop.load()); });
        sleeping.fetch_sub(1);
        return open;
    }

    [[noreturn]] void Work() {
        for (uint64_t seen = 0;;)
            Join(seen = AwaitLoop(seen));
    }

    void WakeSleepers(int32_t wanted) {
        if (sleeping.load() == 0) return;
        std::lock_guard lock(mutex);
        if (wanted >= int32_t(threads.size()))
            wake.notify_all();
        else
            for (int32_t i = 0; i < wanted; i++)
                wake.notify_one();
    }
};

int32_t ChosenWorkerCount() {
    if (const char* text = getenv("MAV2_THREADS")) {
        int n = atoi(text);
        if (n >= 1) return std::min(n, 64);
    }
    unsigned n = std::thread::hardware_concurrency();
    return int32_t(std::clamp(n, 1u, 16u));
}

// Never destroyed: the helpers end with the process. Stopping and joining them at exit cost a
// cross-processor memory flush for each helper's stack, longer than many a level's build.
WorkerPool& Pool() {
    static WorkerPool* pool = new WorkerPool;
    return *pool;
}

} // namespace

int32_t WorkerCount() {
    static int32_t n = ChosenWorkerCount();
    return n;
}

void ParallelFor(int32_t count, int32_t chunk, const std::function<void(int32_t, int32_t)>& body) {
    if (count <= 0) return;
    chunk = std::max(chunk, 1);
    int32_t helpers = WorkerCount() - 1;
    if (helpers == 0 || count <= chunk || inBody) {
        InBody guard;
        for (int32_t begin = 0; begin < count; begin += chunk)
            body(begin, std::min(count, begin + chunk));
        return;
    }
    WorkerPool& pool = Pool();
    if (pool.threads.empty())
        for (int32_t i = 0; i < helpers; i++)
            pool.threads.emplace_back([&pool] { pool.Work(); });
    pool.body = &body;
    pool.count = count;
    pool.chunk = chunk;
    pool.next.store(0, std::memory_order_relaxed);
    const uint64_t open = pool.loop.load(std::memory_order_relaxed) + 1;
    pool.loop.store(open);
    int32_t ranges = (count - 1) / chunk + 1;
    pool.WakeSleepers(std::min(ranges - 1, helpers));
    pool.RunRanges();
    pool.loop.store(open + 1); // closed: helpers that come late leave the fields alone
    while (pool.active.load() != 0)
        std::this_thread::yield();
    pool.body = nullptr;
}

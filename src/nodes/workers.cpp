// Worker threads for the partition choice: started on first use, stopped at program exit.
#include "nodes/workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct WorkerPool {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::vector<std::thread> threads;
    uint64_t generation = 0;
    bool stopping = false;
    int32_t busy = 0;
    const std::function<void(int32_t, int32_t)>* body = nullptr;
    int32_t count = 0;
    int32_t chunk = 1;
    std::atomic<int32_t> next{0};

    void RunRanges() {
        for (;;) {
            int32_t begin = next.fetch_add(chunk, std::memory_order_relaxed);
            if (begin >= count) return;
            (*body)(begin, std::min(count, begin + chunk));
        }
    }

    void Work() {
        uint64_t seen = 0;
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return stopping || generation != seen; });
            if (stopping) return;
            seen = generation;
            lock.unlock();
            RunRanges();
            lock.lock();
            if (--busy == 0) done.notify_one();
        }
    }

    ~WorkerPool() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (auto& t : threads)
            t.join();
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

WorkerPool& Pool() {
    static WorkerPool pool;
    return pool;
}

} // namespace

int32_t WorkerCount() {
    static int32_t n = ChosenWorkerCount();
    return n;
}

void ParallelFor(int32_t count, int32_t chunk, const std::function<void(int32_t, int32_t)>& body) {
    if (count <= 0) return;
    WorkerPool& pool = Pool();
    int32_t helpers = WorkerCount() - 1;
    if (helpers == 0 || count <= chunk) {
        for (int32_t begin = 0; begin < count; begin += chunk)
            body(begin, std::min(count, begin + chunk));
        return;
    }
    std::unique_lock lock(pool.mutex);
    while (int32_t(pool.threads.size()) < helpers)
        pool.threads.emplace_back([&pool] { pool.Work(); });
    pool.body = &body;
    pool.count = count;
    pool.chunk = std::max(chunk, 1);
    pool.next.store(0, std::memory_order_relaxed);
    pool.busy = helpers;
    pool.generation++;
    lock.unlock();
    pool.wake.notify_all();
    pool.RunRanges();
    lock.lock();
    pool.done.wait(lock, [&] { return pool.busy == 0; });
    pool.body = nullptr;
}

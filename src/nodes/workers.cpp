// Worker threads for the partition choice: started on first use, they end with the process.
//
// A build runs many short loops, and a batch builds several levels at once, each with loops of
// its own. So any thread may open a loop, idle helpers take ranges of whichever open loop has
// some left, and a loop's caller runs its ranges too and then waits only for the helpers that
// joined it: nobody waits for a helper that has not come, and nobody is woken without work.
#include "nodes/workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// How many times a helper with nothing to do looks for a loop before it sleeps: about as long
// as the gap between two loops of a build.
constexpr int32_t kLooksBeforeSleeping = 300;

struct Loop {
    const std::function<void(int32_t, int32_t)>* body;
    int32_t count;
    int32_t chunk;
    std::atomic<int32_t> next{0};
    std::atomic<int32_t> active{0}; // helpers running its ranges

    bool RangesLeft() const { return next.load(std::memory_order_relaxed) < count; }
    void RunRanges() {
        for (;;) {
            int32_t begin = next.fetch_add(chunk, std::memory_order_relaxed);
            if (begin >= count) return;
            (*body)(begin, std::min(count, begin + chunk));
        }
    }
};

struct WorkerPool {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Loop*> open;           // under `mutex`, the oldest first
    int32_t sleeping = 0;              // under `mutex`
    std::atomic<int32_t> openCount{0}; // open.size(), for the helpers that look without the lock
    std::once_flag started;
    std::vector<std::thread> threads;

    // Under `mutex`: the oldest open loop with ranges left, joined.
    Loop* TakeLoop() {
        for (Loop* loop : open)
            if (loop->RangesLeft()) {
                loop->active.fetch_add(1, std::memory_order_relaxed);
                return loop;
            }
        return nullptr;
    }

    Loop* AwaitLoop() {
        for (int32_t look = 0; look < kLooksBeforeSleeping; look++) {
            if (openCount.load(std::memory_order_relaxed) > 0) {
                std::lock_guard lock(mutex);
                if (Loop* loop = TakeLoop()) return loop;
            }
            std::this_thread::yield();
        }
        std::unique_lock lock(mutex);
        Loop* loop = nullptr;
        sleeping++;
        wake.wait(lock, [&] { return (loop = TakeLoop()) != nullptr; });
        sleeping--;
        return loop;
    }

    [[noreturn]] void Work() {
        for (;;) {
            Loop* loop = AwaitLoop();
            loop->RunRanges();
            loop->active.fetch_sub(1, std::memory_order_release);
        }
    }

    void Open(Loop* loop, int32_t helpersWanted) {
        std::lock_guard lock(mutex);
        open.push_back(loop);
        openCount.store(int32_t(open.size()), std::memory_order_relaxed);
        if (helpersWanted >= sleeping)
            wake.notify_all();
        else
            for (int32_t i = 0; i < helpersWanted; i++)
                wake.notify_one();
    }

    // After this no helper joins the loop; those that have are waited for.
    void Close(Loop* loop) {
        {
            std::lock_guard lock(mutex);
            open.erase(std::find(open.begin(), open.end(), loop));
            openCount.store(int32_t(open.size()), std::memory_order_relaxed);
        }
        while (loop->active.load(std::memory_order_acquire) != 0)
            std::this_thread::yield();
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

// Never destroyed: stopping and joining the helpers at exit cost a cross-processor memory flush
// for each helper's stack, longer than many a level's build.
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
    const int32_t helpers = WorkerCount() - 1;
    if (helpers == 0 || count <= chunk) {
        for (int32_t begin = 0; begin < count; begin += chunk)
            body(begin, std::min(count, begin + chunk));
        return;
    }
    WorkerPool& pool = Pool();
    std::call_once(pool.started, [&] {
        for (int32_t i = 0; i < helpers; i++)
            pool.threads.emplace_back([&pool] { pool.Work(); });
    });
    Loop loop{&body, count, chunk};
    pool.Open(&loop, std::min((count - 1) / chunk, helpers));
    loop.RunRanges();
    pool.Close(&loop);
}

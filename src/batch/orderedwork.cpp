/*
 * Runs numbered work on threads that are kept from one start() to the next. start() first waits
 * for earlier work, then publishes the new work under the mutex and raises the generation; the
 * woken threads draw indices from a shared counter until it runs out, and the last one to finish
 * releases wait().
 */
#include "orderedwork.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace orderedwork {

struct Pool::State
{
    std::mutex mutex;
    std::condition_variable wake, done;
    std::function<void(int)> work;
    int count = 0;
    int threads = 0; // those of index below take part in this work
    std::atomic<int> next {0};
    int pending = 0; // threads of this work not finished
    unsigned generation = 0; // one more for every start()
    bool quit = false;
};

Pool::Pool()
    : m_state(std::make_unique<State>())
{ }

Pool::~Pool()
{
    wait();
    {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->quit = true;
    }
    m_state->wake.notify_all();
    for (std::thread &t : m_threads)
        t.join();
}

void Pool::start(int count, int threads, std::function<void(int)> work)
{
    wait();
    if (count <= 0)
        return;
    threads = std::max(1, std::min(threads, count));
    State &s = *m_state;
    while (int(m_threads.size()) < threads) {
        const int index = int(m_threads.size());
        m_threads.emplace_back([&s, index] {
            unsigned seen = 0;
            std::unique_lock<std::mutex> lock(s.mutex);
            for (;;) {
                // Comparing generations keeps a thread from running the same work twice.
                s.wake.wait(lock, [&] { return s.quit || s.generation != seen; });
                if (s.quit)
                    return;
                seen = s.generation;
                // Threads left from a larger start() sit this one out; pending does not count
                // them.
                if (index >= s.threads)
                    continue;
                lock.unlock();
                for (int i; (i = s.next++) < s.count;)
                    s.work(i);
                lock.lock();
                if (--s.pending == 0)
                    s.done.notify_all();
            }
        });
    }
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        s.work = std::move(work);
        s.count = count;
        s.threads = threads;
        s.next = 0;
        s.pending = threads;
        ++s.generation;
    }
    s.wake.notify_all();
}

void Pool::wait()
{
    State &s = *m_state;
    std::unique_lock<std::mutex> lock(s.mutex);
    s.done.wait(lock, [&] { return s.pending == 0; });
    // Frees whatever the finished work had captured.
    s.work = nullptr;
}

int threadsFor(int count, int jobs)
{
    // With 8 jobs, 20 items get 20 / 16 + 1 = 2 threads and 512 items get 8.
    return std::max(1, std::min(jobs, count / 16 + 1));
}

} // namespace orderedwork

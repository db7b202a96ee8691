#include "orderedwork.h"

#include <atomic>
#include <memory>

namespace orderedwork {

void Pool::start(int count, int threads, std::function<void(int)> work)
{
    wait();
    if (count <= 0)
        return;
    // The counter and the work live as long as the last thread that uses them.
    struct Shared
    {
        std::atomic<int> next {0};
        int count = 0;
        std::function<void(int)> work;
    };
    auto shared = std::make_shared<Shared>();
    shared->count = count;
    shared->work = std::move(work);
    for (int t = 0; t < std::max(1, threads); ++t)
        m_threads.emplace_back([shared] {
            for (int i; (i = shared->next++) < shared->count;)
                shared->work(i);
        });
}

void Pool::wait()
{
    for (std::thread &t : m_threads)
        t.join();
    m_threads.clear();
}

int threadsFor(int count, int jobs)
{
    return std::max(1, std::min(jobs, count / 16 + 1));
}

} // namespace orderedwork

// A stream of items worked on all cores and handed back in the order they came: items are
// taken a chunk at a time on this thread, each chunk is worked on by a pool of threads while
// this thread writes the chunk before it and takes the one after, and every chunk is written
// here, whole, in order. At most three chunks are held, whatever the length of the stream.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace orderedwork {

// What `next` did with the item it was given.
enum class Take {
    Item, // filled it: one more item of this chunk
    Cut, // filled nothing; the chunk ends here (short) and the stream goes on
    End, // filled nothing; the stream ends with this chunk
    Stop, // filled nothing; give up: nothing more is written
};

template<typename Item> struct Stages
{
    std::function<Take(Item &)> next; // this thread
    // Optional, this thread: what the work needs of a whole chunk, fetched at once. False
    // stops the stream.
    std::function<bool(std::vector<Item> &)> load;
    std::function<void(Item &)> work; // the pool's threads, each item once
    std::function<bool(std::vector<Item> &)> write; // this thread, in order; false stops
};

// Threads of its own that run `work(i)` for every i of [0, count), `threads` of them at a time;
// start() returns at once, wait() returns when that work is done. The threads live as long as
// the pool: a chunk costs no thread started.
class Pool
{
public:
    Pool();
    Pool(const Pool &) = delete;
    Pool &operator=(const Pool &) = delete;
    ~Pool();
    void start(int count, int threads, std::function<void(int)> work);
    void wait();

private:
    struct State;
    std::unique_ptr<State> m_state;
    std::vector<std::thread> m_threads;
};

// The threads worth starting for `count` items: no more than `jobs`, and one per 16 items so
// that a short chunk costs no crowd of threads.
int threadsFor(int count, int jobs);

// Runs the stages until `next` ends the stream or a stage stops it. Every chunk is written,
// an empty last one too (where the stream ended, for what the writer holds besides the items).
// True when the stream ended, false when a stage stopped it.
template<typename Item> bool run(const Stages<Item> &stages, int chunkSize, int jobs)
{
    Pool pool;
    std::vector<Item> working; // in the pool's hands
    bool first = true;
    for (bool ended = false; !ended;) {
        std::vector<Item> taken;
        Take last = Take::Item;
        while (int(taken.size()) < chunkSize) {
            Item item {};
            last = stages.next(item);
            if (last != Take::Item)
                break;
            taken.push_back(std::move(item));
        }
        ended = last == Take::End;
        const bool loaded = last != Take::Stop && (!stages.load || stages.load(taken));
        pool.wait();
        if (!loaded)
            return false;
        // The pool starts on this chunk before the one it finished is written: the work and
        // the writing go on side by side.
        std::vector<Item> done = std::move(working);
        working = std::move(taken);
        pool.start(int(working.size()), threadsFor(int(working.size()), jobs),
            [&working, &stages](int i) { stages.work(working[size_t(i)]); });
        if (!first && !stages.write(done)) {
            pool.wait();
            return false;
        }
        first = false;
    }
    pool.wait();
    return stages.write(working);
}

} // namespace orderedwork

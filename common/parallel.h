// Splitting independent work over the cores this process may run on.
//
// The worker threads are started once and kept for the life of the program:
// many jobs here (a plot of 501 dots, one exchange cycle of a small design)
// take a few hundred microseconds, less than starting a dozen threads costs.
#pragma once

#include <atomic>
#include <memory>
#include <type_traits>
#include <utility>

namespace common {

// How many threads a job may use: the cores in this process's CPU affinity
// mask when the pool first starts (at least 1). A process pinned to two cores
// gets two threads, not one per core of the machine.
int WorkerCount();

namespace detail {

// Non-owning view of a chunk(lo, hi) callable, so that the pool is not a
// template and a job costs no allocation.
struct ChunkRef {
  void (*call)(void* fn, long lo, long hi);
  void* fn;
};

void ParallelFor(long begin, long end, long minChunk, ChunkRef chunk, int maxThreads);

}  // namespace detail

// Calls chunk(lo, hi) on disjoint contiguous ranges that together cover
// [begin, end), at most one range per thread and at least minChunk items per
// range, so small jobs run on the calling thread alone. minChunk is the
// number of items worth waking a thread for: choose it so that one range
// takes some tens of microseconds at least, or a thread's wake-up costs more
// than it saves. A range may run on any thread, the calling one included;
// chunk must write only to its own items, so results are the same as one
// call chunk(begin, end) whatever the thread count. maxThreads > 0 caps the
// ranges (the plain single-threaded evaluation passes 1).
template <class ChunkFn>
void ParallelFor(long begin, long end, long minChunk, ChunkFn&& chunk, int maxThreads = 0) {
  using Fn = std::remove_reference_t<ChunkFn>;
  detail::ParallelFor(
      begin, end, minChunk,
      {[](void* fn, long lo, long hi) { (*static_cast<Fn*>(fn))(lo, hi); },
       const_cast<void*>(static_cast<const void*>(std::addressof(chunk)))},
      maxThreads);
}

// Runs `threads` ranges (as ParallelFor with that many), in each of which the
// thread calls item(i) for the next index of [begin, end) that no thread has
// taken yet, until none is left, then after(range) once. Items of uneven
// cost so balance themselves; item must write only to its own results.
template <class ItemFn, class AfterFn>
void ForEachTaken(long begin, long end, int threads, ItemFn&& item, AfterFn&& after) {
  std::atomic<long> next{begin};
  ParallelFor(
      0, threads, 1,
      [&](long range, long) {
        for (long i = next.fetch_add(1, std::memory_order_relaxed); i < end;
             i = next.fetch_add(1, std::memory_order_relaxed))
          item(i);
        after(range);
      },
      threads);
}

template <class ItemFn>
void ForEachTaken(long begin, long end, int threads, ItemFn&& item) {
  ForEachTaken(begin, end, threads, std::forward<ItemFn>(item), [](long) {});
}

}  // namespace common

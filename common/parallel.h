// Splitting independent work over the machine's cores.
#pragma once

#include <algorithm>
#include <thread>
#include <vector>

namespace common {

// How many worker threads ParallelFor may use (the machine's cores, at least 1).
inline int WorkerCount() {
  unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

// Calls chunk(lo, hi) on disjoint contiguous ranges that cover [begin, end),
// one range per thread, the calling thread taking the first. Ranges hold at
// least minChunk items, so small jobs run on the calling thread alone. The
// chunk function must write only to its own items; results are therefore the
// same as a single call chunk(begin, end) whatever the thread count.
template <class ChunkFn>
void ParallelFor(long begin, long end, long minChunk, ChunkFn&& chunk, int maxThreads = 0) {
  const long count = end - begin;
  if (count <= 0) return;
  long threads = maxThreads > 0 ? maxThreads : WorkerCount();
  threads = std::max(1L, std::min(threads, count / std::max(1L, minChunk)));
  if (threads <= 1) {
    chunk(begin, end);
    return;
  }
  std::vector<std::thread> pool;
  pool.reserve(static_cast<std::size_t>(threads - 1));
  const long step = count / threads, extra = count % threads;
  long lo = begin;
  long firstHi = 0;
  for (long t = 0; t < threads; ++t) {
    const long hi = lo + step + (t < extra ? 1 : 0);
    if (t == 0) {
      firstHi = hi;
    } else {
      pool.emplace_back([&chunk, lo, hi] { chunk(lo, hi); });
    }
    lo = hi;
  }
  chunk(begin, firstHi);
  for (auto& th : pool) th.join();
}

}  // namespace common

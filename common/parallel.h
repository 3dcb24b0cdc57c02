// Splitting independent work over the machine's cores.
//
// The worker threads are started once and kept for the life of the program:
// many jobs here (a plot of 501 dots, one exchange cycle of a small design)
// take a few hundred microseconds, less than starting a dozen threads costs.
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace common {

// How many threads a job may use (the machine's cores, at least 1).
int WorkerCount();

class WorkerPool {
 public:
  static WorkerPool& Instance();

  // Calls body(0) on the calling thread and body(w) for those w of 1 .. n-1
  // whose thread wakes up before body(0) has returned; returns when every
  // call has. The bodies must share their work through a counter, so that a
  // thread that wakes late finds none left and need not be waited for. One
  // job runs at a time; a job started from inside a job runs body(0) alone.
  void Run(int n, const std::function<void(int)>& body);

 private:
  WorkerPool();
  ~WorkerPool();
  void WakeChildren(int w, int n);
  void Serve(int index);

  std::vector<std::thread> threads_;
  std::vector<std::unique_ptr<std::counting_semaphore<>>> wake_;
  std::mutex jobMutex_;
  std::atomic<const std::function<void(int)>*> body_{nullptr};
  std::atomic<int> wanted_{0};
  std::atomic<long> state_{0};
  std::atomic<int> active_{0};
  std::atomic<bool> stop_{false};
};

// Calls chunk(lo, hi) on disjoint contiguous ranges that together cover
// [begin, end), at most one range per thread and at least minChunk items per
// range, so small jobs run on the calling thread alone. A range may run on
// any thread, the calling one included; chunk must write only to its own
// items, so results are the same as one call chunk(begin, end) whatever the
// thread count.
template <class ChunkFn>
void ParallelFor(long begin, long end, long minChunk, ChunkFn&& chunk, int maxThreads = 0) {
  const long count = end - begin;
  if (count <= 0) return;
  long ranges = maxThreads > 0 ? maxThreads : WorkerCount();
  ranges = std::max(1L, std::min(ranges, count / std::max(1L, minChunk)));
  if (ranges <= 1) {
    chunk(begin, end);
    return;
  }
  const long step = count / ranges, extra = count % ranges;
  std::atomic<long> next{0};
  WorkerPool::Instance().Run(static_cast<int>(ranges), [&](int) {
    for (long r = next.fetch_add(1); r < ranges; r = next.fetch_add(1)) {
      const long lo = begin + r * step + std::min(r, extra);
      chunk(lo, lo + step + (r < extra ? 1 : 0));
    }
  });
}

}  // namespace common

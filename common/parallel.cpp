#include "common/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace common {
namespace {

// Set on a thread while it runs a job's body, so that a nested job does not
// wait for the pool it is part of.
thread_local bool insideJob = false;

struct InsideJob {
  InsideJob() { insideJob = true; }
  ~InsideJob() { insideJob = false; }
};

// The cores the process may run on. The machine's core count is the wrong
// figure under taskset, a container's cpuset or a batch scheduler: threads
// beyond the allowed cores only take turns on them, and the last of a job's
// ranges then waits for a time slice.
int AllowedCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  // A machine with more CPUs than a fixed cpu_set_t holds: ask with a set
  // that is large enough.
  for (int cpus = 2 * CPU_SETSIZE; cpus <= (1 << 16); cpus *= 2) {
    cpu_set_t* big = CPU_ALLOC(cpus);
    if (big == nullptr) break;
    const std::size_t size = CPU_ALLOC_SIZE(cpus);
    CPU_ZERO_S(size, big);
    const bool ok = sched_getaffinity(0, size, big) == 0;
    const int count = ok ? CPU_COUNT_S(size, big) : 0;
    CPU_FREE(big);
    if (ok) return count;
  }
  return static_cast<int>(std::thread::hardware_concurrency());
}

// A short wait for another thread, in the form the processor understands as
// one: it saves power and, with a second hardware thread on the core, lets
// that one run.
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield" ::: "memory");
#else
  std::this_thread::yield();
#endif
}

// The job state is one word, so that joining a job and closing it cannot
// cross: the job's number, whether it is open, and how many workers have
// joined it. A worker joins by raising the count while the job is open;
// closing takes the count in the same step, so the caller waits for exactly
// the workers that are inside the body and never for one that was woken but
// has not been scheduled yet (on a loaded machine that can take milliseconds).
constexpr std::uint64_t kJoinedBits = 20;
constexpr std::uint64_t kJoinedMask = (std::uint64_t{1} << kJoinedBits) - 1;
constexpr std::uint64_t kOpenFlag = std::uint64_t{1} << kJoinedBits;
constexpr int kJobShift = kJoinedBits + 1;

constexpr std::uint64_t JobOf(std::uint64_t state) { return state >> kJobShift; }
constexpr bool IsOpen(std::uint64_t state) { return (state & kOpenFlag) != 0; }

// After a job a worker keeps looking for the next one for a short while
// before it sleeps: a design run is a chain of short jobs with a little
// sequential work between them, and a worker that is still awake joins the
// next job at once instead of tens of microseconds later.
constexpr auto kSpinTime = std::chrono::microseconds(200);

class Pool {
 public:
  static Pool& Instance() {
    static Pool pool;
    return pool;
  }

  int Threads() const { return static_cast<int>(threads_.size()) + 1; }

  void Run(int n, const std::function<void(int)>& body);

 private:
  Pool();
  ~Pool();
  void WakeChildren(int w, int n);
  void Serve(int index);

  std::vector<std::thread> threads_;
  std::vector<std::unique_ptr<std::counting_semaphore<>>> wake_;
  std::mutex jobMutex_;
  std::uint64_t lastJob_ = 0;  // under jobMutex_
  // Relaxed: a worker reads them only after it has seen the open state,
  // which is published after them.
  std::atomic<const std::function<void(int)>*> body_{nullptr};
  std::atomic<int> wanted_{0};
  std::atomic<std::uint64_t> state_{0};
  std::atomic<std::uint64_t> finished_{0};
  std::atomic<bool> stop_{false};
};

// Waking a sleeping thread costs the waker several microseconds and the
// thread tens of them, so each thread sleeps on its own semaphore and the
// wake-up spreads as a tree: the caller wakes workers 1 and 2 and starts on
// the work; worker w first wakes 2w + 1 and 2w + 2.
Pool::Pool() {
  const int extra = WorkerCount() - 1;
  for (int i = 0; i < extra; ++i) wake_.push_back(std::make_unique<std::counting_semaphore<>>(0));
  for (int i = 1; i <= extra; ++i) threads_.emplace_back([this, i] { Serve(i); });
}

Pool::~Pool() {
  stop_.store(true);
  for (auto& w : wake_) w->release();
  for (auto& t : threads_) t.join();
}

void Pool::Run(int n, const std::function<void(int)>& body) {
  n = std::min(n, Threads());
  if (n <= 1 || insideJob) {
    body(0);
    return;
  }
  std::lock_guard<std::mutex> job(jobMutex_);
  InsideJob inside;
  body_.store(&body, std::memory_order_relaxed);
  wanted_.store(n, std::memory_order_relaxed);
  finished_.store(0, std::memory_order_relaxed);
  const std::uint64_t number = ++lastJob_;
  state_.store((number << kJobShift) | kOpenFlag, std::memory_order_release);
  // Closed and drained however body(0) ends: no worker may still be inside a
  // body that is gone.
  struct Close {
    Pool& pool;
    std::uint64_t number;
    ~Close() {
      const std::uint64_t joined = pool.state_.exchange(number << kJobShift, std::memory_order_acq_rel) & kJoinedMask;
      while (pool.finished_.load(std::memory_order_acquire) != joined) std::this_thread::yield();
    }
  } close{*this, number};
  WakeChildren(0, n);
  body(0);
}

void Pool::WakeChildren(int w, int n) {
  for (int child = 2 * w + 1; child <= 2 * w + 2 && child < n; ++child) wake_[child - 1]->release();
}

void Pool::Serve(int index) {
  std::uint64_t lastSeen = 0;
  bool spinning = false;
  // An open job this worker has not looked at yet.
  const auto isNewJob = [&lastSeen](std::uint64_t state) { return IsOpen(state) && JobOf(state) != lastSeen; };
  for (;;) {
    std::uint64_t s = state_.load(std::memory_order_acquire);
    if (spinning) {
      const auto until = std::chrono::steady_clock::now() + kSpinTime;
      for (int i = 1; !isNewJob(s) && !stop_.load(std::memory_order_relaxed);
           ++i, s = state_.load(std::memory_order_acquire)) {
        if (i % 64 == 0 && std::chrono::steady_clock::now() > until) break;
        CpuRelax();
      }
      spinning = false;
    }
    if (!isNewJob(s) && !stop_.load()) {
      wake_[index - 1]->acquire();
      s = state_.load(std::memory_order_acquire);
    }
    if (stop_.load()) return;
    // Woken for a job that has closed, or for one already seen while spinning
    // (its wake-up is left over in the semaphore): nothing to join.
    bool joined = false;
    while (isNewJob(s)) {
      if (index >= wanted_.load(std::memory_order_relaxed)) break;
      if (state_.compare_exchange_weak(s, s + 1, std::memory_order_acq_rel, std::memory_order_acquire)) {
        joined = true;
        break;
      }
    }
    if (IsOpen(s)) lastSeen = JobOf(s);
    if (!joined) continue;
    WakeChildren(index, wanted_.load(std::memory_order_relaxed));
    {
      InsideJob inside;
      (*body_.load(std::memory_order_relaxed))(index);
    }
    finished_.fetch_add(1, std::memory_order_release);
    spinning = true;
  }
}

}  // namespace

int WorkerCount() {
  static const int count = std::max(1, AllowedCores());
  return count;
}

namespace detail {

void ParallelFor(long begin, long end, long minChunk, ChunkRef chunk, int maxThreads) {
  const long count = end - begin;
  if (count <= 0) return;
  long ranges = maxThreads > 0 ? maxThreads : WorkerCount();
  ranges = std::max(1L, std::min(ranges, count / std::max(1L, minChunk)));
  if (ranges <= 1 || insideJob) {
    chunk.call(chunk.fn, begin, end);
    return;
  }
  const long step = count / ranges, extra = count % ranges;
  std::atomic<long> next{0};
  Pool::Instance().Run(static_cast<int>(ranges), [&](int) {
    for (long r = next.fetch_add(1); r < ranges; r = next.fetch_add(1)) {
      const long lo = begin + r * step + std::min(r, extra);
      chunk.call(chunk.fn, lo, lo + step + (r < extra ? 1 : 0));
    }
  });
}

}  // namespace detail
}  // namespace common

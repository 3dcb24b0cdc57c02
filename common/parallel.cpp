#include "common/parallel.h"

#include <chrono>

namespace common {
namespace {

// Set on a thread while it runs a job's body, so that a nested job does not
// wait for the pool it is part of.
thread_local bool insideJob = false;

struct InsideJob {
  InsideJob() { insideJob = true; }
  ~InsideJob() { insideJob = false; }
};

}  // namespace

int WorkerCount() {
  static const int count = [] {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
  }();
  return count;
}

WorkerPool& WorkerPool::Instance() {
  static WorkerPool pool;
  return pool;
}

// Waking a sleeping thread costs the waker several microseconds and the
// thread tens of them, so each thread sleeps on its own semaphore and the
// wake-up spreads as a tree: the caller wakes workers 1 and 2 and starts on
// the work; worker w first wakes 2w + 1 and 2w + 2.
WorkerPool::WorkerPool() {
  const int extra = WorkerCount() - 1;
  for (int i = 0; i < extra; ++i) wake_.push_back(std::make_unique<std::counting_semaphore<>>(0));
  for (int i = 1; i <= extra; ++i) threads_.emplace_back([this, i] { Serve(i); });
}

WorkerPool::~WorkerPool() {
  stop_.store(true);
  for (auto& w : wake_) w->release();
  for (auto& t : threads_) t.join();
}

void WorkerPool::Run(int n, const std::function<void(int)>& body) {
  n = std::min(n, static_cast<int>(threads_.size()) + 1);
  if (n <= 1 || insideJob) {
    body(0);
    return;
  }
  std::lock_guard<std::mutex> job(jobMutex_);
  InsideJob inside;
  body_.store(&body);
  wanted_.store(n);
  const long open = state_.load() + 1;  // odd: a job is open
  state_.store(open);
  // Closed and drained however body(0) ends: no worker may still be on its
  // way into a body that is gone.
  struct Close {
    WorkerPool& pool;
    long open;
    ~Close() {
      pool.state_.store(open + 1);
      while (pool.active_.load() != 0) std::this_thread::yield();
    }
  } close{*this, open};
  WakeChildren(0, n);
  body(0);
}

void WorkerPool::WakeChildren(int w, int n) {
  for (int child = 2 * w + 1; child <= 2 * w + 2 && child < n; ++child) wake_[child - 1]->release();
}

// After a job a worker keeps looking for the next one for a short while
// before it sleeps: a design run is a chain of short jobs with a little
// sequential work between them, and a worker that is still awake joins the
// next job at once instead of tens of microseconds later.
constexpr auto kSpinTime = std::chrono::microseconds(200);

void WorkerPool::Serve(int index) {
  long lastServed = 0;
  bool spinning = false;
  // An open job (odd state) this worker has not served yet.
  const auto isNewJob = [&lastServed](long state) { return state % 2 != 0 && state != lastServed; };
  for (;;) {
    long s = state_.load();
    if (spinning) {
      const auto until = std::chrono::steady_clock::now() + kSpinTime;
      for (int i = 1; !isNewJob(s) && !stop_.load(); ++i, s = state_.load()) {
        if (i % 64 == 0 && std::chrono::steady_clock::now() > until) break;
        __builtin_ia32_pause();
      }
      spinning = false;
    }
    if (!isNewJob(s) && !stop_.load()) {
      wake_[index - 1]->acquire();
      s = state_.load();
    }
    if (stop_.load()) return;
    // Woken for a job that has closed, or for one already served while
    // spinning (its wake-up is left over in the semaphore).
    if (!isNewJob(s)) continue;
    // Announce before looking again: once Run has seen no active worker
    // after closing, a worker still on its way sees the job closed.
    active_.fetch_add(1);
    if (state_.load() == s) {
      lastServed = s;
      const int n = wanted_.load();
      if (index < n) {
        WakeChildren(index, n);
        InsideJob inside;
        (*body_.load())(index);
        spinning = true;
      }
    }
    active_.fetch_sub(1);
  }
}

}  // namespace common

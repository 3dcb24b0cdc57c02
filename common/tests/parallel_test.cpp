#include "common/parallel.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The first `cores` CPUs of this process's affinity mask, or none if it has
// fewer.
bool FirstAllowedCores(int cores, cpu_set_t& out) {
  cpu_set_t all;
  CPU_ZERO(&all);
  CPU_ZERO(&out);
  if (sched_getaffinity(0, sizeof all, &all) != 0) return false;
  int taken = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &out);
      ++taken;
    }
  }
  return taken == cores;
}

long ThreadsOfThisProcess() {
  long threads = 0;
  for ([[maybe_unused]] const auto& t : std::filesystem::directory_iterator("/proc/self/task")) ++threads;
  return threads;
}

// Pinned before the pool starts, the process gets one thread per allowed
// core (the caller and the workers it starts), however many the machine
// has. Each case runs in a fresh child process, since the pool starts only
// once.
TEST(WorkerCount, FollowsTheAffinityMask) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int cores : {1, 2, 3}) {
    SCOPED_TRACE(cores);
    cpu_set_t pinned;
    if (!FirstAllowedCores(cores, pinned)) GTEST_SKIP() << "fewer than " << cores << " cores allowed";
    EXPECT_EXIT(
        {
          if (sched_setaffinity(0, sizeof pinned, &pinned) != 0) std::exit(2);
          // A first thread of our own, so that a sanitizer's helper thread,
          // started along with it, is not counted as the pool's.
          std::thread([] {}).join();
          const long before = ThreadsOfThisProcess();
          std::atomic<long> sum{0};
          common::ParallelFor(0, 100000, 1, [&](long lo, long hi) {
            long s = 0;
            for (long i = lo; i < hi; ++i) s += i;
            sum += s;
          });
          std::fprintf(stderr, "workers %d started %ld sum %ld\n", common::WorkerCount(),
                       ThreadsOfThisProcess() - before, sum.load());
          std::exit(0);
        },
        testing::ExitedWithCode(0),
        "workers " + std::to_string(cores) + " started " + std::to_string(cores - 1) + " sum 4999950000\n");
  }
}

// Every item is visited exactly once, in ranges that tile [begin, end).
TEST(ParallelFor, CoversTheRangeOnceInDisjointRanges) {
  const struct {
    long begin, end, minChunk;
    int threads;
  } cases[] = {{0, 1000, 1, 0}, {5, 6, 1, 0}, {0, 7, 2, 4}, {-50, 50, 10, 3}, {0, 100, 1000, 0}, {3, 3, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    std::vector<int> hits(static_cast<std::size_t>(c.end - c.begin), 0);
    std::mutex m;
    std::set<std::pair<long, long>> ranges;
    common::ParallelFor(
        c.begin, c.end, c.minChunk,
        [&](long lo, long hi) {
          for (long i = lo; i < hi; ++i) ++hits[static_cast<std::size_t>(i - c.begin)];
          std::lock_guard<std::mutex> lock(m);
          ranges.insert({lo, hi});
        },
        c.threads);
    for (int h : hits) EXPECT_EQ(h, 1);
    long expect = c.begin;
    for (const auto& [lo, hi] : ranges) {
      EXPECT_EQ(lo, expect);
      EXPECT_GE(hi - lo, std::min(c.minChunk, c.end - c.begin));
      expect = hi;
    }
    if (c.end > c.begin) {
      EXPECT_EQ(expect, c.end);
    }
    if (c.threads > 0) {
      EXPECT_LE(ranges.size(), static_cast<std::size_t>(c.threads));
    }
  }
}

TEST(ParallelFor, NestedJobsRunInlineInsteadOfWaiting) {
  std::vector<long> sums(64, 0);
  common::ParallelFor(0, 64, 1, [&](long lo, long hi) {
    for (long i = lo; i < hi; ++i)
      common::ParallelFor(0, 100, 1, [&](long a, long b) {
        for (long j = a; j < b; ++j) sums[static_cast<std::size_t>(i)] += j;
      });
  });
  for (long s : sums) EXPECT_EQ(s, 4950);
}

// Jobs that end before some workers are scheduled, back to back, with
// workers still spinning from the last one: each item is done exactly once
// and no worker runs into the next job's body (run under ThreadSanitizer too).
TEST(ParallelFor, ShortJobsInARow) {
  std::vector<int> hits(64);
  for (int job = 0; job < 3000; ++job) {
    const long count = 1 + job % 64;
    common::ParallelFor(0, count, 1, [&](long lo, long hi) {
      for (long i = lo; i < hi; ++i) hits[static_cast<std::size_t>(i)] += 1;
    });
    for (long i = 0; i < count; ++i) ASSERT_EQ(hits[static_cast<std::size_t>(i)], 1) << job << " " << i;
    std::fill(hits.begin(), hits.end(), 0);
  }
}

}  // namespace

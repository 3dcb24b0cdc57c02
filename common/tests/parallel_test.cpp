#include "common/parallel.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace {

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

}  // namespace

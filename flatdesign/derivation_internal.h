// The fast transform's cosine table, reached by the derivation's own tests.
// Not for other modules.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/evaluation.h"
#include "common/extended.h"
#include "flatdesign/derivation.h"

namespace flatdesign {

using common::f80;

// The transform's cosines cos(j x t_c), t_c = c x step, step = pi / designN /
// kOversampling, for rows c = 1..designN and columns j = 1..kOversampling x
// designN, a band of products j c at a time. Each argument is rounded as the
// plain transform rounds it, and pairs whose rounded arguments are equal
// share one cosine call. Equal arguments only occur with equal products j c,
// and they are common: (2j, c) and (j, 2c) always agree (a product with 2 is
// exact), and the other pairs of a product round alike about half the time.
// Grouping the pairs by product leaves some 58 % of the calls at 499/0.49.
class TransformCosines {
 public:
  explicit TransformCosines(int designN);

  // What a thread needs to find the arguments already met in a piece.
  struct Scratch;

  // Lays out the band of the pairs whose product j c lies in [pBegin, pEnd),
  // replacing the band before; its cosines are then filled piece by piece
  // (pieces 0 .. Pieces() - 1, each by one thread with its own scratch, side by
  // side in any order), or all at once by FillBand.
  // piecePairs: about how many pairs a piece holds where the band starts
  // (the densest part: a product p has a pair in every row from p / (16
  // designN) on), at most kMaxPieceProducts products.
  void SetBand(long pBegin, long pEnd, double piecePairs = kPiecePairs);
  // Room for bands of up to `pairs` pairs, so that SetBand need not allocate.
  void Reserve(long pairs);
  // Writes (zeros) to the next pages of the room beyond the current band, so
  // that they are faulted in before a later band needs them; false when all
  // are. For spare moments only: never while a later band is filled.
  bool TouchNextPages();
  long Pieces() const { return (pEnd_ - pBegin_ + pieceProducts_ - 1) / pieceProducts_; }
  void FillPiece(long piece, Scratch& scratch);
  // Fills the next pieces no caller has taken yet, for one of `threads`
  // callers (0: a single piece); false when none is left.
  bool FillNextPiece(Scratch& scratch, long threads);
  static constexpr long kMostPiecesTaken = 16;
  long PiecesLeft() const { return std::max(0L, Pieces() - nextPiece_.load(std::memory_order_relaxed)); }
  void FillBand(long pBegin, long pEnd, const common::Evaluation& evaluation);

  // Row c of the band: columns FirstColumn(c) .. FirstColumn(c) + Columns(c) - 1,
  // Row(c)[j - FirstColumn(c)] the cosine of column j.
  int FirstColumn(int c) const { return firstColumn_[static_cast<std::size_t>(c)]; }
  int Columns(int c) const { return columns_[static_cast<std::size_t>(c)]; }
  const f80* Row(int c) const { return cosine_.get() + offset_[static_cast<std::size_t>(c)]; }

  // The number of pairs in [pBegin, pEnd), what SetBand would lay out.
  long PairsIn(long pBegin, long pEnd) const;

  // A piece is a run of consecutive products, the unit handed to a thread:
  // on one thread some 2048 pairs (fewer row visits per cosine); where
  // threads share a band or a cycle's idle threads take pieces, some 512,
  // about 50 microseconds of cosines, so that nobody waits long for the
  // last.
  static constexpr double kPiecePairs = 2048;
  static constexpr double kSharedPiecePairs = 512;
  // A piece offered to a cycle's idle thread: the cycle ends when its last
  // search and every piece taken have, so these are smaller still (some ten
  // microseconds).
  static constexpr double kSparePiecePairs = 128;
  static constexpr int kMaxPieceProducts = 2048;
  // The distinct arguments kept per product; a product's further ones (rare)
  // are computed without being kept.
  static constexpr int kKept = 4;

 private:
  int designN_ = 0;
  int columns0_ = 0;  // kOversampling x designN
  f80 step_ = 0;
  std::vector<int> firstColumn_, columns_;
  std::vector<long> offset_;
  std::vector<double> reciprocal_;  // 1 / c, for the quotients of a piece's rows
  // floor(x / c) for 0 <= x < 2^52.
  long FloorDiv(long x, long c) const;
  long pBegin_ = 0, pEnd_ = 0;
  long pieceProducts_ = 1;
  std::atomic<long> nextPiece_{0};
  std::atomic<long> nextTouched_{0};  // the first pair of the room not yet touched
  // Not value-initialised: every pair of a band is written before it is read.
  std::unique_ptr<f80[]> cosine_;
  long capacity_ = 0;
};

struct TransformCosines::Scratch {
  std::array<std::uint8_t, kMaxPieceProducts> count;
  // The bits of the arguments kept: the 64-bit significand, then sign and
  // exponent.
  std::array<std::array<std::uint64_t, kKept>, kMaxPieceProducts> mantissa;
  std::array<std::array<std::uint16_t, kKept>, kMaxPieceProducts> exponent;
  std::array<std::array<f80, kKept>, kMaxPieceProducts> cosine;
};

// The bands of one design's table, laid out before the design's cycles run:
// the first kTables (one in each of the tables that take turns) are offered
// to the cycles as spare work, and the transform fills what is left.
class CosineBands final : public SpareWork {
 public:
  // threads: the most thread ranges that will call RunPiece or fill pieces.
  CosineBands(int designN, int threads);

  // Two tables (up to 8 MB each). The first bands hold the products with
  // the most pairs alike, so the two offered to the cycles hold only about a
  // tenth of the cosine calls at 499/0.49; more tables would hold more, but
  // fresh pages, faulted in by many threads at once, cost the transform more
  // than the idle threads gain.
  static constexpr std::size_t kTables = 2;

  // A piece of the first band with one left, of those laid out ahead.
  bool RunPiece(int range) override;

  int DesignN() const { return designN_; }
  int Threads() const { return threads_; }
  std::size_t BandCount() const { return bands_.size(); }
  // Band q lives in table q % kTables; bands from kTables on are laid out
  // when their table is free again.
  TransformCosines& Table(std::size_t band) { return *table_[band % kTables]; }
  void LayOut(std::size_t band);
  TransformCosines::Scratch& ScratchOf(long range) { return scratch_[static_cast<std::size_t>(range)]; }

 private:
  int designN_ = 0;
  int threads_ = 0;
  double piecePairs_ = TransformCosines::kPiecePairs;
  std::vector<std::pair<long, long>> bands_;
  std::array<std::unique_ptr<TransformCosines>, kTables> table_;
  std::unique_ptr<TransformCosines::Scratch[]> scratch_;
};

}  // namespace flatdesign

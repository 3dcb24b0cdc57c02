// The fast transform's cosine table, reached by the derivation's own tests.
// Not for other modules.
#pragma once

#include <array>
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
  void SetBand(long pBegin, long pEnd);
  long Pieces() const { return (pEnd_ - pBegin_ + kPieceProducts - 1) / kPieceProducts; }
  void FillPiece(long piece, Scratch& scratch);
  void FillBand(long pBegin, long pEnd, const common::Evaluation& evaluation);

  // Row c of the band: columns FirstColumn(c) .. FirstColumn(c) + Columns(c) - 1,
  // Row(c)[j - FirstColumn(c)] the cosine of column j.
  int FirstColumn(int c) const { return firstColumn_[static_cast<std::size_t>(c)]; }
  int Columns(int c) const { return columns_[static_cast<std::size_t>(c)]; }
  const f80* Row(int c) const { return cosine_.get() + offset_[static_cast<std::size_t>(c)]; }

  // The number of pairs in [pBegin, pEnd), what SetBand would lay out.
  long PairsIn(long pBegin, long pEnd) const;

  // A run of consecutive products, the unit handed to a thread.
  static constexpr int kPieceProducts = 1024;
  // The distinct arguments kept per product; a product's further ones (rare)
  // are computed without being kept.
  static constexpr int kKept = 4;

 private:
  int designN_ = 0;
  int columns0_ = 0;  // kOversampling x designN
  f80 step_ = 0;
  std::vector<int> firstColumn_, columns_;
  std::vector<long> offset_;
  long pBegin_ = 0, pEnd_ = 0;
  // Not value-initialised: every pair of a band is written before it is read.
  std::unique_ptr<f80[]> cosine_;
  long capacity_ = 0;
};

struct TransformCosines::Scratch {
  std::array<std::uint8_t, kPieceProducts> count;
  std::array<std::array<f80, kKept>, kPieceProducts> argument;
  std::array<std::array<f80, kKept>, kPieceProducts> cosine;
};

}  // namespace flatdesign

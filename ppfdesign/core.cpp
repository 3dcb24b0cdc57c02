#include "ppfdesign/core.h"

#include <cmath>

#include "common/entry.h"
#include "common/numtext.h"
#include "ppfdesign/messages.h"
#include "ppfdesign/kaiser.h"

namespace ppfdesign {

const common::MessageId& MessageOf(PpfMessage message) {
  switch (message) {
    case PpfMessage::kShape: return msg::kShape;
    case PpfMessage::kOrderZero: return msg::kOrderZero;
    case PpfMessage::kSampleZero: return msg::kSampleZero;
    case PpfMessage::kOrderRange: return msg::kOrderRange;
    case PpfMessage::kCentreRange: return msg::kCentreRange;
    case PpfMessage::kZeroAtDc: return msg::kZeroAtDc;
    case PpfMessage::kZeroAtHalf: return msg::kZeroAtHalf;
    case PpfMessage::kAlpha: return msg::kAlpha;
    case PpfMessage::kNotFinite: return msg::kNotFinite;
    case PpfMessage::kPeakHigh: return msg::kPeakHigh;
    case PpfMessage::kPeakLow: return msg::kPeakLow;
    case PpfMessage::kDeviation: return msg::kDeviation;
    case PpfMessage::kSlightDeviation: return msg::kSlightDeviation;
  }
  return msg::kShape;
}

std::string MessageText(PpfMessage message) { return common::RenderAsWritten(common::Message(MessageOf(message))); }

PpfCheck CheckPpfInputs(const PpfTexts& texts, bool shift90) {
  PpfCheck check;
  auto refuse = [&check](PpfMessage message) {
    check.refusal = message;
    return check;
  };

  // Every field is examined, also after one has failed.
  bool shapeOk = common::IsIntegerText(texts.order, true);
  shapeOk = common::IsRealNumberText(texts.fcenter, true) && shapeOk;
  shapeOk = common::IsRealNumberText(texts.fsample, true) && shapeOk;
  shapeOk = common::IsRealNumberText(texts.alpha, true) && shapeOk;
  if (!shapeOk) return refuse(PpfMessage::kShape);

  PpfRequest request;
  request.texts = texts;
  request.shift90 = shift90;
  request.order = common::StrToInt(texts.order);
  request.fcenter = common::StrToFloat(texts.fcenter);
  request.fsample = common::StrToFloat(texts.fsample);
  request.alpha = common::StrToFloat(texts.alpha);
  // Order 0 has no outermost tap to scale the window by, and fsample 0 no
  // centre frequency: both would divide by zero below.
  if (request.order == 0) return refuse(PpfMessage::kOrderZero);
  if (request.fsample == 0) return refuse(PpfMessage::kSampleZero);

  request.fc = request.fcenter / request.fsample;
  check.fcText = common::ReadBackText(request.fc);
  request.shape = ShapeForOrder(request.order, shift90);
  const bool oddOrder = request.shape.oddOrder;

  // The order before fc: with both out of range only the order is named.
  if (request.order > kMaxOrder) return refuse(PpfMessage::kOrderRange);
  if (request.fc < 0 || request.fc > 0.5L) return refuse(PpfMessage::kCentreRange);
  if (shift90 && request.fc == 0) return refuse(PpfMessage::kZeroAtDc);
  if (request.fc == 0.5L && (shift90 != oddOrder)) return refuse(PpfMessage::kZeroAtHalf);
  // The window divides by I0(alpha); past the extended range it is inf and
  // every entry would be 0 or NaN.
  if (!std::isfinite(BesselI0(request.alpha))) return refuse(PpfMessage::kAlpha);

  check.request = std::move(request);
  return check;
}

Deviation DeviationOf(f80 peakGain) {
  // d is exact for any peak near 1; comparing peakGain with the literal
  // 1.00001L instead would compare with a rounded threshold.
  const f80 d = peakGain - 1;
  if (d > 0.00001L) return Deviation::Large;
  if (d > 0.000002L) return Deviation::Slight;
  return Deviation::None;
}

common::CoefficientRecord PpfDesign::Record() const {
  common::CoefficientRecord record;
  record.order = request.order;
  record.phase = request.shift90 ? common::CoefPhase::Shift90 : common::CoefPhase::Zero;
  record.character = common::CoefCharacter::PPF;
  record.entries = entries;
  return record;
}

PpfDesign DesignPpf(const PpfRequest& request, common::Evaluation how) {
  PpfDesign design;
  design.request = request;
  const PpfShape& shape = request.shape;
  auto refuse = [&design](PpfMessage message) {
    design.refusal = message;
    return design;
  };

  if (!BuildPpfTable(design.table, request.order, request.fc, request.alpha, request.shift90)) {
    return refuse(PpfMessage::kNotFinite);
  }
  const PeakResult peak = ScanPeak(design.table, shape, how);
  design.peak = peak;
  design.designedCentre = DesignedCentre(peak.index);

  // fc exactly 0.25 asks for a larger centre.
  if (peak.gain > kPeakLimit) return refuse(request.fc > 0.25L ? PpfMessage::kPeakHigh : PpfMessage::kPeakLow);
  // A grid without a positive response would leave nothing to scale by.
  if (!(peak.gain > 0)) return refuse(PpfMessage::kNotFinite);
  AcceptPpfTable(design.table, shape, peak.gain);
  if (!TableIsFinite(design.table, shape)) return refuse(PpfMessage::kNotFinite);

  design.accepted = true;
  design.entries.resize(shape.coefNum);
  for (int k = 0; k < shape.coefNum; ++k) design.entries[k].value = design.table[k];
  switch (DeviationOf(peak.gain)) {
    case Deviation::Large:
      design.warning = PpfWarning{Deviation::Large, PpfMessage::kDeviation};
      break;
    case Deviation::Slight:
      design.warning = PpfWarning{Deviation::Slight, PpfMessage::kSlightDeviation};
      break;
    case Deviation::None:
      break;
  }
  return design;
}

}  // namespace ppfdesign

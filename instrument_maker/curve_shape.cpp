// Drawn curves turned into rows of heights.
#include "instrument_maker/curve_shape.h"

#include <cmath>
#include <cstdlib>

#include "platform/numbers.h"

namespace warpwheel {

namespace {

// The angle span made non-negative by whole turns; a span too large for a turn to change it
// cannot be drawn.
float ForwardSpan(float span) {
  // A span of -1 becomes about 5.28. Far below zero, a float's spacing is so wide that adding a
  // turn leaves it unchanged, and without the equality test the loop would not end.
  while (span < 0) {
    const float next = static_cast<float>(span + platform::kTwoPi);
    if (next == span) throw AppError(ErrorNumber::Overflow);
    span = next;
  }
  return span;
}

void DrawCurve(const CurveType& curve, NumberedArray<int32_t>& heights, int32_t amplitude,
               int32_t column_top) {
  const double a = amplitude / 100.0;
  heights.Redim(column_top);
  // PointTop is the index of the last point, so the pairs number PointTop and Points needs one
  // element more.
  for (int32_t e = 0; e < curve.PointTop; ++e) {
    const PointType& p0 = curve.Points[e];
    const PointType& p1 = curve.Points[e + 1];
    const float s0 = static_cast<float>(std::sin(static_cast<double>(p0.Angle)));
    const float s1 = static_cast<float>(std::sin(static_cast<double>(p1.Angle)));
    const float ds = s1 - s0;
    float mult = 0;
    double base = 0;
    double lin = 0;
    // With equal sines at both ends no scaling of the sine can join two different heights, so a
    // straight line is added to carry the difference.
    if (std::fabs(ds) < 0.000001f) {
      base = a * p0.Height;
      lin = (static_cast<double>(p1.Height) - p0.Height) * a;
    } else {
      // For amplitude 1000, heights 0 and 50 and angles 0 to a quarter turn, a is 10, mult is 500
      // and base is 0. Halfway, 500 x sin(45 degrees) gives 354.
      mult = static_cast<float>((static_cast<double>(p1.Height) - p0.Height) / ds * a);
      if (!std::isfinite(mult)) throw AppError(ErrorNumber::Overflow);
      // Nearly equal sines would give a huge multiplier and a wild swing between the points. It is
      // held to ten times the amplitude, and lin makes up what is then missing at the second
      // point.
      if (std::fabs(static_cast<double>(mult)) > 10.0 * amplitude) {
        mult = static_cast<float>(std::copysign(10.0 * amplitude, static_cast<double>(mult)));
        base = a * p0.Height - static_cast<double>(mult) * s0;
        lin = a * p1.Height - (base + static_cast<double>(mult) * s1);
      } else {
        base = a * p0.Height - static_cast<double>(mult) * s0;
      }
    }
    const float span = ForwardSpan(p1.Angle - p0.Angle);
    // X is a percentage of the row: 50 with 200 columns is column 100.
    const int32_t c0 = CLng(p0.X / 100.0 * column_top);
    const int32_t c1 = CLng(p1.X / 100.0 * column_top);
    auto write = [&](int32_t c, double f) {
      const double value =
          base + static_cast<double>(mult) * std::sin(p0.Angle + f * span) + lin * f;
      int32_t v = CLng(value);
      // Widened before abs, since the magnitude of the lowest 32-bit value does not fit 32 bits.
      if (std::abs(static_cast<int64_t>(v)) > amplitude) v = v < 0 ? -amplitude : amplitude;
      heights[c] = v;
    };
    // Both points on one column would make the fraction below 0 / 0, so the pair is drawn once at
    // its halfway point.
    if (c0 == c1) {
      write(c0, 0.5);
    } else {
      for (int32_t c = c0; c <= c1; ++c) write(c, static_cast<double>(c - c0) / (c1 - c0));
    }
  }
}

}  // namespace

void BuildCurveShape(const CurveType& Curve, NumberedArray<int32_t>& Heights, int32_t Amplitude,
                     int32_t ColumnTop) {
  if (ColumnTop <= 0 || Amplitude == 0 || Curve.PointTop <= 0) {
    Heights.Redim(ColumnTop > 0 ? ColumnTop : 0);
    return;
  }
  // Heights may be partly filled when drawing fails, so it is cut back to one element. Only
  // AppError is handled; other exceptions pass through.
  try {
    DrawCurve(Curve, Heights, Amplitude, ColumnTop);
  } catch (const AppError&) {
    Heights.Redim(0);
  }
}

NumberedArray<double> CurveWeights(const CurveType& Curve, int32_t n) {
  if (n < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  NumberedArray<double> weight(n);
  if (n == 0) return weight;
  NumberedArray<int32_t> heights;
  if (n == 1) {
    BuildCurveShape(Curve, heights, 1000, 3);
    weight[1] = weight[0] = heights[2] / 1000.0;
    return weight;
  }
  BuildCurveShape(Curve, heights, 1000, n);
  // Column 0 of the drawing is left out: element 0 of the result is used for the sum.
  for (int32_t s = 1; s <= n; ++s) {
    weight[s] = heights[s] / 1000.0;
    weight[0] += weight[s];
  }
  return weight;
}

}  // namespace warpwheel

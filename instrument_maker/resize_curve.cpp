// Curves resized by averaging or linear filling.
#include "instrument_maker/resize_curve.h"

#include <algorithm>

#include "platform/numbers.h"

namespace warpwheel {

namespace {

// Resizes a curve of whole values. ResizeCurve copies the source, sets the new size and picks
// Shrink, which averages runs of points landing on one target, or Stretch, which spreads the
// points out and fills between them. Shrinking 5 points to 2 gives the mean of points 1 to 3 and
// that of 4 and 5.
void Shrink(const NumberedArray<int32_t>& source, NumberedArray<int32_t>& dest, int64_t n,
            int32_t new_top) {
  const float ratio = static_cast<float>(static_cast<double>(new_top) / n);
  int64_t j = 1;
  int64_t count = 0;
  double sum = 0;
  for (int64_t k = 1; k <= n; ++k) {
    const int64_t t = std::clamp<int64_t>(CLng(static_cast<double>(ratio) * k), 1, new_top);
    if (t == j) {
      ++count;
      sum += source[k];
    } else {
      dest[j] = CLng(sum / count);
      sum = source[k];
      count = 1;
      j = t;
    }
  }
  // A mean is written only when the target changes, so the last run is still pending here.
  dest[j] = CLng(sum / count);
}

void Stretch(const NumberedArray<int32_t>& source, NumberedArray<int32_t>& dest, int64_t n,
             int32_t new_top) {
  // The ratio below divides by n - 1. ResizeCurve catches this error, so its caller gets no sign
  // of it.
  if (n == 1) throw AppError(ErrorNumber::DivisionByZero);
  const float ratio = static_cast<float>(static_cast<double>(new_top - 1) / (n - 1));
  int64_t p = 0;
  for (int64_t k = 1; k <= n; ++k) {
    const int64_t t =
        std::clamp<int64_t>(CLng(static_cast<double>(ratio) * (k - 1) + 1), 1, new_top);
    dest[t] = source[k];
    // Stretching 0, 10, 20 to 5 points puts them at 1, 3 and 5, and this fills 5 and 15 between
    // them.
    if (p < t - 1) {
      const float step =
          static_cast<float>((static_cast<double>(dest[t]) - dest[p]) / static_cast<double>(t - p));
      for (int64_t m = 1; m <= t - p - 1; ++m) {
        dest[p + m] = CLng(dest[p] + static_cast<double>(step) * m);
      }
    }
    p = t;
  }
}

}  // namespace

void ResizeCurve(const NumberedArray<int32_t>& Source, NumberedArray<int32_t>& Dest,
                 int32_t NewTop) {
  const int64_t n = Source.Upper();
  try {
    // Source and Dest must be different arrays, because Source is still read after Dest has been
    // resized.
    Dest = Source;
    Dest.RedimPreserve(NewTop);
    if (n == NewTop) return;
    if (n > NewTop) {
      Shrink(Source, Dest, n, NewTop);
    } else {
      Stretch(Source, Dest, n, NewTop);
    }
  } catch (const AppError&) {
  }
}

}  // namespace warpwheel

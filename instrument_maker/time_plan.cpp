// The shapes' cross-fade plan over the time points.
#include "instrument_maker/time_plan.h"

namespace warpwheel {

bool PlaceTimePoints(const std::vector<int32_t>& TimePoints, TimePlan& Plan) {
  std::array<int32_t, 201> marked{};  // the shape pure at each point, 0 for none
  for (std::size_t l = 0; l < TimePoints.size(); ++l) {
    const int32_t point = TimePoints[l];
    if (point >= 1 && point <= 200) marked[point] = static_cast<int32_t>(l + 1);
  }
  int first = 0;
  int last = 0;
  for (int f = 1; f <= 200; ++f) {
    if (marked[f] == 0) continue;
    if (first == 0) first = f;
    last = f;
  }
  // Returns before anything is written, so a false result leaves Plan as it was.
  if (first == 0) return false;
  auto hold = [&](int f, int32_t shape) {
    Plan.FromShape[f] = shape;
    Plan.ToShape[f] = shape;
    Plan.FromWeight[f] = 1;
    Plan.ToWeight[f] = 0;
  };
  // Holding from point 0 and up to point 200 means that a true result leaves no point without a
  // shape.
  for (int f = 0; f < first; ++f) hold(f, marked[first]);
  for (int f = last; f <= 200; ++f) hold(f, marked[last]);
  int a = first;
  for (int b = first + 1; b <= last; ++b) {
    // Each marked point found closes the stretch behind it: a is the previous marked point, b the
    // next.
    if (marked[b] == 0) continue;
    hold(a, marked[a]);
    for (int f = a + 1; f < b; ++f) {
      Plan.FromShape[f] = marked[a];
      Plan.ToShape[f] = marked[b];
      // Marks at 10 and 14 give point 11 a ToWeight of 0.25 and a FromWeight of 0.75.
      Plan.ToWeight[f] = static_cast<float>(static_cast<double>(f - a) / (b - a));
      Plan.FromWeight[f] = 1 - Plan.ToWeight[f];
    }
    a = b;
  }
  return true;
}

bool BuildTimePlan(MakeContext& context, const std::vector<int32_t>& TimePoints, TimePlan& Plan) {
  if (PlaceTimePoints(TimePoints, Plan)) return true;
  context.Report("Wave timing Invalid", "Making Sound source error");
  return false;
}

}  // namespace warpwheel

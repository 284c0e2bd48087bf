// The synth's pattern map.
#include "instrument_maker/synth_pattern_map.h"

namespace warpwheel {

bool BuildPatternMap(MakeContext& context, const SoundSourceType& Source, TimePlan& Map) {
  Map = TimePlan{};
  const int32_t count = Source.SynthPartCount;
  if (count < 2) {
    for (int k = 1; k <= 200; ++k) {
      Map.FromShape[k] = Map.ToShape[k] = 1;
      Map.FromWeight[k] = 1;
    }
  } else {
    std::vector<int32_t> time_points;
    int32_t intro = 0;
    for (int32_t p = 1; p <= count; ++p) {
      time_points.push_back(Source.SynthParts[p].TimePoint);
      if (Source.SynthParts[p].TimePoint == 0) intro = p;
    }
    if (!PlaceTimePoints(time_points, Map)) {
      context.Report("Pattern Position Invalid", "Making Sound source error");
      return false;
    }
    // PlaceTimePoints has held the first placed part at point 0 as well; that is replaced here by
    // the intro part, or by part 0 at weight 0 when none has time point 0.
    Map.FromShape[0] = Map.ToShape[0] = intro;
    Map.FromWeight[0] = intro == 0 ? 0 : 1;
    Map.ToWeight[0] = 0;
  }
  if (Source.SynthMode == 1) {
    for (int k = 1; k <= 200; ++k) {
      // The strict comparison gives a tie to FromShape; weights 0.4 and 0.6 leave ToShape's part
      // alone at weight 1. Point 0 is not touched.
      if (Map.ToWeight[k] > Map.FromWeight[k]) {
        Map.FromShape[k] = Map.ToShape[k];
      } else {
        Map.ToShape[k] = Map.FromShape[k];
      }
      Map.FromWeight[k] = 1;
      Map.ToWeight[k] = 0;
    }
  }
  return true;
}

}  // namespace warpwheel

// Reading one sound source of an old music file: the common keys, then Graph, Sine or Synth
// (stored waves have a file of their own), then the effects.
#include <algorithm>

#include "decoder/encoder_common.h"
#include "decoder/files/old_values.h"
#include "decoder/files/open_save_class_old.h"
#include "decoder/files/random_id.h"
#include "decoder/files/std_sine_collection.h"
#include "platform/app_error.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace spindrel {

using namespace platform;

namespace {

// Gives names such as "Mix2-Beat3", the form NoteSection recognises when it notes which sources a
// file holds.
std::string Section(int32_t instrument_no, int32_t sound_source_no) {
  return "Mix" + std::to_string(instrument_no) + "-Beat" + std::to_string(sound_source_no);
}

// The heights are numbered 0 to top, so a top of 200 gives 201 values.
NumberedArray<uint8_t> SineHeights(int16_t top) {
  NumberedArray<uint8_t> heights(top);
  FillGraphSine(heights);
  return heights;
}

// A sine shape text: "PointTop,-,TimePoint,ShapeWeight;Angle,Height,X;..." with points
// 1..PointTop after the header; every part the header announces must be there.
CurveType SineShape(const std::string& text) {
  const std::vector<std::string> parts = Split(text, ';');
  const std::vector<std::string> header = Split(PartOf(parts, 0), ',');
  CurveType curve;
  curve.PointTop = WholeNumber(PartOf(header, 0));
  curve.TimePoint = WholeNumber(PartOf(header, 2));
  curve.ShapeWeight = WholeNumber(PartOf(header, 3));
  // parts[0] is the header, so PointTop must be smaller than the number of parts. The check comes
  // before Redim, so a damaged count never sizes the list.
  if (curve.PointTop < 0 || int64_t{curve.PointTop} >= static_cast<int64_t>(parts.size())) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
  curve.Points.Redim(curve.PointTop);
  for (int32_t k = 1; k <= curve.PointTop; ++k) {
    const std::vector<std::string> values = Split(parts[static_cast<std::size_t>(k)], ',');
    // The text holds angle, height, X, while the initializers must follow the member order of
    // PointType. "90,50,2" becomes X 2, Angle 90, Height 50.
    curve.Points[k] = PointType{.X = RealNumber(PartOf(values, 2)),
                                .Angle = RealNumber(PartOf(values, 0)),
                                .Height = RealNumber(PartOf(values, 1))};
  }
  return curve;
}

}  // namespace

void OpenSaveClassOld::SetStatus(const std::string& text) {
  status_ = text;
  progress_.SetStatus(text);
}

// Reads the keys common to all kinds, then those of the one kind the source has, then the effect
// lists. Version 0 files come through here as well, and their reader replaces four of those lists
// afterwards.
void OpenSaveClassOld::MusDb_ReadSoundSource(SoundSourceType& source, int32_t instrument_no,
                                             int32_t sound_source_no) {
  const std::string section = Section(instrument_no, sound_source_no);
  auto whole = [&](const char* key, const char* fallback) {
    return WholeNumber(MusDb_GetEntry(section, key, fallback));
  };
  auto real = [&](const char* key, const char* fallback) {
    return RealNumber(MusDb_GetEntry(section, key, fallback));
  };
  source.Active = static_cast<uint8_t>(Kept(whole("Active", "1"), 0, 1, 1));
  const float duration = real("Duration", "0.1");
  // Zero is excluded at the lower end, so a stored duration of 0 becomes 0.1, whereas a start time
  // of 0 is kept.
  source.Duration = duration > 0 && duration <= 300 ? duration : 0.1f;
  source.StartTime = Kept(real("Start", "0"), 0.0f, 300.0f, 0.0f);
  source.Volume = static_cast<int16_t>(Kept(whole("Share", "100"), 1, 2000, 100));
  source.MultiplyPercent = static_cast<uint8_t>(Kept(whole("MgSy", "0"), 0, 100, 0));
  source.FrequencyRange[0] = Kept(whole("Limit0", "60"), 1, 20000, 60);
  source.FrequencyRange[1] = Kept(whole("Limit1", "7500"), 1, 20000, 7500);
  // Limited to 0..3 before it is stored, so the switch below sees only four values, and its
  // default branch takes the one that the three named kinds leave.
  source.GeneratorKind = static_cast<uint8_t>(Kept(whole("Sinu", "1"), 0, 3, 1));
  if (source.GeneratorKind == GeneratorKind_Graph) source.GraphValue1 = 1;
  // A fresh stamp for each read; it is not taken from the file.
  source.ChangeStamp = Get_RandomId();

  // One more value than kTimePointTop, because the curve is numbered from 0. The copy below does
  // not check its target, so the curve must have room for that many.
  const std::vector<int32_t> pitch =
      NumberList(MusDb_GetEntry(section, "Random1 No", "1"), kTimePointTop + 1, 1, 0, 200, CLng);
  std::copy(pitch.begin(), pitch.end(), source.PitchCurve.begin());
  const std::vector<int32_t> volume =
      NumberList(MusDb_GetEntry(section, "Random2 No", "1"), kTimePointTop + 1, 1, 0, 100, CLng);
  std::copy(volume.begin(), volume.end(), source.VolumeCurve.begin());

  // Every kind gets this graph state, with shape 0 as a sine of 201 heights. ReadGraph replaces
  // it, so it has to be set before the switch.
  source.GraphShapeTop = 0;
  source.GraphPointTop = 200;
  source.GraphShapes.Redim(0);
  // Redim(0) still leaves element 0, which is why it can be filled here.
  source.GraphShapes[0].Heights = SineHeights(200);
  source.WavMarks.Redim(0);

  switch (source.GeneratorKind) {
    case GeneratorKind_Graph:
      ReadGraph(source, section);
      break;
    case GeneratorKind_Sine:
      ReadSine(source, section);
      break;
    case GeneratorKind_Wav:
      ReadStoredWave(source, section, sound_source_no);
      break;
    default:
      ReadSynth(source, section);
      break;
  }
  // Takes the plain section name; MusDb_ReadEffects adds the "Ef" itself.
  MusDb_ReadEffects(source, section);
}

void OpenSaveClassOld::ReadGraph(SoundSourceType& source, const std::string& section) {
  auto whole = [&](const std::string& key, const char* fallback) {
    return WholeNumber(MusDb_GetEntry(section, key, fallback));
  };
  source.GraphShapeTop = static_cast<uint8_t>(Kept(whole("Shape Nos", "1"), 0, 100, 1));
  source.GraphPointTop = static_cast<int16_t>(Kept(whole("WG Cnos", "200"), 0, 1000, 200));
  // Both tops are set before the lists are made, since they size them. Redim drops the shape 0
  // made by the caller, so it is built again for the point count of this source.
  source.GraphShapes.Redim(source.GraphShapeTop);
  source.GraphShapes[0].Heights = SineHeights(source.GraphPointTop);
  for (int32_t i = 1; i <= source.GraphShapeTop; ++i) {
    const std::string n = std::to_string(i);
    GraphShapeType& shape = source.GraphShapes[i];
    shape.TimePoint = static_cast<int16_t>(Kept(whole("StartAt" + n, "1"), 1, 200, 1));
    shape.SameAsFirst = static_cast<uint8_t>(Kept(whole("Sine" + n, "0"), 0, 1, 0));
    shape.Heights.Redim(source.GraphPointTop);
    // The heights are already sized but not read for such a shape, so whoever uses it must look at
    // SameAsFirst before the heights.
    if (shape.SameAsFirst != 0) continue;
    // Asks for GraphPointTop + 1 values, exactly what Heights holds from 0 to GraphPointTop; a
    // longer list would make the copy run past its end. For shape 2 the key is "Random2w No".
    const std::vector<int32_t> heights =
        NumberList(MusDb_GetEntry(section, "Random" + n + "w No", "100"),
                   static_cast<std::size_t>(source.GraphPointTop) + 1, 100, 0, 200, CLng);
    std::copy(heights.begin(), heights.end(), shape.Heights.data());
  }
}

void OpenSaveClassOld::ReadSine(SoundSourceType& source, const std::string& section) {
  source.SineShapeCount = WholeNumber(MusDb_GetEntry(section, "SineDefNos", "0"));
  // A count of 0, also the default when the entry is missing, gives one standard shape in place of
  // an empty list.
  if (source.SineShapeCount == 0) {
    source.SineShapeCount = 1;
    source.SineValue1 = 1;
    source.SineShapes.Redim(1);
    int32_t plain_sine = 1;
    StdSineCollection(2, 2, plain_sine, source.SineShapes[1]);
    // Set after the call, so these two values stand whatever StdSineCollection wrote into the
    // shape.
    source.SineShapes[1].TimePoint = 1;
    source.SineShapes[1].ShapeWeight = 1;
    return;
  }
  if (source.SineShapeCount < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  // This count has no upper limit of its own, unlike the graph and synth counts, so the size in
  // bytes is checked before the list is made. The + 1 is element 0, and the 64-bit product cannot
  // overflow for a 32-bit count.
  CheckArrayBytes((int64_t{source.SineShapeCount} + 1) * int64_t{sizeof(CurveType)});
  source.SineShapes.Redim(source.SineShapeCount);
  for (int32_t i = 1; i <= source.SineShapeCount; ++i) {
    source.SineShapes[i] = SineShape(MusDb_GetEntry(section, "SineDef" + std::to_string(i), ""));
  }
}

void OpenSaveClassOld::ReadSynth(SoundSourceType& source, const std::string& section) {
  source.SynthPartCount = Kept(WholeNumber(MusDb_GetEntry(section, "SynPstNos", "1")), 1, 100, 1);
  source.SynthParts.Redim(source.SynthPartCount);
  // SynthIntro is not read from the file here, so it must already hold its value in source; 1 lets
  // a part start at time point 0.
  const int32_t lowest = source.SynthIntro == 1 ? 0 : 1;
  for (int32_t i = 1; i <= source.SynthPartCount; ++i) {
    const std::string n = std::to_string(i);
    SynthPartType& part = source.SynthParts[i];
    std::vector<std::string> info = Split(MusDb_GetEntry(section, "SynInfo" + n, "0,0"), ',', 11);
    // A short text yields fewer items; filling up to 11 keeps element(10) inside the vector. Items
    // 0 and 8 are not used.
    info.resize(11);
    auto element = [&](std::size_t e) { return WholeNumber(info[e]); };
    part.TimePoint = Kept(element(1), lowest, 200, 1);
    part.MainLevel = Kept(element(2), 1, 100, 40);
    part.MainCycle = static_cast<uint8_t>(Kept(element(3), 0, 1, 0));
    // The two counts are clamped, not replaced by a fallback as their neighbours are: 150 becomes
    // 100 and 0 becomes 1.
    part.MainShapeCount = std::clamp(element(4), 1, 100);
    part.InnerLevel = Kept(element(5), 1, 100, 60);
    part.InnerStartPercent = Kept(element(6), 1, 100, 1);
    part.InnerEndPercent = Kept(element(7), 1, 200, 90);
    part.InnerCycle = static_cast<uint8_t>(Kept(element(9), 0, 1, 0));
    part.InnerCount = std::clamp(element(10), 1, 100);

    auto curve = [&](const std::string& key) {
      return BinaryCurve(MusDb_GetEntry(section, key, "1234"));
    };
    part.MainAmpCurve = curve("SynPriHt" + n);
    part.MainPeriodCurve = curve("SynPriWid" + n);
    part.InnerAmpCurve = curve("SynSecHt" + n);
    part.InnerLengthCurve = curve("SynSecWid" + n);

    // One shape, under the key without a number, unless the part cycles through several.
    auto shapes = [&](const std::string& key, uint8_t cycle, int32_t& count,
                      NumberedArray<CurveType>& list) {
      // count refers to the field of the part itself, so a stored count of 5 without cycling is
      // corrected to 1 and keeps matching the list.
      if (cycle == 0) count = 1;
      list.Redim(count);
      for (int32_t j = 1; j <= count; ++j) {
        // For part 2 the key is "SynPriShp2" without cycling, and "SynPriShp2-1", "SynPriShp2-2"
        // and so on with it.
        list[j] = curve(cycle == 0 ? key + n : key + n + "-" + std::to_string(j));
      }
    };
    shapes("SynPriShp", part.MainCycle, part.MainShapeCount, part.MainShapes);
    shapes("SynSecShp", part.InnerCycle, part.InnerCount, part.InnerShapes);
  }
}

}  // namespace spindrel

// The test-only writer of old music files' sound-source sections.
#include "tests/decoder/files/old_file_writer.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "decoder/encoder_common.h"
#include "tests/common/standard_instruments.h"
#include "tests/decoder/files/old_wave_encoder.h"

namespace {

// A Single as text that reads back to the same Single.
std::string Real(float value) {
  char text[32];
  // Nine significant digits tell all floats apart: 0.1f becomes 0.100000001. Such a text has some
  // 15 characters at most and fits the buffer.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// Taking 64 bits lets one function serve the narrower fields, and a byte field comes out as
// digits, not as a character.
std::string Whole(int64_t value) {
  return std::to_string(value);
}

template <typename Container>
std::string List(const Container& values, char delimiter = ',') {
  std::string text;
  for (const auto& v : values) {
    // No number gives an empty text, so an empty text means that this is the first value. Values 5
    // and 6 give "5,6", and an empty container gives "".
    if (!text.empty()) text += delimiter;
    text += Whole(v);
  }
  return text;
}

// The explicit size keeps zero bytes inside the data.
std::string Bytes(const void* data, std::size_t size) {
  return std::string(static_cast<const char*>(data), size);
}

// The argument's type picks the overload and so the bits that are written. On a little-endian
// machine 1 gives 01 00 00 00, but 1.0f gives 00 00 80 3F.
std::string Binary(int32_t value) {
  return Bytes(&value, 4);
}

std::string Binary(float value) {
  return Bytes(&value, 4);
}

// PointTop, then Angle, Height and X of each point.
std::string CurveText(const CurveType& curve) {
  std::string text = Binary(curve.PointTop);
  // Point 0 is written too: a PointTop of 2 gives three points and 4 + 3 * 12 = 40 bytes.
  for (int32_t k = 0; k <= curve.PointTop; ++k) {
    const PointType& p = curve.Points[k];
    text += Binary(p.Angle) + Binary(p.Height) + Binary(p.X);
  }
  return text;
}

// Unlike CurveText this writes readable text and starts at point 1. The head is PointTop, a fixed
// 0, TimePoint and ShapeWeight, and each point follows after a semicolon, as in
// "1,0,0,50;90,1,0.25".
std::string SineShapeText(const CurveType& curve) {
  std::string text =
      Whole(curve.PointTop) + ",0," + Whole(curve.TimePoint) + "," + Whole(curve.ShapeWeight);
  for (int32_t k = 1; k <= curve.PointTop; ++k) {
    const PointType& p = curve.Points[k];
    text += ";" + Real(p.Angle) + "," + Real(p.Height) + "," + Real(p.X);
  }
  return text;
}

std::string SamplesText(const SampleArray& samples, int32_t length) {
  std::string text;
  // Samples are numbered from 1 and take two bytes each. The array must reach up to length, which
  // is not checked here.
  for (int32_t k = 1; k <= length; ++k) {
    const Sample v = samples[k];
    text += Bytes(&v, 2);
  }
  return text;
}

std::string StreamText(const ByteStream& stream) {
  // The stream's bytes are numbered from 1, so element 0 is skipped and Upper() is the number of
  // bytes.
  return Bytes(stream.data() + 1, static_cast<std::size_t>(stream.Upper()));
}

// One element's three leading fields.
template <typename Element>
std::string Head(const Element& e) {
  return Whole(e.Active) + "," + Whole(e.OrderNo) + "," + Whole(e.Folded);
}

// Builds the count, then for each element a semicolon, its three leading fields and the text from
// body. That text must bring its own leading comma, as Head ends without one. One element with
// fields 1, 2, 0 and a body of ",0,100" gives "1;1,2,0,0,100", and an empty list gives "0".
template <typename Element, typename Body>
std::string ListValue(const NumberedArray<Element>& list, int32_t count, Body body) {
  std::string text = Whole(count);
  for (int32_t e = 1; e <= count; ++e) text += ";" + Head(list[e]) + body(list[e]);
  return text;
}

// Writes the effects as lists of any length. An effect without elements still gets its entry, with
// the value "0".
void PutEffects(OpenSaveClassOld& file, const std::string& section, const SoundSourceType& s) {
  // The separators nest: a semicolon before an element, commas between its fields and columns,
  // bars inside a column. Two columns read ",2,0|100|50,10|80|50".
  file.MusDb_PutEntry(section, "VolPan", ListValue(s.VolPans, s.VolPanCount, [](auto& e) {
                        std::string text = "," + Whole(e.ColumnCount);
                        for (int32_t j = 1; j <= e.ColumnCount; ++j) {
                          const VolPanColumnType& c = e.Columns[j];
                          text +=
                              "," + Whole(c.Position) + "|" + Whole(c.Volume) + "|" + Whole(c.Pan);
                        }
                        return text;
                      }));
  file.MusDb_PutEntry(section, "Eqliz", ListValue(s.Equalizers, s.EqualizerCount, [](auto& e) {
                        std::string text = "," + Whole(e.BandCount);
                        for (int32_t j = 1; j <= e.BandCount; ++j) text += "," + Whole(e.Levels[j]);
                        return text;
                      }));
  // An entry has six fields here; PutVersionZeroEffects writes five, without HiFiVolPercent.
  file.MusDb_PutEntry(section, "Echo", ListValue(s.Echos, s.EchoCount, [](auto& e) {
                        std::string text = "," + Whole(e.EntryCount);
                        for (int32_t j = 1; j <= e.EntryCount; ++j) {
                          const EchoEntryType& x = e.Entries[j];
                          text += "," + Real(x.FirstDelay) + "|" + Real(x.NextDelay) + "|" +
                                  Whole(x.Nos) + "|" + Whole(x.VolPercent) + "|" +
                                  Whole(x.VaryPercent) + "|" + Whole(x.HiFiVolPercent);
                        }
                        return text;
                      }));
  // Key and field order both differ from version 0, which uses "Wow" and puts AmpStyle last.
  // Lookups tell upper from lower case, so the two keys are not interchangeable.
  file.MusDb_PutEntry(section, "WoW", ListValue(s.Wows, s.WowCount, [](auto& e) {
                        return "," + Whole(e.UsePercent) + "," + Whole(e.AmpStyle) + "," +
                               Whole(e.FreqStyle) + "," + Whole(e.MinFreq) + "," + Whole(e.MaxFreq);
                      }));
  file.MusDb_PutEntry(section, "Rever", ListValue(s.Reverses, s.ReverseCount, [](auto& e) {
                        return "," + Real(e.Range[0]) + "," + Real(e.Range[1]);
                      }));
}

// The one element of each version 0 list, and their order.
void PutVersionZeroEffects(OpenSaveClassOld& file, const std::string& section,
                           const SoundSourceType& s) {
  // Element 1 of all four lists is read without a look at the counts, so the caller must supply
  // one of each, as OldDemoInstruments does.
  const int32_t orders[] = {s.Equalizers[1].OrderNo, s.Echos[1].OrderNo, s.Wows[1].OrderNo,
                            s.Reverses[1].OrderNo};
  std::string order;
  // Turns "position of each kind" into "kind at each position". Order numbers 2, 3, 1, 4 for
  // equalizer, echo, wow and reverse give "3,1,2,4": the wow comes first, then the equalizer, the
  // echo and the reverse. A position that no effect claims gives 0, and if two claim it the later
  // kind wins.
  for (int32_t position = 1; position <= 4; ++position) {
    int32_t kind = 0;
    for (int32_t k = 1; k <= 4; ++k) {
      if (orders[k - 1] == position) kind = k;
    }
    order += (position > 1 ? "," : "") + Whole(kind);
  }
  file.MusDb_PutEntry(section, "OpSq", order);
  const EqualizerEffectType& eq = s.Equalizers[1];
  // No band count is written; the levels simply follow the active flag.
  std::string levels = Whole(eq.Active);
  for (int32_t b = 1; b <= eq.BandCount; ++b) levels += "," + Whole(eq.Levels[b]);
  file.MusDb_PutEntry(section, "Eqliz", levels);
  const EchoEffectType& echo = s.Echos[1];
  std::string echo_text = Whole(echo.Active);
  for (int32_t k = 1; k <= echo.EntryCount; ++k) {
    const EchoEntryType& x = echo.Entries[k];
    // Semicolons part the entries and commas their fields, where the later form uses commas and
    // bars.
    echo_text += ";" + Real(x.FirstDelay) + "," + Real(x.NextDelay) + "," + Whole(x.Nos) + "," +
                 Whole(x.VolPercent) + "," + Whole(x.VaryPercent);
  }
  file.MusDb_PutEntry(section, "Echo", echo_text);
  const InstrumentWowEffectType& w = s.Wows[1];
  file.MusDb_PutEntry(section, "Wow",
                      Whole(w.Active) + "," + Whole(w.UsePercent) + "," + Whole(w.FreqStyle) + "," +
                          Whole(w.MinFreq) + "," + Whole(w.MaxFreq) + "," + Whole(w.AmpStyle));
  // Only the active flag is kept; this form has no entry for Range.
  file.MusDb_PutEntry(section, "Rev", Whole(s.Reverses[1].Active));
}

// Writes the settings, then the samples, either as encoded streams or as plain 16-bit values, and
// last the marks. The RawWavInf entry carries the stream lengths, so both channels are encoded
// before it is put.
void PutStoredWave(OpenSaveClassOld& file, const std::string& section, const SoundSourceType& s,
                   bool compress) {
  file.MusDb_PutEntry(section, "wFile", s.WavFileName);
  file.MusDb_PutEntry(section, "Ignor", Whole(s.WavMode));
  file.MusDb_PutEntry(section, "WRept", Whole(s.WavLoop));
  file.MusDb_PutEntry(section, "WRange", Whole(s.WavRange[0]) + "," + Whole(s.WavRange[1]));
  file.MusDb_PutEntry(section, "Wcols", Whole(s.WavStretchTop));
  // Without stretch values the key is left out altogether, and the 0 in the entry before it says
  // so.
  if (s.WavStretchTop > 0) file.MusDb_PutEntry(section, "RandomC No", List(s.WavStretch));
  const InstrumentWaveType& w = s.WavSample;
  // ParamA is written as a tenth of its value: 25 becomes 2.5.
  const std::string format = Whole(w.Bits) + "," + Whole(w.Channels) + "," + Whole(w.SampleRate) +
                             "," + Whole(w.Length) + "," + Real(w.ParamA / 10.0f);
  if (compress) {
    const EncodedChannel left = EncodeOldChannel(w.Left, w.Length, w.Bits);
    // With one channel nothing is encoded for the right side, and its length is written as a plain
    // 0 below.
    const EncodedChannel right =
        w.Channels == 2 ? EncodeOldChannel(w.Right, w.Length, w.Bits) : EncodedChannel{};
    file.MusDb_PutEntry(section, "RawWavInf",
                        format + "," + Whole(left.Stream.Upper()) + "," +
                            Whole(w.Channels == 2 ? right.Stream.Upper() : 0));
    file.MusDb_PutEntry(section, "CmpWavL", StreamText(left.Stream));
    if (w.Channels == 2) file.MusDb_PutEntry(section, "CmpWavR", StreamText(right.Stream));
  } else {
    // Samples stored raw have no streams, so both lengths are 0.
    file.MusDb_PutEntry(section, "RawWavInf", format + ",0,0");
    file.MusDb_PutEntry(section, "RawWavL", SamplesText(w.Left, w.Length));
    if (w.Channels == 2) file.MusDb_PutEntry(section, "RawWavR", SamplesText(w.Right, w.Length));
  }
  std::string marks;
  // A mark takes five bytes, four for the position and one for the kind. No count is written, so
  // the value's length gives it: 15 bytes are three marks.
  for (int64_t k = 1; k <= s.WavMarks.Upper(); ++k) {
    marks += Binary(s.WavMarks[k].Position) + Bytes(&s.WavMarks[k].MarkKind, 1);
  }
  file.MusDb_PutEntry(section, "RawWavMrk", marks);
}

void PutSynth(OpenSaveClassOld& file, const std::string& section, const SoundSourceType& s) {
  file.MusDb_PutEntry(section, "SynPstNos", Whole(s.SynthPartCount));
  for (int32_t i = 1; i <= s.SynthPartCount; ++i) {
    const std::string n = Whole(i);
    const SynthPartType& p = s.SynthParts[i];
    // Eleven fields, of which the first and the ninth are a fixed 0.
    file.MusDb_PutEntry(section, "SynInfo" + n,
                        "0," + Whole(p.TimePoint) + "," + Whole(p.MainLevel) + "," +
                            Whole(p.MainCycle) + "," + Whole(p.MainShapeCount) + "," +
                            Whole(p.InnerLevel) + "," + Whole(p.InnerStartPercent) + "," +
                            Whole(p.InnerEndPercent) + ",0," + Whole(p.InnerCycle) + "," +
                            Whole(p.InnerCount));
    file.MusDb_PutEntry(section, "SynPriHt" + n, CurveText(p.MainAmpCurve));
    file.MusDb_PutEntry(section, "SynPriWid" + n, CurveText(p.MainPeriodCurve));
    file.MusDb_PutEntry(section, "SynSecHt" + n, CurveText(p.InnerAmpCurve));
    file.MusDb_PutEntry(section, "SynSecWid" + n, CurveText(p.InnerLengthCurve));
    // With cycle 0 only curve 1 is written, under the bare key such as "SynPriShp1", whatever
    // count says, so the list needs at least that one. Otherwise each curve gets its number, as in
    // "SynPriShp1-2".
    auto shapes = [&](const std::string& key, uint8_t cycle, int32_t count,
                      const NumberedArray<CurveType>& list) {
      for (int32_t j = 1; j <= (cycle == 0 ? 1 : count); ++j) {
        file.MusDb_PutEntry(section, cycle == 0 ? key + n : key + n + "-" + Whole(j),
                            CurveText(list[j]));
      }
    };
    shapes("SynPriShp", p.MainCycle, p.MainShapeCount, p.MainShapes);
    shapes("SynSecShp", p.InnerCycle, p.InnerCount, p.InnerShapes);
  }
}

}  // namespace

// Puts one source into the section named after n and m, such as "Mix2-Beat1": the common fields,
// those of its generator, then the effects in the form that set asks for. The file must be open
// for writing, and closing it is left to the caller. The compress flag matters for stored waves
// only.
void PutOldSoundSource(OpenSaveClassOld& file, int32_t n, int32_t m, const SoundSourceType& s,
                       OldKeySet set, bool compress) {
  const std::string section = "Mix" + Whole(n) + "-Beat" + Whole(m);
  file.MusDb_PutEntry(section, "Active", Whole(s.Active));
  file.MusDb_PutEntry(section, "Duration", Real(s.Duration));
  file.MusDb_PutEntry(section, "Start", Real(s.StartTime));
  file.MusDb_PutEntry(section, "Share", Whole(s.Volume));
  file.MusDb_PutEntry(section, "MgSy", Whole(s.MultiplyPercent));
  file.MusDb_PutEntry(section, "Limit0", Whole(s.FrequencyRange[0]));
  file.MusDb_PutEntry(section, "Limit1", Whole(s.FrequencyRange[1]));
  file.MusDb_PutEntry(section, "Sinu", Whole(s.GeneratorKind));
  file.MusDb_PutEntry(section, "Random1 No", List(s.PitchCurve));
  file.MusDb_PutEntry(section, "Random2 No", List(s.VolumeCurve));
  switch (s.GeneratorKind) {
    case GeneratorKind_Graph:
      file.MusDb_PutEntry(section, "Shape Nos", Whole(s.GraphShapeTop));
      file.MusDb_PutEntry(section, "WG Cnos", Whole(s.GraphPointTop));
      for (int32_t i = 1; i <= s.GraphShapeTop; ++i) {
        const GraphShapeType& shape = s.GraphShapes[i];
        file.MusDb_PutEntry(section, "StartAt" + Whole(i), Whole(shape.TimePoint));
        file.MusDb_PutEntry(section, "Sine" + Whole(i), Whole(shape.SameAsFirst));
        // Only a shape with heights of its own gets this entry; the SameAsFirst value put just
        // before tells which case it is.
        if (shape.SameAsFirst == 0) {
          file.MusDb_PutEntry(section, "Random" + Whole(i) + "w No", List(shape.Heights));
        }
      }
      break;
    case GeneratorKind_Sine:
      file.MusDb_PutEntry(section, "SineDefNos", Whole(s.SineShapeCount));
      for (int32_t i = 1; i <= s.SineShapeCount; ++i) {
        file.MusDb_PutEntry(section, "SineDef" + Whole(i), SineShapeText(s.SineShapes[i]));
      }
      break;
    case GeneratorKind_Wav:
      PutStoredWave(file, section, s, compress);
      break;
    // Any kind not named above is written as a synth.
    default:
      PutSynth(file, section, s);
      break;
  }
  // The later form keeps effects in a section of their own, such as "Mix1-Beat1Ef"; version 0 puts
  // them among the source's other entries.
  if (set == OldKeySet::V11) {
    PutEffects(file, section + "Ef", s);
  } else {
    PutVersionZeroEffects(file, section, s);
  }
}

// Builds what WriteOldDemoMusic writes, so a test can call it with the same flag for the values to
// expect: one instrument with a graph and a sine source, and one with a stored wave.
std::vector<InstrumentType> OldDemoInstruments(bool version_zero) {
  const std::vector<std::vector<std::string>> kinds = {{"graph", "sine"}, {"wav"}};
  std::vector<InstrumentType> instruments;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    InstrumentType instrument;
    instrument.Name = "old " + std::to_string(i + 1);
    instrument.SoundSourceCount = static_cast<int16_t>(kinds[i].size());
    instrument.SoundSources.Redim(instrument.SoundSourceCount);
    for (std::size_t m = 0; m < kinds[i].size(); ++m) {
      SoundSourceType source = StandardInstrument(kinds[i][m]).SoundSources[1];
      if (source.GeneratorKind == GeneratorKind_Wav) {
        InstrumentWaveType& wave = source.WavSample;
        // The left samples are replaced by the encoder's decoded form, so the demo holds values
        // that have already been through the coding.
        wave.Left = EncodeOldChannel(wave.Left, wave.Length, wave.Bits).Decoded;
      }
      if (version_zero) {
        // Version 0 has room for exactly one of each of these effects, so the standard lists are
        // cut or filled up to one.
        source.EqualizerCount = source.EchoCount = source.WowCount = source.ReverseCount = 1;
        source.Equalizers.Redim(1);
        // PutVersionZeroEffects writes BandCount levels, so Levels has to be sized to match.
        source.Equalizers[1].BandCount = 16;
        source.Equalizers[1].Levels.Redim(16);
        source.Echos.Redim(1);
        source.Wows.Redim(1);
        source.Reverses.Redim(1);
      }
      instrument.SoundSources[static_cast<int64_t>(m) + 1] = source;
    }
    instruments.push_back(instrument);
  }
  return instruments;
}

// Writes the demo instruments as a complete old file. Version "0" gets its own section names and
// effect form and no colors or Misc section, and "1.2" adds three timing entries. Any other text
// is written as the version as it stands, with the contents of the 1.1 form.
void WriteOldDemoMusic(const std::string& version, const std::string& path,
                       platform::ProgressView& progress) {
  OpenSaveClassOld file(progress);
  file.MusDb_WriteHeader(path);
  const bool zero = version == "0";
  const std::vector<InstrumentType> instruments = OldDemoInstruments(zero);
  file.MusDb_PutEntry("General", "File Version", version);
  file.MusDb_PutEntry("General", "No of Mix Beats",
                      Whole(static_cast<int64_t>(instruments.size())));
  if (version == "1.2") {
    file.MusDb_PutEntry("General", "Total Duration", "50");
    file.MusDb_PutEntry("General", "Tick Time", "0.05");
    file.MusDb_PutEntry("General", "Master Beat Ticks", "24");
  }
  file.MusDb_PutEntry("General", "Master1-Nos", "2");
  file.MusDb_PutEntry("General", "Master1-Beat", "12,24");
  for (std::size_t i = 0; i < instruments.size(); ++i) {
    const InstrumentType& instrument = instruments[i];
    const int32_t n = static_cast<int32_t>(i) + 1;
    const std::string section = "Mix" + Whole(n) + (zero ? "-General" : "-G");
    file.MusDb_PutEntry(section, "Name", instrument.Name);
    file.MusDb_PutEntry(section, "No of Beats", Whole(instrument.SoundSourceCount));
    // The first instrument gets 255 and the second 65280. A fourth one would shift past the range
    // of int.
    if (!zero) file.MusDb_PutEntry(section, "Color", Whole(255 << (8 * i)));
    for (int16_t m = 1; m <= instrument.SoundSourceCount; ++m) {
      PutOldSoundSource(file, n, m, instrument.SoundSources[m],
                        zero ? OldKeySet::V0 : OldKeySet::V11, true);
    }
  }
  if (!zero) {
    for (const char* key : {"Nm", "ID", "SD", "Cn", "Ti", "Dt", "Vr", "Ms", "So", "Ly"}) {
      // Comparing with a std::string compares the characters; two plain literals would compare
      // addresses. The seven keys not named here are put with an empty value.
      const std::string text = key == std::string("Nm")   ? "Demo music"
                               : key == std::string("Ms") ? "made by insfiletool"
                               : key == std::string("So") ? "1"
                                                          : "";
      file.MusDb_PutEntry("Misc", key, text);
    }
  }
  // Mode 1 adds the end entry and moves the file to its path; without the close nothing would
  // appear there.
  file.MusDb_Close(1);
}

// Changes a source as it was written into what a load should return, by setting the fields the old
// form does not carry. The stamp and a wave's right channel are copied from read, so comparing the
// two says nothing about those. The source comes in by value, and the caller's own stays as it
// was.
SoundSourceType AsReadBack(SoundSourceType s, const SoundSourceType& read) {
  s.ChangeStamp = read.ChangeStamp;
  s.GraphValue1 = s.GeneratorKind == GeneratorKind_Graph ? 1 : 0;
  s.GraphMorph = s.SineMorph = s.SynthMode = s.SynthMorph = 0;
  // Sources of other kinds have no graph entries in the file, so the load is expected to give no
  // shapes and 200 points.
  if (s.GeneratorKind != GeneratorKind_Graph) {
    s.GraphShapeTop = 0;
    s.GraphPointTop = 200;
    // Element 0 remains after this and is filled below.
    s.GraphShapes.Redim(0);
  }
  // Shape 0 is always one sine cycle.
  s.GraphShapes[0] = GraphShapeType{.Heights = NumberedArray<uint8_t>(s.GraphPointTop)};
  // The heights must have their size first: GraphPointTop as written for a graph, 200 for the
  // others.
  FillGraphSine(s.GraphShapes[0].Heights);
  if (s.GeneratorKind == GeneratorKind_Wav) {
    // PutStoredWave writes no ParamB, and a wave that is read back is expected to have 3.
    s.WavSample.ParamB = 3;
    s.WavSample.Right = read.WavSample.Right;
  } else {
    // Marks are written for stored waves only, so a source of another kind comes back without
    // them.
    s.WavMarks.Redim(0);
  }
  return s;
}

// Reading the work instrument from a list of version 2.1 or 2.0.
#include "instrument_codec/codec_fault.h"
#include "instrument_codec/enc_dec_class.h"
#include "instrument_codec/instrument_list_layout.h"
#include "instrument_codec/instrument_type.h"
#include "instrument_codec/list_blocks.h"

namespace instrument_codec {

namespace {

// The least room of the repeated items, for checking counts before anything is allocated.
constexpr int64_t kPointListLeast = 2 + 3;  // its count and one point
// Four Longs before the points and one point of three. The extra tail that Sine reserves is top
// Longs wide, so a single point (top 0) adds nothing.
constexpr int64_t kSinePartialLeast = 4 + 3;
// 11 + 4 * 5 = 31 Longs: the fields and four curves of one point. The shapes are not included;
// Synth checks their room once it has both counts.
constexpr int64_t kSynthPartLeast = 11 + 4 * kPointListLeast;
constexpr int64_t kMouthPartLeast = 4 + 3 * kPointListLeast;

// Walks the list from front to back and fills an instrument. The block routines take a base, the
// position just before their first Long, and return the base of what follows, so a wrong end in
// one shifts the later reads. The positions have to agree with InstrumentWriter. A fault leaves
// the instrument half filled, so the caller must pass one it can drop.
class InstrumentReader {
 public:
  explicit InstrumentReader(const LongLst& list) : r_(list) {}

  void Read(InstrumentType& inst, bool version21) {
    // The name follows L6 in a 2.1 list, where L6 itself is skipped, and L4 in a 2.0 list, which
    // has no volume and gets 100.
    const int64_t header = version21 ? 6 : 4;
    const int16_t count = r_.Integer(2);
    if (count < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
    // Tests the count against the list before SoundSources is sized by it. Two sources in a 2.1
    // list need at least 6 + 2 * 119 = 244 Longs.
    r_.Need(header + int64_t{count} * kSourceLeastLongs);
    inst.SoundSourceCount = count;
    inst.InstrumentColor = r_.Long(3);
    inst.InstrumentStamp = r_.Long(4);
    inst.InstrumentVolume = version21 ? r_.Long(5) : 100;
    int64_t base = r_.Text(header, inst.Name);
    inst.SoundSources.Redim(count);
    for (int32_t s = 1; s <= count; ++s) {
      // A fresh source for each turn, so fields the list does not carry, such as those of other
      // generator kinds, hold nothing from the source before.
      SoundSourceType src;
      base = Source(base, src);
      inst.SoundSources[s] = std::move(src);
    }
  }

 private:
  template <class Coder>
  friend int64_t instrument_codec::KindBlock(Coder& coder, int64_t k, SoundSourceType& src);

  // GeneratorKind has to be set before KindBlock chooses by it. A kind without a block takes no
  // Longs, and the effect counts then start at B+115.
  int64_t Source(int64_t b, SoundSourceType& src) {
    r_.Need(b + kSourceFixedLongs);
    src.Duration = r_.Single(b + 1);
    src.StartTime = r_.Single(b + 2);
    src.Active = r_.Byte(b + 3);
    src.Volume = r_.Integer(b + 4);
    src.MultiplyPercent = r_.Byte(b + 5);
    src.FrequencyRange[0] = r_.Long(b + 6);
    src.FrequencyRange[1] = r_.Long(b + 7);
    src.GeneratorKind = r_.Byte(b + 8);
    src.ChangeStamp = r_.Long(b + 9);
    r_.Packed(b + kPitchCurveAt, src.PitchCurve.data(), kTimePointTop + 1);
    r_.Packed(b + kVolumeCurveAt, src.VolumeCurve.data(), kTimePointTop + 1);
    const int64_t k = b + kSourceFixedLongs;
    const int64_t next = KindBlock(*this, k, src);
    return Effects(next, src);
  }

  int64_t Graph(int64_t k, SoundSourceType& src) {
    const uint8_t n = r_.Byte(k + 1);
    const int16_t m = r_.Integer(k + 2);
    if (m < -1) throw AppError(ErrorNumber::SubscriptOutOfRange);
    // Three Longs before the heights and (m + 1) / 4 + 1 for them; m = -1 means no heights and
    // gives 4. With n = 1 and m = 7 the width is 6, the entries have the bases K+3 and K+9, and
    // the block ends at K+15.
    const int64_t width = (m + 1) / 4 + 4;
    r_.Need(k + 3 + (n + 1) * width);
    src.GraphShapeTop = n;
    src.GraphPointTop = m;
    src.GraphMorph = r_.Byte(k + 3);
    src.GraphShapes.Redim(n);
    for (int32_t i = 0; i <= n; ++i) {
      GraphShapeType& shape = src.GraphShapes[i];
      const int64_t e = k + 3 + i * width;
      shape.TimePoint = r_.Integer(e + 2);
      shape.SameAsFirst = r_.Byte(e + 3);
      shape.Heights.Redim(m);
      r_.Packed(e + 4, shape.Heights.data(), m + 1);
    }
    return k + 3 + (n + 1) * width;
  }

  // A point lies in the list as Angle, Height, X. The curve holds points 0..top, so top = 1 takes
  // six Longs, first to first + 5.
  void Points(int64_t first, int32_t top, CurveType& curve) {
    r_.Need(first + 3 * (int64_t{top} + 1) - 1);
    curve.PointTop = top;
    curve.Points.Redim(top);
    for (int32_t j = 0; j <= top; ++j) {
      PointType& p = curve.Points[j];
      p.Angle = r_.Single(first + 3 * j);
      p.Height = r_.Single(first + 3 * j + 1);
      p.X = r_.Single(first + 3 * j + 2);
    }
  }

  int64_t Sine(int64_t k, SoundSourceType& src) {
    const int32_t c = r_.Count(k + 1, k + 2, kSinePartialLeast);
    src.SineShapeCount = c;
    src.SineMorph = r_.Byte(k + 2);
    src.SineShapes.Redim(c);
    int64_t p = k + 2;
    int64_t next = k + 2;
    for (int32_t i = 1; i <= c; ++i) {
      CurveType& curve = src.SineShapes[i];
      const int32_t top = r_.Count(p + 1, p + 4, 3);
      curve.TimePoint = r_.Long(p + 3);
      curve.ShapeWeight = r_.Long(p + 4);
      Points(p + 5, top, curve);
      // The next partial starts right after the points, but the block ends where the last
      // partial's wider reservation does. With top = 2 a further partial would have the base p +
      // 13, while next is p + 15.
      next = p + 4 * (int64_t{top} + 1) + 3;
      p += 3 * (int64_t{top} + 1) + 4;
    }
    return next;
  }

  // One Long is left over between the points and the next block. With top = 1 the points take
  // p+2..p+7, the returned base is p+8 and a following list has its top at p+9.
  int64_t PointList(int64_t p, CurveType& curve) {
    const int32_t top = r_.Count(p + 1, p + 1, 3);
    Points(p + 2, top, curve);
    return p + 3 * (int64_t{top} + 1) + 2;
  }

  int64_t Wav(int64_t k, SoundSourceType& src) {
    src.WavMode = r_.Long(k + 1);
    src.WavLoop = r_.Long(k + 2);
    src.WavRange[0] = r_.Long(k + 3);
    src.WavRange[1] = r_.Long(k + 4);
    const int16_t n = r_.Integer(k + 5);
    if (n < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
    // q is the Long of stretch value n, two values to a Long, and also the one the marks' top is
    // read from. With n = 4 the values span K+6..K+8 and q is K+8.
    const int64_t q = k + 6 + n / 2;
    r_.Need(q);
    src.WavStretchTop = n;
    src.WavStretch.Redim(n);
    for (int32_t i = 0; i <= n; ++i) {
      const auto v = static_cast<uint32_t>(r_.Long(k + 6 + i / 2));
      // Even indexes use the low half, odd ones the high half. Shifting unsigned keeps sign bits
      // out, and the last cast restores the sign: a half of 0xFFFF becomes -1.
      src.WavStretch[i] = static_cast<int16_t>(static_cast<uint16_t>(i % 2 ? v >> 16 : v));
    }
    const int32_t m = r_.Count(q, q + 2, 2);
    src.WavMarks.Redim(m);
    for (int32_t i = 0; i <= m; ++i) src.WavMarks[i].Position = r_.Long(q + 1 + 2 * int64_t{i});
    return Wave(q + 2 * int64_t{m} + 3, src.WavSample);
  }

  int64_t Synth(int64_t k, SoundSourceType& src) {
    const int32_t c = r_.Count(k + 1, k + 5, kSynthPartLeast);
    src.SynthPartCount = c;
    src.SynthMode = r_.Byte(k + 2);
    src.SynthIntro = r_.Byte(k + 3);
    src.SynthMorph = r_.Byte(k + 4);
    src.SynthParts.Redim(c);
    int64_t v = k + 5;
    for (int32_t i = 1; i <= c; ++i) {
      SynthPartType& part = src.SynthParts[i];
      r_.Need(v + 10);
      part.TimePoint = r_.Long(v + 2);
      part.MainLevel = r_.Long(v + 3);
      const int32_t main_count = r_.Count(v + 4, v + 11, kPointListLeast);
      part.MainCycle = r_.Byte(v + 5);
      part.InnerStartPercent = r_.Long(v + 6);
      part.InnerEndPercent = r_.Long(v + 7);
      part.InnerLevel = r_.Long(v + 8);
      const int32_t inner_count = r_.Count(v + 9, v + 11, kPointListLeast);
      // Both kinds of shapes share the room after v + 11, so counts that fit singly must also fit
      // together: 3 main and 2 inner shapes need 25 Longs.
      r_.Need(v + 11 + (int64_t{main_count} + inner_count) * kPointListLeast);
      part.InnerCycle = r_.Byte(v + 10);
      part.MainShapeCount = main_count;
      part.InnerCount = inner_count;
      // Each list's base is the end of the one before, so these calls must keep the list's order:
      // four curves, the main shapes, then the inner ones.
      v = PointList(v + 11, part.MainAmpCurve);
      v = PointList(v, part.MainPeriodCurve);
      v = PointList(v, part.InnerAmpCurve);
      v = PointList(v, part.InnerLengthCurve);
      part.MainShapes.Redim(main_count);
      for (int32_t j = 1; j <= main_count; ++j) v = PointList(v, part.MainShapes[j]);
      part.InnerShapes.Redim(inner_count);
      for (int32_t j = 1; j <= inner_count; ++j) v = PointList(v, part.InnerShapes[j]);
    }
    return v;
  }

  int64_t Mouth(int64_t k, SoundSourceType& src) {
    const int32_t c = r_.Count(k + 1, k + 5, kMouthPartLeast);
    src.MouthPartCount = c;
    src.MouthValue1 = r_.Long(k + 2);
    src.MouthValue2 = r_.Single(k + 3);
    src.MouthValue3 = r_.Long(k + 4);
    src.MouthValue4 = r_.Single(k + 5);
    src.MouthParts.Redim(c);
    int64_t m = k + 5;
    for (int32_t i = 1; i <= c; ++i) {
      MouthPartType& part = src.MouthParts[i];
      part.PartLevel = r_.Long(m + 1);
      part.SegmentCount = r_.Long(m + 2);
      part.StartPercent = r_.Long(m + 3);
      part.EndPercent = r_.Long(m + 4);
      m = PointList(m + 4, part.SegmentAmpCurve);
      m = PointList(m, part.SegmentLengthCurve);
      m = PointList(m, part.SegmentShape);
    }
    // The waves come once, behind the last part, and can be found only by walking all the parts.
    m = Wave(m, src.MouthWaves[1]);
    return Wave(m, src.MouthWaves[2]);
  }

  int64_t Noise(int64_t k, SoundSourceType& src) {
    src.NoiseKind = r_.Byte(k + 1);
    src.NoiseWidth = r_.Long(k + 2);
    src.NoiseLayers = r_.Long(k + 3);
    src.NoiseDensity = r_.Long(k + 4);
    return k + 4;
  }

  int64_t Wave(int64_t v, InstrumentWaveType& wave) {
    wave.Bits = r_.Long(v + 1);
    wave.Channels = r_.Long(v + 2);
    wave.SampleRate = r_.Long(v + 3);
    wave.Length = r_.Long(v + 4);
    wave.ParamB = r_.Byte(v + 5);
    wave.ParamA = r_.Byte(v + 6);
    // The left block is passed even when Length is 0, because the writer stores one for an empty
    // wave too. next must be known before the wave is replaced.
    int64_t next = StreamBlock(v + 6, wave.LeftStream);
    wave.RightStream.Redim(0);
    if (wave.Channels == 2) next = StreamBlock(next, wave.RightStream);
    if (wave.Length == 0) {
      wave = NewEmptyWave();
      return next;
    }
    if (wave.ParamB == 0) wave.ParamB = 3;
    if (wave.ParamA == 0) wave.ParamA = 1;
    Wave_FromStreams(wave);
    // The streams match the wave now, so InstrumentWriter::Wave can store them again without
    // compressing.
    wave.StreamsValid = true;
    return next;
  }

  int64_t StreamBlock(int64_t base, CompactStream& stream) {
    r_.Bytes(base, bytes_);
    stream.Redim(static_cast<int64_t>(bytes_.size()));
    std::copy(bytes_.begin(), bytes_.end(), stream.data() + 1);
    return ByteBlockEnd(base, static_cast<int64_t>(bytes_.size()));
  }

  int64_t Effects(int64_t f, SoundSourceType& src) {
    const int64_t first = f + 5;
    r_.Need(first);
    src.VolPanCount = r_.Count(f + 1, first, 1);
    src.EqualizerCount = r_.Count(f + 2, first, 1);
    src.EchoCount = r_.Count(f + 3, first, 1);
    src.WowCount = r_.Count(f + 4, first, 1);
    src.ReverseCount = r_.Count(f + 5, first, 1);
    // Each effect takes at least its Active Long, so the five counts are also checked as a sum
    // before the arrays are sized.
    r_.Need(first + int64_t{src.VolPanCount} + src.EqualizerCount + src.EchoCount + src.WowCount +
            src.ReverseCount);
    pos_ = first;
    src.VolPans.Redim(src.VolPanCount);
    for (int32_t i = 1; i <= src.VolPanCount; ++i) {
      VolPanEffectType& e = src.VolPans[i];
      e.Active = TakeInteger();
      // An effect that is not active is a single Long; reading on would consume the next effect.
      if (e.Active != 1) continue;
      e.OrderNo = Take();
      e.ColumnCount = TakeCount(3);
      e.Columns.Redim(e.ColumnCount);
      for (int32_t c = 1; c <= e.ColumnCount; ++c) {
        e.Columns[c].Position = Take();
        e.Columns[c].Volume = Take();
        e.Columns[c].Pan = Take();
      }
    }
    src.Equalizers.Redim(src.EqualizerCount);
    for (int32_t i = 1; i <= src.EqualizerCount; ++i) {
      EqualizerEffectType& e = src.Equalizers[i];
      e.Active = TakeInteger();
      if (e.Active != 1) continue;
      e.OrderNo = Take();
      e.BandCount = TakeCount(1);
      e.Levels.Redim(e.BandCount);
      for (int32_t c = 1; c <= e.BandCount; ++c) e.Levels[c] = Take();
    }
    src.Echos.Redim(src.EchoCount);
    for (int32_t i = 1; i <= src.EchoCount; ++i) {
      EchoEffectType& e = src.Echos[i];
      e.Active = TakeInteger();
      // Unlike the other effects, an echo has its body for any Active but 0, as in the writer.
      if (e.Active == 0) continue;
      e.OrderNo = Take();
      e.EntryCount = TakeCount(6);
      e.Entries.Redim(e.EntryCount);
      for (int32_t c = 1; c <= e.EntryCount; ++c) {
        EchoEntryType& entry = e.Entries[c];
        entry.FirstDelay = TakeSingle();
        entry.NextDelay = TakeSingle();
        entry.Nos = Take();
        entry.VolPercent = Take();
        entry.VaryPercent = Take();
        entry.HiFiVolPercent = Take();
      }
    }
    src.Wows.Redim(src.WowCount);
    for (int32_t i = 1; i <= src.WowCount; ++i) {
      InstrumentWowEffectType& e = src.Wows[i];
      e.Active = TakeInteger();
      if (e.Active != 1) continue;
      e.OrderNo = Take();
      e.UsePercent = Take();
      e.AmpStyle = Take();
      e.FreqStyle = Take();
      e.MinFreq = Take();
      e.MaxFreq = Take();
    }
    src.Reverses.Redim(src.ReverseCount);
    for (int32_t i = 1; i <= src.ReverseCount; ++i) {
      ReverseEffectType& e = src.Reverses[i];
      e.Active = TakeInteger();
      if (e.Active != 1) continue;
      e.OrderNo = Take();
      e.Range[0] = TakeSingle();
      e.Range[1] = TakeSingle();
    }
    return pos_;
  }

  // pos_ stands on the last Long taken, so Effects can return it as the next source's base.
  int32_t Take() { return r_.Long(++pos_); }
  int16_t TakeInteger() { return r_.Integer(++pos_); }
  float TakeSingle() { return r_.Single(++pos_); }
  int32_t TakeCount(int64_t each) {
    ++pos_;
    return r_.Count(pos_, pos_, each);
  }

  ListReader r_;
  int64_t pos_ = 0;
  std::vector<uint8_t> bytes_;
};

void ReadInstrument(LongLst& reply, int32_t version) {
  // Filled apart from WorkInstrument and moved there once complete, so a fault that CatchFault
  // lets through leaves WorkInstrument unchanged.
  InstrumentType read;
  bool refused = reply.Upper() < 1 || reply[1] != version;
  if (!refused) {
    refused = CatchFault([&] {
                InstrumentReader(reply).Read(read, version == kListVersion21);
              }).has_value();
  }
  if (refused) {
    // Name, colour and volume keep their earlier values; the stamp of -1 and the missing sources
    // mark the refusal.
    WorkInstrument.SoundSourceCount = 0;
    WorkInstrument.SoundSources.Redim(0);
    WorkInstrument.InstrumentStamp = -1;
    reply.Redim(0);
    return;
  }
  WorkInstrument = std::move(read);
}

}  // namespace

void EncDecClass::ConvertLongLstToInst(LongLst& reply) {
  ReadInstrument(reply, kListVersion21);
}

void EncDecClass::ConvertLongLstToInstV2(LongLst& reply) {
  ReadInstrument(reply, kListVersion20);
}

}  // namespace instrument_codec

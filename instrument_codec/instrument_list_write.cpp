// Writing the work instrument as a version 2.1 list.
#include "instrument_codec/codec_fault.h"
#include "instrument_codec/enc_dec_class.h"
#include "instrument_codec/instrument_list_layout.h"
#include "instrument_codec/instrument_type.h"
#include "instrument_codec/list_blocks.h"

namespace instrument_codec {

namespace {

// Lays out an instrument as a 2.1 list: the header, the name, then for each sound source a fixed
// part, a block that depends on its generator kind, and its effects. Blocks are chained by their
// base, the position just before their first Long, and a block routine returns the base for the
// one after it. The effects are written through a running position instead. InstrumentReader walks
// the same positions, so a change of layout has to be made in both. Writing can change the
// instrument, since waves without current streams are compressed on the way.
class InstrumentWriter {
 public:
  explicit InstrumentWriter(LongLst& list) : w_(list) {}

  void Write(InstrumentType& inst) {
    w_.Long(1, kListVersion21);
    w_.Long(2, inst.SoundSourceCount);
    w_.Long(3, inst.InstrumentColor);
    w_.Long(4, inst.InstrumentStamp);
    w_.Long(5, inst.InstrumentVolume);
    // L6 is a filler that the reader skips; the name block starts after it.
    w_.Long(6, 0);
    int64_t base = w_.Text(6, inst.Name);
    // SoundSourceCount rules the loop, so SoundSources must hold that many elements from 1 on.
    for (int32_t s = 1; s <= inst.SoundSourceCount; ++s) base = Source(base, inst.SoundSources[s]);
  }

 private:
  // KindBlock is a free function template shared with the reader, and needs this to call the
  // private routines of the kinds.
  template <class Coder>
  friend int64_t instrument_codec::KindBlock(Coder& coder, int64_t k, SoundSourceType& src);

  int64_t Source(int64_t b, SoundSourceType& src) {
    w_.Single(b + 1, src.Duration);
    w_.Single(b + 2, src.StartTime);
    w_.Long(b + 3, src.Active);
    w_.Long(b + 4, src.Volume);
    w_.Long(b + 5, src.MultiplyPercent);
    w_.Long(b + 6, src.FrequencyRange[0]);
    w_.Long(b + 7, src.FrequencyRange[1]);
    w_.Long(b + 8, src.GeneratorKind);
    w_.Long(b + 9, src.ChangeStamp);
    w_.Packed(b + kPitchCurveAt, src.PitchCurve.data(), kTimePointTop + 1);
    w_.Packed(b + kVolumeCurveAt, src.VolumeCurve.data(), kTimePointTop + 1);
    const int64_t k = b + kSourceFixedLongs;
    // The volume curve ends at B+112, so this covers the unwritten Longs up to B+114, where the
    // kind block's base lies.
    w_.Reserve(k);
    const int64_t next = KindBlock(*this, k, src);
    // A block may end in Longs that nothing was written to, such as the tail of a sine block. They
    // have to count as part of the list, since the effects start after them.
    w_.Reserve(next);
    return Effects(next, src);
  }

  int64_t Graph(int64_t k, const SoundSourceType& src) {
    const int32_t n = src.GraphShapeTop;
    const int32_t m = src.GraphPointTop;
    w_.Long(k + 1, n);
    w_.Long(k + 2, m);
    w_.Long(k + 3, src.GraphMorph);
    // Must equal the width in InstrumentReader::Graph, which finds entry i by i * width. With m =
    // 3 it is 4 / 4 + 4 = 5: three Longs of fields and two for the heights.
    const int64_t width = (m + 1) / 4 + 4;
    for (int32_t i = 0; i <= n; ++i) {
      const GraphShapeType& shape = src.GraphShapes[i];
      const int64_t e = k + 3 + i * width;
      w_.Long(e + 1, 1);
      w_.Long(e + 2, shape.TimePoint);
      w_.Long(e + 3, shape.SameAsFirst);
      // A top of -1 means shapes without heights; the entry then keeps its four Longs, the last
      // one unused.
      if (m >= 0) {
        shape.Heights[m];  // the shape must hold every level
        w_.Packed(e + 4, shape.Heights.data(), m + 1);
      }
    }
    return k + 3 + (n + 1) * width;
  }

  // The order Angle, Height, X is the one InstrumentReader::Points expects. It writes PointTop + 1
  // points, as point 0 counts too.
  void Points(int64_t first, const CurveType& curve) {
    for (int32_t j = 0; j <= curve.PointTop; ++j) {
      const PointType& p = curve.Points[j];
      w_.Single(first + 3 * j, p.Angle);
      w_.Single(first + 3 * j + 1, p.Height);
      w_.Single(first + 3 * j + 2, p.X);
    }
  }

  int64_t Sine(int64_t k, const SoundSourceType& src) {
    w_.Long(k + 1, src.SineShapeCount);
    w_.Long(k + 2, src.SineMorph);
    int64_t p = k + 2;
    int64_t next = k + 2;
    for (int32_t i = 1; i <= src.SineShapeCount; ++i) {
      const CurveType& curve = src.SineShapes[i];
      const int64_t top = curve.PointTop;
      w_.Long(p + 1, curve.PointTop);
      w_.Long(p + 2, 1);
      w_.Long(p + 3, curve.TimePoint);
      w_.Long(p + 4, curve.ShapeWeight);
      Points(p + 5, curve);
      // Each partial reserves 4 Longs a point but the next starts after 3 a point.
      next = p + 4 * (top + 1) + 3;
      w_.Reserve(next);
      // The following partial overlaps the unused end of this one's reservation. With top = 2 the
      // reservation ends at p + 15, but the next base is p + 13.
      p += 3 * (top + 1) + 4;
    }
    return next;
  }

  int64_t PointList(int64_t p, const CurveType& curve) {
    w_.Long(p + 1, curve.PointTop);
    Points(p + 2, curve);
    // The points end one Long before this base, and Reserve takes in that unwritten Long. With
    // PointTop = 0 they fill p+2..p+4 and next is p+5.
    const int64_t next = p + 3 * (int64_t{curve.PointTop} + 1) + 2;
    w_.Reserve(next);
    return next;
  }

  int64_t Wav(int64_t k, SoundSourceType& src) {
    w_.Long(k + 1, src.WavMode);
    w_.Long(k + 2, src.WavLoop);
    w_.Long(k + 3, src.WavRange[0]);
    w_.Long(k + 4, src.WavRange[1]);
    const int32_t n = src.WavStretchTop;
    w_.Long(k + 5, n);
    for (int32_t i = 0; i <= n; i += 2) {
      const auto low = static_cast<uint16_t>(src.WavStretch[i]);
      // An even top leaves the last value without a partner, and the high half is then 0. Going
      // through uint16_t keeps a negative low value from spreading into the high half: -1 and 2
      // give 0x0002FFFF.
      const auto high = i + 1 <= n ? static_cast<uint16_t>(src.WavStretch[i + 1]) : uint16_t{0};
      w_.Long(k + 6 + i / 2, static_cast<int32_t>(low | (uint32_t{high} << 16)));
    }
    // The marks' top is written over the last Long of the stretch values.
    const int64_t q = k + 6 + (n >= 0 ? n / 2 : -1);
    const int64_t m = src.WavMarks.Upper();
    w_.Long(q, static_cast<int32_t>(m));
    for (int64_t i = 0; i <= m; ++i) {
      w_.Long(q + 1 + 2 * i, src.WavMarks[i].Position);
      w_.Long(q + 2 + 2 * i, src.WavMarks[i].Position);
    }
    // The last mark ends at q + 2 * m + 2, so one Long stays free before the wave. With n = 2 and
    // m = 0, q is K+7, the mark takes K+8 and K+9, and the wave's base is K+10.
    w_.Reserve(q + 2 * m + 3);
    return Wave(q + 2 * m + 3, src.WavSample);
  }

  int64_t Synth(int64_t k, const SoundSourceType& src) {
    w_.Long(k + 1, src.SynthPartCount);
    w_.Long(k + 2, src.SynthMode);
    w_.Long(k + 3, src.SynthIntro);
    w_.Long(k + 4, src.SynthMorph);
    w_.Reserve(k + 5);
    int64_t v = k + 5;
    for (int32_t i = 1; i <= src.SynthPartCount; ++i) {
      const SynthPartType& part = src.SynthParts[i];
      w_.Long(v + 1, 1);
      w_.Long(v + 2, part.TimePoint);
      w_.Long(v + 3, part.MainLevel);
      w_.Long(v + 4, part.MainShapeCount);
      w_.Long(v + 5, part.MainCycle);
      w_.Long(v + 6, part.InnerStartPercent);
      w_.Long(v + 7, part.InnerEndPercent);
      w_.Long(v + 8, part.InnerLevel);
      w_.Long(v + 9, part.InnerCount);
      w_.Long(v + 10, part.InnerCycle);
      // v + 11 has no field of its own but is the base of the first curve, whose top goes to v +
      // 12.
      w_.Reserve(v + 11);
      v = PointList(v + 11, part.MainAmpCurve);
      v = PointList(v, part.MainPeriodCurve);
      v = PointList(v, part.InnerAmpCurve);
      v = PointList(v, part.InnerLengthCurve);
      for (int32_t j = 1; j <= part.MainShapeCount; ++j) v = PointList(v, part.MainShapes[j]);
      for (int32_t j = 1; j <= part.InnerCount; ++j) v = PointList(v, part.InnerShapes[j]);
    }
    return v;
  }

  int64_t Mouth(int64_t k, SoundSourceType& src) {
    w_.Long(k + 1, src.MouthPartCount);
    w_.Long(k + 2, src.MouthValue1);
    w_.Single(k + 3, src.MouthValue2);
    w_.Long(k + 4, src.MouthValue3);
    w_.Single(k + 5, src.MouthValue4);
    int64_t m = k + 5;
    for (int32_t i = 1; i <= src.MouthPartCount; ++i) {
      const MouthPartType& part = src.MouthParts[i];
      w_.Long(m + 1, part.PartLevel);
      w_.Long(m + 2, part.SegmentCount);
      w_.Long(m + 3, part.StartPercent);
      w_.Long(m + 4, part.EndPercent);
      m = PointList(m + 4, part.SegmentAmpCurve);
      m = PointList(m, part.SegmentLengthCurve);
      m = PointList(m, part.SegmentShape);
    }
    // Both waves are stored after the parts, whatever the part count, since the reader expects two
    // of them there.
    m = Wave(m, src.MouthWaves[1]);
    return Wave(m, src.MouthWaves[2]);
  }

  int64_t Noise(int64_t k, const SoundSourceType& src) {
    w_.Long(k + 1, src.NoiseKind);
    w_.Long(k + 2, src.NoiseWidth);
    w_.Long(k + 3, src.NoiseLayers);
    w_.Long(k + 4, src.NoiseDensity);
    return k + 4;
  }

  int64_t Wave(int64_t v, InstrumentWaveType& wave) {
    // Comes before the stream test, so that a wave without samples is not stored with streams left
    // from earlier contents.
    if (wave.Length == 0) wave = NewEmptyWave();
    // Streams marked as valid are stored as they are; others are made here and stay in the wave,
    // which is why the source is not const.
    if (!wave.StreamsValid) {
      if (wave.ParamA == 0) wave.ParamA = 3;
      if (wave.ParamB == 0) wave.ParamB = 1;
      Wave_ToStreams(wave);
    }
    w_.Long(v + 1, wave.Bits);
    w_.Long(v + 2, wave.Channels);
    w_.Long(v + 3, wave.SampleRate);
    w_.Long(v + 4, wave.Length);
    w_.Long(v + 5, wave.ParamB);
    w_.Long(v + 6, wave.ParamA);
    int64_t next = StreamBlock(v + 6, wave.LeftStream);
    // The reader decides by the stored Channels whether a second block follows, so both sides must
    // test for exactly 2.
    if (wave.Channels == 2) next = StreamBlock(next, wave.RightStream);
    return next;
  }

  int64_t StreamBlock(int64_t base, const CompactStream& stream) {
    // Stream bytes start at element 1. An empty or undimensioned stream still gets a block, of
    // length 0, because the reader expects one at this place.
    const int64_t len = std::max<int64_t>(stream.Upper(), 0);
    return w_.Bytes(base, len > 0 ? stream.data() + 1 : nullptr, len);
  }

  int64_t Effects(int64_t f, const SoundSourceType& src) {
    w_.Long(f + 1, src.VolPanCount);
    w_.Long(f + 2, src.EqualizerCount);
    w_.Long(f + 3, src.EchoCount);
    w_.Long(f + 4, src.WowCount);
    w_.Long(f + 5, src.ReverseCount);
    pos_ = f + 5;
    for (int32_t i = 1; i <= src.VolPanCount; ++i) {
      const VolPanEffectType& e = src.VolPans[i];
      Put(e.Active);
      // The reader stops at the same test, so an inactive effect must leave nothing but its Active
      // Long.
      if (e.Active != 1) continue;
      Put(e.OrderNo);
      Put(e.ColumnCount);
      for (int32_t c = 1; c <= e.ColumnCount; ++c) {
        Put(e.Columns[c].Position);
        Put(e.Columns[c].Volume);
        Put(e.Columns[c].Pan);
      }
    }
    for (int32_t i = 1; i <= src.EqualizerCount; ++i) {
      const EqualizerEffectType& e = src.Equalizers[i];
      Put(e.Active);
      if (e.Active != 1) continue;
      Put(e.OrderNo);
      Put(e.BandCount);
      for (int32_t c = 1; c <= e.BandCount; ++c) Put(e.Levels[c]);
    }
    for (int32_t i = 1; i <= src.EchoCount; ++i) {
      const EchoEffectType& e = src.Echos[i];
      Put(e.Active);
      // Here 0 alone means no body; an Active of 2 is followed by the entries, unlike in the other
      // effects.
      if (e.Active == 0) continue;
      Put(e.OrderNo);
      Put(e.EntryCount);
      for (int32_t c = 1; c <= e.EntryCount; ++c) {
        const EchoEntryType& entry = e.Entries[c];
        PutSingle(entry.FirstDelay);
        PutSingle(entry.NextDelay);
        Put(entry.Nos);
        Put(entry.VolPercent);
        Put(entry.VaryPercent);
        Put(entry.HiFiVolPercent);
      }
    }
    for (int32_t i = 1; i <= src.WowCount; ++i) {
      const InstrumentWowEffectType& e = src.Wows[i];
      Put(e.Active);
      if (e.Active != 1) continue;
      Put(e.OrderNo);
      Put(e.UsePercent);
      Put(e.AmpStyle);
      Put(e.FreqStyle);
      Put(e.MinFreq);
      Put(e.MaxFreq);
    }
    for (int32_t i = 1; i <= src.ReverseCount; ++i) {
      const ReverseEffectType& e = src.Reverses[i];
      Put(e.Active);
      if (e.Active != 1) continue;
      Put(e.OrderNo);
      PutSingle(e.Range[0]);
      PutSingle(e.Range[1]);
    }
    w_.Reserve(pos_);
    return pos_;
  }

  // Steps before writing, so pos_ is the last Long used and ends up as the base of the next
  // source.
  void Put(int32_t value) { w_.Long(++pos_, value); }
  void PutSingle(float value) { w_.Single(++pos_, value); }

  ListWriter w_;
  int64_t pos_ = 0;
};

}  // namespace

void EncDecClass::ConvertInstToLongLst(LongLst& reply) {
  // Built apart from reply, so a fault that CatchFault passes on leaves reply as it was. Waves
  // compressed before the fault keep their new streams.
  LongLst list;
  const auto fault = CatchFault([&] { InstrumentWriter(list).Write(WorkInstrument); });
  if (fault) {
    reply.Redim(0);
    return;
  }
  reply = std::move(list);
  // The count is not reset with the sources, so they have to be filled again before another
  // conversion.
  WorkInstrument.SoundSources.Redim(0);
}

}  // namespace instrument_codec

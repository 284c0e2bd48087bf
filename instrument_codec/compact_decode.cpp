// The compressor's decoder: segments back to samples, then the curves between delta keys.
#include <algorithm>
#include <cmath>

#include "instrument_codec/codec_fault.h"
#include "instrument_codec/compact_stream.h"
#include "instrument_codec/compact_tables.h"
#include "instrument_codec/waiting_events.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"

namespace instrument_codec {

using namespace platform;

namespace {

// Room past N for the last delta key, which may lie beyond the end.
constexpr int64_t kSlack = 32;
// The cheapest description of many samples: a ramp, 17 bits for up to 828 samples.
constexpr int64_t kRampBits = 2 + 7 + 8;
constexpr int64_t kRampMaxSamples = 828;

Sample Clamp(double v) {
  return static_cast<Sample>(std::clamp(v, -32768.0, 32767.0));
}

struct Gap {
  int64_t At;    // the key before the gap
  int32_t Step;  // samples to the next key
};

class Decoder {
 public:
  explicit Decoder(const CompactStream& stream) : t_(CompactTables()), in_(stream) {}

  // False for a stream of another version.
  bool Run(SampleArray& out) {
    if (in_.Read(8) != 1) return false;
    const auto n = static_cast<int32_t>(in_.Read(32));
    if (n < 0) throw AppError(ErrorNumber::Overflow);
    // An N larger than the remaining bits could describe would only make us allocate for it.
    const int64_t most = 1 + (in_.BitsLeft() / kRampBits) * kRampMaxSamples;
    if (n > most) throw AppError(ErrorNumber::SubscriptOutOfRange);
    n_ = n;
    out.Redim(n_ + kSlack);
    out_ = out.data();
    out_[1] = Clamp(t_.StartTable[in_.Read(9)]);
    int64_t o = 1;
    int64_t next_events = 1000;
    while (o < n_) {
      switch (in_.Read(2)) {
        case 1:
          o = DeltaRun(o);
          break;
        case 2:
          o = Ramp(o);
          break;
        case 3:
          o = Arc(o);
          break;
        default:
          break;
      }
      if (o >= next_events) {
        LetWaitingEventsRun();
        next_events = o + 1000;
      }
    }
    for (const Gap& gap : gaps_) FillGap(gap);
    out.RedimPreserve(n_);
    return true;
  }

 private:
  Sample& At(int64_t i) {
    if (i < 0 || i > n_ + kSlack) throw AppError(ErrorNumber::SubscriptOutOfRange);
    return out_[i];
  }

  int32_t Table(const int32_t* table, std::size_t size, uint32_t index) {
    if (index >= size) throw AppError(ErrorNumber::SubscriptOutOfRange);
    return table[index];
  }
  int32_t Length() { return t_.LengthTable[in_.Read(7)]; }
  int32_t Rise() { return Table(t_.RiseTable.data(), t_.RiseTable.size(), in_.Read(8)); }

  int64_t DeltaRun(int64_t o) {
    const auto count = static_cast<int32_t>(in_.Read(7));
    const auto step = static_cast<int32_t>(in_.Read(4)) + 1;
    int64_t key = At(o);
    for (int32_t c = 0; c < count; ++c) {
      key += t_.StepTable[in_.Read(5)];
      if (step > 1) gaps_.push_back(Gap{.At = o, .Step = step});  // keys 1 apart leave no gap
      o += step;
      At(o) = Clamp(static_cast<double>(key));
      key = At(o);
    }
    return o;
  }

  int64_t Ramp(int64_t o) {
    const int32_t n = Length();
    const int32_t rise = Rise();
    At(o + n);
    const double prev = At(o);
    for (int32_t k = 1; k <= n; ++k) {
      out_[o + k] = Clamp(RoundEven(prev + static_cast<double>(k) * rise / n));
    }
    return o + n;
  }

  int64_t Arc(int64_t o) {
    const int32_t n = Length();
    const int32_t rise = Rise();
    const auto shape = static_cast<int32_t>(in_.Read(7));
    const int32_t peak = Rise();
    At(o + n);
    ArcValues(n, rise, shape, peak, arc_);
    const double prev = At(o);
    for (int32_t k = 1; k <= n; ++k) out_[o + k] = Clamp(prev + arc_[k]);
    return o + n;
  }

  // A smooth curve from the key at a to the key at a + S, leaning on the keys around them.
  void FillGap(const Gap& gap) {
    const int64_t a = gap.At;
    const int32_t s = gap.Step;
    const double left = At(a);
    const double right = At(a + s);
    const double before = a < s ? 0.0 : At(a - s);
    const double c1 = a < s ? left : left + (right - before) / 5;
    const double c2 = right - (At(a + 2 * s) - left) / 5;
    for (int32_t k = 1; k < s; ++k) {
      const float t = static_cast<float>(s - k) / static_cast<float>(s);
      const float w0 = t * t * t;
      const float w1 = 3 * t * t * (1 - t);
      const float w2 = 3 * t * (1 - t) * (1 - t);
      const float w3 = (1 - t) * (1 - t) * (1 - t);
      const float p0 = static_cast<float>(left) * w0;
      const float p3 = static_cast<float>(right) * w3;
      const double sum = static_cast<double>(p0) + c1 * w1 + c2 * w2 + static_cast<double>(p3);
      At(a + k) = Clamp(RoundEven(sum));
    }
  }

  const CompactTablesType& t_;
  BitReader in_;
  int64_t n_ = 0;
  Sample* out_ = nullptr;  // positions 0..n_ + kSlack
  std::vector<Gap> gaps_;
  std::vector<int32_t> arc_;
};

}  // namespace

bool Stream_Decode(const CompactStream& stream, SampleArray& samples) {
  SampleArray result;
  bool decoded = false;
  const auto fault = CatchFault([&] { decoded = Decoder(stream).Run(result); });
  if (fault) ShowMessage(fault->Description, "");
  if (!decoded) {
    samples.Redim(0);
    return false;
  }
  samples = std::move(result);
  return true;
}

}  // namespace instrument_codec

// Decoding the wave streams of old music files.
#include "decoder/files/old_wave_codec.h"

#include <algorithm>
#include <cmath>

#include "platform/app_error.h"
#include "platform/numbers.h"

namespace spindrel {

using namespace platform;

namespace {

// The single-precision value of pi / 2, as the arcs use it.
constexpr double kQuarterTurn = 1.5707963705062866;

// Entries 0..linear_top are their own index; each later one up to grow_top is the one before
// times factor, to the nearest whole number.
void Grow(NumberedArray<int32_t>& table, int32_t linear_top, int32_t grow_top, double factor) {
  for (int32_t i = 0; i <= linear_top; ++i) table[i] = i;
  for (int32_t i = linear_top + 1; i <= grow_top; ++i) {
    table[i] = CLng(RoundEven(table[i - 1] * factor));
  }
}

// The second half of a table holds the negatives of the first; its two ends are 0.
void Mirror(NumberedArray<int32_t>& table, int32_t half) {
  for (int32_t k = 1; k < half; ++k) table[half + k] = -table[k];
  table[half] = 0;
  table[2 * half] = 0;
}

DecodeTables MakeTables() {
  DecodeTables t;
  Grow(t.StepTable, 43, 254, 1.0350319);
  Mirror(t.StepTable, 255);
  Grow(t.RunTable, 20, 126, 1.078455);
  Mirror(t.RunTable, 127);
  Grow(t.StartTable, 21, 126, 1.0714928);
  t.StartTable[127] = 32767;
  return t;
}

struct IndexPair {
  int32_t First;
  int32_t Second;
};

// The pair at stream positions at, at + 1.
IndexPair PairAt(const ByteStream& stream, int64_t at) {
  const int32_t b1 = stream[at];
  const int32_t b2 = stream[at + 1];
  if (b1 < 128) return IndexPair{.First = b1, .Second = b2};
  return IndexPair{.First = b1 - 127, .Second = b2 + 255};
}

class ChannelDecoder {
 public:
  ChannelDecoder(SampleArray& samples, int32_t count, int32_t bits)
      : samples_(samples),
        count_(count),
        max_(bits == 8 ? 127 : 32767),
        min_(bits == 8 ? -128 : -32768) {}

  int64_t Clamp(int64_t x) const { return std::clamp<int64_t>(x, min_, max_); }

  // Writes the next sample; one more than the count is refused before it is written.
  void Put(int64_t value) {
    if (written_ >= count_) throw AppError(ErrorNumber::SubscriptOutOfRange);
    samples_.data()[++written_] = static_cast<Sample>(value);
  }

  void Start(int64_t value) { samples_[written_ = 1] = static_cast<Sample>(Clamp(value)); }

 private:
  SampleArray& samples_;
  int32_t count_;
  int32_t written_ = 0;
  int32_t max_;
  int32_t min_;
};

}  // namespace

const DecodeTables& InitDecodeTables() {
  static const DecodeTables tables = MakeTables();
  return tables;
}

int32_t DecodeStartValue(uint8_t code) {
  const NumberedArray<int32_t>& start = InitDecodeTables().StartTable;
  return code < 128 ? start[code] : -start[code - 127];
}

NumberedArray<int32_t> MakeArc(int32_t n, int32_t d, int32_t shape, int32_t amp) {
  if (n == 0) throw AppError(ErrorNumber::DivisionByZero);
  const int32_t peak = CLng(RoundEven(static_cast<double>(shape) / 127 * n));
  if (peak > n) throw AppError(ErrorNumber::SubscriptOutOfRange);
  NumberedArray<int32_t> arc(n);
  auto line = [&](int32_t i) { return RoundEven(static_cast<double>(int64_t{d} * i) / n); };
  auto bump = [&](double angle) { return double{static_cast<float>(std::sin(angle) * amp)}; };
  if (peak > 1) {
    for (int32_t i = 1; i <= peak; ++i) {
      arc[i] = CLng(RoundEven(bump(i * kQuarterTurn / peak) + line(i)));
    }
  } else {
    arc[1] = CLng(RoundEven(amp + RoundEven(static_cast<double>(d) / n)));
  }
  if (n - peak > 1) {
    for (int32_t i = peak + 1; i <= n; ++i) {
      arc[i] = CLng(RoundEven(bump((n - i) * kQuarterTurn / (n - peak)) + line(i)));
    }
  } else {
    arc[n] = d;
  }
  return arc;
}

void DecodeChannel(const ByteStream& stream, SampleArray& samples, int32_t count, int32_t bits) {
  if (count < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  samples.Redim(count);
  if (count == 0) return;
  const DecodeTables& t = InitDecodeTables();
  ChannelDecoder out(samples, count, bits);
  int64_t p = 1;
  int64_t prev = DecodeStartValue(stream[1]);
  out.Start(prev);
  prev = out.Clamp(prev);
  const int64_t last = stream.Upper();
  do {
    ++p;
    const int32_t op = stream[p];
    if (op == 2 || op == 3) {
      const IndexPair pair = PairAt(stream, p + 1);
      const int32_t n = t.StepTable[pair.First];
      const int64_t target = out.Clamp(prev + t.StepTable[pair.Second]);
      const int64_t d = target - prev;
      if (op == 2) {
        p += 2;
        for (int32_t k = 1; k <= n; ++k) {
          out.Put(static_cast<int64_t>(RoundEven(prev + static_cast<double>(d * k) / n)));
        }
      } else {
        const IndexPair shape = PairAt(stream, p + 3);
        p += 4;
        const NumberedArray<int32_t> arc =
            MakeArc(n, static_cast<int32_t>(d), shape.First, t.StepTable[shape.Second]);
        for (int32_t k = 1; k <= n; ++k) out.Put(out.Clamp(prev + arc[k]));
      }
      prev = target;
    } else if (op > 100) {
      int32_t r = op - 100;
      if (op == 127) r = stream[++p];
      int64_t v = prev;
      for (int32_t k = 1; k <= r; ++k) {
        v = out.Clamp(v + t.RunTable[stream[++p]]);
        out.Put(v);
      }
      prev = v;
    }
  } while (p < last);
}

void DecompressWave(InstrumentWaveType& wave, const ByteStream& left, const ByteStream& right) {
  DecodeChannel(left, wave.Left, wave.Length, wave.Bits);
  if (wave.Channels == 2) {
    DecodeChannel(right, wave.Right, wave.Length, wave.Bits);
  } else {
    wave.Right.Redim(0);
  }
}

}  // namespace spindrel

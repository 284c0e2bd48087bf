// The test-only encoder of the old wave codec.
#include "tests/decoder/files/old_wave_encoder.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

OldStreamWriter::OldStreamWriter(uint8_t start_code) : bytes_{start_code} {}

OldStreamWriter& OldStreamWriter::Ramp(uint8_t b1, uint8_t b2) {
  bytes_.insert(bytes_.end(), {2, b1, b2});
  return *this;
}

OldStreamWriter& OldStreamWriter::Arc(uint8_t b1, uint8_t b2, uint8_t shape_b1, uint8_t shape_b2) {
  bytes_.insert(bytes_.end(), {3, b1, b2, shape_b1, shape_b2});
  return *this;
}

// Lengths 1 to 155 go into the operation byte: 3 steps give 103. Length 27 would give 127, the
// operation with its own length byte, so it is written in that form, as is an empty run. That byte
// limits a run to 255 steps.
OldStreamWriter& OldStreamWriter::Run(const std::vector<uint8_t>& steps) {
  const std::size_t r = steps.size();
  if (r >= 1 && r <= 155 && r != 27) {
    bytes_.push_back(static_cast<uint8_t>(100 + r));
  } else {
    bytes_.push_back(127);
    bytes_.push_back(static_cast<uint8_t>(r));
  }
  bytes_.insert(bytes_.end(), steps.begin(), steps.end());
  return *this;
}

// The byte goes in as it stands, so it must be one the decoder skips, such as 0 or 50.
OldStreamWriter& OldStreamWriter::Skip(uint8_t op) {
  bytes_.push_back(op);
  return *this;
}

ByteStream OldStreamWriter::Stream() const {
  ByteStream stream(static_cast<int64_t>(bytes_.size()));
  std::copy(bytes_.begin(), bytes_.end(), stream.data() + 1);
  return stream;
}

namespace {

// The run steps sorted by value, each with its code (254 and 255 left out: 254 repeats 127's 0,
// 255 is outside the table).
std::vector<std::pair<int32_t, uint8_t>> SortedSteps() {
  const NumberedArray<int32_t>& run = InitDecodeTables().RunTable;
  std::vector<std::pair<int32_t, uint8_t>> steps;
  for (int32_t i = 0; i < 254; ++i) steps.emplace_back(run[i], static_cast<uint8_t>(i));
  // Pairs of equal value are ordered by code, so the search below finds the lowest code first.
  std::sort(steps.begin(), steps.end());
  return steps;
}

int64_t Clamp(int64_t x, int32_t bits) {
  return bits == 8 ? std::clamp<int64_t>(x, -128, 127) : std::clamp<int64_t>(x, -32768, 32767);
}

}  // namespace

// Picks the nearest start value, then for each sample the nearest step from the value the decoder
// will hold. Errors therefore do not add up. It writes runs only, and samples must reach index
// count.
EncodedChannel EncodeOldChannel(const SampleArray& samples, int32_t count, int32_t bits) {
  static const std::vector<std::pair<int32_t, uint8_t>> steps = SortedSteps();
  EncodedChannel out{.Stream = ByteStream(0), .Decoded = SampleArray(count)};
  if (count == 0) return out;
  int best_code = 0;
  // Stops before 255, for which DecodeStartValue raises.
  for (int code = 0; code < 255; ++code) {
    if (std::abs(Clamp(DecodeStartValue(static_cast<uint8_t>(code)), bits) - samples[1]) <
        std::abs(Clamp(DecodeStartValue(static_cast<uint8_t>(best_code)), bits) - samples[1])) {
      best_code = code;
    }
  }
  OldStreamWriter writer(static_cast<uint8_t>(best_code));
  int64_t v = Clamp(DecodeStartValue(static_cast<uint8_t>(best_code)), bits);
  out.Decoded[1] = static_cast<Sample>(v);
  std::vector<uint8_t> run;
  for (int32_t i = 2; i <= count; ++i) {
    const int64_t want = samples[i] - v;
    auto above = std::lower_bound(
        steps.begin(), steps.end(), want,
        [](const std::pair<int32_t, uint8_t>& step, int64_t value) { return step.first < value; });
    auto pick = above == steps.end() ? std::prev(above) : above;
    // Distances are compared after clamping: at 120 with 8 bits and a sample of 127, any step of 7
    // or more hits exactly.
    if (above != steps.begin() && above != steps.end() &&
        std::abs(Clamp(v + std::prev(above)->first, bits) - samples[i]) <
            std::abs(Clamp(v + above->first, bits) - samples[i])) {
      pick = std::prev(above);
    }
    v = Clamp(v + pick->first, bits);
    out.Decoded[i] = static_cast<Sample>(v);
    run.push_back(pick->second);
    // 155 is the longest run that needs no length byte.
    if (run.size() == 155) {
      writer.Run(run);
      run.clear();
    }
  }
  if (!run.empty()) writer.Run(run);
  out.Stream = writer.Stream();
  // A stream of the start code alone cannot be read: one skipped byte follows it.
  if (out.Stream.Upper() == 1) out.Stream = writer.Skip(0).Stream();
  return out;
}

// The compressor's encoder: ramps, arcs and delta runs chosen greedily along the channel.
#include <algorithm>
#include <cstdlib>

#include "instrument_codec/codec_fault.h"
#include "instrument_codec/compact_stream.h"
#include "instrument_codec/compact_tables.h"
#include "instrument_codec/waiting_events.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"

namespace instrument_codec {

using namespace platform;

namespace {

// Describes a channel by trying a ramp, then an arc, and falling back to one delta key. Each of
// the three writes its fields and moves pos_ and recon_ on; Run then clamps recon_ and refreshes
// err_ and base_ for the next choice. Curves are tested against the source samples, while err_
// holds how far the decoder's value is off, which Corrected works into the next rise.
// Stream_Encode builds and runs the encoder inside CatchFault, so faults in the settings are
// caught there too.
constexpr int kMinSamples = 16;
// The count field has 7 bits, so a longer run is split.
constexpr int kMaxRunCount = 127;

// One byte per sample 0..n (element 0 unused) from a list of (start, value) entries.
std::vector<uint8_t> PerSample(const std::vector<CompactSetting>& settings, int32_t n) {
  std::vector<CompactSetting> sorted = settings;
  // The sort must be stable: equal starts keep their listed order, and the loop below takes the
  // first of them.
  std::stable_sort(
      sorted.begin(), sorted.end(),
      [](const CompactSetting& a, const CompactSetting& b) { return a.Start < b.Start; });
  std::vector<uint8_t> out(static_cast<std::size_t>(n) + 1, 0);
  for (std::size_t e = 0; e < sorted.size(); ++e) {
    if (e > 0 && sorted[e].Start == sorted[e - 1].Start) continue;
    if (sorted[e].Start > n) break;
    const uint8_t value = Narrow<uint8_t>(sorted[e].Value);
    std::size_t next = e + 1;
    while (next < sorted.size() && sorted[next].Start == sorted[e].Start) ++next;
    const int64_t from = std::max<int64_t>(sorted[e].Start, 1);
    // With n = 200, entries (1, 5) and (100, 3) give 5 to samples 1..99 and 3 to 100..200.
    const int64_t to = next < sorted.size() ? std::min<int64_t>(sorted[next].Start, n + 1) : n + 1;
    for (int64_t k = from; k < to; ++k) out[static_cast<std::size_t>(k)] = value;
  }
  return out;
}

// Good for one Run: out_ and the run fields are not reset.
class Encoder {
 public:
  Encoder(const SampleArray& samples, int32_t count, const std::vector<CompactSetting>& a,
          const std::vector<CompactSetting>& b)
      : t_(CompactTables()), n_(std::max(count, kMinSamples)) {
    // A count of 5 gives n_ = 16, with samples 6..16 left at 0.
    s_.assign(static_cast<std::size_t>(n_) + 1, 0);
    for (int32_t k = 1; k <= count; ++k) s_[k] = samples[k];
    tolerance_ = PerSample(a, n_);
    step_ = PerSample(b, n_);
  }

  CompactStream Run() {
    out_.Write(1, 8);
    out_.Write(static_cast<uint32_t>(n_), 32);
    const int start = NearestStartIndex(s_[1]);
    out_.Write(static_cast<uint32_t>(start), 9);
    pos_ = 1;
    base_ = s_[1];
    // Made just as the decoder makes sample 1, so err_ starts as the table's rounding. A first
    // sample of 46 takes entry 45 and leaves an error of 1.
    recon_ = Clamp(t_.StartTable[start]);
    err_ = base_ - recon_;
    int64_t next_events = 1000;
    while (pos_ < n_) {
      if (!TryRamp() && !TryArc()) DeltaStep();
      // The decoder clamps its samples too; without this recon_ would drift from what it holds.
      recon_ = Clamp(recon_);
      err_ = s_[pos_] - recon_;
      base_ = s_[pos_];
      if (pos_ >= next_events) {
        LetWaitingEventsRun();
        next_events = pos_ + 1000;
      }
    }
    LetWaitingEventsRun();
    return out_.Finish();
  }

 private:
  static int64_t Clamp(int64_t v) { return std::clamp<int64_t>(v, -32768, 32767); }

  int32_t Tolerance(int64_t k) const {
    const uint8_t level = tolerance_[static_cast<std::size_t>(k)];
    if (level > 16) throw AppError(ErrorNumber::SubscriptOutOfRange);
    return t_.ToleranceTable[level];
  }

  // The rise t nudged towards the error carried so far.
  int64_t Corrected(int64_t t) const {
    // The correction is at most a fifth of the rise. A rise of 100 with an error of 10 becomes
    // 110, with an error of 50 only 120; a rise of 0 stays 0.
    const double share = std::abs(static_cast<double>(0.2f) * static_cast<double>(t));
    if (share >= std::abs(static_cast<double>(err_))) return t + err_;
    const double sign = err_ > 0 ? 1.0 : -1.0;
    return static_cast<int64_t>(RoundEven(static_cast<double>(t) + share * sign));
  }

  // Every inner sample k = 1..n-1 within tolerance of curve(k-1), curve(k) or curve(k+1).
  bool Fits(int32_t n, const std::vector<int32_t>& curve) const {
    for (int32_t k = 1; k < n; ++k) {
      const int64_t d = s_[pos_ + k] - base_;
      const int64_t tol = Tolerance(pos_ + k);
      // Comparing with the neighbouring curve points as well lets a steep stretch lie one sample
      // early or late. curve must reach index n.
      if (std::llabs(d - curve[k]) > tol && std::llabs(d - curve[k - 1]) > tol &&
          std::llabs(d - curve[k + 1]) > tol) {
        return false;
      }
    }
    return true;
  }

  bool TryRamp() {
    int best = -1;
    // Lengths grow with i and the search ends at the first misfit, so best is the last length
    // before it, even if a longer one would fit. Index 12 is 13 samples.
    for (int i = 12; i <= 127 && pos_ + t_.LengthTable[i] <= n_; ++i) {
      const int32_t n = t_.LengthTable[i];
      const int64_t rise = s_[pos_ + n] - base_;
      curve_.resize(static_cast<std::size_t>(n) + 1);
      for (int32_t k = 0; k <= n; ++k) {
        curve_[k] = static_cast<int32_t>(RoundEven(static_cast<double>(k) * rise / n));
      }
      if (!Fits(n, curve_)) break;
      best = i;
    }
    if (best < 0) return false;
    out_.Write(2, 2);
    out_.Write(static_cast<uint32_t>(best), 7);
    // pos_ moves first, so that s_[pos_] is the segment's end while base_ is still the sample at
    // its start.
    pos_ += t_.LengthTable[best];
    const int rise = NearestRiseIndex(Corrected(s_[pos_] - base_));
    out_.Write(static_cast<uint32_t>(rise), 8);
    recon_ += t_.RiseTable[rise];
    // The next delta key must open a run of its own, because this segment now lies between.
    last_was_run_ = false;
    return true;
  }

  bool TryArc() {
    int best = -1;
    int32_t best_shape = 0;
    int64_t best_peak = 0;
    for (int i = 17; i <= 127 && pos_ + t_.LengthTable[i] <= n_; i += 2) {
      const int32_t n = t_.LengthTable[i];
      const int64_t rise = s_[pos_ + n] - base_;
      const auto line = [&](int32_t k) {
        return base_ + static_cast<int64_t>(RoundEven(static_cast<double>(k) * rise / n));
      };
      int32_t p = 1;
      int64_t largest = -1;
      for (int32_t k = 1; k < n; ++k) {
        // The bump peaks at the inner sample farthest from the line, the first one if several are
        // equally far.
        const int64_t off = std::llabs(s_[pos_ + k] - line(k));
        if (off > largest) {
          largest = off;
          p = k;
        }
      }
      // For n = 18 and p = 9 this is 63.5, rounded to 64, which ArcValues turns back into position
      // 9.
      const auto shape = static_cast<int32_t>(RoundEven(static_cast<double>(p) / n * 127));
      const int64_t peak = s_[pos_ + p] - line(p);
      // The trial uses the rounded shape but the exact rise and peak; the rounding of the rise
      // shows up in err_ afterwards.
      ArcValues(n, static_cast<int32_t>(rise), shape, static_cast<int32_t>(peak), curve_);
      if (!Fits(n, curve_)) break;
      best = i;
      best_shape = shape;
      best_peak = peak;
    }
    if (best < 0) return false;
    out_.Write(3, 2);
    out_.Write(static_cast<uint32_t>(best), 7);
    pos_ += t_.LengthTable[best];
    const int rise = NearestRiseIndex(Corrected(s_[pos_] - base_));
    out_.Write(static_cast<uint32_t>(rise), 8);
    out_.Write(static_cast<uint32_t>(best_shape), 7);
    out_.Write(static_cast<uint32_t>(NearestRiseIndex(best_peak)), 8);
    recon_ += t_.RiseTable[rise];
    last_was_run_ = false;
    return true;
  }

  void DeltaStep() {
    const int32_t step = step_[static_cast<std::size_t>(pos_)];
    // Samples before the first entry have step 0, which is a fault once a delta key is needed
    // there.
    if (step < 1 || step > 16) throw AppError(ErrorNumber::SubscriptOutOfRange);
    // The last key takes its value from sample n_, although the decoder places it a full step on:
    // from 95 with step 16 and n_ = 100, at 111.
    pos_ = std::min<int64_t>(pos_ + step, n_);
    const int index = NearestStepIndex(Corrected(s_[pos_] - base_));
    if (last_was_run_ && run_step_ == step && run_count_ < kMaxRunCount) {
      ++run_count_;
      // An open run grows by rewriting its count in place; the new index then follows the earlier
      // ones directly.
      out_.Overwrite(run_count_at_, static_cast<uint32_t>(run_count_), 7);
    } else {
      out_.Write(1, 2);
      run_count_at_ = out_.BitCount();
      run_count_ = 1;
      run_step_ = step;
      out_.Write(1, 7);
      out_.Write(static_cast<uint32_t>(step - 1), 4);
    }
    out_.Write(static_cast<uint32_t>(index), 5);
    recon_ += t_.StepTable[index];
    last_was_run_ = true;
  }

  const CompactTablesType& t_;
  const int32_t n_;
  std::vector<int64_t> s_;  // the padded channel, 1..n_
  std::vector<uint8_t> tolerance_;
  std::vector<uint8_t> step_;
  std::vector<int32_t> curve_;
  BitWriter out_;
  int64_t pos_ = 1;
  int64_t base_ = 0;   // the source sample at pos_
  int64_t recon_ = 0;  // what the decoder will hold at pos_
  // Source minus recon_ at pos_: positive when the decoder's value is too low.
  int64_t err_ = 0;
  bool last_was_run_ = false;
  int32_t run_step_ = 0;
  int32_t run_count_ = 0;
  // Bit offset of the count field of the latest run.
  int64_t run_count_at_ = 0;
};

}  // namespace

bool Stream_Encode(const SampleArray& samples, int32_t count, CompactStream& stream,
                   const std::vector<CompactSetting>& settings_a,
                   const std::vector<CompactSetting>& settings_b) {
  CompactStream result;
  const auto fault =
      CatchFault([&] { result = Encoder(samples, count, settings_a, settings_b).Run(); });
  // The result is built apart, so a fault thrown with the trap off leaves the caller's stream as
  // it was.
  if (fault) {
    stream.Redim(0);
    ShowMessage(fault->Description, "");
    return false;
  }
  stream = std::move(result);
  return true;
}

}  // namespace instrument_codec

// The instrument maker's own format conversion.
#include "instrument_maker/convert_wave_format.h"

#include "platform/numbers.h"

namespace warpwheel {

using namespace platform;

namespace {

// Samples 1..length of each channel the wave has.
template <typename Change>
void ForEachChannel(WaveType& wave, Change change) {
  change(wave.Left);
  if (wave.Channels == 2) change(wave.Right);
}

// New sample 2j = old j and 2j - 1 = the mean of old j - 1 and j (old 0 taken as old 1), worked
// in place from the top.
void DoubleRate(WaveType& wave) {
  // The old length is kept because the loop below counts old samples after wave.Length has already
  // been doubled.
  const int32_t old_length = wave.Length;
  wave.Length = Narrow<int32_t>(int64_t{old_length} * 2);
  wave.SampleRate = Narrow<int32_t>(int64_t{wave.SampleRate} * 2);
  ForEachChannel(wave, [&](SampleArray& channel) {
    channel.RedimPreserve(wave.Length);
    Sample* s = channel.data();
    s[0] = s[1];
    // Going down, each pair is written at or above the old samples still to be read; going up
    // would overwrite them. Samples 10, 20 become 10, 10, 15, 20, the first mean using the copy
    // placed in element 0.
    for (int32_t j = old_length; j >= 1; --j) {
      const Sample before = s[j - 1];
      const Sample at = s[j];
      s[2 * j] = at;
      s[2 * j - 1] = RoundInteger((int32_t{before} + at) / 2.0);
    }
  });
}

// New sample i = the mean of old 2i - 1 and 2i.
void HalveRate(WaveType& wave) {
  // Whole-number division drops the last sample of an odd length: 5 samples give 2.
  wave.Length /= 2;
  wave.SampleRate = RoundLong(wave.SampleRate / 2.0);
  ForEachChannel(wave, [&](SampleArray& channel) {
    Sample* s = channel.data();
    // Going up is right here, as element i is never beyond the pair it is made from. The array is
    // shortened only after the loop has read its upper half.
    for (int32_t i = 1; i <= wave.Length; ++i) {
      s[i] = RoundInteger((int32_t{s[2 * i - 1]} + s[2 * i]) / 2.0);
    }
    channel.RedimPreserve(wave.Length);
  });
}

}  // namespace

WaveType ConvertWaveFormat(const WaveType& Wave, int32_t& Channels, int32_t& SampleRate,
                           int32_t& Bits) {
  // This return comes before the defaults are filled in, so for an empty wave the caller's zeros
  // stay zeros.
  if (Wave.Length == 0) return Wave;
  if (Channels == 0) Channels = OutChannels;
  if (SampleRate == 0) SampleRate = OutSampleRate;
  if (Bits == 0) Bits = OutBits;
  if (Wave.Bits == Bits && Wave.Channels == Channels && Wave.SampleRate == SampleRate) {
    return Wave;
  }
  WaveType work = Wave;
  // The loops below index one element per sample, so expansion has to come before them.
  ExpandWave(work);
  // Channels are settled first because ForEachChannel goes by work.Channels: a right channel added
  // here is converted along with the left, and one mixed away costs no further work.
  if (Channels == 2 && work.Channels == 1) {
    work.Right = work.Left;
    work.Channels = 2;
  } else if (Channels == 1 && work.Channels == 2) {
    for (int32_t i = 1; i <= work.Length; ++i) {
      work.Left[i] = RoundInteger((int32_t{work.Left[i]} + work.Right[i]) / 2.0);
    }
    work.Right.Redim(0);
    work.Channels = 1;
  }
  if (work.Bits == 8 && Bits == 16) {
    ForEachChannel(work, [&](SampleArray& channel) {
      // An 8-bit sample of 100 becomes 25600.
      for (int32_t i = 1; i <= work.Length; ++i) channel[i] = RoundInteger(channel[i] * 256.0);
    });
    work.Bits = 16;
  } else if (work.Bits == 16 && Bits == 8) {
    ForEachChannel(work, [&](SampleArray& channel) {
      for (int32_t i = 1; i <= work.Length; ++i) channel[i] = RoundInteger(channel[i] / 256.0);
    });
    work.Bits = 8;
  }
  // As a double, the rate halves without truncation: 11025 / 2 is 5512.5, so a request for 5512
  // matches no branch. From 44100, a request for 11025 halves twice. When no branch matches,
  // SampleRate still holds the requested rate, so the actual one has to be taken from the returned
  // wave.
  const double s = Wave.SampleRate;
  if (SampleRate == 2 * s) {
    DoubleRate(work);
  } else if (SampleRate == 4 * s) {
    DoubleRate(work);
    DoubleRate(work);
  } else if (SampleRate == s / 2) {
    HalveRate(work);
  } else if (SampleRate == s / 4) {
    HalveRate(work);
    HalveRate(work);
  }
  return work;
}

}  // namespace warpwheel

// The nine short sounds of the default instrument collection, synthesised from scratch.
#include "support/collection_waves/collection_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace support {

namespace {

constexpr int32_t kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;
// Loudest sample of every sound, as a share of full scale.
constexpr double kPeak = 0.8;

// Repeatable white noise in [-1, 1).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
  }

 private:
  uint32_t state_;
};

// A sound as a function of time in seconds, sampled and scaled to the common peak.
WaveType Render(double seconds, const std::function<double(double)>& voice) {
  const auto frames = static_cast<int32_t>(seconds * kRate);
  std::vector<double> raw(static_cast<std::size_t>(frames));
  double loudest = 0;
  for (int32_t i = 0; i < frames; ++i) {
    raw[static_cast<std::size_t>(i)] = voice(static_cast<double>(i) / kRate);
    loudest = std::max(loudest, std::abs(raw[static_cast<std::size_t>(i)]));
  }
  WaveType wave;
  wave.Bits = 16;
  wave.Channels = 1;
  wave.SampleRate = kRate;
  wave.Length = frames;
  wave.Left.Redim(frames);
  wave.Right.Clear();
  const double scale = loudest > 0 ? kPeak * 32767.0 / loudest : 0;
  for (int32_t i = 0; i < frames; ++i) {
    wave.Left[i + 1] =
        static_cast<Sample>(std::nearbyint(raw[static_cast<std::size_t>(i)] * scale));
  }
  return wave;
}

// A tone whose frequency glides exponentially from `from` to `to` over `glide` seconds; its
// phase is kept by integrating the frequency, so the glide has no clicks.
class Glide {
 public:
  Glide(double from, double to, double glide) : from_(from), to_(to), glide_(glide) {}
  double Next() {
    const double t = std::min(time_ / glide_, 1.0);
    const double frequency = from_ * std::pow(to_ / from_, t);
    phase_ += kTwoPi * frequency / kRate;
    time_ += 1.0 / kRate;
    return std::sin(phase_);
  }

 private:
  double from_, to_, glide_;
  double phase_ = 0;
  double time_ = 0;
};

double Attack(double t, double rise) {
  return std::min(t / rise, 1.0);
}

WaveType Kick() {
  Glide tone(160, 45, 0.25);
  return Render(
      0.6, [tone](double t) mutable { return tone.Next() * std::exp(-t * 7) * Attack(t, 0.002); });
}

WaveType Snare() {
  Glide body(210, 170, 0.1);
  Noise noise(11);
  return Render(0.4, [body, noise](double t) mutable {
    const double hit = 0.5 * body.Next() * std::exp(-t * 25) + noise.Next() * std::exp(-t * 12);
    return hit * Attack(t, 0.001);
  });
}

WaveType Tom() {
  Glide tone(240, 140, 0.4);
  return Render(0.7, [tone](double t) mutable {
    return (tone.Next() + 0.1 * std::sin(kTwoPi * 480 * t)) * std::exp(-t * 6) * Attack(t, 0.002);
  });
}

// Two quick chirps, each rising then falling.
WaveType Chick() {
  double phase = 0;
  return Render(0.45, [phase](double t) mutable {
    const double local = std::fmod(t, 0.2);
    if (t >= 0.4 || local > 0.09) return 0.0;
    const double frequency = 3200 + 1800 * std::sin(3.14159265 * local / 0.09);
    phase += kTwoPi * frequency / kRate;
    return std::sin(phase) * std::sin(3.14159265 * local / 0.09);
  });
}

// A rough voiced bark: a buzzy falling tone through a crude mouth resonance, with breath.
WaveType Dog() {
  double phase = 0;
  double low = 0;
  Noise noise(23);
  return Render(0.4, [phase, low, noise](double t) mutable {
    const double frequency = 420 * std::exp(-t * 2.5);
    phase += frequency / kRate;
    const double buzz = 2 * (phase - std::floor(phase)) - 1;
    low += 0.25 * (buzz + 0.3 * noise.Next() - low);
    const double envelope = Attack(t, 0.01) * std::exp(-t * 9);
    return low * envelope * (1 + 0.5 * std::sin(kTwoPi * 900 * t));
  });
}

// A long low bellow with a slow wobble in pitch.
WaveType Buffalo() {
  double phase = 0;
  return Render(1.6, [phase](double t) mutable {
    const double frequency = 85 + 12 * std::sin(kTwoPi * 3 * t) - 10 * t;
    phase += kTwoPi * frequency / kRate;
    const double voice = std::sin(phase) + 0.6 * std::sin(2 * phase) + 0.4 * std::sin(3 * phase) +
                         0.2 * std::sin(5 * phase);
    const double envelope = Attack(t, 0.25) * std::max(0.0, 1 - std::pow(t / 1.6, 3));
    return voice * envelope;
  });
}

// Inharmonic partials with their own decays, as a struck bell has.
WaveType Bell() {
  struct Partial {
    double ratio, level, decay;
  };
  const Partial partials[] = {{.ratio = 1.0, .level = 1.0, .decay = 1.6},
                              {.ratio = 2.76, .level = 0.6, .decay = 2.5},
                              {.ratio = 5.40, .level = 0.4, .decay = 4.0},
                              {.ratio = 8.93, .level = 0.25, .decay = 6.0}};
  return Render(1.9, [partials](double t) {
    double sum = 0;
    for (const Partial& p : partials)
      sum += p.level * std::sin(kTwoPi * 660 * p.ratio * t) * std::exp(-t * p.decay);
    return sum * Attack(t, 0.001);
  });
}

// Deep filtered noise that swells and fades: a rumble from the ground.
WaveType Earth() {
  Noise noise(37);
  double low = 0;
  double lower = 0;
  return Render(1.8, [noise, low, lower](double t) mutable {
    low += 0.02 * (noise.Next() - low);
    lower += 0.05 * (low - lower);
    const double swell = std::sin(3.14159265 * t / 1.8);
    return lower * swell * (1 + 0.4 * std::sin(kTwoPi * 7 * t));
  });
}

// Bubbles bursting at uneven times, each a short tone sweeping upwards.
WaveType Boil() {
  const double starts[] = {0.02, 0.13, 0.21, 0.37, 0.44, 0.58, 0.66, 0.81, 0.90, 1.04, 1.12, 1.27};
  const double pitches[] = {520, 760, 610, 900, 480, 700, 840, 560, 980, 650, 740, 590};
  return Render(1.4, [starts, pitches](double t) {
    double sum = 0;
    for (std::size_t b = 0; b < std::size(starts); ++b) {
      const double local = t - starts[b];
      if (local < 0 || local > 0.06) continue;
      const double frequency = pitches[b] * (1 + 8 * local);
      sum += std::sin(kTwoPi * frequency * local) * std::exp(-local * 60) * Attack(local, 0.001);
    }
    return sum;
  });
}

// A plucked bass: a low fundamental with a few harmonics, decaying.
WaveType PluckedBass(double frequency, double brightness) {
  return Render(1.2, [frequency, brightness](double t) {
    double v = 0;
    for (int h = 1; h <= 6; ++h) {
      v += std::pow(brightness, h - 1) / h * std::sin(kTwoPi * frequency * h * t);
    }
    return Attack(t, 0.005) * std::exp(-2.5 * t) * v;
  });
}

}  // namespace

std::vector<CollectionSound> BassSounds() {
  return {
      {.FileName = "Fennick Bass.wav", .Wave = PluckedBass(55, 0.45)},
      {.FileName = "AcidBass.wav", .Wave = PluckedBass(73.4, 0.8)},
  };
}

std::vector<CollectionSound> CollectionSounds() {
  return {
      {.FileName = "Drum1.Wav", .Wave = Kick()}, {.FileName = "Drum2.Wav", .Wave = Snare()},
      {.FileName = "Drum3.Wav", .Wave = Tom()},  {.FileName = "Chick.Wav", .Wave = Chick()},
      {.FileName = "Dog.Wav", .Wave = Dog()},    {.FileName = "Buff.Wav", .Wave = Buffalo()},
      {.FileName = "Bell.Wav", .Wave = Bell()},  {.FileName = "Earth.Wav", .Wave = Earth()},
      {.FileName = "Boil.Wav", .Wave = Boil()},
  };
}

}  // namespace support

// Writes the children's starter beats into a folder: each a short synthesised sound
// (16-bit mono, 44100 Hz) and its 32 x 32 picture as a 24-bit bitmap.
//
//   make_kids_beats FOLDER
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "wave_core/wave_file.h"

using namespace wavecore;

namespace {

constexpr int32_t kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A plucked string: a burst of noise circulating in a delay line one period long, each pass
// averaged with its neighbour so the high partials die first.
std::vector<double> Pluck(double hz, double seconds) {
  const size_t period = static_cast<size_t>(kRate / hz);
  std::vector<double> line(period);
  uint32_t seed = 12345;
  for (double& v : line) {
    seed = seed * 1664525u + 1013904223u;
    v = (seed >> 8) / double(1 << 24) * 2 - 1;
  }
  std::vector<double> out(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < out.size(); ++i) {
    const size_t k = i % period;
    out[i] = line[k];
    line[k] = 0.996 * 0.5 * (line[k] + line[(k + 1) % period]);
  }
  return out;
}

// A tone gliding from `from` to `to` Hz under an exponential fall of `decay` per second.
std::vector<double> Glide(double from, double to, double seconds, double decay) {
  std::vector<double> out(static_cast<size_t>(seconds * kRate));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kRate;
    phase += 2 * kPi * (from + (to - from) * t / seconds) / kRate;
    out[i] = std::sin(phase) * std::exp(-decay * t);
  }
  return out;
}

// Noise under an exponential fall.
std::vector<double> Hiss(double seconds, double decay) {
  std::vector<double> out(static_cast<size_t>(seconds * kRate));
  uint32_t seed = 777;
  for (size_t i = 0; i < out.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    out[i] = ((seed >> 8) / double(1 << 24) * 2 - 1) * std::exp(-decay * double(i) / kRate);
  }
  return out;
}

bool WriteWave(const std::string& path, const std::vector<double>& sound) {
  double peak = 1e-9;
  for (double v : sound) peak = std::max(peak, std::fabs(v));
  WaveType wave;
  wave.Channels = 1;
  wave.Length = static_cast<int32_t>(sound.size());
  wave.Left.Redim(wave.Length);
  wave.Right.Redim(0);
  for (int32_t i = 1; i <= wave.Length; ++i) {
    wave.Left[i] = static_cast<Sample>(std::lround(sound[size_t(i - 1)] / peak * 22000));
  }
  return Wave_WriteFile(wave, path);
}

// A 32 x 32 24-bit bitmap: a disc of `colour` (0xRRGGBB) on white with a darker rim.
bool WritePicture(const std::string& path, uint32_t colour) {
  constexpr int kSide = 32;
  constexpr int kRow = kSide * 3;  // already a multiple of 4
  std::string bytes = "BM";
  const auto put = [&bytes](uint32_t value, int count) {
    for (int b = 0; b < count; ++b) bytes.push_back(static_cast<char>(value >> (8 * b) & 0xFF));
  };
  put(54 + kRow * kSide, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(kSide, 4);
  put(kSide, 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(kRow * kSide, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int y = kSide - 1; y >= 0; --y) {
    for (int x = 0; x < kSide; ++x) {
      const double d = std::hypot(x - 15.5, y - 15.5);
      uint32_t c = 0xFFFFFF;
      if (d < 13) c = colour;
      if (d >= 11 && d < 13) c = (colour >> 1) & 0x7F7F7F;
      put(c & 0xFF, 1);        // blue
      put(c >> 8 & 0xFF, 1);   // green
      put(c >> 16 & 0xFF, 1);  // red
    }
  }
  return static_cast<bool>(platform::WriteFileReplacing(path, bytes));
}

struct Beat {
  const char* name;
  std::function<std::vector<double>()> sound;
  uint32_t colour;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_kids_beats FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const Beat beats[] = {
      {.name = "G_Acoustic Guitar High",
       .sound = [] { return Pluck(392, 1.0); },
       .colour = 0xC08040},
      {.name = "Kick Drum", .sound = [] { return Glide(120, 45, 0.4, 9); }, .colour = 0xC03030},
      {.name = "Snare", .sound = [] { return Hiss(0.25, 18); }, .colour = 0xE0C030},
      {.name = "Bell", .sound = [] { return Glide(880, 880, 1.2, 3); }, .colour = 0x40A0E0},
      {.name = "Low Pluck", .sound = [] { return Pluck(110, 0.8); }, .colour = 0x60B050},
  };
  for (const Beat& beat : beats) {
    const std::string base = folder + "/" + beat.name;
    if (!WriteWave(base + ".wav", beat.sound()) || !WritePicture(base + ".bmp", beat.colour)) {
      std::fprintf(stderr, "cannot write %s\n", base.c_str());
      return 1;
    }
  }
  return 0;
}

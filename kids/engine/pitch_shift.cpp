// Pitch and duration through the companion library.
#include "kids/engine/pitch_shift.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include "companions/soundhatch5/soundhatch5.h"
#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/shared_library.h"

namespace totloom {

using namespace platform;

namespace {

// libsoundhatch5.so of the program's folder, each function bound at its first call. The
// library's calls may run on several threads at once; the binding is made under a lock.
class Soundhatch5Library final : public PitchLibrary {
 public:
  explicit Soundhatch5Library(std::string path) : library_(std::move(path)) {}
  int32_t Qv5Service02(int32_t& handle, float pitch_ratio, float time_ratio, int32_t rate,
                       int32_t count, const int16_t* samples, int32_t& length) override {
    return Bound(service02_, "Qv5Service02")(&handle, pitch_ratio, time_ratio, rate, count, samples,
                                             &length);
  }
  int32_t Qv5Service02a(int32_t handle, int32_t& length, int16_t* buffer) override {
    return Bound(service02a_, "Qv5Service02a")(handle, &length, buffer);
  }

 private:
  template <typename Fn>
  Fn& Bound(Fn*& function, const char* name) {
    const std::lock_guard<std::mutex> held(binding_);
    if (function == nullptr) function = library_.Bind<Fn>(name);
    return *function;
  }

  std::mutex binding_;
  SharedLibrary library_;
  Qv5Service02Fn* service02_ = nullptr;
  Qv5Service02aFn* service02a_ = nullptr;
};

PitchLibrary* installed = nullptr;

PitchLibrary& Library() {
  if (installed != nullptr) return *installed;
  // Never destroyed: a render may run while the process ends.
  static PitchLibrary* const library =
      Soundhatch5Library_Load(ProgramFolder() + "/libsoundhatch5.so").release();
  return *library;
}

}  // namespace

std::unique_ptr<PitchLibrary> Soundhatch5Library_Load(const std::string& path) {
  return std::make_unique<Soundhatch5Library>(path);
}

void SetPitchLibrary(PitchLibrary* library) {
  installed = library;
}

bool PitchShiftChannel(const SampleArray& samples, int32_t count, int32_t rate, int32_t bits,
                       float r, float f, SampleArray& out, int32_t& out_count) {
  // The library needs at least 512 samples.
  if (count < 512 || samples.Upper() < count) return false;
  // 16-bit samples are handed over where they lie and fetched straight into out: a stretch holds
  // no copy of its channel beside what the library holds. 8-bit ones go over as a 16-bit copy.
  const bool eight_bits = bits == 8;
  std::vector<int16_t> work;
  if (eight_bits) {
    work.assign(samples.data() + 1, samples.data() + 1 + count);
    for (int16_t& s : work) s = static_cast<int16_t>(s * 256);
  }
  const int16_t* given = eight_bits ? work.data() : samples.data() + 1;
  try {
    PitchLibrary& library = Library();
    int32_t handle = 0;
    int32_t length = 4 * count;
    if (library.Qv5Service02(handle, r, f, rate, count, given, length) == 0 || length < 1 ||
        handle == 0) {
      return false;
    }
    int16_t* into = nullptr;
    if (eight_bits) {
      work.assign(static_cast<size_t>(length), 0);
      into = work.data();
    } else {
      out.RedimUnfilled(length);
      out[0] = 0;
      into = out.data() + 1;
    }
    if (library.Qv5Service02a(handle, length, into) == 0) {
      out.Redim(0);
      return false;
    }
    out_count = length;
  } catch (const AppError&) {
    out.Redim(0);
    return false;
  }
  if (eight_bits) {
    out.Redim(out_count);
    for (int32_t i = 1; i <= out_count; ++i) {
      const int16_t value = work[static_cast<size_t>(i - 1)];
      out[i] = static_cast<Sample>(std::min(std::nearbyint(value / 256.0), 127.0));
    }
  }
  return true;
}

WaveType PitchShiftWave(const WaveType& wave, float r, float f) {
  if (wave.Length < 3) return wave;
  WaveType result;
  result.Bits = wave.Bits;
  result.Channels = wave.Channels;
  result.SampleRate = wave.SampleRate;
  result.Right.Redim(0);
  int32_t left_count = 0;
  if (!PitchShiftChannel(wave.Left, wave.Length, wave.SampleRate, wave.Bits, r, f, result.Left,
                         left_count)) {
    result.Left.Redim(0);
    result.Length = 0;
    return result;
  }
  result.Length = left_count;
  if (wave.Channels != 2) return result;
  int32_t right_count = 0;
  if (PitchShiftChannel(wave.Right, wave.Length, wave.SampleRate, wave.Bits, r, f, result.Right,
                        right_count)) {
    result.Length = std::max(left_count, right_count);
    // Grown to the length and no further: a channel grown by a few samples would otherwise take
    // room for twice its length.
    result.Left.Reserve(result.Length);
    result.Left.RedimPreserve(result.Length);
  }
  // A refused right channel is silence at the left channel's length.
  result.Right.Reserve(result.Length);
  result.Right.RedimPreserve(result.Length);
  return result;
}

}  // namespace totloom

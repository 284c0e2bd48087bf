// The recording companion library Soundhatch3 as the recording dialog calls it, and the mixer-line
// library Soundhatch6's recording calls: each behind a small interface that tests replace.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace totloom {

// Soundhatch3's calls (see companions/soundhatch3/soundhatch3.h), in the order of a recording.
// A call that cannot be made (no library, no such function) raises AppError.
class CaptureLibrary {
 public:
  virtual ~CaptureLibrary() = default;
  virtual int32_t Service05() = 0;
  virtual int32_t Service02(int32_t window, int32_t channels, int32_t sample_rate, int32_t bits,
                            int32_t buffer_bytes) = 0;
  virtual int32_t Service04() = 0;
  virtual int32_t Service09(const std::string& left_path, const std::string& right_path) = 0;
  // State (1 done, 2 recording, 3 paused), mark, an unused value, 0.2-second blocks recorded.
  virtual int32_t Service01(int32_t& state, int32_t& mark, int32_t& unused, int32_t& blocks) = 0;
  // The two channels' input levels, 0..32767.
  virtual int32_t Service07(int16_t& left, int16_t& right) = 0;
  virtual int32_t Service10() = 0;
  virtual int32_t Service03() = 0;
};

// Soundhatch6's recording-line calls (see sound_services/soundhatch6/soundhatch6.h). volumes
// and names are the caller's transfer areas. A call that cannot be made raises AppError.
class RecordingMixer {
 public:
  virtual ~RecordingMixer() = default;
  virtual int32_t Service21(int32_t& count, int32_t& selected, int32_t* volumes, char* names) = 0;
  virtual int32_t Service22(int32_t source) = 0;
  virtual int32_t Service24(int32_t source, int32_t volume) = 0;
};

// Install the libraries the recording dialog calls; nullptr: libsoundhatch3.so and
// libsoundhatch6.so of the program's folder, bound by name at their first calls. The caller
// keeps an installed one alive.
void SetCaptureLibrary(CaptureLibrary* library);
void SetRecordingMixer(RecordingMixer* mixer);
CaptureLibrary& Capture();
RecordingMixer& Mixer();

// The libraries at path, each function bound by name at its first call.
std::unique_ptr<CaptureLibrary> Soundhatch3Library_Load(const std::string& path);
std::unique_ptr<RecordingMixer> Soundhatch6Library_Load(const std::string& path);

}  // namespace totloom

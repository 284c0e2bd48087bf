// Fakes of the recording library and the mixer library: the test sets what they report, and
// every call becomes one line of text. Both install themselves while they live.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "kids/engine/capture_library.h"

// Answers the engine's recording and mixer calls from plain fields, so a test can act out a device
// by changing those fields between calls. Constructing a fake installs it through the engine's
// setter and destroying it passes null, so an earlier one is not put back. What the engine asks
// for is kept as text in call order, while readings that only report state stay out of that list.
class FakeCapture final : public totloom::CaptureLibrary {
 public:
  FakeCapture() { totloom::SetCaptureLibrary(this); }
  ~FakeCapture() override { totloom::SetCaptureLibrary(nullptr); }

  int32_t Service05() override { return Log("Service05", 1); }
  int32_t Service02(int32_t window, int32_t channels, int32_t sample_rate, int32_t bits,
                    int32_t buffer_bytes) override {
    // The arguments follow in parameter order: window 0, 2 channels, 44100, 16 bits and 4096 bytes
    // give "Service02 0 2 44100 16 4096".
    return Log("Service02 " + std::to_string(window) + " " + std::to_string(channels) + " " +
                   std::to_string(sample_rate) + " " + std::to_string(bits) + " " +
                   std::to_string(buffer_bytes),
               Service02Result);
  }
  int32_t Service04() override { return Log("Service04", Service04Result); }
  int32_t Service09(const std::string& left, const std::string& right) override {
    // The paths are kept out of the logged line, so expected call lists need not contain a test's
    // folder names.
    LeftPath = left;
    RightPath = right;
    return Log("Service09", Service09Result);
  }
  int32_t Service01(int32_t& state, int32_t& mark, int32_t& unused, int32_t& blocks) override {
    state = State;
    mark = Mark;
    unused = 0;
    blocks = Blocks;
    return Log("Service01", 1);
  }
  int32_t Service07(int16_t& left, int16_t& right) override {
    left = LeftLevel;
    right = RightLevel;
    return Log("Service07", 1);
  }
  int32_t Service10() override { return Log("Service10", 1); }
  int32_t Service03() override { return Log("Service03", 1); }

  // The calls other than the poll's.
  std::vector<std::string> Calls;
  int32_t Service02Result = 1;
  int32_t Service04Result = 1;
  int32_t Service09Result = 1;
  int32_t State = 0;
  int32_t Mark = 0;
  int32_t Blocks = 0;
  int16_t LeftLevel = 0;
  int16_t RightLevel = 0;
  std::string LeftPath;
  std::string RightPath;

 private:
  int32_t Log(const std::string& call, int32_t result) {
    // The whole text is compared, so a call logged with arguments would not be filtered by its
    // name alone.
    if (call != "Service01" && call != "Service07") Calls.push_back(call);
    return result;
  }
};

struct FakeSource {
  std::string Name;
  int32_t Volume = 0;
};

class FakeMixer final : public totloom::RecordingMixer {
 public:
  FakeMixer() { totloom::SetRecordingMixer(this); }
  ~FakeMixer() override { totloom::SetRecordingMixer(nullptr); }

  int32_t Service21(int32_t& count, int32_t& selected, int32_t* volumes, char* names) override {
    ++Readings;
    // With no sources the outputs stay untouched, though the reading is still counted.
    if (Sources.empty()) return 0;
    count = int32_t(Sources.size());
    selected = Selected;
    char* at = names;
    for (const FakeSource& source : Sources) {
      *volumes++ = source.Volume;
      // Names are packed end to end, each with its closing zero: "Mic" and "Line" fill bytes 0 to
      // 3 and 4 to 8.
      std::memcpy(at, source.Name.c_str(), source.Name.size() + 1);
      at += source.Name.size() + 1;
    }
    return 1;
  }
  int32_t Service22(int32_t source) override {
    Calls.push_back("Service22 " + std::to_string(source));
    Selected = source;
    return 1;
  }
  int32_t Service24(int32_t source, int32_t volume) override {
    Calls.push_back("Service24 " + std::to_string(source) + " " + std::to_string(volume));
    // Sources count from 0; a number outside the list is logged but changes no volume.
    if (source >= 0 && size_t(source) < Sources.size()) Sources[size_t(source)].Volume = volume;
    return 1;
  }

  std::vector<FakeSource> Sources;
  int32_t Selected = -1;
  int Readings = 0;
  std::vector<std::string> Calls;
};

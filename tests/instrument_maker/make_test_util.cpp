// Helpers of the instrument-making tests.
#include "tests/instrument_maker/make_test_util.h"

#include <algorithm>
#include <cstdlib>

#include "instrument_maker/frequency_scale.h"

// Collects the reports of a make and takes simple readings of waves, so that the tests can compare
// numbers. The context stores its output format and hooks the message callback, which appends each
// message with its title to Events; the two readers filter that list by message code and keep its
// order. The hook holds this, so the context has to stay where it was built.
RecordingContext::RecordingContext(int32_t bits, int32_t channels, int32_t rate) {
  OutBits = bits;
  OutChannels = channels;
  OutSampleRate = rate;
  MsgBoxOb = [this](const std::string& msg, const std::string& title) {
    Events.emplace_back(msg, title);
  };
}

std::vector<std::string> RecordingContext::ProgressTexts() const {
  std::vector<std::string> texts;
  for (const auto& [msg, title] : Events) {
    if (msg == "S2") texts.push_back(title);
  }
  return texts;
}

std::vector<std::pair<std::string, std::string>> RecordingContext::Messages() const {
  std::vector<std::pair<std::string, std::string>> messages;
  for (const auto& event : Events) {
    if (event.first != "S1" && event.first != "S2" && event.first != "Vr") {
      messages.push_back(event);
    }
  }
  return messages;
}

int32_t PeakOf(const SampleArray& channel, int32_t length) {
  int32_t peak = 0;
  // Widening to int32_t before abs lets -32768 count as 32768.
  for (int32_t i = 1; i <= length; ++i) peak = std::max(peak, std::abs(int32_t{channel[i]}));
  return peak;
}

double RisingCrossingsPerSecond(const WaveType& wave) {
  int32_t crossings = 0;
  for (int32_t i = 2; i <= wave.Length; ++i) {
    if (wave.Left[i - 1] < 0 && wave.Left[i] >= 0) ++crossings;
  }
  // 300 crossings in 22050 samples at 44100 give 600; a Length of 0 gives NaN.
  return crossings * static_cast<double>(wave.SampleRate) / wave.Length;
}

int32_t StandardBasePeriod() {
  std::array<int32_t, 2> range{60, 7500};
  double multiplier = 1;
  return CLng(44100.0 / BuildFrequencyScale(range, multiplier).Step(83));
}

std::vector<Sample> Constant(int32_t length, Sample value) {
  return std::vector<Sample>(static_cast<std::size_t>(length), value);
}

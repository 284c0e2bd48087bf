// What the sound device would have played, captured through SDL's disk back end.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "sound_services/sound_device/pcm_stream.h"
#include "sound_services/sound_device/sound_device.h"
#include "tests/common/wait_until.h"

struct StereoFrame {
  int16_t Left = 0;
  int16_t Right = 0;
  bool operator==(const StereoFrame&) const = default;
};

// Sends the device's output to a file in `folder` (SDL's disk back end), each device buffer
// taking `delay_ms` milliseconds, so a test runs faster than real time. Closes a device that an
// earlier test of the program left open, so the next opening takes this back end.
void UseDiskAudio(const std::string& folder, int delay_ms = 2);
// Plays into nothing in real time, as on a machine without a sound card (closing the device
// first, as above).
void UseDummyAudio();
// Closes the device and returns every frame it wrote to the disk file.
std::vector<StereoFrame> FinishDiskAudio();
// The frames written to the disk file so far, while the device goes on (the last few thousand
// may still be on their way to the file).
std::vector<StereoFrame> HeardSoFar();

// Counts the frames the device mixes while it lives, adding silence: a test waits on the
// device's progress (to see that nothing more sounds, or a position stays) instead of sleeping.
class DeviceFrames final : public sound_device::MixSource {
 public:
  DeviceFrames() { sound_device::Attach(this); }
  ~DeviceFrames() override { sound_device::Detach(this); }
  DeviceFrames(const DeviceFrames&) = delete;
  DeviceFrames& operator=(const DeviceFrames&) = delete;

  int64_t Count() const { return count_; }
  // Waits until the device has mixed `more` frames beyond those counted now; false when 20
  // seconds pass first.
  bool WaitForMore(int64_t more);

 private:
  void MixInto(int32_t*, int32_t frames) override { count_ += frames; }
  std::atomic<int64_t> count_{0};
};

// The frames from the first to the last that is not silent (both channels 0).
std::vector<StereoFrame> TrimSilence(std::span<const StereoFrame> frames);
// Every frame that is not silent, in order.
std::vector<StereoFrame> SoundingFrames(std::span<const StereoFrame> frames);
// `times` copies of `frames`, one after the other, as a looping play sounds them.
std::vector<StereoFrame> Repeated(std::span<const StereoFrame> frames, std::size_t times);

// 16-bit stereo PCM at the device's rate: `count` frames, none of them silent, no two alike
// within 16000 frames.
std::vector<uint8_t> RampPcm(int32_t count);
// PCM bytes in any format, converted by SDL in one go, as the device should play them.
std::vector<StereoFrame> ConvertedFrames(std::span<const uint8_t> pcm,
                                         sound_device::PcmFormat format);

// The largest difference of one sample between the two, over their common length; the
// difference in length counts as well when it is larger.
int32_t LargestDifference(std::span<const StereoFrame> a, std::span<const StereoFrame> b);

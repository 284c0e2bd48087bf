// The slot library played through the device's disk back end: what comes out, slots, looping,
// stop and continue, rate and position.
#include "sound_services/soundhatch4/soundhatch4.h"

#include <gtest/gtest.h>

#include <thread>

#include "sound_services/sound_device/sound_device.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/sound_services/sound_device/disk_audio.h"

namespace {

using sound_device::PcmFormat;

// Drives the slot library from opening a slot to closing it and checks both its reports and the
// sound that reaches the disk file. A typical test opens and fills a slot with Load, starts it
// with Service04, polls Report until it stops, and only then closes the device to read the file.
// The library's slots are shared by the tests, so TearDown closes them along with the device. The
// expected sound comes from ConvertedFrames.
constexpr PcmFormat kDeviceFormat{.Channels = 2, .SampleRate = 44100, .Bits = 16};

// What Service07 tells about a slot: Result is its return value, 1 for an open slot and 0 for a
// refusal, and the rest are filled through its pointers.
struct SlotState {
  int32_t Result = 0;
  int32_t Loops = 0;
  int32_t Position = 0;
  int32_t Playing = 0;
};

SlotState Report(int32_t slot) {
  SlotState state;
  state.Result = Service07(slot, &state.Loops, &state.Position, &state.Playing);
  return state;
}

// PCM bytes of `frames` frames in any format, none of them silent.
std::vector<uint8_t> PcmOf(PcmFormat format, int32_t frames) {
  std::vector<uint8_t> bytes;
  // Counts samples, not frames, so in stereo the two channels of a frame take neighbouring values.
  for (int32_t i = 0; i < frames * format.Channels; ++i) {
    if (format.Bits == 8) {
      // Unsigned 8-bit silence is 128; these values run from 129 to 228.
      bytes.push_back(static_cast<uint8_t>(129 + i % 100));
    } else {
      // Runs from 300 to 14293, inside 16 bits and never 0.
      const int16_t value = static_cast<int16_t>(300 + (i % 2000) * 7);
      bytes.push_back(static_cast<uint8_t>(value & 0xFF));
      bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
  }
  return bytes;
}

class SlotLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { UseDiskAudio(dir_.Path()); }
  // Every test starts from free slots and a closed device, as a program that switched its sound
  // driver off: the next opening makes the device again, into the next test's file.
  void TearDown() override {
    // The slots live in the library, not in the fixture, so one left open would change the numbers
    // the next test gets.
    for (int32_t slot = 1; slot <= 10; ++slot) Service03(slot);
    sound_device::Close();
  }

  // Opens a slot with the format and copies the bytes in; returns its number.
  int32_t Load(int32_t slot, PcmFormat format, const std::vector<uint8_t>& pcm) {
    // Slot 0 asks for a search for a free slot, so the number returned can differ from the one
    // given.
    const int32_t opened = Service02(slot, 1, format.Channels, format.SampleRate, format.Bits,
                                     static_cast<int32_t>(pcm.size()));
    EXPECT_NE(opened, 0);
    EXPECT_EQ(Service06(opened, pcm.data(), static_cast<int32_t>(pcm.size()), 0), 1);
    return opened;
  }
  static bool WaitStopped(int32_t slot) {
    return WaitUntil([slot] { return Report(slot).Playing == 0; });
  }

  ScopedTempDir dir_;
};

TEST_F(SlotLibraryTest, DeviceFormatComesOutSampleForSample) {
  const std::vector<uint8_t> pcm = RampPcm(5000);
  const int32_t slot = Load(0, kDeviceFormat, pcm);
  ASSERT_EQ(Service04(slot, 0, 0, 0, 0), 1);
  ASSERT_TRUE(WaitStopped(slot));
  EXPECT_EQ(TrimSilence(FinishDiskAudio()), ConvertedFrames(pcm, kDeviceFormat));
  EXPECT_EQ(ConvertedFrames(pcm, kDeviceFormat).size(), 5000u);
}

struct FormatCase {
  const char* Name;
  PcmFormat Format;
};

class SlotFormatTest : public SlotLibraryTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(SlotFormatTest, OtherFormatsComeOutAsTheDeviceConvertsThem) {
  const PcmFormat format = GetParam().Format;
  const std::vector<uint8_t> pcm = PcmOf(format, format.SampleRate / 5);
  const int32_t slot = Load(0, format, pcm);
  ASSERT_EQ(Service04(slot, 0, 0, 0, 0), 1);
  ASSERT_TRUE(WaitStopped(slot));
  const std::vector<StereoFrame> heard = TrimSilence(FinishDiskAudio());
  const std::vector<StereoFrame> expected = TrimSilence(ConvertedFrames(pcm, format));
  if (format.SampleRate == 44100) {
    EXPECT_EQ(heard, expected);
  } else {
    // Resampling piece by piece rounds a little differently from resampling in one go.
    EXPECT_LE(LargestDifference(heard, expected), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SlotFormatTest,
    ::testing::Values(FormatCase{.Name = "Mono8At44100",
                                 .Format = {.Channels = 1, .SampleRate = 44100, .Bits = 8}},
                      FormatCase{.Name = "Mono16At22050",
                                 .Format = {.Channels = 1, .SampleRate = 22050, .Bits = 16}},
                      FormatCase{.Name = "Stereo8At11025",
                                 .Format = {.Channels = 2, .SampleRate = 11025, .Bits = 8}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SlotLibraryTest, SoftwareLoopPlaysAgainAfterAGapAndCountsPasses) {
  const std::vector<uint8_t> pcm = RampPcm(3000);
  const int32_t slot = Load(0, kDeviceFormat, pcm);
  // Service09 with 1 turns looping on for the slot; it stays on until set otherwise or the slot is
  // closed.
  ASSERT_EQ(Service09(slot, 1), 1);
  ASSERT_EQ(Service04(slot, 0, 0, 0, 0), 1);
  ASSERT_TRUE(WaitUntil([slot] { return Report(slot).Loops >= 3; }));
  // Turning looping off lets the pass that sounds run to its end, which is why the output below is
  // a whole number of passes.
  Service09(slot, 0);
  ASSERT_TRUE(WaitUntil([slot] { return Report(slot).Playing == 0; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // longer than the gap
  const int32_t passes = Report(slot).Loops;
  const std::vector<StereoFrame> out = FinishDiskAudio();
  const std::vector<StereoFrame> once = ConvertedFrames(pcm, kDeviceFormat);
  EXPECT_GE(passes, 3);
  // RampPcm has no silent frame, so dropping silence removes only the gaps: three passes leave
  // 9000 frames.
  EXPECT_EQ(SoundingFrames(out), Repeated(once, static_cast<std::size_t>(passes)));
  // Silence lies between the passes.
  EXPECT_GT(TrimSilence(out).size(), once.size() * static_cast<std::size_t>(passes));
}

TEST_F(SlotLibraryTest, LoopValueOtherThanOnePlaysOnce) {
  const int32_t slot = Load(0, kDeviceFormat, RampPcm(2000));
  Service09(slot, 2);
  Service04(slot, 0, 0, 0, 0);
  ASSERT_TRUE(WaitStopped(slot));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(Report(slot).Loops, 1);
  EXPECT_EQ(Report(slot).Playing, 0);
}

TEST_F(SlotLibraryTest, StopKeepsThePositionAndContinueGoesOnFromIt) {
  const std::vector<uint8_t> pcm = RampPcm(44100 * 2);
  const int32_t slot = Load(0, kDeviceFormat, pcm);
  Service04(slot, 0, 0, 0, 0);
  const SlotState started = Report(slot);
  EXPECT_EQ(started.Playing, 1);
  EXPECT_LT(started.Position, 44100);
  ASSERT_TRUE(WaitUntil([slot] { return Report(slot).Position > 20000; }));
  ASSERT_EQ(Service05(slot), 1);
  const SlotState stopped = Report(slot);
  EXPECT_EQ(stopped.Playing, 0);
  // The temporary DeviceFrames lives until the end of this statement, so the device mixes at least
  // 8192 more frames while the slot's position must stay put.
  ASSERT_TRUE(DeviceFrames().WaitForMore(8192));
  EXPECT_EQ(Report(slot).Position, stopped.Position);
  // A second argument of -1 goes on from the kept position, where 0 would start over.
  ASSERT_EQ(Service04(slot, -1, 0, 0, 0), 1);
  ASSERT_TRUE(WaitStopped(slot));
  // The silence heard while stopped is dropped; equal frames then mean that nothing was lost or
  // played twice across the stop.
  EXPECT_EQ(SoundingFrames(FinishDiskAudio()), ConvertedFrames(pcm, kDeviceFormat));
}

TEST_F(SlotLibraryTest, PlayFromTheStartClearsTheLoopCount) {
  const int32_t slot = Load(0, kDeviceFormat, RampPcm(1000));
  Service04(slot, 0, 0, 0, 0);
  ASSERT_TRUE(WaitStopped(slot));
  // The count has its own wait, as it may rise a moment after Playing drops.
  ASSERT_TRUE(WaitUntil([slot] { return Report(slot).Loops == 1; }));
  Service04(slot, -1, 0, 0, 0);  // after its end the buffer stands at its start again
  // Playing on with -1 keeps the count, so this pass makes it 2.
  ASSERT_TRUE(WaitUntil([slot] { return Report(slot).Loops == 2; }));
  ASSERT_TRUE(WaitStopped(slot));
  EXPECT_EQ(Report(slot).Position, 0);
  Service04(slot, 0, 0, 0, 0);
  EXPECT_EQ(Report(slot).Loops, 0);
}

// Stretch is 44100 over the rate in use: 88200 gives 0.5 and 22050 gives 2.0. The frequencies 0,
// 99 and 200001 are outside the range, so the format's 44100 holds and gives 1.0.
struct RateCase {
  const char* Name;
  int32_t Frequency;
  double Stretch;  // heard length over the buffer's length
};

class SlotRateTest : public SlotLibraryTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(SlotRateTest, FrequencyOverridesTheFormatsRateWithinItsRange) {
  const std::vector<uint8_t> pcm = RampPcm(8000);
  const int32_t slot = Load(0, kDeviceFormat, pcm);
  Service04(slot, 0, GetParam().Frequency, 0, 0);
  ASSERT_TRUE(WaitStopped(slot));
  const double heard = static_cast<double>(TrimSilence(FinishDiskAudio()).size());
  // Allows 8 frames for the resampler's edges; at 88200 about 4000 frames are expected.
  EXPECT_NEAR(heard, 8000 * GetParam().Stretch, 8);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, SlotRateTest,
    ::testing::Values(RateCase{.Name = "Zero", .Frequency = 0, .Stretch = 1.0},
                      RateCase{.Name = "BelowRange", .Frequency = 99, .Stretch = 1.0},
                      RateCase{.Name = "AboveRange", .Frequency = 200001, .Stretch = 1.0},
                      RateCase{.Name = "Double", .Frequency = 88200, .Stretch = 0.5},
                      RateCase{.Name = "Half", .Frequency = 22050, .Stretch = 2.0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SlotLibraryTest, TenSearchesGiveOneToTenAndTheEleventhNone) {
  for (int32_t expected = 1; expected <= 10; ++expected) {
    EXPECT_EQ(Service02(0, 1, 2, 44100, 16, 400), expected);
  }
  EXPECT_EQ(Service02(0, 1, 2, 44100, 16, 400), 0);
  EXPECT_EQ(Service03(4), 1);
  // For Service02 a number above 10 is a search too, and slot 4 is the only free one.
  EXPECT_EQ(Service02(11, 1, 2, 44100, 16, 400), 4);
}

TEST_F(SlotLibraryTest, AGivenSlotIsTakenAndSkippedBySearches) {
  EXPECT_EQ(Service02(3, 1, 2, 44100, 16, 400), 3);
  // Searches take the lowest free number, so they give 1 and 2, then step over 3.
  EXPECT_EQ(Service02(0, 1, 2, 44100, 16, 400), 1);
  EXPECT_EQ(Service02(0, 1, 2, 44100, 16, 400), 2);
  EXPECT_EQ(Service02(0, 1, 2, 44100, 16, 400), 4);
}

TEST_F(SlotLibraryTest, FailedOpenGivesTheSearchedSlotBack) {
  EXPECT_EQ(Service02(0, 1, 3, 44100, 16, 400), 0);  // three channels
  EXPECT_EQ(Service02(0, 1, 2, 48000, 24, 400), 0);  // 24 bits
  EXPECT_EQ(Service02(0, 1, 2, 44100, 16, 2), 0);    // smaller than a frame
  // Slot 1 shows that none of the three failures kept a slot; otherwise this would give a higher
  // number.
  EXPECT_EQ(Service02(0, 1, 2, 44100, 16, 400), 1);
}

TEST_F(SlotLibraryTest, ReopeningKeepsTheNumberAndTheLoopSetting) {
  const int32_t slot = Service02(0, 1, 2, 44100, 16, 400);
  Service09(slot, 1);
  const std::vector<uint8_t> pcm = PcmOf({.Channels = 1, .SampleRate = 22050, .Bits = 8}, 800);
  // Load does not touch the loop setting, so the second pass below comes from the Service09 before
  // the reopening.
  EXPECT_EQ(Load(slot, {.Channels = 1, .SampleRate = 22050, .Bits = 8}, pcm), slot);
  Service04(slot, 0, 0, 0, 0);
  EXPECT_TRUE(WaitUntil([slot] { return Report(slot).Loops >= 2; }));
  EXPECT_EQ(Service03(slot), 1);
  EXPECT_EQ(Report(slot).Result, 0);
  // Closing turned looping off and freed the slot.
  EXPECT_EQ(Load(0, kDeviceFormat, RampPcm(500)), slot);
  Service04(slot, 0, 0, 0, 0);
  ASSERT_TRUE(WaitStopped(slot));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(Report(slot).Loops, 1);
}

TEST_F(SlotLibraryTest, CopyStaysInsideTheBuffer) {
  const int32_t slot = Service02(0, 1, 2, 44100, 16, 400);
  const std::vector<uint8_t> bytes(800, 1);
  EXPECT_EQ(Service06(slot, bytes.data(), 401, 0), 0);
  EXPECT_EQ(Service06(slot, bytes.data(), 4, 400), 0);
  EXPECT_EQ(Service06(slot, bytes.data(), 0, 0), 0);
  // The length is held against the whole buffer and not against the room after the offset, so 400
  // at 396 is accepted and cut to 4 bytes.
  EXPECT_EQ(Service06(slot, bytes.data(), 400, 396), 1);  // only the last 4 bytes fit
  EXPECT_EQ(Service06(slot, nullptr, 4, 0), 0);
}

TEST_F(SlotLibraryTest, SlotsWithoutABufferRefuseEverythingButTheLoopSetting) {
  // Starts at 5 so that a 0 afterwards proves the call wrote it.
  int32_t loops = 5;
  int32_t position = 5;
  int32_t playing = 5;
  const uint8_t byte = 0;
  EXPECT_EQ(Service04(2, 0, 0, 0, 0), 0);
  EXPECT_EQ(Service05(2), 0);
  EXPECT_EQ(Service06(2, &byte, 1, 0), 0);
  EXPECT_EQ(Service07(2, &loops, &position, &playing), 0);
  EXPECT_EQ(loops, 0);
  EXPECT_EQ(position, 0);
  EXPECT_EQ(playing, 0);
  EXPECT_EQ(Service09(2, 1), 1);
}

TEST_F(SlotLibraryTest, SlotNumbersOutsideOneToTenAreRefused) {
  // With slot 1 open, a call that fell back to it would succeed and be noticed.
  const int32_t slot = Service02(0, 1, 2, 44100, 16, 400);
  ASSERT_EQ(slot, 1);
  int32_t value = 0;
  const uint8_t byte = 0;
  for (const int32_t bad : {0, 11, -1}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Service03(bad), 0);
    EXPECT_EQ(Service04(bad, 0, 0, 0, 0), 0);
    EXPECT_EQ(Service05(bad), 0);
    EXPECT_EQ(Service06(bad, &byte, 1, 0), 0);
    EXPECT_EQ(Service07(bad, &value, &value, &value), 0);
    EXPECT_EQ(Service09(bad, 1), 0);
  }
  EXPECT_EQ(Report(slot).Result, 1);
}

TEST_F(SlotLibraryTest, WithoutASoundCardPlaysInRealTimeIntoNothing) {
  // Replaces the disk back end from SetUp, which runs faster than real time and would end too soon
  // for the check below.
  UseDummyAudio();
  const std::vector<uint8_t> pcm = RampPcm(4410);  // 100 ms
  const int32_t slot = Service02(0, 1, 2, 44100, 16, static_cast<int32_t>(pcm.size()));
  ASSERT_EQ(slot, 1);
  Service06(slot, pcm.data(), static_cast<int32_t>(pcm.size()), 0);
  const auto start = std::chrono::steady_clock::now();
  Service04(slot, 0, 0, 0, 0);
  ASSERT_TRUE(WaitUntil([slot] { return Report(slot).Playing == 0; }));
  // Half of the 100 ms, which leaves room for sound that is mixed ahead of its playing.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

}  // namespace

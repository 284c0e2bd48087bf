// PlayDllClass in process: the images it builds and hands back, its refusals and build errors as
// the client sees them, and plays and replays without a player.
#include "player_server/play_dll_class.h"

#include <gtest/gtest.h>

#include <cstring>

#include "player_server/play_image_state.h"
#include "player_server/player_interface.h"
#include "tests/player_server/play_dll_client.h"

using namespace platform::localserver;
using namespace playwick;
using namespace wavecore;

namespace {

using Events = std::vector<std::string>;

// The text appears under two titles, "Play Failed" after WriteWaveMemo and "Replay Failed" after
// RePlay, so the tests append the title themselves.
constexpr char kCouldNotPlay[] =
    "Could not Play Sound\nDriver busy or not ready\n"
    "Check whether sound driver is ON (in options window)";

// Runs a PlayDllClass inside the test process. Calls go through client_, which uses the member
// table, while object_ gives direct access to the same instance for Advise and Driver. The image
// and loop settings are globals that outlive the object, so SetUp resets them before each test.
class PlayDllClassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayImage = playback::ImageBytes(0);
    ImageFrames = ImageBits = ImageChannels = ImageRate = 0;
    LoopPlay_ON = false;
    LoopDelay = 0;
    object_.Advise(&events_);
  }
  // events_ is declared last and therefore destroyed before player_, so it must be detached here
  // while both are still alive.
  void TearDown() override { object_.Unadvise(&events_); }

  // Declared before player_, whose initializer needs it. Members are destroyed in reverse order,
  // so the loop also outlasts the fixture's hold on the player.
  EventLoop loop_;
  std::shared_ptr<PlayDllClass> player_ = std::make_shared<PlayDllClass>(loop_);
  PlayDllClass& object_ = *player_;
  PlayDllClient client_{player_};
  RecordedEvents events_;
};

// Builds one image per case and checks it from the outside, through the list of longs. Cases that
// leave out loop_delay or silent_frames get zero. The 500 ms cases expect the full delay, 44100 /
// 2 = 22050 frames, although LoopIt is false.
TEST_F(PlayDllClassTest, ImagesOfEachSizeAndTheirLongs) {
  struct Case {
    const char* what;
    int32_t bits, channels, rate, frames, loop_delay;
    int64_t silent_frames;
  };
  const Case cases[] = {
      {.what = "8-bit mono, one frame", .bits = 8, .channels = 1, .rate = 11025, .frames = 1},
      {.what = "16-bit stereo, 10 frames", .bits = 16, .channels = 2, .rate = 22050, .frames = 10},
      {.what = "16-bit stereo, 500 ms of silence",
       .bits = 16,
       .channels = 2,
       .rate = 44100,
       .frames = 10,
       .loop_delay = 500,
       .silent_frames = 22050},
      {.what = "8-bit mono, 500 ms of silence",
       .bits = 8,
       .channels = 1,
       .rate = 44100,
       .frames = 7,
       .loop_delay = 500,
       .silent_frames = 22050},
      {.what = "a negative delay appends nothing",
       .bits = 16,
       .channels = 1,
       .rate = 11025,
       .frames = 3,
       .loop_delay = -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    client_.SetLoopDelay(c.loop_delay);
    const ClientWave wave = RampWave(c.bits, c.channels, c.rate, c.frames);
    // The recorder is shared by the cases, so it is emptied to compare this build's events alone.
    events_.Events.clear();
    ASSERT_TRUE(client_.WriteWaveMemo(wave, false, false));
    EXPECT_EQ(events_.Events, (Events{"S2|Writing to Play Buffer", "S2|Done", "S1|"}));

    // Bytes per frame over all channels: 16-bit stereo gives 4, 8-bit mono gives 1.
    const int64_t block = c.bits / 8 * c.channels;
    const int64_t data_bytes = block * (c.frames + c.silent_frames);
    const int64_t size = 44 + data_bytes;
    const LongLst list = client_.GetLastPlayedStream();
    // For 10 frames of 16-bit stereo the image is 44 + 40 = 84 bytes, so the list has 22 longs,
    // the last of them zero.
    ASSERT_EQ(static_cast<int64_t>(list.Size()), size / 4 + 1);
    const std::vector<uint8_t> bytes = BytesOf(list);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(ReadU32(bytes, 4), data_bytes + 36);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(ReadU32(bytes, 24), static_cast<uint32_t>(c.rate));
    EXPECT_EQ(ReadU32(bytes, 40), data_bytes);
    // The frames, then the silence, then only zero bytes to the list's end.
    std::size_t at = 44;
    for (int32_t i = 0; i < c.frames; ++i) {
      for (int32_t ch = 0; ch < c.channels; ++ch) {
        const int16_t s = (ch == 0 ? wave.Left : wave.Right)[static_cast<std::size_t>(i)];
        if (c.bits == 8) {
          // The macro evaluates its arguments once, so advancing `at` inside it is sound.
          ASSERT_EQ(bytes[at++], s + 128) << "frame " << i + 1;
        } else {
          // The cast to int16_t brings back the sign: bytes 252 and 255 join to 65532, which is
          // -4.
          ASSERT_EQ(static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8), s) << "frame " << i + 1;
          at += 2;
        }
      }
    }
    // `at` carries on from the last sample through the silence and then the padding, so no byte
    // after the header goes unchecked.
    const uint8_t silence = c.bits == 8 ? 128 : 0;
    for (; at < static_cast<std::size_t>(size); ++at) ASSERT_EQ(bytes[at], silence) << at;
    for (; at < bytes.size(); ++at) ASSERT_EQ(bytes[at], 0) << at;
    // The stored frame count takes in the appended silence, not just the client's samples.
    EXPECT_EQ(ImageFrames, c.frames + c.silent_frames);
    EXPECT_EQ(ImageBits, c.bits);
  }
}

TEST_F(PlayDllClassTest, BeforeAnyImageOneLongZeroAndNothingToReplay) {
  EXPECT_EQ(client_.GetLastPlayedStream(), LongLst{0});
  // With no image there is nothing to hand to a player: RePlay gives a status line first, then the
  // message with its title.
  client_.RePlay();
  EXPECT_EQ(events_.Events,
            (Events{"S2|Replay Failed", "No wave was played to replay|Replay Failed"}));
}

TEST_F(PlayDllClassTest, OneByteOfSoundIsNothingToReplay) {
  ASSERT_TRUE(client_.WriteWaveMemo(RampWave(8, 1, 11025, 1), false, false));
  // The image is 45 bytes, so 45 / 4 + 1 = 12 longs come back. RePlay nevertheless answers as if
  // no wave had been built.
  EXPECT_EQ(client_.GetLastPlayedStream().Size(), 12u);
  events_.Events.clear();
  client_.RePlay();
  EXPECT_EQ(events_.Events,
            (Events{"S2|Replay Failed", "No wave was played to replay|Replay Failed"}));
}

// A failed WriteWaveMemo must change neither the image nor the four values describing it. The
// cases cover refusals by the checks (no samples, unknown format) and errors raised while the
// image is being built.
TEST_F(PlayDllClassTest, RefusedAndFaultyWavesLeaveThePreviousImage) {
  const ClientWave good = RampWave(16, 2, 22050, 25);
  ClientWave loud = RampWave(8, 1, 11025, 4);
  // The third sample is out of 8-bit range, so the error comes after two good samples have been
  // reached.
  loud.Left[2] = 200;
  struct Case {
    const char* what;
    ClientWave wave;
    // -1 sends the wave's own length; 0 is passed on as it is, which makes the empty case possible
    // with a good wave.
    int32_t WaveNos;
    Events events;
  };
  // Refusals carry the title "Play wave error" and the status "Play Failed". Errors raised during
  // the build use "Play Wave error", with a capital W, and put the error number into the status: 6
  // for Overflow, 9 for Subscript out of range.
  const Events refused_empty{"S2|Writing to Play Buffer", "Zero size wave found|Play wave error",
                             "S2|Play Failed", "S1|"};
  const Events refused_format{"S2|Writing to Play Buffer",
                              "Format not Known to write wave file|Play wave error",
                              "S2|Play Failed", "S1|"};
  const Case cases[] = {
      {.what = "no samples", .wave = good, .WaveNos = 0, .events = refused_empty},
      {.what = "48000 Hz",
       .wave = RampWave(16, 2, 48000, 5),
       .WaveNos = -1,
       .events = refused_format},
      {.what = "3 channels",
       .wave = RampWave(16, 3, 44100, 5),
       .WaveNos = -1,
       .events = refused_format},
      {.what = "12 bits",
       .wave = RampWave(12, 1, 44100, 5),
       .WaveNos = -1,
       .events = refused_format},
      {.what = "an 8-bit sample of 200",
       .wave = loud,
       .WaveNos = -1,
       .events = {"S2|Writing to Play Buffer", "Overflow|Play Wave error",
                  "S2|Error 6- Failed To play", "S1|"}},
      {.what = "fewer samples than WaveNos",
       .wave = good,
       .WaveNos = 26,
       .events = {"S2|Writing to Play Buffer", "Subscript out of range|Play Wave error",
                  "S2|Error 9- Failed To play", "S1|"}},
  };
  // The image that must survive. The delay is 0, so its 25 frames are exactly the client's
  // samples, and its 16-bit stereo at 22050 Hz differs in some value from the format of each
  // refused wave.
  ASSERT_TRUE(client_.WriteWaveMemo(good, false, true));
  const LongLst before = client_.GetLastPlayedStream();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events_.Events.clear();
    EXPECT_FALSE(client_.WriteWaveMemo(c.wave, false, false, c.WaveNos));
    EXPECT_EQ(events_.Events, c.events);
    // Compared after each case, so a partly written image would show at the case that caused it.
    EXPECT_EQ(client_.GetLastPlayedStream(), before);
    EXPECT_EQ(ImageBits, 16);
    EXPECT_EQ(ImageChannels, 2);
    EXPECT_EQ(ImageRate, 22050);
    EXPECT_EQ(ImageFrames, 25);
  }
}

TEST_F(PlayDllClassTest, PlayWithoutAPlayerBuildsTheImageAndReportsTheFailedPlay) {
  // Handles of zero and below come back unchanged and choose no player, so Driver() stays 0.
  EXPECT_EQ(client_.DxObj(0), 0);
  EXPECT_EQ(client_.DxObj(-3), -3);
  EXPECT_EQ(object_.Driver(), 0);
  // The call returns true although nothing could be played: its result tells of the image, while
  // the failed play is reported through events. "S2|Done" does not come here.
  ASSERT_TRUE(client_.WriteWaveMemo(RampWave(16, 1, 44100, 30), true, false));
  EXPECT_EQ(events_.Events, (Events{"S2|Writing to Play Buffer", "S2|Play Failed",
                                    std::string(kCouldNotPlay) + "|Play Failed", "S1|"}));
  // 30 mono frames of 2 bytes make 60 bytes of sound: 104 / 4 + 1 = 27 longs.
  EXPECT_EQ(client_.GetLastPlayedStream().Size(), (44u + 60u) / 4 + 1);
  events_.Events.clear();
  // The image exists this time, so RePlay gets as far as trying to play and reports the driver
  // message instead of "No wave was played to replay".
  client_.RePlay();
  EXPECT_EQ(events_.Events,
            (Events{"S2|Replay Failed", std::string(kCouldNotPlay) + "|Replay Failed"}));
}

TEST_F(PlayDllClassTest, LoopValuesAreStoredForTheNextImageAndPlay) {
  client_.SetLoopPlayOn(true);
  client_.SetLoopDelay(250);
  // PlayDllClient offers no getters, so the values are read back through a second proxy on the
  // same object.
  const TypedProxy<kPlayDllMembers> typed(player_);
  EXPECT_TRUE(typed.Call<&PlayDllInterface::LoopPlay_ONGet>());
  EXPECT_EQ(typed.Call<&PlayDllInterface::LoopDelayGet>(), 250);
  ASSERT_TRUE(client_.WriteWaveMemo(RampWave(16, 1, 22050, 2), false, false));
  // 250 ms at 22050 Hz: 5512.5 frames, the half to the even neighbour.
  EXPECT_EQ(ImageFrames, 2 + 5512);
}

}  // namespace

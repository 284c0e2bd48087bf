// The playback front end and the DirectSound player over a recording slot library.
#include "playback/play_dll.h"

#include <gtest/gtest.h>

#include "playback/play_image.h"
#include "playback/play_state.h"
#include "playback/sound_driver.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/wave_test_util.h"
#include "tests/playback/fake_slot_library.h"

using namespace playback;

namespace {

using Calls = std::vector<std::string>;

// Text and title joined by a bar, the form in which the events are recorded.
constexpr char kCouldNotPlay[] =
    "Could not Play Sound\nDriver busy or not ready\n"
    "Check whether sound driver is ON (in options window)|Play Failed";

// Opposite signs tell the channels apart. The values do not wrap, so frames must stay below 32768
// to fit 16 bits.
WaveType Stereo16(int32_t frames, int32_t rate) {
  std::vector<Sample> left;
  std::vector<Sample> right;
  for (int32_t i = 1; i <= frames; ++i) {
    left.push_back(static_cast<Sample>(i));
    right.push_back(static_cast<Sample>(-i));
  }
  return MakeWave(left, right, 16, rate);
}

class PlayDllTest : public ::testing::Test {
 protected:
  // No player is made here, unlike in the chain tests: some tests need the front end without one.
  // The image is emptied because it would otherwise carry over from the test before.
  void SetUp() override {
    PlayImage = ImageBytes(0);
    PlayState = kPlayStopped;
    PlayStartSample = 1;
    PlayPosition = 0;
    front_.SetEvents(&events_);
  }

  // Makes the DirectSound player with window token 7.
  void SwitchOn() {
    int32_t code = 7;
    front_.DxObj(code);
    ASSERT_EQ(code, 1);
    ASSERT_EQ(front_.Driver(), 1);
  }
  bool Play(const WaveType& wave, bool loop = false) {
    return front_.WriteWaveMemo(wave.Bits, wave.Channels, wave.SampleRate, wave.Length, wave.Left,
                                wave.Right, true, loop);
  }
  // Clears the two logs but not the results set on the fake library, so a failure set up earlier
  // stays in force.
  void Forget() {
    library_.Calls.clear();
    events_.Events.clear();
  }

  bool loop_on_ = false;
  int32_t delay_ms_ = 500;
  FakeSlotLibrary library_;
  RecordingPlayEvents events_;
  RecordingMessageSink sink_;
  PlayDllClass front_{
      {.LoopPlayOn = [this] { return loop_on_; }, .LoopDelayMs = [this] { return delay_ms_; }},
      library_};
};

TEST_F(PlayDllTest, FirstPlaySearchesASlotAndEveryLaterPlayReopensIt) {
  SwitchOn();
  // 449 frames and 551 silence frames at 11025: 1000 frames of 4 bytes.
  ASSERT_TRUE(Play(Stereo16(449, 11025)));
  // The play stops the current slot, opens one, copies the samples, starts and sets the loop. Slot
  // 0 asks the library to search, and its answer, 3, is used from then on. 7 is the window token.
  // The silence is 50 ms, 551.25 frames cut to 551.
  EXPECT_EQ(library_.Calls,
            (Calls{"Service05(0)", "Service02(0,7,2,11025,16,4000)", "Service06(3,4000,0)",
                   "Service04(3,0,0,0,0)", "Service09(3,0)"}));
  // Element 45 is the first byte after the 44 header bytes, and 4000 bytes follow.
  EXPECT_EQ(library_.Copied, std::vector<uint8_t>(PlayImage.data() + 45, PlayImage.data() + 4045));
  EXPECT_EQ(PlayImageFrames, 1000);
  EXPECT_EQ(PlayState, kPlayPlaying);
  EXPECT_EQ(events_.Events, Calls{"S1|"});
  EXPECT_TRUE(sink_.Messages.empty());

  Forget();
  ASSERT_TRUE(Play(Stereo16(10, 22050)));
  EXPECT_EQ(library_.Calls[0], "Service05(3)");
  // Slot 3 is handed back instead of 0. The size is (10 + 1102) * 4 = 4448, as 50 ms at 22050 is
  // 1102.5 frames, cut down.
  EXPECT_EQ(library_.Calls[1], "Service02(3,7,2,22050,16,4448)");
}

TEST_F(PlayDllTest, LoopingPlayLoopsThroughTheLibrarysSoftwareLoop) {
  SwitchOn();
  delay_ms_ = 100;
  ASSERT_TRUE(Play(Stereo16(100, 44100), true));
  // A looping play takes its silence from the delay setting, 100 ms here, in place of the fixed 50
  // ms.
  EXPECT_EQ(PlayImageFrames, 100 + 4410);
  EXPECT_EQ(library_.Calls[3], "Service04(3,0,0,0,1)");
  EXPECT_EQ(library_.Calls[4], "Service09(3,1)");
  EXPECT_EQ(PlayState, kPlayLooping);
}

TEST_F(PlayDllTest, FailedStartIsReportedAndLeavesTheStateStopped) {
  SwitchOn();
  library_.OpenResult = 0;
  EXPECT_FALSE(Play(Stereo16(10, 11025), true));
  EXPECT_EQ(PlayState, kPlayStopped);
  // The message comes first, and S1 is raised after a failed play too.
  EXPECT_EQ(events_.Events, (Calls{kCouldNotPlay, "S1|"}));
}

TEST_F(PlayDllTest, FailedReopenClosesTheSlotSoTheNextPlaySearchesAgain) {
  SwitchOn();
  ASSERT_TRUE(Play(Stereo16(10, 11025)));
  library_.OpenResult = 0;
  Forget();
  EXPECT_FALSE(Play(Stereo16(10, 11025)));
  // Calls 0 and 1 are the stop and the refused reopening; the close follows as the third.
  EXPECT_EQ(library_.Calls[2], "Service03(3)");
  // A number other than 3 shows that the newly found slot is used and the old one forgotten.
  library_.OpenResult = 5;
  Forget();
  EXPECT_TRUE(Play(Stereo16(10, 11025)));
  EXPECT_EQ(library_.Calls[1], "Service02(0,7,2,11025,16,2244)");
  // The size is (10 + 551) * 4 = 2244 bytes.
  EXPECT_EQ(library_.Calls[2], "Service06(5,2244,0)");
}

TEST_F(PlayDllTest, ReleasingThePlayerStopsAndClosesItsSlot) {
  SwitchOn();
  ASSERT_TRUE(Play(Stereo16(10, 11025)));
  Forget();
  // Token 0 releases the player, and 0 comes back in the same variable. The slot is stopped before
  // it is closed.
  int32_t none = 0;
  front_.DxObj(none);
  EXPECT_EQ(none, 0);
  EXPECT_EQ(front_.Driver(), 0);
  EXPECT_EQ(PlayState, kPlayStopped);
  EXPECT_EQ(library_.Calls, (Calls{"Service05(3)", "Service03(3)"}));
}

TEST_F(PlayDllTest, LoopSettingChangesTheStateOnlyWhilePlaying) {
  SwitchOn();
  front_.SetLooping(false);
  EXPECT_EQ(PlayState, kPlayStopped);
  ASSERT_TRUE(Play(Stereo16(10, 11025)));
  Forget();
  front_.SetLooping(true);
  EXPECT_EQ(PlayState, kPlayLooping);
  EXPECT_EQ(library_.Calls, Calls{"Service09(3,1)"});
  front_.PlayPause();
  EXPECT_EQ(PlayState, kPlayPaused);
  // A pause outlasts a change of the loop setting; the new setting is taken up by PlayContinue.
  front_.SetLooping(false);
  EXPECT_EQ(PlayState, kPlayPaused);
}

TEST_F(PlayDllTest, PauseStopsTheSlotAndContinueFollowsTheLoopSetting) {
  SwitchOn();
  ASSERT_TRUE(Play(Stereo16(10, 11025)));
  Forget();
  front_.PlayPause();
  EXPECT_EQ(library_.Calls, Calls{"Service05(3)"});
  EXPECT_EQ(PlayState, kPlayPaused);
  // PlayContinue asks the setting again: this play was started without looping, yet it goes on as
  // a loop.
  loop_on_ = true;
  front_.PlayContinue();
  // The second argument is -1 to go on from where the slot stopped; a fresh play passes 0 there.
  EXPECT_EQ(library_.Calls.back(), "Service04(3,-1,0,0,1)");
  EXPECT_EQ(PlayState, kPlayLooping);
  front_.PlayPause();
  loop_on_ = false;
  front_.PlayContinue();
  EXPECT_EQ(library_.Calls.back(), "Service04(3,-1,0,0,0)");
  EXPECT_EQ(PlayState, kPlayPlaying);
}

TEST_F(PlayDllTest, PositionCountsFromTheStartSampleAndAnEndedPlayStops) {
  SwitchOn();
  ASSERT_TRUE(Play(Stereo16(10, 11025)));
  // The position is the start sample plus the frames reported, 100 + 50 = 150.
  PlayStartSample = 100;
  library_.ReportFrames = 50;
  front_.UpdatePlayPosition();
  EXPECT_EQ(PlayPosition, 150);
  library_.ReportResult = 0;  // the library reports position 0 when it fails
  front_.UpdatePlayPosition();
  EXPECT_EQ(PlayPosition, 100);
  // A failed report must not be taken for the end of the sound, so the state stays as it was.
  EXPECT_EQ(PlayState, kPlayPlaying);

  library_.ReportResult = 1;
  library_.ReportPlaying = 0;
  front_.SetLooping(true);  // a loop between its passes is still playing
  front_.UpdatePlayPosition();
  EXPECT_EQ(PlayState, kPlayLooping);
  EXPECT_EQ(PlayPosition, 150);
  front_.SetLooping(false);
  front_.UpdatePlayPosition();
  EXPECT_EQ(PlayState, kPlayStopped);
  // At the end the position goes to 0, not back to the start sample of 100.
  EXPECT_EQ(PlayPosition, 0);
}

TEST_F(PlayDllTest, ReplayPlaysTheLastImageAgainFromItsStart) {
  SwitchOn();
  ASSERT_TRUE(Play(Stereo16(10, 11025), true));
  front_.StopPlay();
  EXPECT_EQ(PlayState, kPlayStopped);
  Forget();
  front_.PlayReplay();  // the loop setting is off now
  // The image keeps the silence it was built with for looping, 500 ms or 5512 frames: (10 + 5512)
  // * 4 = 22088 bytes. Just the loop flags follow the present setting.
  EXPECT_EQ(library_.Calls,
            (Calls{"Service05(3)", "Service02(3,7,2,11025,16,22088)", "Service06(3,22088,0)",
                   "Service04(3,0,0,0,0)", "Service09(3,0)"}));
  EXPECT_EQ(PlayState, kPlayPlaying);
  loop_on_ = true;
  front_.PlayReplay();
  EXPECT_EQ(PlayState, kPlayLooping);
  EXPECT_EQ(library_.Calls.back(), "Service09(3,1)");
}

TEST_F(PlayDllTest, ContinueAndReplayNeedAnImage) {
  SwitchOn();
  // SetUp left the image empty, so both calls return before they reach the library, even for a
  // stop.
  front_.PlayContinue();
  front_.PlayReplay();
  EXPECT_TRUE(library_.Calls.empty());
  EXPECT_EQ(PlayState, kPlayStopped);
}

TEST_F(PlayDllTest, RefusedWavesKeepThePreviousImageAndStopThePlayer) {
  struct Case {
    int32_t Bits, Channels, Rate, Frames;
    std::string Event;
  };
  const std::string unknown = "Format not Known to write wave file|Play wave error";
  const Case cases[] = {
      {.Bits = 16,
       .Channels = 2,
       .Rate = 11025,
       .Frames = 0,
       .Event = "Zero size wave found|Play wave error"},
      {.Bits = 16, .Channels = 2, .Rate = 48000, .Frames = 10, .Event = unknown},
      {.Bits = 16, .Channels = 3, .Rate = 11025, .Frames = 10, .Event = unknown},
      {.Bits = 24, .Channels = 2, .Rate = 11025, .Frames = 10, .Event = unknown},
  };
  SwitchOn();
  ASSERT_TRUE(Play(Stereo16(10, 22050)));
  // A copy to compare with, since PlayImage is the global that a refused wave must not touch.
  const ImageBytes image = PlayImage;
  const WaveType wave = Stereo16(10, 11025);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Event + " " + std::to_string(c.Rate));
    Forget();
    // The format and length come from the case and not from the wave, so each refusal rests on
    // these arguments.
    EXPECT_FALSE(front_.WriteWaveMemo(c.Bits, c.Channels, c.Rate, c.Frames, wave.Left, wave.Right,
                                      true, false));
    EXPECT_EQ(events_.Events, (Calls{c.Event, "S1|"}));
    // A refused wave still stops the slot, but nothing is opened after that.
    EXPECT_EQ(library_.Calls, Calls{"Service05(3)"});
    EXPECT_EQ(PlayImage, image);
    EXPECT_EQ(PlayImageRate, 22050);
  }
}

TEST_F(PlayDllTest, AWaveThatCannotBeBuiltLeavesThePreviousImageWhole) {
  SwitchOn();
  ASSERT_TRUE(Play(Stereo16(10, 22050)));
  const ImageBytes image = PlayImage;
  Forget();
  // 1 fits in 8 bits and 300 does not, so the build fails after its first sample. The old image
  // and its format must survive a build that has already begun.
  const WaveType loud = MakeWave({1, 300}, {}, 8, 11025);
  EXPECT_FALSE(Play(loud));
  EXPECT_EQ(events_.Events, (Calls{"Overflow|Play Wave error", "S1|"}));
  EXPECT_EQ(PlayImage, image);
  EXPECT_EQ(PlayImageBits, 16);
  EXPECT_EQ(PlayImageRate, 22050);
  // Here the old slot is not even stopped, unlike for a wave refused by its format or size.
  EXPECT_TRUE(library_.Calls.empty());
}

TEST_F(PlayDllTest, WithoutAPlayerAPlayFailsButTheImageIsKept) {
  EXPECT_FALSE(Play(Stereo16(10, 11025)));
  EXPECT_EQ(events_.Events, (Calls{kCouldNotPlay, "S1|"}));
  EXPECT_TRUE(PlayImage_Held());
  // Without a player these calls must do nothing, though an image is there to play.
  front_.StopPlay();
  front_.PlayPause();
  front_.UpdatePlayPosition();
  EXPECT_TRUE(library_.Calls.empty());
}

TEST_F(PlayDllTest, ImageOnlyWithoutPlayItAndTheLastPlayedList) {
  SwitchOn();
  LongLst none;
  front_.GetLastPlayedStream(none);
  EXPECT_EQ(none, LongLst{0});
  const WaveType wave = Stereo16(3, 11025);
  EXPECT_TRUE(front_.WriteWaveMemo(16, 2, 11025, 3, wave.Left, wave.Right, false, false));
  EXPECT_TRUE(library_.Calls.empty());
  EXPECT_EQ(events_.Events, Calls{"S1|"});
  LongLst list;
  front_.GetLastPlayedStream(list);
  // The list packs the whole image, header included, four bytes to an entry: 11 for the header and
  // 554 for the frames, 565 in all.
  EXPECT_EQ(list.Upper(), (44 + 4 * (3 + 551)) / 4);
  EXPECT_EQ(list, PlayImage_ToLongLst(PlayImage));
}

TEST(PlayDllWithoutLibrary, AMissingLibraryIsAFailedPlayNotACrash) {
  ScopedTempDir dir;
  RecordingMessageSink sink;
  RecordingPlayEvents events;
  // The folder is empty, so there is no such file, yet an object comes back that can be passed on.
  // The failure shows at the play.
  const auto library = SoundSlotLibrary_Load(dir.File("libsoundhatch4.so"));
  PlayDllClass front({.LoopPlayOn = [] { return false; }, .LoopDelayMs = [] { return 500; }},
                     *library);
  front.SetEvents(&events);
  int32_t code = 3;
  front.DxObj(code);
  // Making the player succeeds without the library.
  EXPECT_EQ(code, 1);
  const WaveType wave = Stereo16(10, 11025);
  EXPECT_FALSE(front.WriteWaveMemo(16, 2, 11025, 10, wave.Left, wave.Right, true, false));
  EXPECT_EQ(PlayState, kPlayStopped);
  ASSERT_EQ(events.Events.size(), 2u);
  // Just the title is checked, as the text before it depends on why the library could not be used.
  EXPECT_NE(events.Events[0].find("|Play Wave error"), std::string::npos);
  // A value that is not 0, to show that the update really resets the position.
  PlayPosition = 9;
  front.UpdatePlayPosition();
  EXPECT_EQ(PlayPosition, 0);
  // These calls have no result to check; they must come back without throwing or showing a
  // message.
  front.SetLooping(true);
  front.PlayPause();
  front.PlayContinue();
  front.PlayReplay();
  front.StopPlay();
  EXPECT_TRUE(sink.Messages.empty());
}

TEST(SoundDriverStart, ReportsADriverThatDidNotStart) {
  RecordingMessageSink sink;
  // Token 0 makes no player, which is how a failed start is brought about here.
  SoundDriver_Start(true, 0);
  EXPECT_EQ(SoundDriverOn, 0);
  ASSERT_EQ(sink.Messages.size(), 1u);
  EXPECT_EQ(sink.Messages[0].Text,
            "There is an error initializing Sound Driver\n"
            "Check whether another application is using sound driver exclusively.\n"
            "If yes, put that off and then ON the Sound driver in Options window (Tools-Options "
            "menu).\n\n"
            "Other wise, if this problem persists you may need to reinstall DirectX7 or Sound "
            "Card's Driver");
  EXPECT_EQ(sink.Messages[0].Title, "");

  SoundDriver_Start(true, 12);
  EXPECT_EQ(SoundDriverOn, 1);
  EXPECT_EQ(PlayDll->Driver(), 1);
  SoundDriver_Start(false, 12);
  EXPECT_EQ(SoundDriverOn, 0);
  EXPECT_EQ(PlayDll->Driver(), 0);
  // Neither the successful start nor switching off adds a message to the first one.
  EXPECT_EQ(sink.Messages.size(), 1u);
  // PlayDll is a global, so the player made here is released before other tests run.
  PlayDll.reset();
}

}  // namespace

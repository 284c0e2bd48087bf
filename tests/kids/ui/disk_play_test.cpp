// What the children's windows play, as SDL's disk back end writes it: Play All to "Done", Play All
// from a cell, and the tune chooser's test play with its rendering and cache.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>

#include "kids/engine/file_helpers.h"
#include "kids/engine/kids_views.h"
#include "kids/engine/play_front.h"
#include "kids/engine/process_values.h"
#include "kids/engine/render.h"
#include "kids/engine/song_model.h"
#include "kids/engine/start_up.h"
#include "kids/engine/tune_file.h"
#include "kids/engine/wave_records.h"
#include "kids/ui/tune_library.h"
#include "kids/ui/tune_sel_frm.h"
#include "platform/files.h"
#include "platform/folder_path.h"
#include "playback/play_dll.h"
#include "playback/play_state.h"
#include "tests/common/suite_variable.h"
#include "tests/common/wave_test_util.h"
#include "tests/kids/engine/fake_pitch_library.h"
#include "tests/kids/ui/kids_ui_test_env.h"
#include "tests/sound_services/sound_device/disk_audio.h"

using namespace totloom;

namespace {

std::vector<StereoFrame> FramesOf(const WaveType& wave) {
  std::vector<StereoFrame> frames;
  for (int32_t i = 1; i <= wave.Length; ++i) {
    frames.push_back({.Left = wave.Left[i], .Right = wave.Right[i]});
  }
  return frames;
}

class DiskPlayTest : public KidsUiTest {
 protected:
  DiskPlayTest() {
    UseDiskAudio(folder_.Path());
    playback::PlayDll = std::make_unique<playback::PlayDllClass>(KidsLoopSource(), *library_);
  }
  ~DiskPlayTest() override {
    SetMainWindowView(nullptr);
    SetSoundDriver(false);
    ReleasePlayer();
  }
  // The main window as the engine's view, the sound driver on.
  MainFrm& OpenPlayingWindow() {
    MainFrm& window = OpenMainWindow();
    SetMainWindowView(&window);
    SetSoundDriver(true);
    EXPECT_EQ(PlayDriver, 1);
    return window;
  }
  // A song whose first track is a recording of `frames` frames painted on cells 1 to `cells`.
  static void MakeLongAudioSong(int32_t frames, int32_t cells) {
    MakeAudioSong();
    std::vector<Sample> left(static_cast<size_t>(frames));
    std::vector<Sample> right(left.size());
    for (size_t i = 0; i < left.size(); ++i) {
      left[i] = Sample(int32_t(i % 20000) + 1);
      right[i] = Sample(-int32_t(i % 7000) - 1);
    }
    CurSong.Tracks[1].Audio = MakeWave(left, right);
    for (int32_t c = 1; c <= cells; ++c) CurSong.Tracks[1].Cells[c] = kCellPainted;
  }
  static bool WaitForDone(MainFrm& window) {
    return QTest::qWaitFor([&] { return window.SoundStatusLbl->text() == "Done"; }, 30000);
  }
  static bool WaitForPlayEnd() {
    return WaitUntil([] {
      UpdatePlayPosition();
      return playback::PlayState == playback::kPlayStopped;
    });
  }

  FakePitchLibrary pitch_;  // steps sound their beat as it is
  std::unique_ptr<playback::SoundSlotLibrary> library_ =
      playback::SoundSlotLibrary_Load(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch4.so");
};

TEST_F(DiskPlayTest, PlayAllToTheEndSoundsTheRenderedSong) {
  MainFrm& window = OpenPlayingWindow();
  MakeLongAudioSong(40000, 6);
  QTest::mouseClick(window.PlayAllBtn, Qt::LeftButton);
  EXPECT_EQ(window.SoundStatusLbl->text(), "Playing All");
  EXPECT_TRUE(window.PlayPosTimer.isActive());
  ASSERT_TRUE(WaitForDone(window));
  EXPECT_FALSE(window.PlayPosImg[0]->isVisible());
  EXPECT_EQ(PlayTrackNo, 0);
  ASSERT_TRUE(CurSong.SongWaveReady);
  ASSERT_GT(CurSong.SongWave.Length, 40000);
  const std::vector<StereoFrame> heard = TrimSilence(FinishDiskAudio());
  EXPECT_EQ(heard, TrimSilence(FramesOf(CurSong.SongWave)));
  EXPECT_TRUE(sink_.Messages.empty());
}

TEST_F(DiskPlayTest, PlayAllFromALaterCellSoundsTheRestOfTheSong) {
  MainFrm& window = OpenPlayingWindow();
  // 40 cells at tempo 320 (8268.75 samples a cell): cell 17 begins at sample 132300.
  MakeLongAudioSong(400000, 40);
  window.PlayAllFromCell(17);
  EXPECT_EQ(PlayStartCell, 17);
  EXPECT_EQ(PlayedSampleRate, 44100);
  ASSERT_TRUE(WaitForDone(window));
  const WaveType& song = CurSong.SongWave;
  ASSERT_GT(song.Length, 132300);
  WaveType rest;
  CopyWavePart(song, rest, 132300, song.Length);
  ASSERT_EQ(rest.Length, song.Length - 132300 + 1);
  EXPECT_EQ(TrimSilence(FinishDiskAudio()), TrimSilence(FramesOf(rest)));
}

TEST_F(DiskPlayTest, TuneTestPlayRendersOnceAndKeepsTheCache) {
  OpenPlayingWindow();
  platform::MakeFolderPath(TunesFolder);
  EmbedSongBeats = false;
  TuneLibraryCount = 0;
  MakeDefaultBeat();
  InitTune(LoadedTune);
  LoadedTune.Name = "rock";
  LoadedTune.Steps[1].On = 1;
  LoadedTune.Steps[5].On = 1;
  const std::string path = TunesFolder + "rock.QvTun";
  ASSERT_TRUE(TunOpnSavClass().Save_Tune(path).Ok);
  TuneSelFrm chooser(nullptr, pictures_);
  chooser.ChosenName = "rock";
  chooser.LoadTuneFiles();
  chooser.LoadTuneFiles();
  ASSERT_EQ(chooser.Grid.SelectedNo, 1);
  ASSERT_FALSE(chooser.WorkTune.TuneWaveReady);

  // The first play renders the tune and writes it back with its cache beside it.
  chooser.TestPlayWithCheck();
  ASSERT_TRUE(chooser.WorkTune.TuneWaveReady);
  EXPECT_TRUE(platform::IsRegularFile(path + "Cache"));
  ASSERT_TRUE(TunOpnSavClass().Load_Tune(path, 0));
  EXPECT_TRUE(LoadedTune.TuneWaveReady);
  ASSERT_TRUE(WaitForPlayEnd());
  // The second reads no file: with both files gone it still plays, and makes none.
  DeleteFileIfExists(path);
  DeleteFileIfExists(path + "Cache");
  chooser.TestPlayWithCheck();
  ASSERT_TRUE(WaitForPlayEnd());
  EXPECT_FALSE(platform::IsRegularFile(path));
  EXPECT_FALSE(platform::IsRegularFile(path + "Cache"));

  const std::vector<StereoFrame> tune = SoundingFrames(FramesOf(chooser.WorkTune.TuneWave));
  ASSERT_FALSE(tune.empty());
  std::vector<StereoFrame> twice = tune;
  twice.insert(twice.end(), tune.begin(), tune.end());
  EXPECT_EQ(SoundingFrames(FinishDiskAudio()), twice);
}

}  // namespace

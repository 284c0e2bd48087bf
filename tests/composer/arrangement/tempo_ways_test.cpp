// The sample song at another tempo, mixed by the real mixing server: one song sounds one way
// whether its tempo came from the song-timing dialog, from the tempo slider or from its file,
// and lasts as long as the dialog says.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "composer/arrangement/tracks_frm.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/output_format.h"
#include "composer/engine/play_dispatch.h"
#include "composer/files/open_save_class.h"
#include "composer/shell/shell_routines.h"
#include "composer/shell/song_time_frm.h"
#include "composer/shell/song_timing.h"
#include "composer/skin/slider.h"
#include "platform/progress_view.h"
#include "platform/text.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"
#include "tests/composer/arrangement/arrangement_test_env.h"
#include "tests/composer/engine/mixed_song_fixture.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_pack.h"

namespace songloom {

namespace {

class TempoWays : public ArrangementTest {
 protected:
  TempoWays() {
    // The class is not registered for the test: the server program is started by its path.
    ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    OutBits = 16;
    OutChannels = 2;
    OutSampleRate = 44100;
    Open(1000, 600);
  }
  ~TempoWays() override {
    window.reset();
    LocalMixer.reset();
    server.reset();
  }

  // Opens the song as the composer does: read, lengths and windows refreshed, and the song
  // registered with a new mixing server.
  void OpenSong(const std::string& path) {
    platform::NoProgressView progress;
    ASSERT_TRUE(OpenSaveClass(progress).Load_Song(path));
    RefreshComposerWindows();
    server = RegisterSongWithNewServer();
  }
  void OpenSampleSong() { OpenSong(SuiteVariable("SUITE_BIN_DIR") + "/Samples/Sample01.QvCmp"); }

  // The song-timing dialog's OK with the song's timing at another tempo.
  static void SongTimingOk(int32_t tempo) {
    SongTimingValues values = SongTimingOfSong();
    values.Tempo = tempo;
    ApplySongTiming(values);
  }

  // The song's total once the server has done all the work it was given, expanded.
  WaveType Mixed() {
    EXPECT_TRUE(MixedWorkDone(server));
    WaveType total = Wave_FromLongLst(MixedTotal());
    if (total.Compacted) Wave_Expand(total);
    return total;
  }

  static void ExpectSameMix(const WaveType& got, const WaveType& want, const char* what) {
    ASSERT_GT(want.Length, 0) << what;
    EXPECT_EQ(got.Length, want.Length) << what;
    int32_t first_difference = 0;
    for (int32_t i = 1; i <= std::min(got.Length, want.Length) && first_difference == 0; ++i) {
      if (got.Left[i] != want.Left[i] || got.Right[i] != want.Right[i]) first_difference = i;
    }
    EXPECT_EQ(first_difference, 0) << what << ": the mixes differ from sample " << first_difference;
  }

  ScopedTempDir config;
  ScopedTempDir songs;
  std::shared_ptr<TaskLog> server;
};

TEST_F(TempoWays, DialogSliderAndReopenedFileMixTheSameSound) {
  OpenSampleSong();
  SongTimingOk(97);
  const WaveType by_dialog = Mixed();

  // The slider after a song timing at another tempo.
  OpenSampleSong();
  SongTimingOk(150);
  window->TempoSlider->SetValue(97);
  ASSERT_EQ(Song.Tempo, 97);
  ExpectSameMix(Mixed(), by_dialog, "the slider after the dialog at 150");

  // That song saved and opened again.
  const std::string path = songs.File("at97.QvCmp");
  platform::NoProgressView progress;
  ASSERT_TRUE(OpenSaveClass(progress).Save_Song(path));
  Song = SongType{};
  OpenSong(path);
  ASSERT_EQ(Song.Tempo, 97);
  ExpectSameMix(Mixed(), by_dialog, "saved and opened again");
}

// The dialog's "Actual duration (with tempo)" is where the last pattern ends at the new tempo;
// the mix goes on past it only by what sounds on after that pattern's end.
TEST_F(TempoWays, TheMixLastsAsLongAsTheDialogsActualDuration) {
  OpenSampleSong();
  // The dialog's duration set to where the song's last pattern ends, in seconds at tempo 100.
  int32_t end_tick = 0;
  for (int32_t t = 1; t <= Song.TrackCount; ++t) {
    const TrackType& track = Song.Tracks[t];
    for (int32_t p = 1; p <= track.PlayPosCount; ++p) {
      end_tick = std::max(end_tick, track.PlayPos[p].PosTicks + track.LengthTicks);
    }
  }
  const float duration = static_cast<float>(end_tick) * Song.TickTime;

  SongTimeFrm dialog;
  const auto enter = [](QLineEdit* box, const std::string& text) {
    box->setFocus();
    box->setText(QString::fromStdString(text));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
  };
  enter(dialog.Duration_Txt, platform::ShortestFloatText(duration));
  enter(dialog.TempoTxt, "150");
  const double actual = platform::Val(dialog.DurationActLbl->text().toStdString());
  dialog.OkBtn->click();
  ASSERT_EQ(Song.Tempo, 150);
  EXPECT_NEAR(actual, duration / 1.5, 0.01);

  const WaveType mixed = Mixed();
  // What can sound on past a pattern's end: its longest prepared block or step.
  int32_t longest_note = 0;
  for (int32_t t = 1; t <= Song.TrackCount; ++t) {
    const TrackType& track = Song.Tracks[t];
    for (int32_t p = 1; p <= track.TuneCount; ++p) {
      const TuneType& tune = track.Tunes[p];
      for (int32_t b = 1; b <= tune.BlockCount; ++b) {
        longest_note = std::max(longest_note, tune.Blocks[b].Wave.Read().Length);
      }
      for (int32_t s = 1; s <= tune.StepCount; ++s) {
        longest_note = std::max(longest_note, tune.Steps[s].Wave.Read().Length);
      }
    }
  }
  const double seconds = static_cast<double>(mixed.Length) / OutSampleRate;
  EXPECT_GE(seconds, actual - 0.01);
  EXPECT_LE(seconds, actual + static_cast<double>(longest_note) / OutSampleRate);
  // The arrangement's ticks end where the dialog says, as the server places them.
  EXPECT_NEAR(Play_TicksToSamples(end_tick) / 44100.0, actual, 0.01);
}

}  // namespace

}  // namespace songloom

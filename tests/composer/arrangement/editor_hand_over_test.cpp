// The music-cycle editor's hand-over against the real mixing server: Cancel puts the track back
// and has its wave rendered and sent again, also after the editor's clean-ups.
#include <gmock/gmock.h>

#include <functional>

#include "composer/arrangement/cycle_editor_session.h"
#include "composer/engine/copy_buffers.h"
#include "composer/engine/effect_set_delete.h"
#include "composer/engine/loaded_wave.h"
#include "composer/engine/local_mixer.h"
#include "mixer_server/mixer_interface.h"
#include "tests/common/wave_test_util.h"
#include "tests/composer/arrangement/mixed_song_window.h"

using namespace songloom;

namespace {

using EditorHandOver = MixedSongWindowTest;

}  // namespace

TEST_F(EditorHandOver, CancelPutsTheCopyBackAndSendsItsWaveWithForce) {
  TracksFrm& w = *window;
  const LongLst before = MixedTrack(1);
  ASSERT_GT(before.Upper(), 0);
  FakeEditor editor;
  w.SetCycleEditorSession(&editor);
  const TrackType copy = Song.Tracks[1];
  // The editor gives the block a new source, sends the track, then cleans up what nothing uses.
  editor.edit = [&editor] {
    Song.LoadedWaveCount = 2;
    Song.LoadedWaves.RedimPreserve(2);
    Song.LoadedWaves[2].Wave = MakeWave(std::vector<Sample>(kBurstSamples, -5000));
    Song.LoadedWaves[2].ChangeStamp = 200;
    TuneType& tune = Song.Tracks[1].Tunes[1];
    tune.Blocks[1].SourceNo = 2;
    tune.ChangeStamp += 1;
    LocalMixer->SourceWavChanged(1, false);
    LoadedWave_DeleteUnused(false);
    EffectSet_DeleteOneUnused();
    editor.modified = true;
  };
  log->Tasks.clear();
  w.EditCurrentTrackMusicCycle();
  EXPECT_EQ(Song.Tracks[1].Tunes[1].Blocks[1].SourceNo, 1);
  EXPECT_EQ(Song.Tracks[1].PlayPos, copy.PlayPos);
  EXPECT_EQ(Song.Tracks[1].Name, copy.Name);
  const std::vector<TaskLog::Task> sent = {{.number = blendrick::MixTask_SourceWav, .track = 1},
                                           {.number = blendrick::MixTask_SourceWav, .track = 1}};
  EXPECT_EQ(log->Tasks, sent) << "the editor's send, then the forced one";
  // Only the copy used the burst while the editor was open: the clean-up kept its samples.
  EXPECT_EQ(Song.LoadedWaves[1].Wave.Length, kBurstSamples);
  EXPECT_FALSE(BackupTrackHeld);
  EXPECT_TRUE(MixedTrack(1) == before) << "the server plays the old samples again";
}

TEST_F(EditorHandOver, CancelWithoutChangesSendsNothing) {
  TracksFrm& w = *window;
  FakeEditor editor;
  w.SetCycleEditorSession(&editor);
  log->Tasks.clear();
  const TrackType copy = Song.Tracks[1];
  w.EditCurrentTrackMusicCycle();
  EXPECT_TRUE(log->Tasks.empty());
  EXPECT_EQ(Song.Tracks[1].PlayPos, copy.PlayPos);
  EXPECT_FALSE(SongChanged);
}

// The music-cycle editor's hand-over against the real mixing server: Cancel puts the track back
// and has its wave rendered and sent again, also after the editor's clean-ups, and once the
// song's total can be held again when it could not.
#include <gmock/gmock.h>

#include <functional>

#include "composer/arrangement/cycle_editor_session.h"
#include "composer/engine/copy_buffers.h"
#include "composer/engine/effect_set_delete.h"
#include "composer/engine/loaded_wave.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/mixer_send_all.h"
#include "composer/files/open_save_class.h"
#include "mixer_server/mixer_interface.h"
#include "tests/common/wave_test_util.h"
#include "tests/composer/arrangement/mixed_song_window.h"
#include "tests/composer/engine/render_test_song.h"

using namespace songloom;

namespace {

using EditorHandOver = MixedSongWindowTest;

// Moves track 1's play position as the arrangement window does.
void MoveFirstPlay(int32_t Tick) {
  TrackType& track = Song.Tracks[1];
  track.PlayPos[1].PosTicks = Tick;
  track.ChangeStamp += 1;
  LocalMixer->TrackDataChanged(1);
}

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

// A Cancel while the song's total cannot be held loses nothing: once the total can be held
// again, the server holds the track as the song has it, as a new server given the song as after
// Open holds it.
TEST_F(EditorHandOver, ACancelWhileTheTotalCannotBeHeldIsSentOnceItCan) {
  TracksFrm& w = *window;
  // Track 1 becomes a bar cycle of forty bells.
  Song.LoadedWaveCount = 2;
  Song.LoadedWaves.RedimPreserve(2);
  Song.LoadedWaves[2] = FortyBellsSong(200).LoadedWaves[1];
  Song.LoadedWaves[2].ChangeStamp = 200;
  TrackType bells = FortyBellsSong(200).Tracks[1];
  for (int32_t b = 1; b <= bells.Tunes[1].BlockCount; ++b) bells.Tunes[1].Blocks[b].SourceNo = 2;
  Song.Tracks[1] = bells;
  Mixer_RegisterSong(*LocalMixer, nullptr);
  // Played so late that no WAVE file holds the song's total.
  MoveFirstPlay(2'500'000);

  // The editor makes the track a single file, which the total's layout does not count, so its
  // wave goes to the server; Cancel puts the bar cycle back, whose total cannot be held.
  FakeEditor editor;
  w.SetCycleEditorSession(&editor);
  editor.edit = [&editor] {
    Song.Tracks[1].Kind = TrackKind_SingleFile;
    Song.Tracks[1].ChangeStamp2 += 1;
    LocalMixer->SourceWavChanged(1, false);
    editor.modified = true;
  };
  log->Tasks.clear();
  w.EditCurrentTrackMusicCycle();
  EXPECT_EQ(Song.Tracks[1].Kind, TrackKind_BarCycle);
  EXPECT_EQ(log->Tasks.size(), 1u) << "the editor's send; the forced one waits";

  MoveFirstPlay(0);
  const LongLst held = MixedTrack(1);
  ASSERT_GT(held.Upper(), 0);
  // The song as it stands, every piece built afresh as after Open, on a new server.
  const SongType edited = Song;
  GiveFreshStamps(Song);
  auto kept = std::move(LocalMixer);
  RegisterSongWithNewServer();
  EXPECT_TRUE(held == MixedTrack(1)) << "the server keeps the cancelled edit's wave";
  Song = edited;
  LocalMixer = std::move(kept);
}

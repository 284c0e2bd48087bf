// A song whose pieces the render budget refused comes back exact: once blocks are deleted until
// the song fits, what the composer renders is what a fresh render of the saved song makes.
#include <gtest/gtest.h>

#include <string>

#include "composer/engine/song.h"
#include "composer/engine/track_length.h"
#include "composer/engine/track_mix.h"
#include "composer/engine/tune_block_delete.h"
#include "composer/files/open_save_class.h"
#include "tests/common/memory_figure.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/recording_progress_view.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/composer/engine/render_test_song.h"

using namespace songloom;

namespace {

// Each bell lasts 322 times its 300 samples at pitch -100: 193 kB a block. A budget of 7 MB
// holds the song's pattern and track, what the mixing server holds of them, and about a dozen of
// its blocks.
constexpr int32_t kBellSamples = 300;
constexpr uint64_t kMemory = 14u << 20;

using SongAfterRefusal = RenderTest;

// The open song saved and opened again, rendered afresh: its track, and whether the render
// left anything out (told through messages). The open song stays as it was.
struct FreshRender {
  TrackType Track;
  bool Whole = false;
};
FreshRender RenderSavedSong(const ScopedTempDir& dir, const RecordingMessageSink& messages) {
  const SongType open = Song;
  RecordingProgressView progress;
  const std::string path = dir.File("Bells.QvCmp");
  EXPECT_TRUE(OpenSaveClass(progress).Save_Song(path));
  EXPECT_TRUE(OpenSaveClass(progress).Load_Song(path));
  const size_t told = messages.Messages.size();
  Track_MixOutput(Song.Tracks[1]);
  Track_CalcLength(Song.Tracks[1]);
  const FreshRender fresh{.Track = Song.Tracks[1], .Whole = messages.Messages.size() == told};
  Song = open;
  return fresh;
}

TEST_F(SongAfterRefusal, DeletingBlocksUntilTheSongFitsBringsBackWhatTheSavedSongRenders) {
  const MemoryFigure memory(kMemory);
  ScopedTempDir dir;
  RecordingMessageSink messages;
  Song = FortyBellsSong(kBellSamples);
  Track_MixOutput(Song.Tracks[1]);  // as the music-cycle editor draws the track's output
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text, "The block was left out of the sound: Out of memory.");

  // The first block is deleted, again and again, each time rendered as the editor does, until a
  // fresh render of the saved song leaves nothing out.
  FreshRender fresh;
  int32_t deleted = 0;
  while (!fresh.Whole && deleted < 39) {
    DeleteTuneNo = 1;
    DeleteBlockNo = 1;
    TuneBlock_Delete();
    ++deleted;
    Track_MixOutput(Song.Tracks[1]);
    fresh = RenderSavedSong(dir, messages);
  }
  ASSERT_TRUE(fresh.Whole);
  EXPECT_GT(deleted, 5);
  EXPECT_LT(deleted, 30);
  TrackType& track = Song.Tracks[1];
  Track_CalcLength(track);
  EXPECT_EQ(track.Tunes[1].Wave.Length, fresh.Track.Tunes[1].Wave.Length);
  EXPECT_EQ(track.LengthTicks, fresh.Track.LengthTicks);
  ASSERT_EQ(track.Wave.Length, fresh.Track.Wave.Length);
  EXPECT_TRUE(track.Wave == fresh.Track.Wave) << "the render differs from the saved song's";
}

}  // namespace

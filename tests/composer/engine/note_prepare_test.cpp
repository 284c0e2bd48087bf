// Preparing blocks and steps from their source waves.
#include <gtest/gtest.h>

#include "composer/engine/note_prepare.h"
#include "composer/engine/output_format.h"
#include "tests/common/wave_test_util.h"
#include "tests/composer/engine/render_test_song.h"
#include "wave_core/wave_file.h"

using namespace wavecore;
using namespace songloom;

namespace {

using NotePrepare = RenderTest;

// Every sample has its own value, so a test can tell from one sample whether the order changed: at
// 16 bits the first is 300 and the last 64 * 300 = 19200.
WaveType NoteRamp(int32_t bits = 16, int32_t rate = 44100) {
  std::vector<Sample> samples;
  for (int i = 1; i <= 64; ++i) samples.push_back(static_cast<Sample>(bits == 8 ? i : i * 300));
  return MakeWave(samples, {}, bits, rate);
}

// One set holding one reverse effect of the whole wave.
void AddReverseSet(SongType& song, int16_t active) {
  song.EffectSetCount = 1;
  song.EffectSets.Redim(1);
  EffectSetType& set = song.EffectSets[1];
  set.ChangeStamp = 30;
  set.ReverseCount = 1;
  set.Reverses.Redim(1);
  set.Reverses[1] = ReverseEffectType{.Active = active, .OrderNo = 1, .Range = {0, 100}};
}

// The song has one cached wave, so the numbers -1, 0 and 2 all miss it, on both sides. A block's
// expected sum is 5 above the note's own 40, while a step's stays at 40.
struct DefaultSourceCase {
  const char* name;
  int32_t source_no;
  bool step;
  int32_t want_stamp;  // ChangeStamp 40 + the default wave's stamp
};

TEST_F(NotePrepare, ANoteWithoutACachedSourcePlaysTheDefaultWave) {
  const DefaultSourceCase cases[] = {
      {.name = "block on source 0", .source_no = 0, .step = false, .want_stamp = 45},
      {.name = "block beyond the cache", .source_no = 2, .step = false, .want_stamp = 45},
      {.name = "step on source 0", .source_no = 0, .step = true, .want_stamp = 40},
      {.name = "step below the cache", .source_no = -1, .step = true, .want_stamp = 40},
  };
  const SongType song = RenderSong({Impulse()});
  for (const DefaultSourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    NoteType note = PlainNote(c.source_no);
    note.ChangeStamp = 40;
    c.step ? Step_PrepareWave(note, song) : Note_PrepareWave(note, song);
    EXPECT_EQ(note.Wave, Wave_LoadDefault());
    EXPECT_EQ(note.PreparedStamp, c.want_stamp);
  }
}

TEST_F(NotePrepare, TheStampSumCountsTheNoteItsSourceAndItsSet) {
  SongType song = RenderSong({NoteRamp(), NoteRamp()});
  AddReverseSet(song, 1);
  NoteType note = PlainNote(2);
  note.ChangeStamp = 3;
  note.EffectSetNo = 1;
  Note_PrepareWave(note, song);
  // The note gives 3, the second source 200 and the set 30, so the sum is 233; a part left out or
  // counted twice would show in the total.
  EXPECT_EQ(note.PreparedStamp, 3 + 200 + 30);
  EXPECT_EQ(busy_.Shown, 1);
  EXPECT_EQ(busy_.Depth, 0);

  // A set number beyond the song's sets counts 0 and runs nothing.
  note.EffectSetNo = 2;
  // The sum drops from 233 to 203, so the note is prepared again. It starts from the cached source
  // and not from its previous result, otherwise the wave would still be reversed.
  Note_PrepareWave(note, song);
  EXPECT_EQ(note.PreparedStamp, 3 + 200);
  EXPECT_EQ(note.Wave, NoteRamp());
}

TEST_F(NotePrepare, TheSourceIsBroughtToTheOutputSizeAndRateButKeepsItsChannels) {
  const SongType song = RenderSong({NoteRamp(8, 22050)});
  NoteType note = PlainNote(1);
  Note_PrepareWave(note, song);
  EXPECT_EQ(note.Wave.Read().Bits, 16);
  EXPECT_EQ(note.Wave.Read().SampleRate, 44100);
  EXPECT_EQ(note.Wave.Read().Channels, 1);
  // Doubling the rate turns 64 samples into about 128; the bound leaves room for what the
  // resampling loses at the end.
  EXPECT_GT(note.Wave.Read().Length, 120);
}

TEST_F(NotePrepare, PitchPanAndVolumeWorkOnACopyOfTheCachedWave) {
  const SongType song = RenderSong({NoteRamp()});
  // Copied beforehand to compare with afterwards: notes share the cached wave, so halving its
  // length or panning it in place would change other notes too.
  const WaveType cached = song.LoadedWaves[1].Wave;
  NoteType note = PlainNote(1);
  note.Pitch = 12;
  note.Side = 100;
  note.Volume = 50;
  Note_PrepareWave(note, song);
  EXPECT_EQ(song.LoadedWaves[1].Wave, cached);
  EXPECT_EQ(note.Wave.Read().Channels, 2);
  // An octave up halves the length; fully right, the left is silent.
  EXPECT_EQ(note.Wave.Read().Length, 32);
  EXPECT_EQ(SoundingPositions(note.Wave.Read()), std::vector<int32_t>{});
}

TEST_F(NotePrepare, WithMonoOutputTheSideChangesNothing) {
  OutChannels = 1;
  const SongType song = RenderSong({NoteRamp()});
  NoteType centre = PlainNote(1);
  NoteType right = PlainNote(1);
  // With stereo output a side would give the note a second channel; here it must stay mono and
  // match the centred note sample for sample.
  right.Side = 60;
  Note_PrepareWave(centre, song);
  Note_PrepareWave(right, song);
  EXPECT_EQ(right.Wave.Read().Channels, 1);
  EXPECT_EQ(right.Wave, centre.Wave);
}

TEST_F(NotePrepare, TheEffectSetRunsOnlyWhenOneOfItsEffectsIsOn) {
  for (const int16_t active : {0, 1}) {
    SCOPED_TRACE(active);
    SongType song = RenderSong({NoteRamp()});
    AddReverseSet(song, active);
    NoteType note = PlainNote(1);
    note.EffectSetNo = 1;
    Note_PrepareWave(note, song);
    // Checked first because reversing keeps the length, and the next line reads sample 1.
    ASSERT_EQ(note.Wave.Read().Length, 64);
    // Reversed, the wave begins with its former last sample, 19200; with the effect off it still
    // begins with 300.
    EXPECT_EQ(note.Wave.Read().Left[1], active == 1 ? 64 * 300 : 300);
  }
}

TEST_F(NotePrepare, ASourceWithoutSamplesGivesAnEmptyWaveAndStillStoresTheSum) {
  const SongType song = RenderSong({Wave_NewEmpty()});
  NoteType note = PlainNote(1);
  note.TrimHeight = 80;
  Note_PrepareWave(note, song);
  EXPECT_EQ(note.Wave, Wave_NewEmpty());
  EXPECT_EQ(note.PreparedStamp, 100);
  Note_PrepareWave(note, song);
  // The second call finds the stored sum unchanged and does no work, so the count stays at 1. An
  // empty wave must not be taken for an unprepared one, or such a note would be prepared again at
  // every call.
  EXPECT_EQ(busy_.Shown, 1);

  // A single sample leaves nothing once pitch-shifted; pan, effects and trim pass it by.
  SongType one = RenderSong({MakeWave({500}, {500})});
  // Pan, an active effect and a trim are all set, so each later step meets the empty wave that the
  // pitch shift leaves and has to cope with it.
  AddReverseSet(one, 1);
  NoteType shifted = PlainNote(1);
  shifted.Pitch = 3;
  shifted.Side = 20;
  shifted.EffectSetNo = 1;
  shifted.TrimHeight = 80;
  Note_PrepareWave(shifted, one);
  EXPECT_EQ(shifted.Wave.Read().Length, 0);
}

}  // namespace

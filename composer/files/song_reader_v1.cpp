// The reader of song files of version 1: a whole collection and the recordings' waves inside
// the file, and a song block of its own: one pattern per track, no steps and no effect sets.
#include "composer/files/block_list.h"
#include "composer/files/old_source_reference.h"
#include "composer/files/old_wave_list.h"
#include "composer/files/song_block.h"
#include "composer/files/song_readers.h"
#include "platform/app_error.h"
#include "platform/numbers.h"

namespace songloom {

using namespace platform;

namespace {

// Version 1 had no step cycles; every pattern gets this many default steps.
constexpr int32_t kStepsPerCycle = 16;

// A single file's block: source reference item first, then group; one value after it unused.
void ReadSingleFileBlock(BlockReader& r, SongType& song, const CollectionType& collection,
                         TuneType& tune) {
  tune.BlockCount = 1;
  tune.Blocks.Redim(1);
  NoteType& block = tune.Blocks[1];
  const int32_t item_no = r.Value();
  const int32_t group_no = r.Value();
  block.SourceNo = SourceOfReference(song, collection, group_no, item_no);
  block.Pitch = r.Value();
  block.Side = r.Value();
  block.Volume = r.Value();
  block.TrimHeight = r.Value();
  r.Value();
  tune.Repeats = 1;
  tune.TicksPerCycle = song.TicksPerCycle;
  tune.Side = 0;
  tune.Volume = 100;
  tune.TrimHeight = 80;
}

// A bar cycle: six pattern values, then per block the reference (group first) and six values,
// the last unused.
void ReadBarBlocks(BlockReader& r, SongType& song, const CollectionType& collection,
                   TuneType& tune) {
  tune.BlockCount = r.Count();
  tune.Repeats = ReadWithin(r, kRepeatsRange);
  tune.TicksPerCycle = ReadWithin(r, kPatternTicksRange);
  tune.Side = r.Value();
  tune.Volume = r.Value();
  tune.TrimHeight = r.Value();
  tune.Blocks.Redim(tune.BlockCount);
  for (int32_t b = 1; b <= tune.BlockCount; ++b) {
    NoteType& block = tune.Blocks[b];
    const int32_t group_no = r.Value();
    const int32_t item_no = r.Value();
    block.SourceNo = SourceOfReference(song, collection, group_no, item_no);
    block.Pitch = r.Value();
    block.Side = r.Value();
    block.Volume = r.Value();
    block.TrimHeight = r.Value();
    block.StartTick = r.Value();
    r.Value();
  }
}

void ReadTrackV1(BlockReader& r, SongType& song, const CollectionType& collection,
                 TrackType& track) {
  track.Active = r.Byte();
  track.PlayPosCount = r.Count();
  track.Side = r.Value();
  track.Kind = r.Byte();
  r.Value();  // a pattern count of no meaning: version 1 tracks have one pattern
  track.Volume = r.Value();
  track.TrimHeight = r.Value();
  track.Name = r.String();
  track.TuneCount = 1;
  track.Tunes.Redim(1);
  TuneType& tune = track.Tunes[1];
  if (track.Kind == TrackKind_SingleFile) {
    ReadSingleFileBlock(r, song, collection, tune);
  } else if (track.Kind == TrackKind_BarCycle) {
    ReadBarBlocks(r, song, collection, tune);
  }
  GiveDefaultSteps(tune, song.StepsPerCycle);
  ReadPlayPositions(r, track);
}

void LongLstToSongV1(SongType& song, const CollectionType& collection, const LongLst& list) {
  BlockReader r(list);
  const int16_t track_count = r.Int16();
  if (track_count < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  song.TrackCount = track_count;
  song.Duration = r.Float();
  song.TicksPerCycle = r.Value();
  song.Tempo = r.Value();
  song.TickTime = r.Float();
  song.SelStartTick = r.Value();
  song.SelEndTick = r.Value();
  song.ShowInfoOnOpen = r.Byte();
  for (std::string* text :
       {&song.Title, &song.Author, &song.AuthorContact, &song.Lyrics, &song.OpenMessage}) {
    *text = r.String();
  }

  song.StepsPerCycle = kStepsPerCycle;
  if (song.TicksPerCycle == 0 || song.TickTime == 0) throw AppError(ErrorNumber::DivisionByZero);
  song.CycleTime = static_cast<float>(double{song.TickTime} * song.TicksPerCycle);
  CheckSongTiming(song);
  song.TotalTicks = CLng(static_cast<double>(song.Duration) / song.TickTime);
  song.TotalCycles = CLng(static_cast<double>(song.TotalTicks) / song.TicksPerCycle);
  song.TempoTickTime = song.TickTime;
  song.EffectSetCount = 0;
  song.EffectSets.Redim(0);

  song.Tracks.Redim(track_count);
  for (int32_t t = 1; t <= track_count; ++t) ReadTrackV1(r, song, collection, song.Tracks[t]);
}

void ReadBlocksV1(SongType& song, const std::string& path, const NextBlock& next_block) {
  const CollectionType collection = LongLstToReferenceCollection(next_block());
  LongLstToLoadedWavesOld(song, next_block(), path);
  LongLstToSongV1(song, collection, next_block());
}

}  // namespace

Outcome ReadSongV1(SongType& song, const std::string& path, ProgressView& progress) {
  return ReadSongFile(song, path, progress, ReadBlocksV1);
}

}  // namespace songloom

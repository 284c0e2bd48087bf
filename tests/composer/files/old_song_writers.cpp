// Test-only writers of song files of versions 1, 2 and 3.
#include "tests/composer/files/old_song_writers.h"

#include "composer/files/block_list.h"
#include "composer/files/scrambled_block.h"
#include "composer/files/song_block.h"
#include "document_container/document_container.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_pack.h"

using namespace wavecore;
using namespace songloom;

namespace {

// Turns a SongType into the song blocks of the older file versions and wraps three finished blocks
// into a whole file. SongBlockV2 and SongBlockV3 share one writer and hand it a function for the
// source of a note: a group and item pair from the caller's ref_of, or the note's SourceNo.
// SongBlockV1 writes a shorter layout of its own. The order of the writes is the file layout, so
// moving or dropping one shifts every value after it.
void WriteTexts(BlockWriter& w, const SongType& song) {
  for (const std::string* text :
       {&song.Title, &song.Author, &song.AuthorContact, &song.Lyrics, &song.OpenMessage}) {
    w.String(*text);
  }
}

// Writes no count of its own: the caller must already have written PlayPosCount in the head of the
// track.
void WritePlayPositions(BlockWriter& w, const TrackType& track) {
  for (int32_t p = 1; p <= track.PlayPosCount; ++p) {
    w.Value(track.PlayPos[p].PosTicks);
    w.Value(track.PlayPos[p].Side);
    w.Value(track.PlayPos[p].Volume);
  }
}

void WriteRef(BlockWriter& w, SourceRef ref) {
  w.Value(ref.Group);
  w.Value(ref.Item);
}

// The effect sets as the current song block holds them: what follows the texts in the block of
// the song without tracks.
void WriteEffectSets(BlockWriter& w, const SongType& song) {
  // Without tracks, the two lists differ in length only by the effect sets, because a count of 0
  // takes as much room as any other. If the list without sets ends at 40 and the one with them at
  // 52, values 41 to 52 are the sets.
  SongType sets = song;
  sets.TrackCount = 0;
  SongType none = sets;
  none.EffectSetCount = 0;
  const LongLst with = SongToLongLst(sets);
  const LongLst without = SongToLongLst(none);
  for (int64_t i = without.Upper() + 1; i <= with.Upper(); ++i) w.Value(with[i]);
}

using WriteSource = std::function<void(BlockWriter&, const NoteType&)>;

// Versions 2 and 3 differ from the current layout only in how a source is stored and in
// leaving Mute out.
LongLst SongBlockV2OrV3(const SongType& song, const WriteSource& source) {
  BlockWriter w;
  w.Value(song.TrackCount);
  w.Float(song.Duration);
  w.Value(song.TicksPerCycle);
  w.Value(song.Tempo);
  w.Float(song.CycleTime);
  w.Value(song.StepsPerCycle);
  // Has to be written here, since WriteEffectSets adds the sets at the end of the block without
  // their count.
  w.Value(song.EffectSetCount);
  w.Value(song.SelStartTick);
  w.Value(song.SelEndTick);
  w.Value(song.ShowInfoOnOpen);
  WriteTexts(w, song);
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    const TrackType& track = song.Tracks[t];
    w.Value(track.Active);
    w.Value(track.PlayPosCount);
    w.Value(track.Side);
    w.Value(track.Kind);
    w.Value(track.TuneCount);
    w.Value(track.Volume);
    w.Value(track.TrimHeight);
    w.String(track.Name);
    // A single-file track stores just the first block of its first tune, whatever TuneCount says.
    if (track.Kind == TrackKind_SingleFile) {
      const TuneType& tune = track.Tunes[1];
      const NoteType& block = tune.Blocks[1];
      w.Value(tune.Repeats);
      w.Value(tune.TicksPerCycle);
      source(w, block);
      w.Value(block.Pitch);
      w.Value(block.Side);
      w.Value(block.Volume);
      w.Value(block.TrimHeight);
      w.Value(block.EffectSetNo);
    } else if (track.Kind == TrackKind_BarCycle) {
      // Every tune is written, each with its BlockCount ahead of its blocks; the number of tunes
      // stands in the track's head.
      for (int32_t p = 1; p <= track.TuneCount; ++p) {
        const TuneType& tune = track.Tunes[p];
        w.Value(tune.BlockCount);
        w.Value(tune.Repeats);
        w.Value(tune.TicksPerCycle);
        w.Value(tune.Side);
        w.Value(tune.Volume);
        w.Value(tune.TrimHeight);
        w.Value(tune.EffectSetNo);
        w.Value(tune.StartTicks);
        for (int32_t b = 1; b <= tune.BlockCount; ++b) {
          const NoteType& block = tune.Blocks[b];
          source(w, block);
          w.Value(block.Pitch);
          w.Value(block.Side);
          w.Value(block.Volume);
          w.Value(block.TrimHeight);
          w.Value(block.StartTick);
          w.Value(block.EffectSetNo);
        }
      }
    } else if (track.Kind == TrackKind_StepCycle) {
      for (int32_t p = 1; p <= track.TuneCount; ++p) {
        const TuneType& tune = track.Tunes[p];
        w.Value(tune.StepCount);
        w.Value(tune.Repeats);
        w.Value(tune.StepsPerCycle);
        w.Value(tune.Side);
        w.Value(tune.Volume);
        w.Value(tune.TrimHeight);
        w.Value(tune.EffectSetNo);
        w.Value(tune.StartSteps);
        w.Value(tune.StartTicks);
        for (int32_t s = 1; s <= tune.StepCount; ++s) {
          const NoteType& step = tune.Steps[s];
          // A step has no StartTick in the block, unlike a block of a bar pattern, and stores its
          // On() state instead.
          source(w, step);
          w.Value(step.Pitch);
          w.Value(step.Side);
          w.Value(step.Volume);
          w.Value(step.TrimHeight);
          w.Value(step.On());
          w.Value(step.EffectSetNo);
        }
      }
    }
    WritePlayPositions(w, track);
  }
  WriteEffectSets(w, song);
  return w.Take();
}

}  // namespace

std::string OldSongFile(int version, LongLst block1, LongLst block2, LongLst block3) {
  const std::string file_version = std::to_string(version);
  // Everything but FileVersion is taken from the current SongDocument, so the header differs from
  // that of a current song only in that number.
  const DocumentKind kind{.Magic = SongDocument.Magic,
                          .Description = SongDocument.Description,
                          .SavedBy = SongDocument.SavedBy,
                          .Version = SongDocument.Version,
                          .FileVersion = file_version};
  std::string out;
  WriteFileHeader(out, kind);
  WriteScrambledBlock(out, std::move(block1));
  WriteScrambledBlock(out, std::move(block2));
  WriteScrambledBlock(out, std::move(block3));
  WriteFileFooter(out);
  return out;
}

LongLst OldWaveListBlock(const std::vector<OldWaveEntry>& entries) {
  BlockWriter w;
  w.Value(static_cast<int32_t>(entries.size()));
  for (const OldWaveEntry& entry : entries) {
    w.Value(entry.Colour);
    w.String(entry.FileName);
    w.String(entry.Folder);
    // Works on a copy, as the entries are const and Wave_Compact changes the wave it is given.
    WaveType wave = entry.Wave;
    if (entry.Compact) Wave_Compact(wave);
    LongLst packed;
    Wave_ToLongLst(wave, packed);
    w.List(packed);
  }
  return w.Take();
}

LongLst SongBlockV1(const SongType& song, const RefOf& ref_of) {
  BlockWriter w;
  w.Value(song.TrackCount);
  w.Float(song.Duration);
  w.Value(song.TicksPerCycle);
  w.Value(song.Tempo);
  // Version 1 holds TickTime where the later layouts hold CycleTime, and has neither StepsPerCycle
  // nor EffectSetCount in its head.
  w.Float(song.TickTime);
  w.Value(song.SelStartTick);
  w.Value(song.SelEndTick);
  w.Value(song.ShowInfoOnOpen);
  WriteTexts(w, song);
  for (int32_t t = 1; t <= song.TrackCount; ++t) {
    const TrackType& track = song.Tracks[t];
    w.Value(track.Active);
    w.Value(track.PlayPosCount);
    w.Value(track.Side);
    w.Value(track.Kind);
    w.Value(track.TuneCount);  // not used
    w.Value(track.Volume);
    w.Value(track.TrimHeight);
    w.String(track.Name);
    // Only the first tune of a track goes into this version; further tunes are left out.
    const TuneType& tune = track.Tunes[1];
    if (track.Kind == TrackKind_SingleFile) {
      const NoteType& block = tune.Blocks[1];
      const SourceRef ref = ref_of(block);
      w.Value(ref.Item);  // item first in this one place
      w.Value(ref.Group);
      w.Value(block.Pitch);
      w.Value(block.Side);
      w.Value(block.Volume);
      w.Value(block.TrimHeight);
      // Fills the place where versions 2 and 3 keep the block's EffectSetNo.
      w.Value(kUnusedValue);
    } else if (track.Kind == TrackKind_BarCycle) {
      w.Value(tune.BlockCount);
      w.Value(tune.Repeats);
      w.Value(tune.TicksPerCycle);
      w.Value(tune.Side);
      w.Value(tune.Volume);
      w.Value(tune.TrimHeight);
      for (int32_t b = 1; b <= tune.BlockCount; ++b) {
        const NoteType& block = tune.Blocks[b];
        WriteRef(w, ref_of(block));
        w.Value(block.Pitch);
        w.Value(block.Side);
        w.Value(block.Volume);
        w.Value(block.TrimHeight);
        w.Value(block.StartTick);
        w.Value(kUnusedValue);
      }
    }
    // A track of any other kind, a step pattern among them, consists of just its head and these
    // positions.
    WritePlayPositions(w, track);
  }
  return w.Take();
}

LongLst SongBlockV2(const SongType& song, const RefOf& ref_of) {
  // The lambda may hold ref_of by reference because it is called only before this function
  // returns.
  return SongBlockV2OrV3(song,
                         [&](BlockWriter& w, const NoteType& note) { WriteRef(w, ref_of(note)); });
}

LongLst SongBlockV3(const SongType& song) {
  // One value per note where version 2 writes two, so each note is one value shorter here.
  return SongBlockV2OrV3(song,
                         [](BlockWriter& w, const NoteType& note) { w.Value(note.SourceNo); });
}

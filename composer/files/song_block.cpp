// Writing and reading the song block.
#include "composer/files/song_block.h"

#include "composer/files/block_list.h"
#include "platform/app_error.h"
#include "platform/numbers.h"

namespace songloom {

using namespace platform;

namespace {

// Start ticks of the five blocks a step-cycle pattern read from a file gets.
constexpr int32_t kStepPatternBlockTicks[] = {0, 25, 78, 90, 115};

// The fields a block or a step stores, in file order; StartTick is a block's start tick and a
// step's on flag.
void WriteNote(BlockWriter& w, const NoteType& note) {
  // The order is the format: ReadNote takes the same seven values by position. A field added or
  // moved here needs the same change there, and a layout for the files already written.
  w.Value(note.SourceNo);
  w.Value(note.Pitch);
  w.Value(note.Side);
  w.Value(note.Volume);
  w.Value(note.TrimHeight);
  w.Value(note.StartTick);
  w.Value(note.EffectSetNo);
}

// A layout's own ReadSource gets the reader itself and must take exactly what the file stores in
// this place, or all later values are read from the wrong position.
int32_t ReadSource(BlockReader& r, const SongBlockLayout& layout) {
  return layout.ReadSource ? layout.ReadSource(r) : r.Value();
}

// Only the source depends on the layout; the other six values are read alike for every file
// version that uses this block.
void ReadNote(BlockReader& r, NoteType& note, const SongBlockLayout& layout) {
  note.SourceNo = ReadSource(r, layout);
  note.Pitch = r.Value();
  note.Side = r.Value();
  note.Volume = r.Value();
  note.TrimHeight = r.Value();
  note.StartTick = r.Value();
  note.EffectSetNo = r.Value();
}

// Notes a pattern gets for the kind of cycle the file does not store.
void FillDefaultNotes(NumberedArray<NoteType>& notes, int32_t count) {
  // Only volume and trim height are set. A step's off state is the StartTick of the new element,
  // which is not written here.
  notes.Redim(count);
  for (NoteType& note : notes) {
    note.Volume = 100;
    note.TrimHeight = 80;
  }
}

// Writes a head with the counts and the name, then the patterns in the form of the track's kind,
// then the play positions. A kind other than the three writes no patterns; ReadTrack skips them
// for such a kind too, so both stay in step.
void WriteTrack(BlockWriter& w, const TrackType& track) {
  const bool single = track.Kind == TrackKind_SingleFile;
  w.Value(track.Active);
  w.Value(track.PlayPosCount);
  w.Value(track.Side);
  w.Value(track.Kind);
  // Only Tunes[1] is written for a single file, so the count has to say 1 even if the track holds
  // 3 patterns.
  w.Value(single ? 1 : track.TuneCount);
  w.Value(track.Volume);
  w.Value(track.TrimHeight);
  w.String(track.Name);
  if (single) {
    // A single-file track must have a first pattern with a first block. The pattern's side,
    // volume, trim height and mute and the block's start tick are not stored;
    // ReadSingleFilePattern sets the first four anew.
    const TuneType& tune = track.Tunes[1];
    const NoteType& block = tune.Blocks[1];
    w.Value(tune.Repeats);
    w.Value(tune.TicksPerCycle);
    w.Value(block.SourceNo);
    w.Value(block.Pitch);
    w.Value(block.Side);
    w.Value(block.Volume);
    w.Value(block.TrimHeight);
    w.Value(block.EffectSetNo);
  } else if (track.Kind == TrackKind_BarCycle) {
    for (int32_t t = 1; t <= track.TuneCount; ++t) {
      const TuneType& tune = track.Tunes[t];
      // Nine values, in the order ReadBarPattern takes them, with the block count first and the
      // blocks after the last one.
      for (int32_t v : {tune.BlockCount, tune.Repeats, tune.TicksPerCycle, tune.Side, tune.Volume,
                        tune.TrimHeight, tune.EffectSetNo, tune.StartTicks, tune.Mute}) {
        w.Value(v);
      }
      for (int32_t b = 1; b <= tune.BlockCount; ++b) WriteNote(w, tune.Blocks[b]);
    }
  } else if (track.Kind == TrackKind_StepCycle) {
    for (int32_t t = 1; t <= track.TuneCount; ++t) {
      const TuneType& tune = track.Tunes[t];
      // Ten values: StepsPerCycle stands where a bar pattern has TicksPerCycle, and StartSteps
      // comes before StartTicks. The pattern's blocks are not stored; ReadStepPattern makes new
      // ones.
      for (int32_t v :
           {tune.StepCount, tune.Repeats, tune.StepsPerCycle, tune.Side, tune.Volume,
            tune.TrimHeight, tune.EffectSetNo, tune.StartSteps, tune.StartTicks, tune.Mute}) {
        w.Value(v);
      }
      for (int32_t s = 1; s <= tune.StepCount; ++s) WriteNote(w, tune.Steps[s]);
    }
  }
  // PlayPosCount was written in the track's head. Element 0 is left out, and ReadPlayPositions
  // sets it again.
  for (int32_t p = 1; p <= track.PlayPosCount; ++p) {
    w.Value(track.PlayPos[p].PosTicks);
    w.Value(track.PlayPos[p].Side);
    w.Value(track.PlayPos[p].Volume);
  }
}

void ReadSingleFilePattern(BlockReader& r, const SongType& song, const SongBlockLayout& layout,
                           TuneType& tune) {
  // These values are not in the file for this kind of track, so they are set to fixed ones before
  // the stored values are read.
  tune.Side = 0;
  tune.Volume = 100;
  tune.TrimHeight = 80;
  tune.BlockCount = 1;
  tune.Blocks.Redim(1);
  tune.Repeats = r.Value();
  tune.TicksPerCycle = ReadWithin(r, kPatternTicksRange);
  NoteType& block = tune.Blocks[1];
  block.SourceNo = ReadSource(r, layout);
  block.Pitch = r.Value();
  block.Side = r.Value();
  block.Volume = r.Value();
  block.TrimHeight = r.Value();
  block.EffectSetNo = r.Value();
  tune.Mute = 0;
  // The steps come from the song's StepsPerCycle, which LongLstToSong has read and checked before
  // any track.
  GiveDefaultSteps(tune, song.StepsPerCycle);
}

void ReadBarPattern(BlockReader& r, const SongType& song, const SongBlockLayout& layout,
                    TuneType& tune) {
  tune.BlockCount = r.Count();
  // The ranges stop the reading at the first bad value: 25 repeats pass and 26 raise the error,
  // before the blocks are made.
  tune.Repeats = ReadWithin(r, kRepeatsRange);
  tune.TicksPerCycle = ReadWithin(r, kPatternTicksRange);
  tune.Side = r.Value();
  tune.Volume = r.Value();
  tune.TrimHeight = r.Value();
  tune.EffectSetNo = r.Value();
  tune.StartTicks = ReadWithin(r, kDelayTicksRange);
  // An older layout has no such value in the list; reading one anyway would take the first block's
  // source as Mute and shift everything after it.
  if (layout.HasMute) tune.Mute = r.Value();
  tune.Blocks.Redim(tune.BlockCount);
  for (int32_t b = 1; b <= tune.BlockCount; ++b) ReadNote(r, tune.Blocks[b], layout);
  tune.CurBlock = 1;
  GiveDefaultSteps(tune, song.StepsPerCycle);
}

void ReadStepPattern(BlockReader& r, const SongType& song, const SongBlockLayout& layout,
                     TuneType& tune) {
  // StepCount and StepsPerCycle are stored separately and need not be equal; the array follows
  // StepCount.
  tune.StepCount = r.Count();
  tune.Repeats = ReadWithin(r, kRepeatsRange);
  tune.StepsPerCycle = ReadWithin(r, kPatternStepsRange);
  tune.Side = r.Value();
  tune.Volume = r.Value();
  tune.TrimHeight = r.Value();
  tune.EffectSetNo = r.Value();
  tune.StartSteps = ReadWithin(r, kDelayStepsRange);
  tune.StartTicks = ReadWithin(r, kDelayTicksRange);
  if (layout.HasMute) tune.Mute = r.Value();
  tune.Steps.Redim(tune.StepCount);
  for (int32_t s = 1; s <= tune.StepCount; ++s) ReadNote(r, tune.Steps[s], layout);
  tune.CurStep = 1;
  // A step pattern also gets a full set of blocks, as the file holds none for it. The 5 here, in
  // the fill and in the loop must match the length of kStepPatternBlockTicks.
  tune.BlockCount = 5;
  tune.CurBlock = 1;
  // The file stores no TicksPerCycle for a step pattern, so the song's value is used.
  tune.TicksPerCycle = song.TicksPerCycle;
  FillDefaultNotes(tune.Blocks, 5);
  for (int32_t b = 1; b <= 5; ++b) {
    tune.Blocks[b].PreparedStamp = -1;
    tune.Blocks[b].SourceNo = 0;
    // Blocks count from 1 and the table from 0: block 3 takes entry 2 and starts at tick 78.
    tune.Blocks[b].StartTick = kStepPatternBlockTicks[b - 1];
  }
}

void ReadTrack(BlockReader& r, const SongType& song, const SongBlockLayout& layout,
               TrackType& track) {
  track.Active = r.Byte();
  track.PlayPosCount = r.Count();
  track.Side = r.Value();
  track.Kind = r.Byte();
  track.TuneCount = r.Count();
  track.Volume = r.Value();
  track.TrimHeight = r.Value();
  track.Name = r.String();
  const bool single = track.Kind == TrackKind_SingleFile;
  // Must come before the Redim, so that count and array agree. With a stored count of 3 the track
  // gets one pattern, and one pattern body is read in either case.
  if (single && layout.SingleFileHasOnePattern) track.TuneCount = 1;
  // All patterns exist before any is read. For a kind other than the three they stay as created.
  track.Tunes.Redim(track.TuneCount);
  if (single) {
    ReadSingleFilePattern(r, song, layout, track.Tunes[1]);
  } else if (track.Kind == TrackKind_BarCycle) {
    for (int32_t t = 1; t <= track.TuneCount; ++t) {
      ReadBarPattern(r, song, layout, track.Tunes[t]);
    }
  } else if (track.Kind == TrackKind_StepCycle) {
    for (int32_t t = 1; t <= track.TuneCount; ++t) {
      ReadStepPattern(r, song, layout, track.Tunes[t]);
    }
  }
  // The play positions follow the patterns in the list, although their count was read in the head.
  ReadPlayPositions(r, track);
}

// All five counts come first, then the name, then the lists in the order of the counts. Each
// effect carries the count of its own columns, bands or entries, so ReadEffectSet can size an
// array before filling it.
void WriteEffectSet(BlockWriter& w, const EffectSetType& set) {
  for (int32_t v :
       {set.VolPanCount, set.EqualizerCount, set.EchoCount, set.WowCount, set.ReverseCount}) {
    w.Value(v);
  }
  w.String(set.SetName);
  for (int32_t i = 1; i <= set.VolPanCount; ++i) {
    const VolPanEffectType& e = set.VolPans[i];
    w.Value(e.Active);
    w.Value(e.OrderNo);
    w.Value(e.ColumnCount);
    for (int32_t c = 1; c <= e.ColumnCount; ++c) {
      w.Value(e.Columns[c].Position);
      w.Value(e.Columns[c].Volume);
      w.Value(e.Columns[c].Pan);
    }
  }
  for (int32_t i = 1; i <= set.EqualizerCount; ++i) {
    const EqualizerEffectType& e = set.Equalizers[i];
    w.Value(e.Active);
    w.Value(e.OrderNo);
    w.Value(e.BandCount);
    for (int32_t b = 1; b <= e.BandCount; ++b) w.Value(e.Levels[b]);
  }
  for (int32_t i = 1; i <= set.EchoCount; ++i) {
    const EchoEffectType& e = set.Echos[i];
    w.Value(e.Active);
    w.Value(e.OrderNo);
    w.Value(e.EntryCount);
    for (int32_t n = 1; n <= e.EntryCount; ++n) {
      const EchoEntryType& entry = e.Entries[n];
      // The two delays are stored as floats and the rest of the entry as whole values; the reader
      // must use the same kind for each.
      w.Float(entry.FirstDelay);
      w.Float(entry.NextDelay);
      w.Value(entry.Nos);
      w.Value(entry.VolPercent);
      w.Value(entry.VaryPercent);
      w.Value(entry.HiFiVolPercent);
    }
  }
  for (int32_t i = 1; i <= set.WowCount; ++i) {
    const WowEffectType& e = set.Wows[i];
    w.Value(e.Active);
    w.Value(e.OrderNo);
    w.Value(e.UsePercent);
    w.Value(e.AmpStyle);  // the amplitude style comes before the frequency style
    w.Value(e.FreqStyle);
    w.Value(e.Freq[WowEffectType::MinFreq]);
    w.Value(e.Freq[WowEffectType::MaxFreq]);
    // The graph has no count in the file: its length is GraphUpper on both sides, so a change of
    // that constant changes the file format. Graph[0] is not stored.
    for (int32_t g = 1; g <= WowEffectType::GraphUpper; ++g) w.Value(e.Graph[g]);
  }
  for (int32_t i = 1; i <= set.ReverseCount; ++i) {
    const ReverseEffectType& e = set.Reverses[i];
    w.Value(e.Active);
    w.Value(e.OrderNo);
    w.Float(e.Range[ReverseEffectType::RangeStart]);
    w.Float(e.Range[ReverseEffectType::RangeEnd]);
  }
}

// Reads `count` effects of one list; a list of count 0 keeps its one spare element.
template <typename Effect, typename ReadOne>
void ReadEffects(NumberedArray<Effect>& effects, int32_t count, ReadOne read_one) {
  if (count > 0) effects.Redim(count);
  // The nested columns, levels and entries go through this helper too, so an effect without
  // columns also keeps its spare element.
  for (int32_t i = 1; i <= count; ++i) read_one(effects[i]);
}

// The counts are read ahead of the name and the lists, and each reader function below takes its
// fields in WriteEffectSet's order.
void ReadEffectSet(BlockReader& r, EffectSetType& set) {
  set.VolPanCount = r.Count();
  set.EqualizerCount = r.Count();
  set.EchoCount = r.Count();
  set.WowCount = r.Count();
  set.ReverseCount = r.Count();
  set.SetName = r.String();
  ReadEffects(set.VolPans, set.VolPanCount, [&](VolPanEffectType& e) {
    e.Active = r.Int16();
    e.OrderNo = r.Value();
    e.ColumnCount = r.Count();
    ReadEffects(e.Columns, e.ColumnCount, [&](VolPanColumnType& c) {
      c.Position = r.Value();
      c.Volume = r.Value();
      c.Pan = r.Value();
    });
  });
  ReadEffects(set.Equalizers, set.EqualizerCount, [&](EqualizerEffectType& e) {
    e.Active = r.Int16();
    e.OrderNo = r.Value();
    e.BandCount = r.Count();
    ReadEffects(e.Levels, e.BandCount, [&](int32_t& level) { level = r.Value(); });
  });
  ReadEffects(set.Echos, set.EchoCount, [&](EchoEffectType& e) {
    e.Active = r.Int16();
    e.OrderNo = r.Value();
    e.EntryCount = r.Count();
    ReadEffects(e.Entries, e.EntryCount, [&](EchoEntryType& entry) {
      entry.FirstDelay = r.Float();
      entry.NextDelay = r.Float();
      entry.Nos = r.Value();
      entry.VolPercent = r.Value();
      entry.VaryPercent = r.Value();
      entry.HiFiVolPercent = r.Value();
    });
  });
  ReadEffects(set.Wows, set.WowCount, [&](WowEffectType& e) {
    e.Active = r.Int16();
    e.OrderNo = r.Value();
    e.UsePercent = r.Value();
    e.AmpStyle = r.Value();
    e.FreqStyle = r.Value();
    e.Freq[WowEffectType::MinFreq] = r.Value();
    e.Freq[WowEffectType::MaxFreq] = r.Value();
    // Position 0 is not in the file, so it is set here and the stored values start at 1.
    e.Graph[0] = 0;
    for (int32_t g = 1; g <= WowEffectType::GraphUpper; ++g) e.Graph[g] = r.Value();
  });
  ReadEffects(set.Reverses, set.ReverseCount, [&](ReverseEffectType& e) {
    e.Active = r.Int16();
    e.OrderNo = r.Value();
    e.Range[ReverseEffectType::RangeStart] = r.Float();
    e.Range[ReverseEffectType::RangeEnd] = r.Float();
  });
}

}  // namespace

// Writes the song from its head down to the effect sets in the one order LongLstToSong reads.
// TickTime, TotalTicks, TotalCycles and TempoTickTime are left out, since they are derived again
// on reading.
LongLst SongToLongLst(const SongType& song) {
  BlockWriter w;
  w.Value(song.TrackCount);
  w.Float(song.Duration);
  w.Value(song.TicksPerCycle);
  w.Value(song.Tempo);
  w.Float(song.CycleTime);
  w.Value(song.StepsPerCycle);
  w.Value(song.EffectSetCount);
  w.Value(song.SelStartTick);
  w.Value(song.SelEndTick);
  w.Value(song.ShowInfoOnOpen);
  // The five texts must stand in the same order in the reading loop; a swap on one side would
  // exchange texts without any error.
  for (const std::string* text :
       {&song.Title, &song.Author, &song.AuthorContact, &song.Lyrics, &song.OpenMessage}) {
    w.String(*text);
  }
  for (int32_t t = 1; t <= song.TrackCount; ++t) WriteTrack(w, song.Tracks[t]);
  for (int32_t s = 1; s <= song.EffectSetCount; ++s) WriteEffectSet(w, song.EffectSets[s]);
  return w.Take();
}

// Fields are filled as they are read, so an error leaves the song partly filled: give it a song
// that can be thrown away, as Load_Song does with its local one.
void LongLstToSong(SongType& song, const LongLst& list, const SongBlockLayout& layout) {
  BlockReader r(list);
  // The track count is read as a 16-bit value, so it is at most 32767, and a negative one is
  // refused before it can size the array.
  const int16_t track_count = r.Int16();
  if (track_count < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  song.TrackCount = track_count;
  song.Duration = r.Float();
  song.TicksPerCycle = r.Value();
  song.Tempo = r.Value();
  song.CycleTime = r.Float();
  song.StepsPerCycle = r.Value();
  song.EffectSetCount = r.Count();
  song.SelStartTick = r.Value();
  song.SelEndTick = r.Value();
  song.ShowInfoOnOpen = r.Byte();
  for (std::string* text :
       {&song.Title, &song.Author, &song.AuthorContact, &song.Lyrics, &song.OpenMessage}) {
    *text = r.String();
  }

  // A timing value of 0 would divide by zero here and in every later tick calculation.
  if (song.TicksPerCycle == 0 || song.CycleTime == 0) throw AppError(ErrorNumber::DivisionByZero);
  // Zero has its own error above; every other bad timing ends here. It must come before the
  // tracks, whose patterns take step counts and ticks from these values.
  CheckSongTiming(song);
  // With a CycleTime of 2 seconds and 128 ticks per cycle, a tick lasts 0.015625 seconds, and a
  // Duration of 30 seconds gives 1920 ticks and 15 cycles.
  song.TickTime = song.CycleTime / static_cast<float>(song.TicksPerCycle);
  song.TotalTicks = CLng(static_cast<double>(song.Duration) / song.TickTime);
  song.TotalCycles = CLng(static_cast<double>(song.Duration) / song.CycleTime);
  // Starts out equal to TickTime; the Tempo read above does not enter into it here.
  song.TempoTickTime = song.TickTime;

  song.Tracks.Redim(track_count);
  for (int32_t t = 1; t <= track_count; ++t) ReadTrack(r, song, layout, song.Tracks[t]);
  // The effect sets are last in the list, so they can be reached only after every track has been
  // read to its exact end.
  song.EffectSets.Redim(song.EffectSetCount);
  for (int32_t s = 1; s <= song.EffectSetCount; ++s) ReadEffectSet(r, song.EffectSets[s]);
}

// Count and array are set from the same number, so they agree: 16 steps per cycle give StepCount
// 16 and 16 steps.
void GiveDefaultSteps(TuneType& tune, int32_t steps_per_cycle) {
  tune.StepsPerCycle = steps_per_cycle;
  tune.StepCount = steps_per_cycle;
  tune.CurStep = 1;
  FillDefaultNotes(tune.Steps, steps_per_cycle);
}

void ReadPlayPositions(BlockReader& r, TrackType& track) {
  // PlayPosCount must have been read before. With 0 positions the loop does nothing and element 0
  // still gets its values.
  track.PlayPos.Redim(track.PlayPosCount);
  for (int32_t p = 1; p <= track.PlayPosCount; ++p) {
    track.PlayPos[p].PosTicks = r.Value();
    track.PlayPos[p].Side = r.Value();
    track.PlayPos[p].Volume = r.Value();
  }
  // Set after the Redim, which makes the array anew; the file holds no values for this element.
  track.PlayPos[0].Volume = 100;
  track.PlayPos[0].Side = 0;
}

void CheckSongTiming(const SongType& song) {
  // The test asks for values inside the ranges, so a CycleTime that is not a number fails it as
  // well, since each comparison with it is false. The limits themselves pass: 11 ticks per cycle
  // are accepted and 10 are not.
  const bool in_range = song.CycleTime > 0 && song.CycleTime <= 60 && song.TicksPerCycle >= 11 &&
                        song.TicksPerCycle <= 2000 && song.StepsPerCycle >= 2 &&
                        song.StepsPerCycle <= 200 && song.Tempo >= 50 && song.Tempo <= 200;
  if (!in_range) throw AppError(ErrorNumber::InvalidFileFormat);
}

int32_t ReadWithin(BlockReader& r, ValueRange range) {
  const int32_t value = r.Value();
  // Both ends belong to the range: with kPatternTicksRange 2 and 2000 pass, 1 and 2001 raise the
  // error. The low end of kRepeatsRange is the smallest int32_t, so only its upper end can refuse
  // a value.
  if (value < range.Low || value > range.High) throw AppError(ErrorNumber::InvalidFileFormat);
  return value;
}

}  // namespace songloom

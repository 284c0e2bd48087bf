// Copying properties of the current block or step onto other blocks or steps: what is copied
// and where to.
#include "composer/cycle_editor/block_duplicate.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

using namespace songloom;

namespace {

using NoteAt = std::pair<int32_t, int32_t>;  // pattern, note

// Every field of note i of pattern p differs from every other note's.
NoteType Distinct(int32_t p, int32_t i) {
  // The key k is 10 * p + i, so note (2,1) has k = 21, pitch 23 and change stamp 28. Within one
  // field the values stay distinct while a pattern holds at most ten notes. Different fields do
  // overlap: 13 is both the pitch of (1,1) and the start tick of (1,2).
  const int32_t k = 10 * p + i;
  NoteType note{.SourceNo = k,
                .StartTick = k + 1,
                .Pitch = k + 2,
                .Volume = k + 3,
                .Side = k + 4,
                .TrimHeight = k + 5,
                .EffectSetNo = k + 6,
                .ChangeStamp = k + 7,
                .PreparedStamp = k + 8,
                .LengthTicks = k + 9};
  note.Wave.Write().Length = k;
  return note;
}

// A track of the kind with patterns of the given note counts, every note distinct.
TrackType ThreePatterns(uint8_t kind, std::vector<int32_t> counts = {3, 2, 4}) {
  // The numbered arrays count from 1 while the vector of counts starts at 0, hence p - 1 below.
  TrackType track;
  track.Kind = kind;
  track.TuneCount = static_cast<int32_t>(counts.size());
  track.Tunes.Redim(track.TuneCount);
  for (int32_t p = 1; p <= track.TuneCount; ++p) {
    TuneType& tune = track.Tunes[p];
    const int32_t n = counts[static_cast<size_t>(p - 1)];
    // Only the array the kind plays from is filled; a single file uses the blocks, as a bar cycle
    // does. The other array and its count keep their defaults.
    NumberedArray<NoteType>& notes = kind == TrackKind_StepCycle ? tune.Steps : tune.Blocks;
    notes.Redim(n);
    for (int32_t i = 1; i <= n; ++i) notes[i] = Distinct(p, i);
    (kind == TrackKind_StepCycle ? tune.StepCount : tune.BlockCount) = n;
    // Both cursors start at 1, so the current note is (1,1) for either kind until MakeCurrent
    // moves it.
    tune.CurBlock = 1;
    tune.CurStep = 1;
  }
  track.CurTune = 1;
  return track;
}

NoteType& NoteOf(TrackType& track, int32_t p, int32_t i) {
  TuneType& tune = track.Tunes[p];
  return track.Kind == TrackKind_StepCycle ? tune.Steps[i] : tune.Blocks[i];
}

// Sets the block and the step cursor alike, so callers need not know the kind. The pattern must
// exist, because its number is used as an index.
void MakeCurrent(TrackType& track, NoteAt at) {
  track.CurTune = at.first;
  track.Tunes[at.first].CurBlock = at.second;
  track.Tunes[at.first].CurStep = at.second;
}

// The property is fixed at 2, the pitch, and only the target choice varies. All nine notes are
// compared after each call, so a write to a wrong note fails just as a missed one does.
TEST(BlockDuplicate, TargetsByWhereOnThreePatterns) {
  struct Case {
    NoteAt current;
    int32_t to;
    int32_t tune_no;
    DuplicateResult result;
    // The notes that must be written. Where the choice covers the current pattern or the whole
    // track, the source itself is among them.
    std::set<NoteAt> changed;
  };
  const std::set<NoteAt> all = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2},
                                {3, 1}, {3, 2}, {3, 3}, {3, 4}};
  const DuplicateResult copied = DuplicateResult::Copied;
  const DuplicateResult nothing = DuplicateResult::Nothing;
  // With choice 3 the pattern number must lie between 1 and 3, so 0 and 4 are refused and change
  // nothing. The other choices pass 0 and still copy. Choice 6 selects no target, yet reports
  // Copied.
  const Case cases[] = {
      {.current = {2, 1}, .to = 0, .tune_no = 0, .result = copied, .changed = all},
      {.current = {2, 1}, .to = 1, .tune_no = 0, .result = copied, .changed = {{2, 1}, {2, 2}}},
      {.current = {2, 1},
       .to = 2,
       .tune_no = 0,
       .result = copied,
       .changed = {{3, 1}, {3, 2}, {3, 3}, {3, 4}}},
      {.current = {3, 1}, .to = 2, .tune_no = 0, .result = nothing, .changed = {}},
      {.current = {2, 1},
       .to = 3,
       .tune_no = 1,
       .result = copied,
       .changed = {{1, 1}, {1, 2}, {1, 3}}},
      {.current = {2, 1},
       .to = 3,
       .tune_no = 0,
       .result = DuplicateResult::TuneNumberNotValid,
       .changed = {}},
      {.current = {2, 1},
       .to = 3,
       .tune_no = 4,
       .result = DuplicateResult::TuneNumberNotValid,
       .changed = {}},
      {.current = {2, 1}, .to = 4, .tune_no = 0, .result = copied, .changed = {{2, 2}}},
      // Next from the last block: block 1 of the next pattern.
      {.current = {2, 2}, .to = 4, .tune_no = 0, .result = copied, .changed = {{3, 1}}},
      {.current = {3, 4}, .to = 4, .tune_no = 0, .result = nothing, .changed = {}},
      {.current = {2, 2}, .to = 5, .tune_no = 0, .result = copied, .changed = {{2, 1}}},
      // Previous from block 1: the previous pattern's last.
      {.current = {2, 1}, .to = 5, .tune_no = 0, .result = copied, .changed = {{1, 3}}},
      {.current = {1, 1}, .to = 5, .tune_no = 0, .result = nothing, .changed = {}},
      {.current = {2, 1}, .to = 6, .tune_no = 0, .result = copied, .changed = {}},
  };
  for (const uint8_t kind : {TrackKind_BarCycle, TrackKind_StepCycle}) {
    for (const Case& c : cases) {
      const std::string label = std::to_string(kind) + ": from (" +
                                std::to_string(c.current.first) + "," +
                                std::to_string(c.current.second) + ") to " + std::to_string(c.to);
      // Each case gets a fresh track, since the call changes it in place and stamps would
      // otherwise add up from case to case.
      TrackType track = ThreePatterns(kind);
      MakeCurrent(track, c.current);
      TrackType before = track;
      // Held by value, because the source can be one of the targets and its stamp then rises
      // during the call.
      const NoteType source = NoteOf(track, c.current.first, c.current.second);
      EXPECT_EQ(Block_Duplicate(track, 2, c.to, c.tune_no), c.result) << label;
      for (const NoteAt& at : all) {
        NoteType expected = NoteOf(before, at.first, at.second);
        // From (2,2) to the next block, note (3,1) goes from pitch 33 to 24, the source's, and its
        // stamp from 38 to 39. The stamp counts up from the target's own value, not from the
        // source's.
        if (c.changed.count(at) > 0) {
          expected.Pitch = source.Pitch;
          ++expected.ChangeStamp;
        }
        EXPECT_EQ(NoteOf(track, at.first, at.second), expected)
            << label << " note (" << at.first << "," << at.second << ")";
      }
      EXPECT_EQ(track.CurTune, c.current.first) << label;
    }
  }
}

TEST(BlockDuplicate, WhatEachChoiceCopies) {
  struct Case {
    int32_t from;
    // Pointers to members let one loop apply whichever fields a choice copies; a field left out of
    // the list must keep the target's value.
    std::vector<int32_t NoteType::*> fields;
  };
  const Case cases[] = {
      {.from = 1, .fields = {&NoteType::SourceNo}},
      {.from = 2, .fields = {&NoteType::Pitch}},
      {.from = 3, .fields = {&NoteType::Side}},
      // Volume carries the trim height with it.
      {.from = 4, .fields = {&NoteType::Volume, &NoteType::TrimHeight}},
      // The effect set is shared by its number.
      {.from = 5, .fields = {&NoteType::EffectSetNo}},
      {.from = 6, .fields = {}},
      {.from = -1, .fields = {}},
  };
  for (const Case& c : cases) {
    TrackType track = ThreePatterns(TrackKind_BarCycle);
    const NoteType source = NoteOf(track, 1, 1);
    NoteType expected = NoteOf(track, 1, 2);
    // The current note is (1,1) and choice 4 means the next one, so (1,2) is the target in every
    // case.
    ASSERT_EQ(Block_Duplicate(track, c.from, 4, 0), DuplicateResult::Copied) << c.from;
    for (int32_t NoteType::*field : c.fields) expected.*field = source.*field;
    // For choice 4, volume 15 becomes 14, trim height 17 becomes 16 and the stamp goes from 19 to
    // 20. Choices 6 and -1 copy no field, but the stamp still rises.
    ++expected.ChangeStamp;
    EXPECT_EQ(NoteOf(track, 1, 2), expected) << c.from;
    EXPECT_EQ(NoteOf(track, 1, 1), source) << c.from;
  }
}

// Here the new stamp comes from the source: with (1,2) current its 19 becomes 20 on all three
// notes. Note 3 had 20 already and must not reach 21, as it would if the source were read again
// after being stamped itself.
TEST(BlockDuplicate, AllPropertiesGivesTheWholeNoteAndAStampAboveTheSources) {
  for (const uint8_t kind : {TrackKind_BarCycle, TrackKind_StepCycle}) {
    TrackType track = ThreePatterns(kind);
    MakeCurrent(track, {1, 2});
    const NoteType source = NoteOf(track, 1, 2);
    ASSERT_EQ(Block_Duplicate(track, 0, 1, 0), DuplicateResult::Copied);
    NoteType expected = source;
    ++expected.ChangeStamp;
    // The source is among the targets: it gets its own values back and its stamp raised.
    for (int32_t i = 1; i <= 3; ++i) {
      EXPECT_EQ(NoteOf(track, 1, i), expected) << int{kind} << " note " << i;
    }
    // A block takes the source's start tick, a step its on flag; nothing is sorted.
    EXPECT_EQ(NoteOf(track, 1, 3).StartTick, source.StartTick);
    EXPECT_EQ(NoteOf(track, 2, 1), Distinct(2, 1));
  }
}

TEST(BlockDuplicate, ASingleFileOrNoCurrentNoteCopiesNothing) {
  TrackType single = ThreePatterns(TrackKind_SingleFile, {1});
  const TrackType single_before = single;
  // Pattern number 1 exists, so choice 3 gives Nothing because of the track's kind and not because
  // of a bad number.
  for (int32_t to = 0; to <= 5; ++to) {
    EXPECT_EQ(Block_Duplicate(single, 0, to, 1), DuplicateResult::Nothing) << to;
  }
  EXPECT_EQ(single, single_before);

  TrackType track = ThreePatterns(TrackKind_BarCycle);
  // Block number 0 stands for no current block, even though the pattern still holds three.
  track.Tunes[1].CurBlock = 0;
  const TrackType before = track;
  EXPECT_EQ(Block_Duplicate(track, 0, 0, 0), DuplicateResult::Nothing);
  EXPECT_EQ(track, before);
}

}  // namespace

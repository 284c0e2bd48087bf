// The pattern grid's painters: every pattern row of the current track, the current pattern's
// detail columns with their mini keyboards, and the picture of the block effects button. The
// grid draws no text; where everything lies is grid_geometry.h.
#include <algorithm>

#include "composer/cycle_editor/block_length.h"
#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/raster.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/engine/random_id.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/ui/picture_box.h"

namespace songloom {

namespace {

// Paints the pattern grid from the song's data. Tune_DrawAll clears both pictures, brings the
// current pattern into range and sets the strip's height, then draws row by row through the
// painter for the track's kind. The bar and step painters clear their own band first, so a row can
// also be repainted alone. Drawing is not read-only: it stores block lengths that the mouse
// handling uses, and gives an empty single file its block. NoteOf is the shared lookup behind the
// mini keyboards, the property note and the effect button.
constexpr BgrColor kGrey = 0x808080;
constexpr BgrColor kLightGrey = 0xE0E0E0;

// The block, step or single file of pattern TuneNo, by the track's kind; nullptr when the
// numbers name none.
NoteType* NoteOf(TrackType& track, int32_t TuneNo, int32_t NoteNo) {
  if (TuneNo < 1 || TuneNo > track.TuneCount) return nullptr;
  TuneType& tune = track.Tunes[TuneNo];
  switch (track.Kind) {
    case TrackKind_SingleFile:
      // NoteNo is ignored here: a single file has its one note in block 1.
      return tune.BlockCount >= 1 ? &tune.Blocks[1] : nullptr;
    case TrackKind_BarCycle:
      return NoteNo >= 1 && NoteNo <= tune.BlockCount ? &tune.Blocks[NoteNo] : nullptr;
    case TrackKind_StepCycle:
      return NoteNo >= 1 && NoteNo <= tune.StepCount ? &tune.Steps[NoteNo] : nullptr;
    default:
      return nullptr;
  }
}

// The same numbers from one of the key texts, at indexes 0..12.
std::array<int32_t, 13> KeyTable(const char* text) {
  // The table starts at zeros, so a text with fewer than 13 items leaves the rest 0; items past 13
  // are ignored.
  std::array<int32_t, 13> table{};
  const std::vector<std::string> items = Split(text, ',');
  for (size_t i = 0; i < table.size() && i < items.size(); ++i) {
    table[i] = static_cast<int32_t>(RoundEven(Val(items[i])));
  }
  return table;
}

}  // namespace

// The place is a copy of the present values. Take a new one after scrolling, changing the current
// pattern or changing the strip's height.
GridPlace TrackSrcFrm::GridNow() const {
  return {.PatRowLeft = PatRowLeft,
          .PatRowTop = PatRowTop,
          .CurPatExtraHeight = CurPatExtraHeight,
          .CurTune = Song.Tracks[Song.CurTrack].CurTune};
}

// The pointer leads into the track's own arrays, so it should not be kept across a change in the
// number of blocks or steps. For a single file the property numbers are not consulted.
NoteType* TrackSrcFrm::PropNote() {
  TrackType& track = Track();
  if (track.Kind == TrackKind_SingleFile) return NoteOf(track, 1, 1);
  return NoteOf(track, PropTuneNo, PropNoteNo);
}

// Must run before Note_DrawPitchKeys reads the mini tables. That method uses entries 1 to 12, for
// C up to B; the mini Y values fall from 64 to 1, so C lies at the bottom of the picture.
void TrackSrcFrm::PianoKeys_LoadTables() {
  KeyMarkX = KeyTable("00,02,06,12,18,23,32,36,42,48,54,60,65");
  KeyMarkY = KeyTable("00,30,18,34,18,34,34,18,34,18,34,18,34");
  MiniKeyMarkX = KeyTable("00,21,09,21,09,21,21,09,21,09,21,09,21");
  MiniKeyMarkY = KeyTable("00,64,60,54,48,43,34,30,24,18,12,06,01");
}

void TrackSrcFrm::Tune_DrawAll() {
  TunPropPic->Cls();
  TunFramPic->Cls();
  StepEditBtn->hide();
  BarHilightImg->hide();
  PopUps_HideAll();
  TrackType& track = Track();
  // Comes before the rows, whose painters take their place and their open strip from CurTune.
  if (track.CurTune < 1 || track.CurTune > track.TuneCount) track.CurTune = 1;
  // Set before the first row is drawn, since GridNow passes it to RowTop and rows below the
  // current one would otherwise lie at the old height.
  CurPatExtraHeight = ExtraHeightOfKind(track.Kind);
  for (int32_t t = 1; t <= track.TuneCount; ++t) {
    Tune_DrawRow(t);
    TuneProp_Refresh(t);
  }
  // The current pattern may just have changed, so the button is set again from its current block
  // or step.
  Note_ShowEffectButton();
  TunFramPic->update();
  TunPropPic->update();
}

void TrackSrcFrm::Tune_DrawRow(int32_t TuneNo) {
  switch (Track().Kind) {
    case TrackKind_SingleFile:
      Tune_DrawSingleFile();
      break;
    case TrackKind_BarCycle:
      Tune_DrawBarRow(TuneNo);
      break;
    case TrackKind_StepCycle:
      Tune_DrawStepRow(TuneNo);
      break;
    default:
      break;
  }
}

namespace {

// Clears the row band, and the current row's open area under it, which a row repainted alone
// after a change of its length must not leave at the old width; the bottom of the pattern box.
int32_t DrawRowBand(QImage& grid, BgrColor back, int32_t top, int32_t base, bool current,
                    int32_t extra) {
  // For a top of 5, a base of 22 and 221 of extra height the open area ends at 243; a closed row
  // ends at its base.
  const int32_t b = current ? base + extra : base;
  RasterBox(grid, 0, top - 2, grid.width(), b, back);
  return b;
}

// The pattern box, its sunken frame and the separator after it. The open box reaches right to
// area_right under its row, where detail columns pushed past the frame still stand in it.
void DrawBoxAndFrame(QImage& grid, const Span& frame, int32_t top, int32_t base, bool current,
                     int32_t b, int32_t area_right) {
  const int32_t x0 = frame.Left;
  const int32_t x1 = frame.Right;
  // Only a current row whose detail columns were pushed past the frame gets the extra box to the
  // right.
  const bool wider = current && area_right > x1;
  if (current) {
    RasterBox(grid, x0, top, x1, b, kCurrentBlue);
    if (wider) RasterBox(grid, x1, base, area_right, b, kCurrentBlue);
    RasterLine(grid, x0, base, x1, base, kWhite);
  } else {
    RasterBox(grid, x0, top, x1, base, kWhite);
  }
  // The wider box has a step in its outline: down the frame's right side to the base, right along
  // the base to area_right, then down to the bottom.
  if (wider) {
    RasterLine(grid, x1, top, x1, base, kWhite);
    RasterLine(grid, x1, base, area_right, base, kBlack);
    RasterLine(grid, area_right, base, area_right, b + 1, kWhite);
    RasterLine(grid, x0, b, area_right, b, kWhite);
  } else {
    RasterLine(grid, x0, b, x1, b, kWhite);
    RasterLine(grid, x1, top, x1, b + 1, kWhite);
  }
  RasterLine(grid, x0, top, x1, top, kBlack);
  RasterLine(grid, x0, top, x0, b, kBlack);
  // The separator stands 8 and 9 pixels past the frame, clear of the end handle at 3 to 5.
  RasterLine(grid, x1 + 8, top, x1 + 8, base, kGrey);
  RasterLine(grid, x1 + 9, top, x1 + 9, base, kWhite);
}

void DrawEndHandle(QImage& grid, const Span& frame, int32_t top, int32_t base) {
  // The handle takes its x from HandleLeft, so it moves with the frame when the pattern's length
  // changes.
  const int32_t x = HandleLeft(frame);
  RasterLine(grid, x, top + 2, x, base - 2, kWhite);
  RasterLine(grid, x, top + 2, x + 2, top + 2, kWhite);
  RasterLine(grid, x + 2, top + 2, x + 2, base - 2, kGrey);
  RasterLine(grid, x, base - 2, x + 3, base - 2, kGrey);
}

void DrawRaisedBlock(QImage& grid, const Span& span, int32_t by1, BgrColor colour) {
  const int32_t bx1 = span.Left;
  const int32_t bx2 = span.Right;
  const int32_t by2 = by1 + kBlockHeight;
  // The fill comes first because the edges lie on it: white and light grey at the top and left,
  // black and grey at the bottom and right make the block look raised.
  RasterBox(grid, bx1, by1, bx2, by2, colour);
  RasterLine(grid, bx1, by1, bx2, by1, kWhite);
  RasterLine(grid, bx1, by1, bx1, by2, kWhite);
  RasterLine(grid, bx1, by2, bx2, by2, kBlack);
  RasterLine(grid, bx2, by1, bx2, by2 + 1, kBlack);
  RasterLine(grid, bx1 + 1, by1 + 1, bx2 - 1, by1 + 1, kLightGrey);
  RasterLine(grid, bx1 + 1, by1 + 1, bx1 + 1, by2 - 1, kLightGrey);
  RasterLine(grid, bx1 + 1, by2 - 1, bx2 - 1, by2 - 1, kGrey);
  RasterLine(grid, bx2 - 1, by1 + 1, bx2 - 1, by2, kGrey);
}

}  // namespace

// The row's band is cleared first, then come ticks, box and blocks, so each later part lies over
// the earlier ones. Columns and spans come from grid_geometry, by which the mouse handling finds
// them again.
void TrackSrcFrm::Tune_DrawBarRow(int32_t TuneNo) {
  TrackType& track = Track();
  TuneType& tune = track.Tunes[TuneNo];
  QImage& grid = TunFramPic->Surface();
  const GridPlace place = GridNow();
  const int32_t top = RowTop(place, TuneNo);
  const int32_t base = RowBase(top);
  const Span frame = BarFrame(place, tune.TicksPerCycle);
  const bool current = TuneNo == track.CurTune;
  const int32_t b = DrawRowBand(grid, PatRowBackColor, top, base, current, CurPatExtraHeight);
  // Tick 8 gets a black mark 4 high, tick 12 a grey one of 3 and tick 13 a grey one of 2. The loop
  // includes TicksPerCycle itself, so the pattern's end is marked too.
  for (int32_t i = 0; i <= tune.TicksPerCycle; ++i) {
    const int32_t x = TickX(place, i);
    const int32_t length = i % 8 == 0 ? 4 : i % 4 == 0 ? 3 : 2;
    RasterLine(grid, x, top - length, x, top, i % 8 == 0 ? kBlack : kGrey);
    RasterLine(grid, x + 1, top - length, x + 1, top, kWhite);
  }
  const std::vector<int32_t> columns = DetailColumns(place, tune);
  DrawBoxAndFrame(grid, frame, top, base, current, b, DetailAreaRight(frame, columns));
  for (int32_t n = 1; n <= tune.BlockCount; ++n) {
    NoteType& block = tune.Blocks[n];
    const BlockLook look = BlockLength(block);
    // The length is stored, not just drawn: BlockAt and the drag outline read LengthTicks and so
    // match the width on the screen.
    block.LengthTicks = look.Ticks;
    const Span span = BlockSpan(place, block.StartTick, look.Ticks);
    DrawRaisedBlock(grid, span, BlockTop(top), look.Colour);
    if (current) {
      // Blocks count from 1 and the columns from 0, in the same order.
      const int32_t c = columns[static_cast<size_t>(n - 1)];
      RasterCopy(grid, block.SourceNo != 0 ? FileOnPic : FileOffPic, c + 1, base + kSourceItemTop);
      Note_DrawPitchKeys(TuneNo, n, c, base + kUpperKeysTop);
      RasterCopy(grid, StepMorePropPic, c + 1, base + kMorePropItemTop);
      RasterCopy(grid, DeleteBtnPic, c + 1, base + kDeleteItemTop);
    }
  }
  DrawEndHandle(grid, frame, top, base);
  TunFramPic->update();
}

void TrackSrcFrm::Tune_DrawStepRow(int32_t TuneNo) {
  TrackType& track = Track();
  const TuneType& tune = track.Tunes[TuneNo];
  QImage& grid = TunFramPic->Surface();
  const GridPlace place = GridNow();
  const int32_t top = RowTop(place, TuneNo);
  const int32_t base = RowBase(top);
  const Span frame = StepFrame(place, tune.StepCount);
  const bool current = TuneNo == track.CurTune;
  const int32_t b = DrawRowBand(grid, PatRowBackColor, top, base, current, CurPatExtraHeight);
  // Step columns already stand a full step apart and are not pushed, so the area's right edge is
  // the frame's own.
  DrawBoxAndFrame(grid, frame, top, base, current, b, frame.Right);
  for (int32_t k = 1; k <= tune.StepCount; ++k) {
    const NoteType& step = tune.Steps[k];
    const int32_t x = StepColumnX(place, k);
    const bool on = step.On() == 1;
    RasterCopy(grid, on ? StpOnPic : StpOffPic, x + 1, CellTop(top));
    // A step that is off shows its cell but no detail pictures beneath it.
    if (current && on) {
      RasterCopy(grid, step.SourceNo != 0 ? FileOnPic : FileOffPic, x + 1, base + kSourceItemTop);
      Note_DrawPitchKeys(TuneNo, k, x, base + kUpperKeysTop);
      RasterCopy(grid, StepMorePropPic, x + 1, base + kMorePropItemTop);
    }
  }
  DrawEndHandle(grid, frame, top, base);
  TunFramPic->update();
}

void TrackSrcFrm::Tune_DrawSingleFile() {
  TrackType& track = Track();
  TuneType& tune = track.Tunes[1];
  if (tune.BlockCount == 0) {
    // A single file plays block 1: an empty one is given a block that sounds.
    tune.BlockCount = 1;
    // The array is resized before Blocks[1] is written.
    tune.Blocks.RedimPreserve(1);
    tune.CurBlock = 1;
    tune.Blocks[1].Volume = 100;
    tune.Blocks[1].TrimHeight = 100;
    // The new block gets a fresh random id as its stamp.
    tune.Blocks[1].ChangeStamp = Get_RandomId();
  }
  NoteType& block = tune.Blocks[1];
  // Stored as in the bar rows, although the single file's cell has a fixed picture and does not
  // show the length.
  block.LengthTicks = BlockLength(block).Ticks;
  QImage& grid = TunFramPic->Surface();
  const GridPlace place = GridNow();
  RasterCopy(grid, SingleFileDefPic, PatRowLeft + 1, SingleFileCellTop(place));
  const int32_t base = SingleFileBase(place);
  RasterCopy(grid, block.SourceNo != 0 ? FileOnPic : FileOffPic, PatRowLeft + 1,
             base + kSourceItemTop);
  Note_DrawPitchKeys(1, 1, PatRowLeft, base + kUpperKeysTop);
  RasterCopy(grid, StepMorePropPic, PatRowLeft + 1, base + kMorePropItemTop);
  TunFramPic->update();
}

void TrackSrcFrm::Note_DrawPitchKeys(int32_t TuneNo, int32_t NoteNo, int32_t X, int32_t Y) {
  TrackType& track = Track();
  const NoteType* note = NoteOf(track, TuneNo, NoteNo);
  // Nothing is drawn when the numbers name no note, or for a step that is off.
  if (!note || (track.Kind == TrackKind_StepCycle && note->On() == 0)) return;
  // Keeps the key index within the tables: a pitch of 15 marks the top key, one of -20 the lowest.
  const int32_t pitch = std::clamp(note->Pitch, -12, 11);
  QImage& grid = TunFramPic->Surface();
  // The upper octave holds pitches 0..11, the lower one -12..-1; key 1 is C.
  for (const bool upper : {true, false}) {
    // Each pass starts from the unmarked keyboard; otherwise the mark set in the upper octave
    // would show in the lower one too.
    VKeysPic[0] = vkeys_design_;
    if (upper == (pitch >= 0)) {
      // Pitch 4 marks key 5 of the upper octave, pitch -5 key 8 of the lower one.
      const int32_t k = upper ? pitch + 1 : pitch + 13;
      RasterSprite(VKeysPic[0], MaskPic[0], SourcePic[0], MiniKeyMarkX[k], MiniKeyMarkY[k]);
    }
    RasterCopy(grid, VKeysPic[0], X + 1, upper ? Y : Y + kOctaveHeight);
  }
}

void TrackSrcFrm::Note_ShowEffectButton() {
  TrackType& track = Track();
  const NoteType* note = nullptr;
  if (track.Kind == TrackKind_SingleFile) {
    note = NoteOf(track, 1, 1);
  } else if (track.CurTune >= 1 && track.CurTune <= track.TuneCount) {
    const TuneType& tune = track.Tunes[track.CurTune];
    // With no current block or step the number is out of range, NoteOf returns nullptr and the
    // button shows the no-effects picture.
    note = NoteOf(track, track.CurTune,
                  track.Kind == TrackKind_StepCycle ? tune.CurStep : tune.CurBlock);
  }
  const bool with_set = note && note->EffectSetNo != 0;
  // Pictures 6 and 7 are the ones the effect buttons' click handlers set, so the numbers must be
  // changed in both places together.
  TunBlkEffBtn->setPixmap(QPixmap::fromImage(SourcePic[with_set ? 6 : 7]));
}

}  // namespace songloom

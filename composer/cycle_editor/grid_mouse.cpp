// The pattern grid's mouse: a press picks a pattern, a block or a step, adds a block, starts a
// block's drag or toggles a step; a right press offers the block menu; the pointer moving over
// the grid tells where it is. Presses and moves in the open strip go to the strip.
#include <QCursor>
#include <QLabel>
#include <QMenu>

#include "composer/cycle_editor/grid_geometry.h"
#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/track_send.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/engine/tune_block_delete.h"
#include "composer/engine/tune_random.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/shell_routines.h"
#include "composer/shell/user_guide.h"
#include "mixer_server/mixer_interface.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/ui/picture_box.h"

namespace songloom {

namespace {

// Handles presses, moves and releases on the pattern grid. A press in the open strip is passed on
// first; otherwise the track's kind picks the bar-cycle or step-cycle handler. A left press on a
// block of the current pattern fills drag_ and shows the outline MbcDragLbl, moves shift that
// outline, and the release hides it and hands the position to TunFramPic_DragDrop. Edits made here
// raise the pattern's ChangeStamp and set Cycle_Modified, and the bar-cycle paths finish in
// GridPress_Refresh.
constexpr int16_t kLeftButton = 1;
constexpr int16_t kRightButton = 2;
constexpr int16_t kCtrl = 2;

// The block of the pattern under px: tried from the last to the first, so that where blocks
// overlap the later one is taken; 0 for none.
int32_t BlockAt(const TuneType& tune, int32_t px) {
  for (int32_t b = tune.BlockCount; b >= 1; --b) {
    const NoteType& block = tune.Blocks[b];
    // Both edges are out: a block at tick 4 that is 3 ticks long is hit from pixel 21 to 34, and
    // the pixel where two blocks touch belongs to neither.
    if (kTickWidth * block.StartTick < px &&
        px < kTickWidth * (block.StartTick + block.LengthTicks)) {
      return b;
    }
  }
  return 0;
}

void ShowUserGuideNote(const char* text) {
  // Pointer moves call this over and over, so the note is shown only when the draw falls below
  // 0.1.
  if (SharedRandom().Next() < 0.1f) {
    std::string id;
    UserGuide_Show(text, id, false);
  }
}

}  // namespace

void TrackSrcFrm::GridPress_Refresh() {
  // A block added, moved or deleted moves the detail columns, which the range must reach.
  ScrollBars_Adjust();
  // Drawing also works out the blocks' LengthTicks afresh, so it comes before the wave and the
  // sending.
  Tune_DrawAll();
  Track_DrawOutputWave();
  CurrentTrack_Send();
}

void TrackSrcFrm::TunFramPic_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
  PopUps_HideAll();
  BarHilightImg->hide();
  // The strip is tested before the rows, so the row handlers do not take a press in the detail
  // area for one on a pattern.
  if (InStrip(GridNow(), Y)) {
    Strip_MouseDown(X, Y);
    return;
  }
  switch (Track().Kind) {
    case TrackKind_BarCycle:
      BarCycle_MouseDown(Button, Shift, X, Y);
      break;
    case TrackKind_StepCycle:
      StepCycle_MouseDown(Button, X, Y);
      break;
    default:
      break;
  }
}

void TrackSrcFrm::BarCycle_MouseDown(int16_t Button, int16_t Shift, float X, float Y) {
  // Disarmed before any return, so a drag left over from an earlier press cannot be dropped after
  // this one.
  drag_.Armed = false;
  TrackType& track = Track();
  const GridPlace place = GridNow();
  const int32_t row = RowFromY(place, Y);
  const bool on_row = row >= 1 && row <= track.TuneCount && InBlockBand(place, row, Y);
  if (!on_row || (Button != kLeftButton && Button != kRightButton)) {
    // A right press that meets no pattern clears the number an earlier right press left behind.
    if (Button == kRightButton) DeleteTuneNo = 0;
    return;
  }
  TuneType& tune = track.Tunes[row];
  const int32_t px = PixelsFromOrigin(place, X);
  const int32_t tick = TickOfPixels(px);
  const int32_t hit = BlockAt(tune, px);
  if (Button == kLeftButton) {
    // A left press on another pattern just makes it current; dragging or adding a block there
    // takes a second press.
    if (row != track.CurTune) {
      track.CurTune = row;
    } else if (hit != 0) {
      tune.CurBlock = hit;
      const NoteType& block = tune.Blocks[hit];
      const int32_t left = PatRowLeft + kTickWidth * block.StartTick;
      const int32_t outline_top = TunFramPic->y() + RowTop(place, row) + 1 + 2;
      // GrabX and GrabY are the pointer's distance from the block's left and from the outline's
      // top. MouseMove subtracts them, so the outline does not jump at the first move: pressed 7
      // pixels into the block, it stays 7 pixels behind the pointer. Copy is settled at the press,
      // and Ctrl together with another modifier does not set it.
      drag_ = BlockDrag{.Armed = true,
                        .TrackNo = Song.CurTrack,
                        .TuneNo = row,
                        .BlockNo = hit,
                        .GrabX = static_cast<int32_t>(RoundEven(X - left)),
                        .GrabY = static_cast<int32_t>(RoundEven(TunFramPic->y() + Y)) - outline_top,
                        .Copy = Shift == kCtrl};
      MbcDragLbl->setGeometry(TunFramPic->x() + left + 2, outline_top,
                              kTickWidth * block.LengthTicks, kBlockHeight);
      MbcDragLbl->show();
      MbcDragLbl->raise();
    } else if (tick >= 0 && tick <= tune.TicksPerCycle) {
      // A press just left of a block can round to that block's own start, as pixel 18 does to tick
      // 4; Block_Add refuses it and nothing is redrawn.
      if (!Block_Add(tick)) return;
    }
  } else {
    DeleteTuneNo = row;
    track.CurTune = row;
    // exec below holds this method until the menu closes, so the newly current pattern is drawn
    // first.
    Tune_DrawAll();
    if (hit != 0) {
      tune.CurBlock = hit;
      DeleteBlockNo = hit;
      // The count is taken before the menu runs; a lower one afterwards shows that a block was
      // deleted.
      const int32_t blocks = tune.BlockCount;
      if (Mother_Frm* main = MainForm()) {
        if (QMenu* menu = main->Menus.Menu("TuneBlock_Mnu")) menu->exec(QCursor::pos());
      }
      // The menu's Delete is an edit of the cycle like any other: the editor's Cancel undoes it.
      if (tune.BlockCount < blocks) Cycle_Modified = true;
    }
  }
  GridPress_Refresh();
}

// Works on the current pattern, which is the pressed one because the caller gets here only when
// the two agree. Returns false, with nothing changed, when a block already starts at Tick.
bool TrackSrcFrm::Block_Add(int32_t Tick) {
  TuneType& tune = Track().Tunes[Track().CurTune];
  for (int32_t b = 1; b <= tune.BlockCount; ++b) {
    if (tune.Blocks[b].StartTick == Tick) return false;
  }
  // A new block copies the current one; with none, it starts as a new pattern's blocks do.
  NoteType block = tune.CurBlock >= 1 && tune.CurBlock <= tune.BlockCount
                       ? tune.Blocks[tune.CurBlock]
                       : NoteType{.SourceNo = 0, .Volume = 100, .TrimHeight = 80, .EffectSetNo = 0};
  block.StartTick = Tick;
  // The copied pitch is replaced by a drawn one: a draw of 0.25 gives -5, and 0.5 gives 0.
  block.Pitch = static_cast<int32_t>(RoundEven(SharedRandom().Next() * 20.0f - 10.0f));
  // The copy must not carry over the prepared stamp of the block it was made from.
  block.PreparedStamp = -1;
  ++tune.BlockCount;
  tune.Blocks.RedimPreserve(tune.BlockCount);
  tune.Blocks[tune.BlockCount] = block;
  ++tune.ChangeStamp;
  tune.CurBlock = tune.BlockCount;
  Tune_SortBlocks(tune);
  Cycle_Modified = true;
  return true;
}

// Any button selects the pattern and the step under the pointer; a step is switched only by a left
// press on the pattern that was already current.
void TrackSrcFrm::StepCycle_MouseDown(int16_t Button, float X, float Y) {
  TrackType& track = Track();
  const GridPlace place = GridNow();
  const int32_t row = RowFromY(place, Y);
  if (row < 1 || row > track.TuneCount || !InBlockBand(place, row, Y)) return;
  // This must be read before CurTune is set, or each press would seem to fall on the current
  // pattern.
  const bool was_current = row == track.CurTune;
  track.CurTune = row;
  Tune_DrawAll();
  TuneType& tune = track.Tunes[row];
  const int32_t px = PixelsFromOrigin(place, X);
  int32_t s = 0;
  for (int32_t k = 1; k <= tune.StepCount && s == 0; ++k) {
    const int32_t left = kStepWidth * (k - 1);
    // A cell is narrower than its column if StepCellWidth is below 37, and a press between cells
    // then leaves s at 0. The loop stops at the first match.
    if (left < px && px < left + StepCellWidth) s = k;
  }
  if (s == 0) return;
  const bool toggle = Button == kLeftButton && was_current;
  if (toggle) {
    NoteType& step = tune.Steps[s];
    step.On() = step.On() == 0 ? 1 : 0;
    ++tune.ChangeStamp;
  }
  tune.CurStep = s;
  // The second drawing shows the switched step with its detail column, and sets the effect button
  // by the new CurStep.
  Tune_DrawAll();
  if (toggle) {
    CurrentTrack_Send();
    Track_DrawOutputWave();
    Cycle_Modified = true;
  }
}

void TrackSrcFrm::TunFramPic_MouseMove(int16_t Button, int16_t, float X, float Y) {
  // Button is tested as a bit mask here, as more than one button may be down during a move.
  if (drag_.Armed && (Button & kLeftButton) != 0 && !MbcDragLbl->isHidden()) {
    // The outline follows the pointer until the button is released.
    MbcDragLbl->move(TunFramPic->x() + static_cast<int>(RoundEven(X)) - drag_.GrabX + 2,
                     TunFramPic->y() + static_cast<int>(RoundEven(Y)) - drag_.GrabY);
    return;
  }
  StepEditBtn->hide();
  BarHilightImg->hide();
  EditBtnMode = 0;
  const GridPlace place = GridNow();
  if (InStrip(place, Y)) {
    Strip_MouseMove(X, Y);
    return;
  }
  const TrackType& track = Track();
  const int32_t row = RowFromY(place, Y);
  const bool valid = row >= 1 && row <= track.TuneCount;
  const int32_t px = PixelsFromOrigin(place, X);
  switch (track.Kind) {
    case TrackKind_SingleFile:
      StatusBar_ShowTip("");
      break;
    case TrackKind_BarCycle: {
      const TuneType* tune = valid ? &track.Tunes[row] : nullptr;
      // The area reaches 10 pixels past the last tick; ShowPointerTime blanks the time for ticks
      // beyond the pattern's length.
      if (tune && X < kTickWidth * tune->TicksPerCycle + PatRowLeft + 10) {
        ShowPointerTime(TickOfPixels(px), tune->TicksPerCycle);
        if (BlockAt(*tune, px) != 0) {
          StatusBar_ShowTip("Play block, drag the block to adjust timing. Right click for menu");
          ShowUserGuideNote(
              "Each block has its own Instrument, click on the button below each block to "
              "change it.");
        } else {
          StatusBar_ShowTip(
              "Pattern area, arrange blocks here. Right click for menu, click to add");
        }
      } else {
        PosTimeLbl->setText("");
        StatusBar_ShowTip("");
      }
      break;
    }
    case TrackKind_StepCycle:
      if (valid && px < kStepWidth * track.Tunes[row].StepCount) {
        StatusBar_ShowTip("Play steps. Green is on, black is off. Click to make it ON/OFF.");
        ShowUserGuideNote(
            "Each step has its own Instrument, click on the button below each step to change "
            "it.");
      } else {
        StatusBar_ShowTip("");
      }
      break;
    default:
      break;
  }
}

void TrackSrcFrm::ShowPointerTime(int32_t Tick, int32_t TicksPerCycle) {
  if (Tick < 0 || Tick > TicksPerCycle) {
    PosTimeLbl->setText("");
    return;
  }
  // A pattern's ticks sound where the song's do: the readout follows the tempo.
  const double seconds = blendrick::Tick_ToSeconds(Song.TempoTickTime, Tick, Song.Tempo);
  PosTimeLbl->setText(
      QString::fromStdString(std::to_string(Tick) + ", " + FormatNumber(seconds, "0.000") + "s"));
}

void TrackSrcFrm::TunFramPic_MouseUp(int16_t, int16_t, float X, float Y) {
  // A hidden outline means that no drag is under way, so an ordinary release ends here.
  if (!!MbcDragLbl->isHidden()) return;
  MbcDragLbl->hide();
  // Released outside the grid, the block stays where it was.
  if (TunFramPic->rect().contains(static_cast<int>(X), static_cast<int>(Y))) {
    TunFramPic_DragDrop(X, Y);
  }
}

void TrackSrcFrm::TunFramPic_DragDrop(float X, float Y) {
  TrackType& track = Track();
  if (track.Kind != TrackKind_BarCycle || !drag_.Armed) return;
  // Disarmed ahead of the checks below, so a refused drop ends the drag as well.
  drag_.Armed = false;
  const int32_t row = RowFromY(GridNow(), Y);
  if (row < 1 || row > track.TuneCount) return;
  TuneType& target = track.Tunes[row];
  // GrabX is taken off so that the block's left edge is rounded, not the pointer: X 117, GrabX 7
  // and PatRowLeft 10 give 100 / 5 = tick 20.
  const int32_t tick = static_cast<int32_t>(
      RoundEven((X - drag_.GrabX - PatRowLeft) / static_cast<double>(kTickWidth)));
  if (tick < 0 || tick > target.TicksPerCycle) return;
  // The drag holds numbers, not pointers, and they are checked again here before they index the
  // track.
  if (drag_.TrackNo == 0 || drag_.TrackNo != Song.CurTrack) return;
  if (drag_.TuneNo < 1 || drag_.TuneNo > track.TuneCount) return;
  TuneType& source = track.Tunes[drag_.TuneNo];
  if (drag_.BlockNo < 1 || drag_.BlockNo > source.BlockCount) return;
  NoteType& block = source.Blocks[drag_.BlockNo];
  const bool same_pattern = row == drag_.TuneNo;
  // A plain click on a block ends here, with no stamp raised and no redraw.
  if (same_pattern && tick == block.StartTick) return;
  if (same_pattern && !drag_.Copy) {
    block.StartTick = tick;
  } else {
    // Onto another pattern, or with Ctrl held at the press, the block is copied.
    NoteType copy = block;
    copy.StartTick = tick;
    ++target.BlockCount;
    // The copy was taken by value beforehand, because with Ctrl in the same pattern block refers
    // into the very array resized here.
    target.Blocks.RedimPreserve(target.BlockCount);
    target.Blocks[target.BlockCount] = copy;
  }
  // The stamp is raised on the pattern that received the block; one that was merely copied from
  // has not changed.
  ++target.ChangeStamp;
  Cycle_Modified = true;
  Tune_SortBlocks(target);
  GridPress_Refresh();
}

}  // namespace songloom

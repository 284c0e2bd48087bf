// The property strip under the current pattern's row: a press selects a column's block or step
// and, on its keyboard, sets its pitch; the pointer reveals the property button over a column's
// source, more-properties and delete pictures.
#include <QLabel>

#include "composer/cycle_editor/grid_geometry.h"
#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/track_send.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/shell/shell_routines.h"
#include "platform/numbers.h"
#include "platform/ui/picture_box.h"

namespace songloom {

namespace {

constexpr int32_t kColumnWidth = 30;

bool InColumn(int32_t left, float X) {
  // Both edges count: a column at left 40 takes X from 40 to 70. Where two columns share an edge,
  // the search below gives it to the first.
  return X >= left && X <= left + kColumnWidth;
}

}  // namespace

// Finds the column under X by the track's kind. An X outside the columns gives an empty
// StripColumn, which the mouse handlers recognise by its NoteNo of 0. For bar and step cycles
// CurTune must be the number of an existing pattern, since it is used directly as an index.
TrackSrcFrm::StripColumn TrackSrcFrm::StripColumnAt(float X) {
  const TrackType& track = Track();
  switch (track.Kind) {
    case TrackKind_SingleFile:
      return InColumn(PatRowLeft, X) ? StripColumn{.Left = PatRowLeft, .NoteNo = 1} : StripColumn{};
    case TrackKind_BarCycle: {
      const std::vector<int32_t> columns = DetailColumns(GridNow(), track.Tunes[track.CurTune]);
      for (size_t i = 0; i < columns.size(); ++i) {
        if (InColumn(columns[i], X)) {
          // Blocks are numbered from 1 while the list of columns starts at 0.
          return {.Left = columns[i], .NoteNo = static_cast<int32_t>(i + 1)};
        }
      }
      return {};
    }
    case TrackKind_StepCycle: {
      const TuneType& tune = track.Tunes[track.CurTune];
      for (int32_t s = 1; s <= tune.StepCount; ++s) {
        if (InColumn(StepColumnX(GridNow(), s), X)) {
          return {.Left = StepColumnX(GridNow(), s), .NoteNo = s};
        }
      }
      return {};
    }
    default:
      return {};
  }
}

// Turns a point into a pitch by looking up a key map picture, where the red value of a pixel tells
// its key. Pitch is written only when the result is true.
bool TrackSrcFrm::StripKeyAt(const StripColumn& column, float X, float Y, int32_t& Pitch) const {
  const GridPlace place = GridNow();
  const int32_t ky = static_cast<int32_t>(RoundEven(Y - (StripTop(place) + kUpperKeysTop)));
  const int32_t kx = static_cast<int32_t>(RoundEven(X - column.Left - 1));
  // The two octaves lie one above the other and share one map, so a point in the lower one is
  // moved up by an octave's height before the lookup.
  const bool upper = ky <= kOctaveHeight;
  const int32_t y = upper ? ky : ky - kOctaveHeight;
  const QImage& map = VKeysPic[2];
  if (kx < 0 || y < 0 || kx >= map.width() || y >= map.height()) return false;
  // Each key is 20 steps of red apart: red 100 gives key 5, and red 0 gives 0, which is no key.
  const double k = RoundEven(qRed(map.pixel(kx, y)) / 20.0);
  if (k < 1 || k > 12) return false;
  // Keys 1 to 12 become pitches 0 to 11 on the upper octave and -12 to -1 on the lower. Key 5 is
  // thus 4 above and -8 below.
  Pitch = static_cast<int32_t>(k) - (upper ? 1 : 13);
  return true;
}

// The column's note becomes current wherever in the strip the press falls; only a press on a key
// goes on to change the pitch.
void TrackSrcFrm::Strip_MouseDown(float X, float Y) {
  StatusBar_ShowTip("");
  const StripColumn column = StripColumnAt(X);
  if (column.NoteNo == 0) return;
  TrackType& track = Track();
  NoteType* note = nullptr;
  TuneType* tune = nullptr;
  switch (track.Kind) {
    case TrackKind_SingleFile:
      // A single file keeps its one note in block 1 of pattern 1, whatever CurTune says.
      tune = &track.Tunes[1];
      tune->CurBlock = 1;
      note = &tune->Blocks[1];
      break;
    case TrackKind_BarCycle:
      tune = &track.Tunes[track.CurTune];
      tune->CurBlock = column.NoteNo;
      note = &tune->Blocks[column.NoteNo];
      break;
    case TrackKind_StepCycle:
      tune = &track.Tunes[track.CurTune];
      tune->CurStep = column.NoteNo;
      note = &tune->Steps[column.NoteNo];
      // A step that is off still becomes the current one, but its pitch can't be changed here.
      if (note->On() == 0) return;
      break;
    default:
      return;
  }
  int32_t pitch = 0;
  if (StripBandOf(GridNow(), Y) != StripBand::Keys || !StripKeyAt(column, X, Y, pitch)) return;
  // Pressing the key already set ends here, so the song isn't marked as modified and nothing is
  // redrawn or sent.
  if (pitch == note->Pitch) return;
  note->Pitch = pitch;
  // The stamp is raised along with the pitch, before the track is drawn and sent.
  ++note->ChangeStamp;
  Tune_DrawAll();
  Track_DrawOutputWave();
  CurrentTrack_Send();
  Cycle_Modified = true;
}

// Hovering already makes the column's block or step current, so a click on the revealed button
// finds the right note selected. This alone doesn't mark the cycle as modified.
void TrackSrcFrm::Strip_MouseMove(float X, float Y) {
  StatusBar_ShowTip("");
  const StripColumn column = StripColumnAt(X);
  if (column.NoteNo == 0) return;
  TrackType& track = Track();
  const GridPlace place = GridNow();
  const NoteType* note = nullptr;
  switch (track.Kind) {
    case TrackKind_SingleFile:
      note = &track.Tunes[1].Blocks[1];
      break;
    case TrackKind_BarCycle: {
      TuneType& tune = track.Tunes[track.CurTune];
      tune.CurBlock = column.NoteNo;
      note = &tune.Blocks[column.NoteNo];
      // The highlight covers the block in the pattern's row above the strip. A block of length 0
      // still gets a highlight one tick wide.
      BarHilightImg->setGeometry(PatRowLeft + kTickWidth * note->StartTick,
                                 RowTop(place, track.CurTune) + 1,
                                 kTickWidth * std::max(1, note->LengthTicks), kBlockHeight + 1);
      BarHilightImg->show();
      BarHilightImg->raise();
      break;
    }
    case TrackKind_StepCycle: {
      TuneType& tune = track.Tunes[track.CurTune];
      tune.CurStep = column.NoteNo;
      note = &tune.Steps[column.NoteNo];
      // Leaving here keeps the property button as the last move left it.
      if (note->On() == 0) return;
      break;
    }
    default:
      return;
  }
  const int32_t kind = track.Kind;
  // One button serves all the bands: it takes on the band's picture, size and tooltip, and
  // EditBtnMode records which action it now stands for.
  auto show_button = [this, &place, &column](const QImage& picture, StripBand band, int32_t mode,
                                             const char* tooltip) {
    StepEditBtn->setPixmap(QPixmap::fromImage(picture));
    StepEditBtn->setGeometry(column.Left - 1, StripButtonTop(place, band), picture.width(),
                             picture.height());
    StepEditBtn->setToolTip(tooltip);
    StepEditBtn->show();
    StepEditBtn->raise();
    EditBtnMode = mode;
  };
  switch (StripBandOf(place, Y)) {
    case StripBand::Source:
      // The mode combines band and track kind: for source and more-properties it is 1 and 2 on a
      // step, 3 and 4 on a block, 5 and 6 on a single file. Code that reads EditBtnMode must keep
      // to the same numbers.
      show_button(note->SourceNo != 0 ? FileOnPic : FileOffPic, StripBand::Source,
                  kind == TrackKind_SingleFile ? 5
                  : kind == TrackKind_BarCycle ? 3
                                               : 1,
                  "Select Instrument sound");
      break;
    case StripBand::Keys:
      StatusBar_ShowTip(
          kind == TrackKind_SingleFile
              ? "Click on these piano keys to change the Key/Pitch for this Single file"
          : kind == TrackKind_BarCycle
              ? "Click on these piano keys to change the Key/Pitch for this Block"
              : "Click on these piano keys to change the Key/Pitch for this Step");
      break;
    case StripBand::MoreProp:
      show_button(StepMorePropPic, StripBand::MoreProp,
                  kind == TrackKind_SingleFile ? 6
                  : kind == TrackKind_BarCycle ? 4
                                               : 2,
                  kind == TrackKind_SingleFile ? "More File properties"
                  : kind == TrackKind_BarCycle ? "More Bar properties"
                                               : "More Step properties");
      break;
    case StripBand::Delete:
      // Only blocks can be deleted from the strip, so for other kinds the button isn't touched
      // here.
      if (kind == TrackKind_BarCycle) {
        show_button(DeleteBtnPic, StripBand::Delete, 7, "Delete this bar/block");
      }
      break;
    case StripBand::None:
      break;
  }
}

}  // namespace songloom

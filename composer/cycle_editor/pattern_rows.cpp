// The pattern property rows beside the grid (name, pan, volume, repeats and the row's icons),
// the current pattern's detail panel with its sliders, and patterns added, copied and pasted.
#include <QLabel>
#include <QPainter>

#include "composer/cycle_editor/grid_geometry.h"
#include "composer/cycle_editor/pattern_texts.h"
#include "composer/cycle_editor/picture_label.h"
#include "composer/cycle_editor/raster.h"
#include "composer/cycle_editor/track_send.h"
#include "composer/cycle_editor/track_src_frm.h"
#include "composer/engine/edit_copy.h"
#include "composer/engine/random_id.h"
#include "composer/engine/tune_random.h"
#include "composer/skin/slider.h"
#include "composer/skin/super_label.h"
#include "composer/skin/trans_display.h"
#include "platform/message_sink.h"
#include "platform/ui/picture_box.h"

namespace songloom {

namespace {

// Icons of the picture store.
enum Icon {
  // These numbers index MaskPic and SourcePic alike. Icons 1 to 5, 8 and 9 are drawn into the rows
  // through their masks, while 6 and 7 go whole onto the effect button of the detail panel.
  kDeleteIcon = 1,
  kEffectIcon = 2,
  kStopIcon = 3,
  kPlayIcon = 4,
  kNoEffectIcon = 5,
  kEffectButton = 6,
  kNoEffectButton = 7,
  kMutedIcon = 8,
  kSoundsIcon = 9
};

// Where a row shows its pan, its volume and its effect icon.
constexpr int32_t kPanX = 49;
// The distances between these columns are also the room for the texts: 80 - 49 = 31 pixels for the
// pan and 110 - 80 = 30 for the volume.
constexpr int32_t kVolumeX = 80;
constexpr int32_t kEffectIconX = 110;

// The text with its top at top. A text wider than its room (when one is given: the place up to
// the next text or icon) is drawn in smaller type until it fits.
void PrintText(QImage& image, QFont font, int32_t x, int32_t top, const std::string& text,
               int32_t room = 0) {
  const QString caption = QString::fromStdString(text);
  // A room of 0 means no limit. The size drops by half a point at a time and stops at 5, so a very
  // long text can still run over. A font set in pixels reports a point size of -1 and is drawn
  // unshrunk.
  while (room > 0 && font.pointSizeF() > 5 &&
         QFontMetrics(font).horizontalAdvance(caption) > room) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // drawText takes the baseline, so the ascent is added to turn top into the upper edge of the
  // text.
  painter.drawText(x, top + painter.fontMetrics().ascent(), caption);
}

void SetField(TransDisplay* field, int32_t value) {
  // Cancelling an edit puts the old text back, so it has to come before the new number is written.
  field->CancelEdit();
  field->SetText(QString::number(value));
}

// A pattern of the new pattern's defaults, with steps 1..StepCount and no blocks.
TuneType NewPattern(int32_t step_count) {
  TuneType tune;
  tune.Side = 0;
  tune.Volume = 100;
  tune.TrimHeight = 80;
  tune.EffectSetNo = 0;
  tune.Repeats = 1;
  tune.TicksPerCycle = Song.TicksPerCycle;
  tune.StepCount = step_count;
  tune.StepsPerCycle = 16;
  // The current block starts at 0 because there are no blocks yet, while the steps exist from the
  // start and step 1 can be current.
  tune.CurBlock = 0;
  tune.CurStep = 1;
  tune.Steps.Redim(step_count);
  for (int32_t k = 1; k <= step_count; ++k) {
    tune.Steps[k] = NoteType{.SourceNo = 0, .Volume = 100, .TrimHeight = 80, .PreparedStamp = -1};
  }
  return tune;
}

// Gives the pattern a single block at tick 0 with the same volume and trim height as a new step.
// CurBlock is not touched.
void AddDefaultBlock(TuneType& tune) {
  tune.Blocks.Redim(1);
  tune.Blocks[1] = NoteType{.SourceNo = 0,
                            .StartTick = 0,
                            .Pitch = 0,
                            .Volume = 100,
                            .TrimHeight = 80,
                            .PreparedStamp = -1};
  tune.BlockCount = 1;
}

}  // namespace

// Repaints one pattern's row and, for the current pattern, refills and places the detail panel
// too. Except for a single file, TuneNo must lie in 1..TuneCount, as it is used as an index
// unchecked.
void TrackSrcFrm::TuneProp_Refresh(int32_t TuneNo) {
  const TrackType& track = Track();
  QImage& rows = TunPropPic->Surface();
  if (track.Kind == TrackKind_SingleFile) {
    TunPropPic->Cls();
    return;
  }
  const TuneType& tune = track.Tunes[TuneNo];
  const int32_t W = TunPropPic->width();
  // Pattern 3 starts two row pitches below pattern 1. If the current pattern is above it, it moves
  // down by CurPatExtraHeight as well, to leave room for the detail panel.
  int32_t Y = PatRowTop + kRowPitch * (TuneNo - 1) - 1;
  if (track.CurTune < TuneNo) Y += CurPatExtraHeight;
  const int32_t Ybot = Y + kRowHeight;
  const bool current = TuneNo == track.CurTune;
  RasterBox(rows, 0, Y, W, Ybot, PatRowBackColor);
  // The last row takes the frame below the list along with it, further down when that row is the
  // current one and holds the detail panel.
  if (TuneNo == track.TuneCount) {
    PatternFramPic->move(PatternFramPic->x(), Y + 24 + (current ? CurPatExtraHeight : 0));
  }
  const std::string name = "Pat" + std::to_string(TuneNo);
  PrintText(rows, TunPropPic->font(), 2, Y + 2, name);
  const int32_t W2 = W - 6;
  int32_t Y2 = Ybot;
  // The current pattern's box reaches down around the detail panel, and a white line at Ybot parts
  // the row from it.
  if (current) {
    Y2 = Ybot + CurPatExtraHeight + 2;
    RasterBox(rows, 25, Y, W2, Y2, kCurrentBlue);
    RasterLine(rows, 25, Ybot, W2, Ybot, kWhite);
  } else {
    RasterBox(rows, 25, Y, W2, Y2, kWhite);
  }
  // White at the bottom and right with black at the top and left makes the box look sunken.
  RasterLine(rows, 25, Y2, W2, Y2, kWhite);
  RasterLine(rows, W2, Y, W2, Y2 + 1, kWhite);
  RasterLine(rows, 25, Y, W2, Y, kBlack);
  RasterLine(rows, 25, Y, 25, Y2, kBlack);
  PrintText(rows, TunPropPic->font(), kPanX, Y + 2, PanRowText(tune.Side), kVolumeX - kPanX);
  PrintText(rows, TunPropPic->font(), kVolumeX, Y + 2, PercentText(tune.Volume),
            kEffectIconX - kVolumeX);
  PrintText(rows, TunPropPic->font(), 188, Y + 2, std::to_string(tune.Repeats));
  const auto icon = [this, &rows, Y](int32_t i, int32_t x) {
    RasterSprite(rows, MaskPic[i], SourcePic[i], x, Y + 4);
  };
  // The icon is painted where TunPropPic_MouseMove brings up the button, so the button covers it;
  // with a single pattern neither appears.
  if (track.TuneCount > 1) icon(kDeleteIcon, TunDeleteBtn->x() + 4);
  icon(tune.EffectSetNo == 0 ? kNoEffectIcon : kEffectIcon, kEffectIconX);
  icon(kStopIcon, TunStopBtn[0]->x() + 4);
  icon(kPlayIcon, 129);
  icon(tune.Mute == 1 ? kMutedIcon : kSoundsIcon, 171);
  TunPropPic->update();
  // The detail panel describes the current pattern alone, so other rows end here.
  if (!current) return;

  // Held until the panel is filled: a slider or box that reports a change meanwhile is turned away
  // by PatternSlider_Store or PatternField_Apply. Without it, showing a pattern could stamp it as
  // edited and call this method again.
  PatFilling = true;
  TunEff2Btn->setPixmap(
      QPixmap::fromImage(SourcePic[tune.EffectSetNo == 0 ? kNoEffectButton : kEffectButton]));
  TnPanSlider->SetValue(tune.Side);
  TnPanLbl->setText(QString::fromStdString(PanLabelText(tune.Side)));
  // The volume and height sliders hold the negated value: volume 80 sits at -80, and
  // TnVolumeSlider_Change turns it back into 80. The pan slider keeps its sign.
  TnVolumeSlider->SetValue(-tune.Volume);
  TnVolumeLbl->setText(QString::fromStdString(PercentText(tune.Volume)));
  TnHeightSlider->SetValue(-tune.TrimHeight);
  TnHeightLbl->setText(QString::fromStdString(PercentText(tune.TrimHeight)));
  const bool bar = track.Kind == TrackKind_BarCycle;
  // A bar cycle is timed in ticks and a step cycle in steps, so each has its own delay and
  // duration frames, and stepping speed shows for step cycles alone.
  TunDelayFrame1->setVisible(!bar);
  TunDelayFrame2->setVisible(bar);
  TunDurFrame1->setVisible(!bar);
  TunDurFrame2->setVisible(bar);
  TunStpPrCyFrame->setVisible(!bar);
  SetField(TuneRepeatsTxt, tune.Repeats);
  if (bar) {
    SetField(TuneDurTxt, tune.TicksPerCycle);
    SetField(TuneDelayTicTxt[1], tune.StartTicks);
  } else {
    SetField(TuneDelayStpTxt, tune.StartSteps);
    SetField(TuneDelayTicTxt[2], tune.StartTicks);
    SetField(TuneTotStepsTxt, tune.StepCount);
    SetField(TuneCycStepsTxt, tune.StepsPerCycle);
    PopBpmLbl->setText(QString::fromStdString(
        SteppingSpeedText(Song.CycleTime, Song.TickTime, tune.StepsPerCycle)));
  }
  TunPropPic1->move(TunPropPic1->x(), Ybot + 4);
  // Reads the first panel's position after it has moved, so this order keeps the two stacked.
  TunPropPic2->move(TunPropPic2->x(), TunPropPic1->y() + TunPropPic1->height());
  TunPropTitleLbl->setText(QString::fromStdString("Current Pattern Property:(" + name + ")"));
  PatFilling = false;
}

// The three sliders share this path and pass the member they edit. CurTune has to be a valid
// pattern, since it is used as an index unchecked.
void TrackSrcFrm::PatternSlider_Store(int32_t TuneType::*Field, int32_t Value) {
  if (PatFilling) return;
  TrackType& track = Track();
  TuneType& tune = track.Tunes[track.CurTune];
  // Setting a slider to the value already stored causes no stamp, repaint or send.
  if (tune.*Field == Value) return;
  tune.*Field = Value;
  ++tune.ChangeStamp;
  // This sets the sliders again, but PatFilling is on during that time, so a change they report
  // ends at the top of this method.
  TuneProp_Refresh(track.CurTune);
  Track_DrawOutputWave();
  CurrentTrack_Send();
  Cycle_Modified = true;
}

void TrackSrcFrm::TnVolumeSlider_Change(int32_t Value) {
  // The label is written before the store can turn the value away, so it also follows the slider
  // while the panel is being filled.
  TnVolumeLbl->setText(QString::fromStdString(PercentText(-Value)));
  PatternSlider_Store(&TuneType::Volume, -Value);
}

void TrackSrcFrm::TnHeightSlider_Change(int32_t Value) {
  TnHeightLbl->setText(QString::fromStdString(PercentText(-Value)));
  PatternSlider_Store(&TuneType::TrimHeight, -Value);
}

void TrackSrcFrm::TnPanSlider_Change(int32_t Value) {
  TnPanLbl->setText(QString::fromStdString(PanLabelText(Value)));
  PatternSlider_Store(&TuneType::Side, Value);
}

// Mode 2 clones a pattern, 1 fills the steps at random and 3 the blocks; other modes give a plain
// pattern. All but 2 and 3 also get the default block, so mode 1 has both random steps and one
// block.
void TrackSrcFrm::TuneAdd(int32_t Mode) {
  TrackType& track = Track();
  if (track.Kind == TrackKind_SingleFile) {
    ShowMessage("Can not add/delete Pattern for Single File Type track.", "");
    return;
  }
  const int32_t n = track.TuneCount + 1;
  // A new pattern takes the step count of the last one, or 16 when it is the first.
  const int32_t steps = n > 1 ? track.Tunes[n - 1].StepCount : 16;
  TuneType tune;
  if (Mode == 2) {
    // With no current pattern the last one is cloned.
    const int32_t from =
        track.CurTune >= 1 && track.CurTune <= track.TuneCount ? track.CurTune : track.TuneCount;
    // A full copy, finished before the array is resized below, so the resize cannot disturb the
    // pattern it came from.
    tune = from >= 1 ? track.Tunes[from] : NewPattern(16);
  } else {
    tune = NewPattern(steps);
    if (Mode == 1) {
      int32_t source = -1;
      Tune_RandomSteps(tune, source);
    }
    if (Mode == 3) {
      Tune_RandomBlocks(tune);
    } else {
      AddDefaultBlock(tune);
    }
  }
  // A clone would otherwise carry the stamp of the pattern it was copied from.
  tune.ChangeStamp = Get_RandomId();
  track.Tunes.RedimPreserve(n);
  track.Tunes[n] = std::move(tune);
  // CurTune is left alone here, so the pattern added at the end does not become the current one.
  track.TuneCount = n;
  ++track.ChangeStamp2;
  ScrollBars_Adjust();
  Tune_DrawAll();
  Track_DrawOutputWave();
  CurrentTrack_Send();
  Cycle_Modified = true;
}

void TrackSrcFrm::PatternBtnPic_Click(int32_t Index) {
  PopUps_HideAll();
  const int32_t kind = Track().Kind;
  switch (Index) {
    case 0:
    case 1:
      TuneAdd(0);
      break;
    case 2:
    case 3:
      // The random pattern follows the track's kind: blocks for a bar cycle, steps for a step
      // cycle. A single file gets 0, which TuneAdd answers with its message.
      TuneAdd(kind == TrackKind_BarCycle ? 3 : kind == TrackKind_StepCycle ? 1 : 0);
      break;
    case 4:
      Edit_Copy(EditWhat_Pattern);
      break;
    case 5:
      Edit_Paste(EditWhat_Pattern);
      break;
    default:
      break;
  }
}

}  // namespace songloom

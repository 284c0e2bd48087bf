// The recording dialog's mixer controls: the recording source list and the recording volume
// pointer on its slider. After every change the mixer is read again and shown as it reports.
#include <QMouseEvent>
#include <algorithm>

#include "kids/engine/capture_library.h"
#include "kids/engine/kids_views.h"
#include "kids/engine/record_sources.h"
#include "kids/ui/dialog_controls.h"
#include "kids/ui/kids_look.h"
#include "kids/ui/kids_pictures.h"
#include "kids/ui/recd_frm.h"
#include "platform/app_error.h"
#include "platform/numbers.h"

namespace totloom {

using namespace platform;

namespace {

// The mixer volume that counts as 100 percent: 40 percent is 26214.
constexpr double kFullVolume = 65535;

// The label takes exactly the picture's size, because the pointer's travel is worked out from the
// widths of the labels.
QLabel* MakeImage(QWidget* parent, const char* name, const QImage& picture, QPoint at) {
  auto* image = new QLabel(parent);
  image->setObjectName(name);
  image->setPixmap(QPixmap::fromImage(picture));
  image->setGeometry(QRect(at, picture.size()));
  image->setMouseTracking(true);
  return image;
}

}  // namespace

void Recd_Frm::MakeMixerControls(const KidsPictures& pictures) {
  Label1[0] = MakeLabel(this, "Label1", "Recording Source:", QRect(72, 8, 112, 18));
  Label1[2] = MakeLabel(this, "Label1", "(Choose Microphone here)", QRect(72, 54, 157, 18));
  Label1[1] = MakeLabel(this, "Label1", "Recording Volume:", QRect(272, 8, 111, 18));
  for (QLabel* label : {Label1[0], Label1[2], Label1[1]}) label->setFont(KidsFont(8));
  Label1[0]->setToolTip("Recording Source");
  Label1[2]->setToolTip("Recording Source");
  MixerRecSrcCmb = new QComboBox(this);
  MixerRecSrcCmb->setObjectName("MixerRecSrcCmb");
  MixerRecSrcCmb->setGeometry(72, 28, 185, MixerRecSrcCmb->sizeHint().height());
  // The list and the pointer stay disabled until FillRecordSources has a reading.
  MixerRecSrcCmb->setEnabled(false);
  VolumeSliderImg =
      MakeImage(this, "VolumeSliderImg", pictures.Picture("VolumeSliderImg"), QPoint(272, 36));
  VolumePrtImg = MakeImage(this, "VolumePrtImg", pictures.Picture("VolumePrtImg"), QPoint(360, 28));
  VolumePrtImg->setCursor(Qt::SizeHorCursor);
  VolumePrtImg->setEnabled(false);
  // Keeps the fractional position in step with the label, also when no volume is ever read.
  pointer_left_ = VolumePrtImg->x();
  VolumeLbl = MakeLabel(this, "VolumeLbl", "Vol%", QRect(456, 8, 30, 18));
  VolumeLbl->setFont(KidsFont(8));
  // activated is sent for the user's choices, not when code sets the current row.
  connect(MixerRecSrcCmb, &QComboBox::activated, this, [this] { MixerRecSrcCmb_Click(); });
}

// Runs at load and again after each change of source or volume, so the controls end up showing
// what the mixer reports rather than what was asked for.
void Recd_Frm::FillRecordSources() {
  RecordSourcesReading reading;
  try {
    reading = ReadRecordSources(Mixer());
  } catch (const AppError&) {
    // Without the mixer library there is no reading either.
  }
  if (!reading.Read) {
    MixerRecSrcCmb->addItem("Failed");
    MixerRecSrcCmb->setEnabled(false);
    VolumePrtImg->setEnabled(false);
    return;
  }
  MixerRecSrcCmb->setEnabled(true);
  VolumePrtImg->setEnabled(true);
  MixerRecSrcCmb->clear();
  // Refilled together with the list, so that a row's index finds its source number.
  row_sources_.clear();
  for (const RecordSourceRow& row : reading.Rows) {
    MixerRecSrcCmb->addItem(QString::fromStdString(row.Name));
    row_sources_.push_back(row.Source);
  }
  // While this is set, MixerRecSrcCmb_Click returns at once and does not write the source back to
  // the mixer.
  FillingSources = true;
  // VolumePointerUp writes the volume to this source.
  SelectedSource = reading.Selected;
  // The row of the selected source; none for -1 or a source whose name was blank, and then the
  // pointer stays where it is.
  const auto row =
      std::find_if(reading.Rows.begin(), reading.Rows.end(),
                   [&](const RecordSourceRow& r) { return r.Source == SelectedSource; });
  if (row == reading.Rows.end()) {
    MixerRecSrcCmb->setCurrentIndex(-1);
  } else {
    MixerRecSrcCmb->setCurrentIndex(int(row - reading.Rows.begin()));
    SetVolumePointer(row->Volume);
  }
  FillingSources = false;
}

// The label can stand only on whole pixels, so the exact place is kept beside it. With 50 pixels
// of travel, 43 percent is 21.5 pixels and reads back as 43; a rounded 22 would read back as 44.
void Recd_Frm::MovePointer(double left) {
  pointer_left_ = left;
  VolumePrtImg->move(CLng(left), VolumePrtImg->y());
}

// The volume becomes a whole percentage first, and the pointer is placed from that: 26214 / 65535
// gives 40, so its left edge goes 40 percent along the travel.
void Recd_Frm::SetVolumePointer(int32_t volume) {
  const int32_t p = std::clamp(CLng(volume / kFullVolume * 100), 0, 100);
  const int travel = VolumeSliderImg->width() - VolumePrtImg->width();
  MovePointer(VolumeSliderImg->x() + travel * p / 100.0);
  VolumeLbl->setText(QString::number(p) + "%");
}

// The reverse of SetVolumePointer. The slider's picture must be wider than the pointer's, since
// the difference is the divisor.
int32_t Recd_Frm::PointerPercent() const {
  const int travel = VolumeSliderImg->width() - VolumePrtImg->width();
  return std::clamp(CLng((pointer_left_ - VolumeSliderImg->x()) * 100 / travel), 0, 100);
}

void Recd_Frm::MixerRecSrcCmb_Click() {
  if (FillingSources) return;
  RecProgressPic->setFocus();
  const int index = MixerRecSrcCmb->currentIndex();
  // A row with no source number behind it, such as "Failed", changes nothing.
  if (index < 0 || size_t(index) >= row_sources_.size()) return;
  try {
    Mixer().Service22(row_sources_[size_t(index)]);
  } catch (const AppError&) {
    // The reading below shows the mixer as it is.
  }
  FillRecordSources();
}

void Recd_Frm::VolumePointerDown(double x) {
  PointerDragging = true;
  // Where inside the pointer it was grabbed; the moves are measured against this.
  PointerGrabX = CLng(x);
}

// Hovering only shows the clue. While dragging, x is measured from the pointer's present left
// edge, so x - PointerGrabX is the distance still to go: grabbed at 5 and now at 12, it moves 7 to
// the right. The mixer is not written until the button is released.
void Recd_Frm::VolumePointerMove(double x) {
  ShowHelpClue("Slide this pointer to adjust Recording Volume");
  if (!PointerDragging) return;
  const int lowest = VolumeSliderImg->x();
  // At this limit the right edges of the pointer and the slider meet.
  const int highest = lowest + VolumeSliderImg->width() - VolumePrtImg->width();
  MovePointer(std::clamp(CLng(pointer_left_ + (x - PointerGrabX)), lowest, highest));
  VolumeLbl->setText(QString::number(PointerPercent()) + "%");
}

// Writes the volume once, at the end of the drag. The reading that follows may move the pointer
// again if the mixer reports another value.
void Recd_Frm::VolumePointerUp() {
  PointerDragging = false;
  const int32_t p = PointerPercent();
  VolumeLbl->setText(QString::number(p) + "%");
  try {
    Mixer().Service24(SelectedSource, CLng(p * kFullVolume / 100));
  } catch (const AppError&) {
    // The reading below shows the mixer as it is.
  }
  FillRecordSources();
}

}  // namespace totloom

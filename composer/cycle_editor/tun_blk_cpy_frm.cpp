// The block-property duplication dialog.
#include "composer/cycle_editor/tun_blk_cpy_frm.h"

#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "composer/shell/shell_routines.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace songloom {

namespace {

constexpr const char* kSection = "DuplicateBlock";

// The position in this array is the option number that goes into CopyFromOpn and into the
// settings. Reordering the captions would change what an already stored number selects.
constexpr std::array<const char*, 6> kFromCaptions = {"All properties", "Source", "Pitch", "Pan",
                                                      "Volume",         "Effect"};
// Numbered the same way for CopyToOpn. The constructor relies on entry 3 being the one that needs
// a pattern number, and places the text box beside it.
constexpr std::array<const char*, 6> kToCaptions = {"All blocks here",
                                                    "All blocks in this Pattern",
                                                    "All blocks of next Pattern",
                                                    "All blocks of Pattern:",
                                                    "Next block",
                                                    "Previous block"};

// A stored option number: the leading number of the text, rounded; outside 0..5 the default.
int32_t StoredOption(const char* key, const char* default_text, int32_t fallback) {
  // Rounding comes before the range check: 5.4 becomes 5 and is kept, while 5.5 rounds to the even
  // 6 and gives the fallback. The result indexes a six-element array, so the fallback must itself
  // lie in 0..5.
  const double value = RoundEven(Val(ReadAppIni(kSection, key, default_text)));
  return value >= 0 && value <= 5 ? static_cast<int32_t>(value) : fallback;
}

// The first option ticked, or the fallback when none is.
int32_t TickedOption(const std::array<QRadioButton*, 6>& options, int32_t fallback) {
  for (size_t i = 0; i < options.size(); ++i) {
    if (options[i]->isChecked()) return static_cast<int32_t>(i);
  }
  return fallback;
}

void SetHint(QWidget* control, const char* hint, QObject* filter) {
  // Without tracking, Qt sends move events only while a mouse button is held. The hint is kept as
  // a dynamic property, which eventFilter reads back from whichever control the mouse is over.
  control->setMouseTracking(true);
  control->setProperty("StatusTip", hint);
  control->installEventFilter(filter);
}

}  // namespace

TunBlkCpyFrm::TunBlkCpyFrm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(" Duplicate block property");
  setModal(true);
  setFixedSize(392, 212);

  CurBlkFrame = new QGroupBox("Current block's ..", this);
  CurBlkFrame->setGeometry(8, 6, 150, 164);
  ToBlkFrame = new QGroupBox("To ..", this);
  ToBlkFrame->setGeometry(166, 6, 218, 164);
  for (size_t i = 0; i < CurBlkOpn.size(); ++i) {
    // Rows are 23 pixels apart: option 3 starts at 89, and option 5 at 135, ending at 156 inside
    // the 164-pixel frame. Radio buttons exclude one another within a parent, so the two frames
    // hold independent choices.
    const int top = 20 + 23 * static_cast<int>(i);
    CurBlkOpn[i] = new QRadioButton(kFromCaptions[i], CurBlkFrame);
    CurBlkOpn[i]->setGeometry(10, top, 134, 21);
    ToBlkOpn[i] = new QRadioButton(kToCaptions[i], ToBlkFrame);
    // Option 3 is narrower: it ends at x = 160, which leaves room for TuneNoTxt at 162 in the same
    // row.
    ToBlkOpn[i]->setGeometry(10, top, i == 3 ? 150 : 202, 21);
  }
  TuneNoTxt = new QLineEdit("1", ToBlkFrame);
  TuneNoTxt->setGeometry(162, 20 + 23 * 3, 46, 22);
  OkBtn = new QPushButton("OK", this);
  OkBtn->setGeometry(214, 178, 80, 26);
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton("Cancel", this);
  CancelBtn->setGeometry(304, 178, 80, 26);
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtn_Click(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtn_Click(); });
  // Cancel, Esc and the close box all leave OkClicked clear.
  connect(this, &QDialog::rejected, this, [this] { OkClicked = false; });

  constexpr const char* kFromHint = "Choose here what should be copied from current block";
  constexpr const char* kToHint = "Choose here were should be copied to";
  SetHint(CurBlkFrame, kFromHint, this);
  SetHint(ToBlkFrame, kToHint, this);
  for (size_t i = 0; i < CurBlkOpn.size(); ++i) {
    SetHint(CurBlkOpn[i], kFromHint, this);
    SetHint(ToBlkOpn[i], kToHint, this);
  }
  SetHint(TuneNoTxt, "Enter Pattern number here", this);
  // The buttons and the dialog itself carry a hint property too, so moving onto them replaces the
  // hint of the option left behind.
  for (QWidget* control : {static_cast<QWidget*>(OkBtn), static_cast<QWidget*>(CancelBtn),
                           static_cast<QWidget*>(this)}) {
    SetHint(control, "", this);
  }

  OkClicked = false;
  // The subscript is safe whatever the settings hold, since StoredOption falls back to 1 here and
  // to 3 below. Checking a button also gives TickedOption something to find at OK.
  CurBlkOpn[static_cast<size_t>(StoredOption("From", "1", 1))]->setChecked(true);
  ToBlkOpn[static_cast<size_t>(StoredOption("To", "3", 3))]->setChecked(true);
}

void TunBlkCpyFrm::OkBtn_Click() {
  OkClicked = true;
  // The choices are stored before accept() ends the modal show, so the caller finds them set.
  // Cancel does not come through here and leaves the settings as they were. The pattern number is
  // not stored; it stays in TuneNoTxt for the caller.
  CopyFromOpn = TickedOption(CurBlkOpn, 0);
  WriteAppIni(kSection, "From", std::to_string(CopyFromOpn));
  CopyToOpn = TickedOption(ToBlkOpn, 3);
  WriteAppIni(kSection, "To", std::to_string(CopyToOpn));
  accept();
}

void TunBlkCpyFrm::CancelBtn_Click() {
  reject();
}

bool TunBlkCpyFrm::eventFilter(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QWidget*>(watched);
  if (event->type() == QEvent::MouseMove && control != nullptr) {
    // A move that an option leaves to its frame, and the frame to the window, shows only the
    // hint of the innermost control under the pointer.
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    // For a move over an option, the option itself has no child there and shows its hint. If the
    // move then passes on to the frame, childAt finds the option, whose hint property is valid,
    // and the frame stays silent.
    bool inner_hint = false;
    for (QWidget* inner = control->childAt(at); inner != nullptr && inner != control;
         inner = inner->parentWidget()) {
      inner_hint = inner_hint || inner->property("StatusTip").isValid();
    }
    const QVariant hint = control->property("StatusTip");
    if (hint.isValid() && !inner_hint) StatusBar_ShowTip(hint.toString().toStdString());
  }
  // The event is passed on after the hint is shown, so the controls still handle their mouse moves
  // as usual.
  return QDialog::eventFilter(watched, event);
}

}  // namespace songloom

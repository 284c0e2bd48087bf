// The tune name dialog.
#include "kids/ui/tune_name_frm.h"

#include <QKeyEvent>
#include <cstring>

#include "kids/engine/kids_views.h"
#include "kids/engine/message_boxes.h"
#include "kids/ui/dialog_controls.h"
#include "kids/ui/kids_look.h"
#include "platform/text.h"

namespace totloom {

namespace {

// The characters a tune's file name cannot hold.
constexpr char kNameRefused[] = "./\\:*?\"<>|";

}  // namespace

TuneNameFrm::TuneNameFrm(QWidget* parent) : QDialog(parent, kDialogFlags) {
  setObjectName("TuneNameFrm");
  setWindowTitle(" Enter Tune Name and your name");
  setFixedSize(372, 140);
  SetDialogLook(*this, 11);
  Label1 = MakeLabel(this, "Label1", " Tune Name:", 8, 16);
  Label2 = MakeLabel(this, "Label2", " Created by:", 8, 54);
  NameTxt = new QLineEdit(this);
  NameTxt->setObjectName("NameTxt");
  NameTxt->setGeometry(124, 10, 236, 30);
  CreatedTxt = new QLineEdit(this);
  CreatedTxt->setObjectName("CreatedTxt");
  CreatedTxt->setGeometry(124, 48, 236, 30);
  OkBtn = MakeButton(this, "OkBtn", "OK", QRect(154, 96, 97, 33));
  CancelBtn = MakeButton(this, "CancelBtn", "Cancel", QRect(263, 96, 97, 33));
  connect(NameTxt, &QLineEdit::textChanged, this, [this] { NameTxtChange(); });
  connect(OkBtn, &QPushButton::clicked, this, [this] { Ok(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { Cancel(); });
  // Runs once every control exists, because findChildren sees only the children made so far. Mouse
  // tracking makes Qt send move events with no button held, and eventFilter needs those to show
  // its clues.
  installEventFilter(this);
  for (QWidget* control : findChildren<QWidget*>()) {
    control->setMouseTracking(true);
    control->installEventFilter(this);
  }
  NameTxt->setFocus();
}

// Replaces each refused character one for one, so the caret position saved beforehand still fits
// the new text; setText would otherwise leave the caret at the end. setText also fires textChanged
// and enters this method again. That inner pass finds nothing left to replace and returns at the
// comparison, which ends the recursion.
void TuneNameFrm::NameTxtChange() {
  const int caret = NameTxt->cursorPosition();
  QString text = NameTxt->text();
  for (QChar& c : text) {
    // The ASCII test must come first: toLatin1 gives 0 for a character outside Latin-1, and strchr
    // finds 0 at the string's terminator, so a Cyrillic letter would turn into "_".
    if (c.unicode() < 128 && std::strchr(kNameRefused, c.toLatin1()) != nullptr) c = '_';
  }
  if (text == NameTxt->text()) return;
  NameTxt->setText(text);
  NameTxt->setCursorPosition(caret);
}

// Only the tune name is required: a name of nothing but blanks keeps the dialog open, while an
// empty creator name passes.
void TuneNameFrm::Ok() {
  ShowHelpClue("");
  if (platform::Trim(NameTxt->text().toStdString()).empty()) {
    ShowMessage("Please enter a Tune name.", "", "");
    return;
  }
  OkClicked = true;
  hide();
}

void TuneNameFrm::Cancel() {
  hide();
}

void TuneNameFrm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

// Answers false even for the moves it handles, so the controls still get their events.
bool TuneNameFrm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseMove) return false;
  if (watched == NameTxt) {
    ShowHelpClue("Type the name of this Tune here");
  } else if (watched == CreatedTxt) {
    ShowHelpClue("You can type your name here");
  } else if (watched == this || watched == Label1 || watched == Label2) {
    ShowHelpClue("");
  }
  return false;
}

}  // namespace totloom

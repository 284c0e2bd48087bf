// The library choosers' shared window and controls.
#include "kids/ui/library_chooser.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "kids/engine/kids_views.h"
#include "kids/ui/dialog_controls.h"
#include "kids/ui/kids_look.h"
#include "kids/ui/kids_pictures.h"
#include "platform/ui/help_window.h"
#include "platform/ui/text_wrap.h"

namespace totloom {

void ShowControlClue(const QObject* control, std::span<const ControlClue> clues) {
  // Where no clue is found, the clue already shown stays.
  if (const char* clue = ClueFor(clues, control)) ShowHelpClue(clue);
}

QMenu* MakeMoveMenu(QWidget* parent, const std::function<void(int)>& move) {
  auto* menu = new QMenu(parent);
  menu->setObjectName("PopPosiMnu");
  const char* moves[] = {"Move Up", "Move Down", "Move Left", "Move Right"};
  for (int index = 0; index < 4; ++index) {
    // The action copies the move function, so the caller's own object may go; with parent as the
    // context, the connection ends when parent is destroyed.
    menu->addAction(moves[index], parent, [move, index] { move(index); });
  }
  return menu;
}

int32_t LibraryMoveTarget(int index, int32_t s, int32_t n) {
  struct Step {
    bool Allowed;
    int32_t Target;
  };
  // Selections count from 1, so 0 (nothing selected) allows no move. With n = 30, selection 20
  // moves up to 8, but it can't move down because that needs s <= 18.
  const Step steps[] = {{.Allowed = s >= 13 && s <= n, .Target = s - 12},
                        {.Allowed = s >= 1 && s <= n - 12, .Target = s + 12},
                        {.Allowed = s >= 2 && s <= n, .Target = s - 1},
                        {.Allowed = s >= 1 && s <= n - 1, .Target = s + 1}};
  // The index is checked first, as steps holds only four entries.
  if (index < 0 || index > 3 || !steps[index].Allowed) return 0;
  return steps[index].Target;
}

void ShowTestPlayPicture(ImageButton* button, const KidsPictures& pictures, int index) {
  button->SetPicture(pictures.Picture("TestPlayBakBtn" + QString::number(index)));
}

// The handlers keep references to pictures and down and the bare clue pointer, so all three must
// outlive the button. The down flag is shared with the window that owns it.
void WireTestPlayButton(ImageButton* button, const KidsPictures& pictures, bool& down,
                        const char* clue, const std::function<void()>& play) {
  ShowTestPlayPicture(button, pictures, 1);
  button->OnMouseDown = [button, &pictures, &down] {
    ShowTestPlayPicture(button, pictures, 0);
    down = true;
  };
  button->OnMouseMove = [button, &pictures, &down, clue] {
    // While the button is held, moves leave the pressed picture in place; only the clue is
    // written.
    if (!down) ShowTestPlayPicture(button, pictures, 2);
    ShowHelpClue(clue);
  };
  button->OnMouseUp = [button, &pictures, &down] {
    // Release shows the under-mouse picture; the chooser's mouseMoveEvent brings back the normal
    // one once the mouse reaches the background.
    ShowTestPlayPicture(button, pictures, 2);
    down = false;
  };
  button->OnClick = play;
}

// Grid is declared before pictures_ and so is built first; it must take the constructor's
// parameter, as the member is not yet bound. The clue table is kept as a span, not copied, so it
// must outlive the window.
LibraryChooser::LibraryChooser(QWidget* parent, const KidsPictures& pictures,
                               const LibraryChooserTexts& texts)
    : QDialog(parent, kDialogFlags),
      Grid(this, QPoint(8, 36), pictures),
      pictures_(pictures),
      clues_(texts.Clues) {
  setObjectName(texts.Name);
  setWindowTitle(texts.Caption);
  setProperty("HelpContextID", texts.HelpTopic);
  setFixedSize(660, 330);
  SetDialogLook(*this, 9);
  NoteLbl = MakeLabel(this, "NoteLbl", texts.Note, 8, 10);
  NoteLbl->setFont(KidsFont(11));
  NoteLbl->adjustSize();
  Label1 = MakeLabel(this, "Label1", texts.Chosen, 528, 36);
  ChoosenPic = MakeLabel(this, "ChoosenPic", "", 532, 60);
  ChoosenPic->setFixedSize(36, 36);
  ChoosenPic->setFrameStyle(QFrame::Box | QFrame::Plain);
  ChoosenPic->setAlignment(Qt::AlignCenter);
  TestPlayBtn = new ImageButton(this, "TestPlayBtn", QSize(32, 32));
  TestPlayBtn->move(580, 62);
  NmLbl = MakeLabel(this, "NmLbl", texts.NoneName, 528, 104);
  NmLbl->setFont(KidsFont(10, true));
  // Plain text keeps a name that contains markup characters from being read as rich text.
  NmLbl->setTextFormat(Qt::PlainText);
  // This comes after the font is set, because the wrapping measures with it. UnderNameLbl is still
  // null here, so no label is moved.
  ShowChosenName(texts.NoneName);
  OkBtn = MakeButton(this, "OkBtn", "OK", QRect(336, 288, 97, 33));
  CancelBtn = MakeButton(this, "CancelBtn", "Cancel", QRect(440, 288, 97, 33));
  HelpBtn = MakeButton(this, "HelpBtn", "Help", QRect(545, 288, 97, 33));
  // Move, TestPlayWithCheck, Ok and Cancel are pure virtual here. The lambdas call them only on a
  // later user action, when the derived chooser is complete.
  PopPosiMnu = MakeMoveMenu(this, [this](int index) { Move(index); });
  WireTestPlayButton(TestPlayBtn, pictures_, PlayBtnDown, texts.PlayClue,
                     [this] { TestPlayWithCheck(); });
  connect(OkBtn, &QPushButton::clicked, this, [this] { Ok(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { Cancel(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    ShowHelpClue("");
    platform::ui::SendF1(this);
  });
}

void LibraryChooser::ShowChosenName(const QString& name) {
  constexpr int kNameWidth = 124;
  QStringList lines = platform::ui::WrapToWidth(name, NmLbl->font(), kNameWidth).split('\n');
  // The first line stays as wrapped, and everything after it is taken again from the full name,
  // trimmed of the space at the break, and shortened to one line.
  if (lines.size() > 2) {
    // The second line holds the rest of the name, as much of it as fits.
    const QString rest = name.mid(lines[0].size()).trimmed();
    lines = {lines[0], NmLbl->fontMetrics().elidedText(rest, Qt::ElideRight, kNameWidth)};
  }
  NmLbl->setText(lines.join('\n'));
  // The height is read after the text is set, so it suits one or two lines; the label below then
  // goes 8 pixels under it. With NmLbl at 104 and 30 high, that label lands at 142.
  NmLbl->setFixedSize(kNameWidth, NmLbl->sizeHint().height());
  if (UnderNameLbl != nullptr) {
    UnderNameLbl->move(UnderNameLbl->x(), NmLbl->y() + NmLbl->height() + 8);
  }
}

void LibraryChooser::FollowMouseOverControls() {
  // Only controls that exist at this moment are found, nested ones included, such as the grid's
  // picture box and blinking frame. Qt runs the filter installed last first, so this window's
  // filter sees their moves before the grid's does.
  for (QWidget* control : findChildren<QWidget*>()) {
    control->setMouseTracking(true);
    control->installEventFilter(this);
  }
}

void LibraryChooser::closeEvent(QCloseEvent* event) {
  // Cancel runs only while the window is still shown, so a close event reaching a hidden window
  // does not cancel. The blink timer stops either way.
  if (isVisible()) Cancel();
  Grid.BlinkSelectedTimer.stop();
  QDialog::closeEvent(event);
}

void LibraryChooser::keyPressEvent(QKeyEvent* event) {
  // QDialog would reject the dialog on Escape, so the key stops here; other keys keep their usual
  // dialog handling.
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

void LibraryChooser::mouseMoveEvent(QMouseEvent* event) {
  // A control passes on the moves it does not take, after its clue is written: only a move over
  // the background itself clears the clue.
  if (childAt(event->position().toPoint()) != nullptr) return;
  ShowTestPlayPicture(TestPlayBtn, pictures_, 1);
  ShowHelpClue("");
}

bool LibraryChooser::eventFilter(QObject* watched, QEvent* event) {
  // A QLabel has no click signal, so the release of whichever mouse button stands for one.
  if (event->type() == QEvent::MouseButtonRelease && watched == ChoosenPic) {
    TestPlayWithCheck();
    return true;
  }
  // Returning false after writing the clue lets the move go on to the control and to the grid's
  // own filter.
  if (event->type() == QEvent::MouseMove) ShowControlClue(watched, clues_);
  return false;
}

}  // namespace totloom

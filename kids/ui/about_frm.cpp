// The children's About box.
#include "kids/ui/about_frm.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <cmath>
#include <exception>

#include "kids/engine/kids_views.h"
#include "kids/engine/settings.h"
#include "kids/ui/kids_look.h"
#include "platform/program_start.h"

namespace totloom {

namespace {

// The ownership texts, kept as plain text.
constexpr const char* kOwnershipTexts[] = {
    "Totloom, the children's song painter of the Songloom suite.\n",
    "Made by the Songloom suite project; all rights reserved by its authors.\n",
    "Free to use and to share the songs you make with it.\n",
};
constexpr char kPitchCredit[] =
    "Pitch shifting and time stretching by the Rubber Band Library (breakfastquay.com).";

// The height that shows the box's whole text at its width, with nothing left to scroll to.
int WholeTextHeight(QTextEdit& box) {
  // The document wraps at the width inside the frame, so the box must have its final width and its
  // text before this is called. The layout height is fractional and is rounded up: 70.4 with a
  // frame of 1 gives 71 + 2 = 73.
  box.document()->setTextWidth(box.width() - 2 * box.frameWidth());
  return static_cast<int>(std::ceil(box.document()->size().height())) + 2 * box.frameWidth();
}

QLabel* Label(const QString& text, QWidget* parent, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->move(x, y);
  label->adjustSize();
  // Without tracking, a label gets mouse moves only while a button is held, and the help clues
  // depend on plain moves.
  label->setMouseTracking(true);
  return label;
}

}  // namespace

std::string About_Frm::LinkTarget(int index) {
  // The addresses are settings; the build gives their defaults.
  switch (index) {
    case 0:
      return ReadSetting("About", "WebSite", TOTLOOM_WEB_SITE);
    case 1:
      return ReadSetting("About", "SupportPage", TOTLOOM_SUPPORT_PAGE);
    default:
      // Index 3 arrives here, as would any index other than 0 and 1.
      return "mailto:" + ReadSetting("About", "SupportMail", TOTLOOM_SUPPORT_MAIL) +
             "?subject=Totloom Question";
  }
}

// Builds the box from top to bottom, each block placed from the measured end of the one above.
// With a text box ch of height 70, OwnerFrame is 22 + 70 + 8 = 100 high and ends at 184, so
// InfoTxt starts at 192. If InfoTxt measures 40, LinkFrame starts at 238, the buttons at 344, and
// the window is 386 high. A block that is moved or resized later does not pull the others along.
About_Frm::About_Frm(QWidget* parent) : QDialog(parent, kDialogFlags) {
  setObjectName("About_Frm");
  setWindowTitle(" About Totloom");
  SetDialogLook(*this, 9);

  AppTitleLbl[0] = Label("Totloom", this, 16, 8);
  AppTitleLbl[0]->setObjectName("AppTitleLbl0");
  AppTitleLbl[0]->setFont(KidsFont(24, true));
  // Label() sized it in the font it had then; the new font needs a new size.
  AppTitleLbl[0]->adjustSize();
  AppTitleLbl[1] = Label("Paint your own songs", this, 18, 52);
  AppTitleLbl[1]->setObjectName("AppTitleLbl1");
  AppTitleLbl[1]->setFont(KidsFont(12));
  AppTitleLbl[1]->adjustSize();
  open_lbl = Label("Version", this, 300, 24);
  open_lbl->setObjectName("open_lbl");
  open_lbl->setText("(" + QString("Oct2007") + ")");
  open_lbl->adjustSize();

  // The two text boxes are as tall as their texts, whatever the face draws them in; what lies
  // under them follows.
  OwnerFrame = new QGroupBox("Ownership and credits", this);
  OwnerFrame->setObjectName("OwnerFrame");
  OwnerFrame->setMouseTracking(true);
  ch = new QTextEdit(OwnerFrame);
  ch->setObjectName("ch");
  ch->setReadOnly(true);
  QString text = kOwnershipTexts[0];
  text += kOwnershipTexts[1];
  text += kOwnershipTexts[2];
  text += kPitchCredit;
  ch->setPlainText(text);
  // The width counts here, since the text is measured at it; the height of 100 is replaced on the
  // next line.
  ch->setGeometry(8, 22, 438, 100);
  ch->resize(ch->width(), WholeTextHeight(*ch));
  OwnerFrame->setGeometry(8, 84, 454, ch->y() + ch->height() + 8);

  InfoTxt = new QTextEdit(this);
  InfoTxt->setObjectName("InfoTxt");
  InfoTxt->setReadOnly(true);
  // Keeps clicks and the Tab key from putting the focus into the contact text.
  InfoTxt->setFocusPolicy(Qt::NoFocus);
  // Read on its own because LinkTarget(3) wraps the address in a mailto link with a subject, which
  // is not wanted in the visible text.
  const std::string mail = ReadSetting("About", "SupportMail", TOTLOOM_SUPPORT_MAIL);
  InfoTxt->setPlainText(QString::fromStdString("Web site: " + LinkTarget(0) + "\nE-mail: " + mail));
  InfoTxt->setGeometry(8, OwnerFrame->y() + OwnerFrame->height() + 8, 454, 44);
  InfoTxt->resize(InfoTxt->width(), WholeTextHeight(*InfoTxt));

  LinkFrame = new QGroupBox(this);
  LinkFrame->setObjectName("LinkFrame");
  LinkFrame->setGeometry(8, InfoTxt->y() + InfoTxt->height() + 6, 454, 100);
  LinkFrame->setMouseTracking(true);
  const QString links[] = {
      "Click here to visit our web site:  " + QString::fromStdString(LinkTarget(0)),
      "Click here to ask a question", "", "Email"};
  // Index 2 has no text and no label, so WebSiteLbl[2] stays null. The rows come out at 8, 28 and
  // 50.
  for (int index : {0, 1, 3}) {
    // The underline tag makes the label rich text, so the text itself is escaped; otherwise an
    // ampersand or angle bracket in a configured address would be read as markup.
    QLabel* link = Label("<u>" + links[index].toHtmlEscaped() + "</u>", LinkFrame, 10,
                         index == 3 ? 50 : 8 + 20 * index);
    link->setStyleSheet("color: #1a4ed8");
    link->setCursor(Qt::PointingHandCursor);
    // A plain label has no click signal, so eventFilter takes the mouse release as the click.
    link->installEventFilter(this);
    link->setObjectName(QString("WebSiteLbl%1").arg(index));
    WebSiteLbl[size_t(index)] = link;
  }
  AdditionLbl =
      Label("In addition to this we also have other music softwares. Please visit our web site.",
            LinkFrame, 10, 68);
  AdditionLbl->setObjectName("AdditionLbl");
  AdditionLbl->setWordWrap(true);
  // The width is fixed first so that adjustSize() finds the height of the wrapped text.
  AdditionLbl->setFixedWidth(434);
  AdditionLbl->adjustSize();

  const int buttons_top = LinkFrame->y() + LinkFrame->height() + 6;
  OK = new QPushButton("OK", this);
  OK->setObjectName("OK");
  OK->setGeometry(272, buttons_top, 89, 32);
  Cancel_Btn = new QPushButton("Cancel", this);
  Cancel_Btn->setObjectName("Cancel_Btn");
  Cancel_Btn->setGeometry(372, buttons_top, 89, 32);
  setFixedSize(470, buttons_top + 32 + 10);
  for (QPushButton* button : {OK, Cancel_Btn}) {
    // A dialog's push buttons are auto-default unless told otherwise, and Enter would then press
    // one of them.
    button->setAutoDefault(false);
    button->setMouseTracking(true);
    button->installEventFilter(this);
    // Both buttons do the same, since there is nothing here to accept or discard. The clue is
    // cleared first because the filter sees no more moves once the box is hidden.
    connect(button, &QPushButton::clicked, this, [this] {
      ShowHelpClue("");
      hide();
    });
  }
  // A text edit receives its mouse events on its viewport, while focus events go to the edit
  // itself, which is why ch is watched in both places.
  for (QWidget* watched :
       {static_cast<QWidget*>(ch), static_cast<QWidget*>(ch->viewport()),
        static_cast<QWidget*>(InfoTxt->viewport()), static_cast<QWidget*>(open_lbl),
        static_cast<QWidget*>(OwnerFrame), static_cast<QWidget*>(LinkFrame)}) {
    watched->setMouseTracking(true);
    watched->installEventFilter(this);
  }
  setTabOrder(ch, OK);
  setTabOrder(OK, Cancel_Btn);
  OK->setFocus();
}

bool About_Frm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The ownership text is read, not edited: the focus moves on to OK at once.
  if (watched == ch && type == QEvent::FocusIn) {
    OK->setFocus();
    return true;
  }
  const bool on_ch = watched == ch || watched == ch->viewport();
  // The watched widgets without a clue of their own, such as the links, buttons and frames, clear
  // the one left by a neighbour. Returning false lets the widget handle the move as usual.
  if (type == QEvent::MouseMove) {
    if (on_ch) {
      ShowHelpClue("Ownership");
    } else if (watched == InfoTxt->viewport()) {
      ShowHelpClue("Contact info");
    } else if (watched == open_lbl) {
      ShowHelpClue("Version");
    } else {
      ShowHelpClue("");
    }
    return false;
  }
  if (on_ch && type == QEvent::MouseButtonRelease) ShowHelpClue("Ownership");
  if (type == QEvent::MouseButtonRelease) {
    // The null entry at 2 is left out here as well.
    for (int index : {0, 1, 3}) {
      if (watched != WebSiteLbl[size_t(index)]) continue;
      // The target is read at the click, so a changed setting counts at once. An exception must
      // not leave a Qt event handler, so a failed start ends in a warning box.
      try {
        platform::OpenWithShell(LinkTarget(index));
      } catch (const std::exception& error) {
        QMessageBox::warning(this, "Totloom", error.what());
      }
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void About_Frm::mouseMoveEvent(QMouseEvent* event) {
  // A control passes on the moves it does not take, after its clue is written: only a move over
  // the background itself clears the clue.
  if (childAt(event->position().toPoint()) == nullptr) ShowHelpClue("");
}

}  // namespace totloom

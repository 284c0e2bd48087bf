// The About box.
#include "composer/shell/about_frm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "composer/shell/help_binding.h"
#include "composer/shell/shell_routines.h"
#include "composer/shell/status_tips.h"
#include "platform/program_start.h"

namespace songloom {

namespace {

// The logo: woven threads on a loom, of the box's own design.
QPixmap Logo() {
  QPixmap picture(64, 64);
  picture.fill(QColor(40, 52, 92));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // The threads lie 10 pixels apart, from 8 to 58. Drawing one vertical and one horizontal in turn
  // makes the weave, because the later line covers the earlier: vertical 1 passes over horizontal
  // 0 but under horizontals 1 to 5.
  for (int i = 0; i < 6; ++i) {
    painter.setPen(QPen(QColor(230, 190, 90), 3));
    painter.drawLine(8 + i * 10, 6, 8 + i * 10, 58);
    painter.setPen(QPen(QColor(120, 200, 230), 3));
    painter.drawLine(6, 8 + i * 10, 58, 8 + i * 10);
  }
  return picture;
}

}  // namespace

// Builds the widgets as children of the dialog, which deletes them with itself, then lays them out
// and sets their status tips. Clicks on the texts have no signal to connect to, so they go through
// eventFilter.
About_Frm::About_Frm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(" About Songloom");
  imgLogo = new QLabel(this);
  imgLogo->setPixmap(Logo());
  Label1[0] = new QLabel("Songloom", this);
  QFont title = Label1[0]->font();
  title.setPointSize(18);
  title.setBold(true);
  Label1[0]->setFont(title);
  open_lbl = new QLabel("(Apr2007)", this);
  ch = new QPlainTextEdit(this);
  ch->setPlainText(
      "Songloom, a composer of music out of recorded sounds.\n"
      "Made by the Songloom suite project; all rights reserved by its authors.\n"
      "Free to use: see the terms of use in Help.");
  ch->setFixedHeight(70);
  // Focus events reach the text box itself, so this filter is the one that sees FocusIn.
  ch->installEventFilter(this);
  // The box takes its clicks on its viewport.
  ch->viewport()->installEventFilter(this);
  const QString site = SONGLOOM_HOME_PAGE;
  InfoTxt = new QLineEdit("Web site and e-mail: " + site, this);
  InfoTxt->setReadOnly(true);
  Label1[1] = new QLabel(
      "In addition to this we also have other music softwares. Please visit our web site.", this);
  Label1[1]->setWordWrap(true);
  // The label shows the tag as underlining but holds no real link, so the click has to be caught
  // by the event filter.
  WebSiteLbl = new QLabel("<u>Click here to visit " + site + "</u>", this);
  WebSiteLbl->setCursor(Qt::PointingHandCursor);
  WebSiteLbl->setStyleSheet("color: #1a4ed8");
  WebSiteLbl->installEventFilter(this);
  OK = new QPushButton("OK", this);
  OK->setDefault(true);
  Cancel_Btn = new QPushButton("Cancel", this);
  HelpBtn = new QPushButton("Help", this);
  // OK and Cancel both just close the box; they differ only in the dialog's result code.
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(Cancel_Btn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { SendF1(this); });

  auto* heading = new QVBoxLayout;
  heading->addWidget(Label1[0]);
  heading->addWidget(open_lbl);
  auto* top = new QHBoxLayout;
  top->addWidget(imgLogo);
  // The stretch of 1 gives the heading the width left over beside the logo.
  top->addLayout(heading, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OK);
  buttons->addWidget(Cancel_Btn);
  buttons->addWidget(HelpBtn);
  // Constructed with the dialog as parent, this becomes its top layout; the nested layouts pass
  // into its ownership when added.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(ch);
  layout->addWidget(InfoTxt);
  layout->addWidget(Label1[1]);
  layout->addWidget(WebSiteLbl);
  layout->addLayout(buttons);
  resize(440, 330);

  // The casts give the list one element type, which the loop needs to deduce it.
  for (QWidget* quiet : {static_cast<QWidget*>(this), static_cast<QWidget*>(imgLogo),
                         static_cast<QWidget*>(Label1[0]), static_cast<QWidget*>(Label1[1]),
                         static_cast<QWidget*>(OK), static_cast<QWidget*>(Cancel_Btn),
                         static_cast<QWidget*>(HelpBtn)}) {
    SetStatusTip(quiet, "");
  }
  SetStatusTip(ch, "Ownership of this software");
  SetStatusTip(InfoTxt, "Contact info.");
  SetStatusTip(open_lbl, "Version");
  SetStatusTip(WebSiteLbl, "Click to visit our web site");
  // Chosen before the box is shown, so it opens with OK focused rather than the text box.
  OK->setFocus();
}

// Returning true swallows the event; whatever is not handled here goes on to the base class.
bool About_Frm::eventFilter(QObject* watched, QEvent* event) {
  // The ownership texts are read, not edited: the focus moves on to OK.
  if (watched == ch && event->type() == QEvent::FocusIn) {
    OK->setFocus();
    return true;
  }
  if (watched == ch->viewport() && event->type() == QEvent::MouseButtonRelease) {
    // Does not return, so the text box still gets the release and can finish a text selection.
    StatusBar_ShowTip("Author");
  }
  // The button is not checked, so releasing any mouse button opens the site.
  if (watched == WebSiteLbl && event->type() == QEvent::MouseButtonRelease) {
    platform::OpenWithShell(SONGLOOM_HOME_PAGE);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace songloom

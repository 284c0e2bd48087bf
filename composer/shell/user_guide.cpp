// User-guide notes and their dialog.
#include "composer/shell/user_guide.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "composer/shell/shell_globals.h"
#include "composer/shell/status_tips.h"
#include "platform/files.h"
#include "platform/ini_file.h"

namespace songloom {

using namespace platform;

namespace {

// Shows guide notes in a modal dialog and records in an ini file which of them the user has
// dismissed. UserGuide_Show settles the note's key, looks it up, runs the dialog and writes "Yes"
// only after a ticked OK. The counter is shared by all notes and triggers one nested call, the
// suggestion to switch the notes off.
constexpr char kGuideSection[] = "I Know";
// Notes ticked one after another in this run; any note closed without the tick resets it.
int dismissal_count = 0;

}  // namespace

UserGuideFrm::UserGuideFrm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(" Note");
  GuideLbl = new QLabel(this);
  GuideLbl->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  GuideLbl->setWordWrap(true);
  GuideLbl->setMinimumWidth(420);
  GuideLbl->setMargin(8);
  IKnowChk = new QCheckBox("I Know, Don't tell me this again.", this);
  OkBtn = new QPushButton("OK", this);
  OkBtn->setDefault(true);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(IKnowChk);
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GuideLbl);
  layout->addLayout(buttons);

  SetStatusTip(this,
               "Optional guide text message. If you dont want to see any guide message like "
               "this, set that option in options.");
  SetStatusTip(GuideLbl,
               "Optional guide. If you dont want to see any guide message, set that in "
               "\"Options\".");
  SetStatusTip(IKnowChk, "Check this ON if you dont want to see this particular message again.");
  SetStatusTip(OkBtn, "Click OK to proceed.");
}

std::string UserGuideIniPath() {
  return ProgramFolder() + "/UserGuide.ini";
}

void UserGuide_Show(const std::string& Text, std::string& Id, bool Force) {
  if (!UserGuideOn) return;
  const std::string ini = UserGuideIniPath();
  // The key must be settled before the lookup, since the same key is written later. Two texts with
  // the same first 50 bytes and empty Ids share one dismissal.
  if (Id.empty()) Id = Text.substr(0, 50);
  const bool known = ReadIniFile(kGuideSection, Id, "No", ini) == "Yes";
  if (!Force && known) return;

  bool ticked = false;
  {
    // The inner block destroys this dialog before the suggestion below can open another.
    UserGuideFrm note;
    note.GuideLbl->setText(QString::fromStdString(Text));
    // A forced note that is already known starts ticked, so closing it with OK counts once more
    // and writes the same "Yes" again.
    note.IKnowChk->setChecked(known);
    note.IKnowChk->setEnabled(!known);
    // Only OK counts: a close by the title bar or Escape is a close without the tick.
    ticked = note.exec() == QDialog::Accepted && note.IKnowChk->isChecked();
  }
  if (ticked) {
    ++dismissal_count;
    WriteIniFile(kGuideSection, Id, "Yes", ini);
  } else {
    dismissal_count = 0;
  }

  // The test for exactly 5 ends the nesting: a tick on the suggestion makes the count 6, and any
  // other close makes it 0.
  if (dismissal_count == 5) {
    std::string suggestion_id;
    UserGuide_Show(
        "If you dont like to see this guide message at all, go to Options through menu and put "
        "this off.",
        suggestion_id, false);
  }
}

int UserGuideDismissalCount() {
  return dismissal_count;
}

}  // namespace songloom

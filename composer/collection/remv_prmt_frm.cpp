// The remove prompt.
#include "composer/collection/remv_prmt_frm.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "composer/collection/tip_registry.h"

namespace songloom {

// Builds the prompt at a fixed size, with its controls owned by the dialog, and turns the ways of
// closing it into YesClicked. The two answers take different paths: Yes sets the flag and hides
// the window, while the others go through the rejected signal, which clears it.
RemvPrmtFrm::RemvPrmtFrm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(" Confirm Remove");
  setModal(true);
  setFixedSize(330, 132);
  Label1 = new QLabel("Are you sure to remove this file?", this);
  Label1->setGeometry(12, 10, 306, 20);
  FileNameTxt = new QLineEdit("File name", this);
  FileNameTxt->setReadOnly(true);
  FileNameTxt->setGeometry(12, 34, 306, 24);
  DontAskChk = new QCheckBox("Don't ask me repeatedly", this);
  DontAskChk->setToolTip("Do not prompt to confirm while removing file");
  DontAskChk->setGeometry(12, 66, 306, 22);
  YesBtn = new QPushButton("Yes", this);
  YesBtn->setGeometry(150, 96, 80, 26);
  // Enter answers Yes unless another button has the focus.
  YesBtn->setDefault(true);
  NoBtn = new QPushButton("No", this);
  NoBtn->setGeometry(238, 96, 80, 26);
  connect(YesBtn, &QPushButton::clicked, this, [this] {
    YesClicked = true;
    // Hiding ends a running exec() without sending rejected, whose handler would clear the flag
    // just set.
    hide();
  });
  // No, Esc and the close box all answer No.
  connect(NoBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(this, &QDialog::rejected, this, [this] { YesClicked = false; });

  Tips = new TipRegistry(this);
  Tips->Set(DontAskChk, "Check this ON to avoide seeing this for repeated removing");
  Tips->Set(FileNameTxt, "File being removed");
  for (QWidget* control : {static_cast<QWidget*>(YesBtn), static_cast<QWidget*>(NoBtn),
                           static_cast<QWidget*>(Label1), static_cast<QWidget*>(this)}) {
    // Empty tips clear the status bar when the mouse leaves a control that has one.
    Tips->Set(control, "");
  }
}

}  // namespace songloom

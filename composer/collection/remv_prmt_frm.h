// The remove prompt: "Are you sure to remove this file?" with the file's name, Yes and No, and a
// box asking not to be asked again. The caller makes it for one question and reads it after.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace songloom {

class TipRegistry;

class RemvPrmtFrm final : public QDialog {
 public:
  explicit RemvPrmtFrm(QWidget* parent = nullptr);

  // True when Yes closed the prompt; No and the close box leave it False.
  bool YesClicked = false;

  QLabel* Label1;
  QLineEdit* FileNameTxt;
  QPushButton* YesBtn;
  QPushButton* NoBtn;
  QCheckBox* DontAskChk;
  TipRegistry* Tips;
};

}  // namespace songloom

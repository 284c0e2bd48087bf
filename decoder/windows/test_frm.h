// TestFrm: the decoder's test window. Its boxes show the command line's instrument file,
// target folder and password; Decode copies them back and runs the batch over the current work
// list, which the copied values take no part in; closing the window ends the client.
#pragma once

#include <QWidget>

#include "decoder/test_frm_host.h"

class QLineEdit;
class QPushButton;

namespace spindrel {

class TestFrm final : public QWidget {
 public:
  // Loads the window: the boxes show the host's values. The host must outlive the window.
  explicit TestFrm(TestFrmHost& host);

  QLineEdit* FileNameTxt;
  QLineEdit* TargetFolderTxt;
  QLineEdit* PasswordTxt;
  QPushButton* DecodeBtn;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void DecodeBtn_Click();

  TestFrmHost& host_;
};

}  // namespace spindrel

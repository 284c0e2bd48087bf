// The About box: the program's name and build label, the ownership texts, the contact
// information and the link to the web site.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;

namespace songloom {

class About_Frm final : public QDialog {
 public:
  explicit About_Frm(QWidget* parent = nullptr);

  std::array<QLabel*, 2> Label1;
  QLabel* open_lbl;
  QPlainTextEdit* ch;
  QLineEdit* InfoTxt;
  QLabel* WebSiteLbl;
  QLabel* imgLogo;
  QPushButton* OK;
  QPushButton* Cancel_Btn;
  QPushButton* HelpBtn;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace songloom

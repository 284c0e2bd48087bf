// The children's About box: the program's name and build, the ownership and credits text, the
// maker's contact details and links to the maker's pages and support mail.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QGroupBox;
class QTextEdit;
class QPushButton;

namespace totloom {

class About_Frm final : public QDialog {
 public:
  explicit About_Frm(QWidget* parent);

  // The link targets by WebSiteLbl index (0 home page, 1 support page, 3 support mail).
  static std::string LinkTarget(int index);

  std::array<QLabel*, 2> AppTitleLbl{};
  QLabel* open_lbl;
  QTextEdit* ch;
  QTextEdit* InfoTxt;
  QGroupBox* OwnerFrame;
  QGroupBox* LinkFrame;
  std::array<QLabel*, 4> WebSiteLbl{};  // items 0, 1 and 3
  QLabel* AdditionLbl;
  QPushButton* OK;
  QPushButton* Cancel_Btn;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace totloom

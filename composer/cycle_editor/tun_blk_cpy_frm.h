// The block-property duplication dialog " Duplicate block property": what of the current block
// or step to copy and where to. It remembers the last choice in the settings.
//
// The caller makes it for one use, shows it modally without presetting anything, reads
// OkClicked, CopyFromOpn, CopyToOpn and the text of TuneNoTxt, and discards it.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace songloom {

class TunBlkCpyFrm final : public QDialog {
 public:
  // The load: OkClicked cleared, the options stored in the settings selected.
  explicit TunBlkCpyFrm(QWidget* parent = nullptr);

  // Public variables.
  int32_t CopyFromOpn = 0;  // at OK: the CurBlkOpn chosen
  int32_t CopyToOpn = 0;    // at OK: the ToBlkOpn chosen
  bool OkClicked = false;   // closed with OK

  void OkBtn_Click();
  void CancelBtn_Click();

  QGroupBox* CurBlkFrame;
  std::array<QRadioButton*, 6> CurBlkOpn{};  // 0 all, 1 source, 2 pitch, 3 pan, 4 volume, 5 effect
  QGroupBox* ToBlkFrame;
  std::array<QRadioButton*, 6> ToBlkOpn{};
  QLineEdit* TuneNoTxt;  // the pattern number for ToBlkOpn(3)
  QPushButton* OkBtn;
  QPushButton* CancelBtn;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace songloom

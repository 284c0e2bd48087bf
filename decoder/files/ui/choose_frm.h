// The window in which the user picks one instrument of a generator file, or one sound source of
// one of its instruments.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "decoder/files/item_chooser.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace spindrel {

class ChooseFrm : public QDialog {
  Q_OBJECT

 public:
  ChooseFrm();

  QListWidget* InstLst;    // the instruments' names; each item's data is its source count
  QListWidget* SndSrcLst;  // " 1", " 2", ... for the selected instrument
  std::array<QLabel*, 2> Label1;
  QPushButton* Ok_Btn;
  QPushButton* Cancel_Btn;

  // The caller's interface: 0 / false while the window is loaded.
  int32_t SelectMode = 0;
  bool OKClicked = false;
  int32_t InstSelected = 0;
  int32_t SndSrcSelected = 0;

 private:
  void InstLst_Click();
};

// The item chooser through the window, shown modally for each pick.
class ChooseFrmChooser final : public ItemChooser {
 public:
  ChooserAnswer Choose(int32_t select_mode, const std::vector<ChooserItem>& instruments) override;
};

}  // namespace spindrel

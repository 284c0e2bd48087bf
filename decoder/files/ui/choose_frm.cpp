// The chooser window: its controls, the refill of the source list, and the pick protocol.
#include "decoder/files/ui/choose_frm.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace spindrel {

// Shows the instruments beside the sound sources of the selected one and returns the pick as
// numbers counted from 1. Choose builds a window, fills it, blocks in exec until the window is
// hidden, then copies its fields into the answer. A change of instrument row refills the source
// list, whether the user or the code made it, so SelectMode and the source counts must be set
// before a row is selected.
ChooseFrm::ChooseFrm()
    : InstLst(new QListWidget(this)),
      SndSrcLst(new QListWidget(this)),
      Label1{new QLabel("Instrument:", this), new QLabel("Sound Source:", this)},
      Ok_Btn(new QPushButton("OK", this)),
      Cancel_Btn(new QPushButton("Cancel", this)) {
  setWindowTitle("Choose an Item to Load");
  setFixedSize(336, 264);
  Label1[0]->setGeometry(8, 8, 208, 18);
  InstLst->setGeometry(8, 28, 208, 184);
  Label1[1]->setGeometry(224, 8, 104, 18);
  SndSrcLst->setGeometry(224, 28, 104, 184);
  Ok_Btn->setGeometry(152, 224, 84, 28);
  Cancel_Btn->setGeometry(244, 224, 84, 28);
  Ok_Btn->setDefault(true);

  connect(InstLst, &QListWidget::currentRowChanged, this, [this] { InstLst_Click(); });
  connect(Ok_Btn, &QPushButton::clicked, this, [this] {
    // Rows count from 0 and are -1 when nothing is selected, so the first row gives 1 and no
    // selection gives 0.
    InstSelected = InstLst->currentRow() + 1;
    SndSrcSelected = SndSrcLst->currentRow() + 1;
    OKClicked = true;
    // Hiding a dialog ends its exec, and the object lives on, so Choose can still read the fields.
    hide();
  });
  connect(Cancel_Btn, &QPushButton::clicked, this, [this] {
    OKClicked = false;
    hide();
  });
}

void ChooseFrm::InstLst_Click() {
  SndSrcLst->clear();
  const QListWidgetItem* item = InstLst->currentItem();
  // With no current instrument the count is 0 and the source list stays empty.
  const int count = item ? item->data(Qt::UserRole).toInt() : 0;
  for (int n = 1; n <= count; ++n) SndSrcLst->addItem(" " + QString::number(n));
  // Mode 1 picks a whole instrument, so no source stays selected and SndSrcSelected comes out as
  // 0; mode 2 preselects the first source, so OK has one to return.
  if (SelectMode == 1) SndSrcLst->setCurrentRow(-1);
  if (SelectMode == 2) SndSrcLst->setCurrentRow(0);
}

ChooserAnswer ChooseFrmChooser::Choose(int32_t select_mode,
                                       const std::vector<ChooserItem>& instruments) {
  // A fresh window for every pick: its variables start over.
  ChooseFrm window;
  window.SelectMode = select_mode;
  window.InstLst->clear();
  for (const ChooserItem& instrument : instruments) {
    // Constructing the item with the list as parent appends it and hands it to the list, which
    // deletes it.
    auto* item = new QListWidgetItem(QString::fromStdString(instrument.Name), window.InstLst);
    item->setData(Qt::UserRole, instrument.SourceCount);
  }
  window.InstLst->setCurrentRow(0);
  window.SndSrcLst->setEnabled(select_mode == 2);
  if (select_mode == 2) window.SndSrcLst->setCurrentRow(0);
  window.exec();
  return ChooserAnswer{.OKClicked = window.OKClicked,
                       .InstSelected = window.InstSelected,
                       .SndSrcSelected = window.SndSrcSelected};
}

}  // namespace spindrel

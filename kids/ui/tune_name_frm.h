// TuneNameFrm: the small dialog in which the child names the tune to save and gives their own
// name as its creator. The tune's name becomes its file name, so characters a file name cannot
// hold turn into "_" as they are typed.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace totloom {

class TuneNameFrm final : public QDialog {
 public:
  explicit TuneNameFrm(QWidget* parent);

  // Set false by the caller before each show, true by OK.
  bool OkClicked = false;

  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* NameTxt;
  QLineEdit* CreatedTxt;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;

  void NameTxtChange();
  void Ok();
  void Cancel();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Escape ends nothing: the dialog ends by OK, Cancel or its close box.
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace totloom

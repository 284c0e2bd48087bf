// SongTitleFrm: the open song's title (also its file's name) and its creator, the title kept
// usable as a file name and different from every other saved song's.
#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace totloom {

// The title with each character that a file name cannot hold (. / \ : * ? " < > |), and each
// one that the Windows-1252 code page cannot hold, replaced by "_"; caret, a place in the text,
// is moved to the same place in the result.
QString FilterSongTitle(const QString& title, int& caret);

class SongTitleFrm final : public QDialog {
 public:
  explicit SongTitleFrm(QWidget* parent);

  // True once OK passed its checks; the caller sets it false before showing the dialog.
  bool TitleAccepted = false;

  std::array<QLabel*, 2> Label1{};
  QLineEdit* NameTxt;
  QLineEdit* CreatedTxt;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The boxes stand right of their captions: where the face draws a caption wider than its
  // room, the boxes, the buttons under them and the dialog move over just enough.
  void MakeRoomForCaptions();
  void NameTxt_Change();
  void OkBtn_Click();
};

}  // namespace totloom

// The song information dialog: the open song's title, opening message, author, contact, lyrics
// and whether the dialog shows when the song is opened.
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace songloom {

// Modal; filled from the song when made. OK stores the six fields and marks the song changed,
// but only when something was edited; Cancel and any other close store nothing.
class SongInfoFrm final : public QDialog {
 public:
  explicit SongInfoFrm(QWidget* parent = nullptr);

  QLineEdit* SongTitleTxt;
  QGroupBox* TabFrame;
  QLineEdit* ArtistNamTxt;
  QPlainTextEdit* ArtistConTxt;
  QPlainTextEdit* SongMsgTxt;
  QPlainTextEdit* LyricsTxt;
  QCheckBox* ShowOnChk;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  bool Changed = false;  // some field was edited since the dialog was filled

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OkBtn_Click();
};

// Shows the dialog modally over parent, as every caller does.
void ShowSongInfo(QWidget* parent);

}  // namespace songloom

// The song information dialog.
#include "composer/shell/song_info_frm.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "composer/engine/song.h"
#include "composer/shell/help_binding.h"
#include "composer/shell/status_tips.h"

namespace songloom {

namespace {

// Edits the global Song's descriptive texts through a modal dialog that works on copies held in
// its widgets. The constructor builds the widgets, loads them from Song and only then connects the
// change signals, so Changed reflects what happens after loading. OkBtn_Click copies the widgets
// back when Changed is set, while Cancel goes to reject and leaves Song alone. ShowSongInfo is the
// entry point that runs one such dialog from start to finish.
QLabel* Caption(const char* text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  SetStatusTip(label, "");
  return label;
}

}  // namespace

// Each widget gets the dialog or TabFrame as its parent, so Qt deletes it with the dialog and no
// destructor is needed.
SongInfoFrm::SongInfoFrm(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Song Information");
  SongTitleTxt = new QLineEdit(this);
  QFont title_font("Tahoma");
  title_font.setPointSize(12);
  SongTitleTxt->setFont(title_font);
  TabFrame = new QGroupBox("Artist/Music Author", this);
  ArtistNamTxt = new QLineEdit(TabFrame);
  ArtistConTxt = new QPlainTextEdit(TabFrame);
  SongMsgTxt = new QPlainTextEdit(this);
  LyricsTxt = new QPlainTextEdit(this);
  LyricsTxt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ShowOnChk = new QCheckBox("Show this dialog box when this song is opened.", this);
  OkBtn = new QPushButton("Ok", this);
  // Enter in a single-line box presses Ok, while the multi-line boxes take Enter as a new line.
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton("Cancel", this);
  HelpBtn = new QPushButton("Help", this);
  // These two boxes are fixed at 54 pixels and the lyrics box has only a minimum, so the lyrics
  // can take the extra height when the dialog is enlarged.
  ArtistConTxt->setFixedHeight(54);
  SongMsgTxt->setFixedHeight(54);
  LyricsTxt->setMinimumHeight(110);

  SongTitleTxt->setToolTip("Enter Song Title here");
  ArtistNamTxt->setToolTip("Enter your name here");
  ArtistConTxt->setToolTip("Enter your Address here (HomePage, Email etc..)");
  SongMsgTxt->setToolTip("Enter message to be shown while opening the music/song file");
  LyricsTxt->setToolTip("Enter Lyrics here for your reference");

  auto* author = new QFormLayout(TabFrame);
  author->addRow(Caption("Name:", TabFrame), ArtistNamTxt);
  author->addRow(Caption("Contact Info:", TabFrame), ArtistConTxt);
  // Made without a parent; addLayout further down hands the row over to the dialog's main layout.
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ShowOnChk);
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Caption("Song/Music Title:", this));
  layout->addWidget(SongTitleTxt);
  layout->addWidget(TabFrame);
  layout->addWidget(Caption("Comments:", this));
  layout->addWidget(SongMsgTxt);
  layout->addWidget(Caption("Lyrics:", this));
  layout->addWidget(LyricsTxt);
  layout->addLayout(buttons);
  resize(460, 520);

  SetStatusTip(this, "");
  SetStatusTip(TabFrame, "");
  SetStatusTip(SongTitleTxt, "Song Title");
  SetStatusTip(SongMsgTxt, "Enter the message to be displayed while opening the file");
  SetStatusTip(ShowOnChk, "Check if you wish this message to appear while opening this music file");
  SetStatusTip(ArtistNamTxt, "Enter Song Author's (your) name");
  SetStatusTip(ArtistConTxt, "Song Author's Contact info.");
  SetStatusTip(LyricsTxt,
               "Enter Lyrics here for your reference, This will be saved in music source file.");
  SetStatusTip(HelpBtn, "Display help related to this window.");

  // Load: the song's texts, then nothing counts as edited yet.
  ArtistNamTxt->setText(QString::fromStdString(Song.Author));
  ArtistConTxt->setPlainText(QString::fromStdString(Song.AuthorContact));
  SongTitleTxt->setText(QString::fromStdString(Song.Title));
  SongMsgTxt->setPlainText(QString::fromStdString(Song.OpenMessage));
  LyricsTxt->setPlainText(QString::fromStdString(Song.Lyrics));
  // Only the value 1 ticks the box; any other number shows it unticked and is stored as 0 if Ok
  // writes the fields.
  ShowOnChk->setChecked(Song.ShowInfoOnOpen == 1);
  Changed = false;

  // Connected after the loading because setText, setPlainText and setChecked emit these signals
  // too and would mark an untouched dialog as edited. The flag records that an edit took place,
  // not a difference: typing a letter and deleting it again still counts.
  const auto mark = [this] { Changed = true; };
  connect(SongTitleTxt, &QLineEdit::textChanged, this, mark);
  connect(ArtistNamTxt, &QLineEdit::textChanged, this, mark);
  connect(ArtistConTxt, &QPlainTextEdit::textChanged, this, mark);
  connect(SongMsgTxt, &QPlainTextEdit::textChanged, this, mark);
  connect(LyricsTxt, &QPlainTextEdit::textChanged, this, mark);
  // A toggle counts at once, so a keyboard toggle followed by Enter is kept; leaving the box
  // (its validation) counts too.
  connect(ShowOnChk, &QCheckBox::toggled, this, mark);
  ShowOnChk->installEventFilter(this);

  connect(OkBtn, &QPushButton::clicked, this, &SongInfoFrm::OkBtn_Click);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { SendF1(this); });
}

// Tabbing through the check box without toggling it also sets Changed, so Ok then stores the same
// values and marks the song changed. The event is passed on, so the box still handles its own loss
// of focus.
bool SongInfoFrm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ShowOnChk && event->type() == QEvent::FocusOut) Changed = true;
  return QDialog::eventFilter(watched, event);
}

// One edit stores all the fields together, as there is no flag per field. Texts go in as typed,
// and an emptied box stores an empty string. The dialog closes either way.
void SongInfoFrm::OkBtn_Click() {
  if (Changed) {
    Song.Author = ArtistNamTxt->text().toStdString();
    Song.AuthorContact = ArtistConTxt->toPlainText().toStdString();
    Song.Title = SongTitleTxt->text().toStdString();
    Song.OpenMessage = SongMsgTxt->toPlainText().toStdString();
    Song.Lyrics = LyricsTxt->toPlainText().toStdString();
    Song.ShowInfoOnOpen = ShowOnChk->isChecked() ? 1 : 0;
    SongChanged = true;
  }
  accept();
}

void ShowSongInfo(QWidget* parent) {
  SongInfoFrm dialog(parent);
  // Blocks until the dialog closes. The result can be dropped because Ok has already written to
  // Song by then.
  dialog.exec();
}

}  // namespace songloom

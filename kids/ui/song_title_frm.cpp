// SongTitleFrm: its controls, the title filter, OK's checks and the help clues.
#include "kids/ui/song_title_frm.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

#include "kids/engine/kids_views.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/song_library.h"
#include "kids/engine/song_model.h"
#include "kids/ui/dialog_keys.h"
#include "kids/ui/kids_look.h"
#include "platform/text.h"

namespace totloom {

namespace {

// Lets the user edit a song's title and creator, and accepts only a title that can name a file of
// its own. Each change of the title box passes through FilterSongTitle, which replaces unusable
// characters while keeping the caret in place. OK then refuses a title that is blank, does not fit
// or belongs to another saved song, and otherwise sets TitleAccepted and hides the dialog. CurSong
// is read here but not written, so taking over the texts is left to the caller.
constexpr int kHelpTopic = 400;

// The characters above 127 of the Windows-1252 code page that lie outside Latin-1's 160..255.
constexpr char32_t kWindows1252Extras[] = {
    0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x017E, 0x0178, 0x0081, 0x008D, 0x008F, 0x0090, 0x009D};

bool InWindows1252(char32_t c) {
  // Codes 0x80 to 0x9F do not pass as a range, only where the table lists them: 0x81 is accepted,
  // 0x85 is not.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return true;
  for (char32_t extra : kWindows1252Extras) {
    if (c == extra) return true;
  }
  return false;
}

bool KeptInTitle(char32_t c) {
  return InWindows1252(c) &&
         std::u32string_view(U"./\\:*?\"<>|").find(c) == std::u32string_view::npos;
}

}  // namespace

// Walks the UTF-16 text by whole characters. A character above 0xFFFF takes two units but leaves a
// single "_", so the result can be shorter than the title and the caret has to be worked out anew.
QString FilterSongTitle(const QString& title, int& caret) {
  QString filtered;
  filtered.reserve(title.size());
  int new_caret = -1;
  for (qsizetype i = 0; i < title.size();) {
    // The caret's new place is the length of the result when the walk reaches the old place. For
    // an emoji followed by "a" with the caret at 2, the result is "_a" and the caret 1.
    if (i >= caret && new_caret < 0) new_caret = static_cast<int>(filtered.size());
    // A high surrogate at the very end has no partner and is taken by its own code, which is
    // outside the code page and becomes "_".
    const char32_t c = title.at(i).isHighSurrogate() && i + 1 < title.size()
                           ? QChar::surrogateToUcs4(title.at(i), title.at(i + 1))
                           : title.at(i).unicode();
    const qsizetype width = c > 0xFFFF ? 2 : 1;
    if (KeptInTitle(c)) {
      filtered.append(title.mid(i, width));
    } else {
      filtered.append(QChar('_'));
    }
    i += width;
  }
  // A caret behind the last character is not reached by the loop and goes to the end of the
  // result.
  caret = new_caret < 0 ? static_cast<int>(filtered.size()) : new_caret;
  return filtered;
}

SongTitleFrm::SongTitleFrm(QWidget* parent) : QDialog(parent, kDialogFlags) {
  setObjectName("SongTitleFrm");
  setWindowTitle(" Change Song Title");
  setFixedSize(392, 139);
  SetDialogLook(*this, 12);
  setProperty("HelpContextID", kHelpTopic);
  const char* captions[] = {" Song Title :", " Created by:"};
  for (int i = 0; i < 2; ++i) {
    Label1[i] = new QLabel(captions[i], this);
    Label1[i]->setObjectName(QString("Label1_%1").arg(i));
    Label1[i]->setGeometry(8, i == 0 ? 12 : 48, 104, 23);
  }
  NameTxt = new QLineEdit("This is the name", this);
  NameTxt->setObjectName("NameTxt");
  NameTxt->setGeometry(104, 8, 272, 28);
  CreatedTxt = new QLineEdit(this);
  CreatedTxt->setObjectName("CreatedTxt");
  CreatedTxt->setGeometry(104, 48, 272, 31);
  OkBtn = new QPushButton("OK", this);
  OkBtn->setObjectName("OkBtn");
  OkBtn->setGeometry(184, 92, 89, 32);
  CancelBtn = new QPushButton("Cancel", this);
  CancelBtn->setObjectName("CancelBtn");
  CancelBtn->setGeometry(288, 92, 89, 32);
  for (QPushButton* button : {OkBtn, CancelBtn}) button->setAutoDefault(false);
  // Placed after the look is set and the controls exist, because it measures the captions and
  // moves the boxes and buttons.
  MakeRoomForCaptions();
  setTabOrder(NameTxt, CreatedTxt);
  setTabOrder(CreatedTxt, OkBtn);
  setTabOrder(OkBtn, CancelBtn);
  // The captions are watched too, so that moving from a box onto one clears the box's clue.
  for (QWidget* control :
       std::initializer_list<QWidget*>{Label1[0], Label1[1], NameTxt, CreatedTxt}) {
    control->setMouseTracking(true);
    control->installEventFilter(this);
  }
  connect(NameTxt, &QLineEdit::textChanged, this, [this] { NameTxt_Change(); });
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtn_Click(); });
  // TitleAccepted stays as the caller set it, so Cancel reads as not accepted.
  connect(CancelBtn, &QPushButton::clicked, this, [this] { hide(); });
  NameTxt->setFocus();
}

void SongTitleFrm::MakeRoomForCaptions() {
  int shift = 0;
  for (QLabel* label : Label1) {
    // The widest overlap of a caption with the boxes. A caption at 8 that needs 110 pixels ends at
    // 118, past the boxes at 104, so everything moves by 14 and the dialog grows from 392 to 406.
    shift = std::max(shift, label->x() + label->sizeHint().width() - NameTxt->x());
  }
  // Captions that fit leave the layout unchanged.
  if (shift <= 0) return;
  for (QLabel* label : Label1) label->resize(label->width() + shift, label->height());
  for (QWidget* control : std::initializer_list<QWidget*>{NameTxt, CreatedTxt, OkBtn, CancelBtn}) {
    control->move(control->x() + shift, control->y());
  }
  setFixedSize(width() + shift, height());
}

// setText runs this again, but "_" itself passes the filter, so the second pass finds nothing to
// replace and returns at the comparison.
void SongTitleFrm::NameTxt_Change() {
  int caret = NameTxt->cursorPosition();
  const QString filtered = FilterSongTitle(NameTxt->text(), caret);
  if (filtered == NameTxt->text()) return;
  NameTxt->setText(filtered);
  NameTxt->setCursorPosition(caret);
}

// Each refusal returns with the dialog still up and TitleAccepted unchanged, so the user can
// correct the title and press OK again.
void SongTitleFrm::OkBtn_Click() {
  ShowHelpClue("");
  const std::string title = NameTxt->text().toStdString();
  if (platform::Trim(title).empty()) {
    ShowMessage("Please enter the Song Title.", "", "");
    return;
  }
  // The title is the song's file name: one that a file name cannot hold is refused.
  if (!SongNameFits(title)) return;
  // The open song's own file does not count, in whatever letter case the title now is.
  if (!platform::EqualNoCase(title, CurSong.Title) && SongFileExists(title)) {
    ShowMessage("A song with this name already exists.", "Please type another name.", "");
    return;
  }
  // Set before hide(), so that it already holds when the caller learns that the dialog has gone.
  TitleAccepted = true;
  hide();
}

bool SongTitleFrm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    if (watched == NameTxt) {
      ShowHelpClue("You can change the name of this song here");
    } else if (watched == CreatedTxt) {
      ShowHelpClue("You can type your name here");
    } else {
      // Reached for the two captions, which have no clue of their own.
      ShowHelpClue("");
    }
  }
  return QDialog::eventFilter(watched, event);
}

void SongTitleFrm::mouseMoveEvent(QMouseEvent* event) {
  // Moves over a control come here too once the control has passed them on.
  if (childAt(event->position().toPoint()) == nullptr) ShowHelpClue("");
}

void SongTitleFrm::keyPressEvent(QKeyEvent* event) {
  if (!FocusedButtonKey(*this, event)) QDialog::keyPressEvent(event);
}

void SongTitleFrm::closeEvent(QCloseEvent* event) {
  // The close box gives the dialog up: the caller finds the title not accepted.
  TitleAccepted = false;
  QDialog::closeEvent(event);
}

}  // namespace totloom

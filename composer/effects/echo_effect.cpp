// EchoEffect: the echo's box.
#include "composer/effects/echo_effect.h"

#include <QKeyEvent>
#include <QPainter>

#include "composer/skin/image_process_frm.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/twips.h"

namespace songloom {

namespace {

constexpr int kRowHeight = 17;
constexpr int kSerialLeft = 1;
constexpr int kSerialWidth = 20;
constexpr int kValueLeft = 22;
constexpr int kColumnStep = 63;
constexpr int kValueWidth = 62;
constexpr int kTableLeft = 16;
constexpr int kTableTop = 20;
// The right edge of column 6: it starts at 22 + 63 * 5 = 337 and is 62 wide, which ends at 399.
constexpr int kTableWidth = kValueLeft + kColumnStep * 6 - 1;

constexpr const char* kHeadings[] = {"Sno",    " First Delay", " Next Delays", " Nos",
                                     " % Vol", " % Vary",      " % HiFi Vol"};

int ColumnLeft(int32_t column) {
  return kValueLeft + kColumnStep * (column - 1);
}

// A whole number with a blank in front, or its minus sign.
QString Spaced(int32_t value) {
  return QString::fromStdString(Str(value));
}

// A delay as the table shows it: a blank and three decimals.
QString DelayText(float value) {
  return QString::fromStdString(" " + FormatNumber(value, "0.000"));
}

// The ranges of the whole-number columns 3..6.
struct WholeRange {
  int32_t EchoEntryType::*Field;
  int32_t Least;
  int32_t Most;
};

// Indexed directly by table column. Elements 0 to 2 have a null Field, because the serial column
// and the two delays are not whole numbers, so code must deal with columns 1 and 2 before it uses
// an element.
constexpr WholeRange kWholeColumns[] = {
    {},
    {},
    {},
    {.Field = &EchoEntryType::Nos, .Least = 1, .Most = 100},
    {.Field = &EchoEntryType::VolPercent, .Least = 1, .Most = 200},
    {.Field = &EchoEntryType::VaryPercent, .Least = 0, .Most = 100},
    {.Field = &EchoEntryType::HiFiVolPercent, .Least = 1, .Most = 200},
};

}  // namespace

EchoEffect::EchoEffect(QWidget* parent)
    : EffectBoxOf(parent, kUnfoldedHeightTwips, "Use this to make the Echo ON/OFF") {
  EchoPic = new PictureBox(this, 0x808080);
  // The height is that of a table with headings alone, 19 pixels. One entry or more needs at least
  // 36, so the first FitToEntries for a filled effect sees a difference and places the lines.
  EchoPic->setGeometry(kTableLeft, kTableTop, kTableWidth, kRowHeight + 2);
  connect(EchoPic, &PictureBox::MouseDown, this, &EchoEffect::EchoPic_MouseDown);
  // A child of the table picture, so it is positioned in the same pixels as the cells it covers.
  EditTxt = new QLineEdit(EchoPic);
  EditTxt->setFrame(false);
  EditTxt->resize(63, kRowHeight);
  EditTxt->hide();
  EditTxt->installEventFilter(this);
  // Return hides the field, which can cost it the focus and bring a second EndEdit through the
  // event filter; edit_open_ lets only the first one store.
  connect(EditTxt, &QLineEdit::returnPressed, this, [this] { EndEdit(); });

  LineBot = new QFrame(this);
  LineBot->setFrameShape(QFrame::HLine);
  LineBot->setFrameShadow(QFrame::Sunken);
  Line1[0] = nullptr;
  for (int i = 1; i <= 2; ++i) {
    Line1[i] = new QFrame(this);
    Line1[i]->setFrameShape(QFrame::VLine);
    Line1[i]->setFrameShadow(QFrame::Sunken);
  }

  EchoMnu = new QMenu(this);
  EchoAddMnu = EchoMnu->addAction("Add Entry");
  EchoDeleteMnu = EchoMnu->addAction("Delete Entry");
  connect(EchoAddMnu, &QAction::triggered, this, [this] { EchoAddMnu_Click(); });
  connect(EchoDeleteMnu, &QAction::triggered, this, [this] { EchoDeleteMnu_Click(); });
}

void EchoEffect::ShowContent() {
  // Suppresses FoldChanged: the form lays out all boxes itself once it has filled them.
  bool no_event = true;
  FitToEntries(no_event);
  DrawEntries();
}

void EchoEffect::FitToEntries(bool& NoEvent) {
  // One row more than the entries, for the headings: 3 entries give 4 * 17 + 2 = 70 pixels.
  const int n = (BoxEffect.EntryCount + 1) * kRowHeight + 2;
  // The height stands for the entry count, so an unchanged count ends here with no layout and no
  // signal.
  if (EchoPic->height() == n) return;
  EchoPic->resize(EchoPic->width(), n);
  // With a table 70 high, y = 20 + 70 + 5 = 95 and the unfolded box is 104 pixels, handed on in
  // twips.
  const int y = EchoPic->y() + n + 5;
  LineBot->setGeometry(kTableLeft - 4, y - 1, kTableWidth + 8, 2);
  Line1[1]->setGeometry(kTableLeft - 5, kTableTop - 2, 2, y - kTableTop + 2);
  Line1[2]->setGeometry(kTableLeft + kTableWidth + 3, kTableTop - 2, 2, y - kTableTop + 2);
  SetUnfoldedHeight((y + 9) * kTwipsPerPixel);
  // The fold state is sent as it already is; the signal serves to make the form arrange the boxes
  // around the new height.
  if (!NoEvent) emit FoldChanged(Index, IsFolded() ? 1 : 0);
}

void EchoEffect::DrawCell(int left, int top, int width, const QString& text) {
  std::string name = "Txt_Lbl";
  ImageProcessFrm& store = ImageProcessFrm::Instance();
  // The background comes from the picture store by name and size. It is converted because QPainter
  // cannot draw on every image format, indexed ones for example. The height is one pixel less than
  // the row, which leaves a gap between rows.
  DrawPic = store.VirtualImagelist.Item(store.Get_PicturName(name, width, kRowHeight - 1))
                .convertToFormat(QImage::Format_RGB32);
  QPainter cell(&DrawPic);
  cell.setFont(QFont("DejaVu Sans", 7));
  cell.setPen(Qt::black);
  cell.drawText(QRect(0, 0, width, kRowHeight - 1), Qt::AlignLeft | Qt::AlignTop, text);
  // The painter has to let go of DrawPic before the image is used as the source for the table.
  cell.end();
  QPainter table(&EchoPic->Image);
  table.drawImage(left, top, DrawPic);
}

void EchoEffect::DrawEntries() {
  EchoPic->Cls();
  // Entries count from 1, so the table row is also the entry's index, and the loop includes
  // EntryCount itself.
  for (int32_t row = 0; row <= BoxEffect.EntryCount; ++row) {
    const int top = kRowHeight * row;
    if (row == 0) {
      DrawCell(kSerialLeft, top, kSerialWidth, kHeadings[0]);
      for (int32_t c = 1; c <= 6; ++c) DrawCell(ColumnLeft(c), top, kValueWidth, kHeadings[c]);
      continue;
    }
    const EchoEntryType& entry = BoxEffect.Entries[row];
    DrawCell(kSerialLeft, top, kSerialWidth, Spaced(row));
    DrawCell(ColumnLeft(1), top, kValueWidth, DelayText(entry.FirstDelay));
    DrawCell(ColumnLeft(2), top, kValueWidth, DelayText(entry.NextDelay));
    for (int32_t c = 3; c <= 6; ++c) {
      DrawCell(ColumnLeft(c), top, kValueWidth, Spaced(entry.*kWholeColumns[c].Field));
    }
  }
  EchoPic->update();
}

void EchoEffect::EchoPic_MouseDown(int16_t Button, int16_t, float X, float Y) {
  // While a value is being edited the selection must not move, since StoreEdit writes to the cell
  // named by SelRow and SelCol.
  if (EditTxt->isVisible()) return;
  // A press at X 150, Y 40 gives row 40 / 17 = 2 and column (150 - 22) / 63 + 1 = 3.
  SelRow = static_cast<int32_t>(Int(Y / kRowHeight));
  SelCol = static_cast<int32_t>(Int((X - kValueLeft) / kColumnStep)) + 1;
  const bool on_entry = SelRow >= 1 && SelRow <= BoxEffect.EntryCount;
  if (Button == 1) {
    if (!on_entry || SelCol < 1 || SelCol > 6) return;
    const EchoEntryType& entry = BoxEffect.Entries[SelRow];
    QString text;
    if (SelCol == 1 || SelCol == 2) {
      text = DelayText(SelCol == 1 ? entry.FirstDelay : entry.NextDelay);
    } else {
      text = QString::number(entry.*kWholeColumns[SelCol].Field);
    }
    EditTxt->setText(text);
    EditTxt->move(ColumnLeft(SelCol), kRowHeight * SelRow);
    // Set before the field is shown and focused, so that whatever ends the edit from now on finds
    // it open.
    edit_open_ = true;
    EditTxt->show();
    EditTxt->setFocus();
    EditTxt->selectAll();
  } else if (Button == 2) {
    // An echo keeps at least one entry. Adding stays enabled off the entries too, because
    // EchoAddMnu_Click then falls back to row 1.
    EchoDeleteMnu->setEnabled(on_entry && BoxEffect.EntryCount > 1);
    EchoMnu->exec(EchoPic->mapToGlobal(QPointF(X, Y)).toPoint());
  }
}

bool EchoEffect::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditTxt) {
    if (event->type() == QEvent::FocusOut) {
      EndEdit();
    } else if (event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      // The flag must be set before hide(): hiding a focused field sends FocusOut, which runs
      // EndEdit at once and would otherwise store the text.
      EditCancelled = true;
      EditTxt->hide();
      // Without a focus to lose, the cancelled edit ends here.
      EndEdit();
      // Esc is consumed here; passed on, it could reach the surrounding dialog, which Qt closes on
      // Esc.
      return true;
    }
    return false;
  }
  return EffectBox::eventFilter(watched, event);
}

void EchoEffect::EndEdit() {
  if (!edit_open_) return;
  // Cleared before hide(), because the focus loss from hiding calls EndEdit again.
  edit_open_ = false;
  EditTxt->hide();
  if (EditCancelled) {
    // Reset so that the next edit is stored again.
    EditCancelled = false;
    return;
  }
  StoreEdit(Val(EditTxt->text().toStdString()));
}

void EchoEffect::StoreEdit(double v) {
  if (SelRow < 1 || SelRow > BoxEffect.EntryCount) return;
  EchoEntryType& entry = BoxEffect.Entries[SelRow];
  if (SelCol == 1 || SelCol == 2) {
    float& delay = SelCol == 1 ? entry.FirstDelay : entry.NextDelay;
    // Written as a negated range so that NaN is refused as well; 0 is refused and 100 accepted.
    // The comparison is made in float because the field is one: a typed 0.1 as a double would not
    // equal the stored 0.1.
    if (!(v > 0 && v <= 100) || static_cast<float>(v) == delay) return;
    delay = static_cast<float>(v);
  } else if (SelCol >= 3 && SelCol <= 6) {
    const WholeRange& range = kWholeColumns[SelCol];
    // Rounding comes before the range test, so for Nos 100.4 is stored as 100 while 100.6 becomes
    // 101 and is refused.
    const double w = RoundEven(v);
    if (w < range.Least || w > range.Most || w == entry.*range.Field) return;
    entry.*range.Field = static_cast<int32_t>(w);
  } else {
    return;
  }
  DrawEntries();
  // Reached only when a value really changed; refused or equal input returns earlier and leaves
  // the set unmarked.
  ReportChange();
}

void EchoEffect::EchoAddMnu_Click() {
  if (SelRow < 1 || SelRow > BoxEffect.EntryCount) SelRow = 1;
  // Copied by value, since resizing the array may move the element a reference would point to.
  const EchoEntryType copy = BoxEffect.Entries[SelRow];
  ++BoxEffect.EntryCount;
  BoxEffect.Entries.RedimPreserve(BoxEffect.EntryCount);
  BoxEffect.Entries[BoxEffect.EntryCount] = copy;
  bool no_event = false;
  FitToEntries(no_event);
  DrawEntries();
  ReportChange();
}

void EchoEffect::EchoDeleteMnu_Click() {
  int32_t& count = BoxEffect.EntryCount;
  if (SelRow < 1 || SelRow > count || count <= 1) return;
  // Closes the gap before the array shrinks: deleting row 2 of 4 moves 3 to 2 and 4 to 3, then
  // drops the last. count is a reference, so lowering it also changes the EntryCount that
  // FitToEntries and DrawEntries read.
  for (int32_t i = SelRow; i < count; ++i) BoxEffect.Entries[i] = BoxEffect.Entries[i + 1];
  --count;
  BoxEffect.Entries.RedimPreserve(count);
  bool no_event = false;
  FitToEntries(no_event);
  DrawEntries();
  ReportChange();
}

}  // namespace songloom

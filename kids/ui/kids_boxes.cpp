// The children's six small boxes from one table of their designs.
#include "kids/ui/kids_boxes.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "kids/ui/kids_look.h"
#include "platform/ui/screen_size.h"
#include "platform/ui/text_wrap.h"

namespace totloom {

namespace {

// Builds small message, question and input boxes from a table of designs and stretches them to fit
// their texts. The constructor looks up the design of its kind, creates the labels, the buttons
// and perhaps a text box, and finishes with FitToTexts. SetText changes one label but leaves the
// rest of the layout alone, so FitToTexts has to run after it. The answer is left in DialogResult:
// the index of the clicked button, or 0 when the window is closed.
struct BoxLabel {
  const char* Name;
  int Left;
  int Top;
  const char* Text;
};

// Index is both the answer the button gives and its key in the box's Buttons, so it must be unique
// within a design. The buttons that decline use 0, the same answer as closing the window.
struct BoxButton {
  const char* Name;
  int32_t Index;
  int Left;
  int Top;
  int Width;
  const char* Text;
};

// Without a text box the first button listed gets the focus, so the list must not be empty. The
// order need not follow the places: MsgYesNoFrm lists No first although Yes stands left of it, so
// Enter answers No at first.
struct BoxDesign {
  const char* Name;
  const char* Caption;
  int Width;
  int Height;
  std::vector<BoxLabel> Labels;
  std::vector<BoxButton> Buttons;  // in keyboard order
  bool HasInput;
};

constexpr int kButtonWidth = 97;
constexpr int kButtonHeight = 33;

// The width a button needs to show its text whole: the text and the button's own margins.
int RoomForText(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  // The style tells how much of the button is left for its contents; the rest of the width is
  // frame and padding.
  const QRect contents =
      button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  // A text 120 wide on a button of 97 whose contents have 87 needs 120 + 97 - 87 = 130.
  // TextShowMnemonic keeps the ampersand of a shortcut letter out of the measure.
  return button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width() + button.width() -
         contents.width();
}

const BoxDesign& DesignOf(BoxKind kind) {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. A kind without an entry makes at() throw.
  static const std::map<BoxKind, BoxDesign> designs = {
      {BoxKind::Msg1BtnFrm,
       {.Name = "Msg1BtnFrm",
        .Caption = "[Heading]",
        .Width = 261,
        .Height = 86,
        .Labels = {{.Name = "NoteLbl", .Left = 16, .Top = 8, .Text = "[Write comments here]"}},
        .Buttons = {{.Name = "OkBtn",
                     .Index = 1,
                     .Left = 96,
                     .Top = 40,
                     .Width = kButtonWidth,
                     .Text = "OK"}},
        .HasInput = false}},
      {BoxKind::Msg1Btn2NoteFrm,
       {.Name = "Msg1Btn2NoteFrm",
        .Caption = "[Heading]",
        .Width = 345,
        .Height = 104,
        .Labels =
            {{.Name = "NoteLbl1", .Left = 16, .Top = 4, .Text = "[Write comments here]"},
             {.Name = "NoteLbl2", .Left = 16, .Top = 28, .Text = "[Write second comments here]"}},
        .Buttons = {{.Name = "OkBtn",
                     .Index = 1,
                     .Left = 128,
                     .Top = 58,
                     .Width = kButtonWidth,
                     .Text = "OK"}},
        .HasInput = false}},
      {BoxKind::Msg3BtnFrm,
       {.Name = "Msg3BtnFrm",
        .Caption = "[Heading]",
        .Width = 441,
        .Height = 86,
        .Labels = {{.Name = "NoteLbl", .Left = 16, .Top = 8, .Text = "[Ask a question here]"}},
        .Buttons = {{.Name = "ChoiceBtn1",
                     .Index = 1,
                     .Left = 16,
                     .Top = 40,
                     .Width = 137,
                     .Text = "Choice 1"},
                    {.Name = "ChoiceBtn2",
                     .Index = 2,
                     .Left = 168,
                     .Top = 40,
                     .Width = 145,
                     .Text = "Choice 2"},
                    {.Name = "ChoiceBtn0",
                     .Index = 0,
                     .Left = 328,
                     .Top = 40,
                     .Width = kButtonWidth,
                     .Text = "Cancel"}},
        .HasInput = false}},
      {BoxKind::MsgYesNoFrm,
       {.Name = "MsgYesNoFrm",
        .Caption = " Confirm Delete Track",
        .Width = 273,
        .Height = 104,
        .Labels = {{.Name = "NoteLbl1",
                    .Left = 16,
                    .Top = 4,
                    .Text = "Are you sure to delete this Track?"},
                   {.Name = "NoteLbl2", .Left = 16, .Top = 28, .Text = "Track No: "}},
        .Buttons = {{.Name = "ChoiseBtn0",
                     .Index = 0,
                     .Left = 144,
                     .Top = 58,
                     .Width = kButtonWidth,
                     .Text = "No"},
                    {.Name = "ChoiseBtn1",
                     .Index = 1,
                     .Left = 32,
                     .Top = 58,
                     .Width = kButtonWidth,
                     .Text = "Yes"}},
        .HasInput = false}},
      {BoxKind::SaveConfirmFrm,
       {.Name = "SaveConfirmFrm",
        .Caption = " Confirm Save Song",
        .Width = 352,
        .Height = 106,
        .Labels = {{.Name = "NoteLbl",
                    .Left = 8,
                    .Top = 4,
                    .Text = "This song is changed. Do you wish to save it?"},
                   {.Name = "SongNameLbl", .Left = 8, .Top = 28, .Text = "Song name: "}},
        .Buttons = {{.Name = "ChoiseBtn0",
                     .Index = 0,
                     .Left = 240,
                     .Top = 58,
                     .Width = kButtonWidth,
                     .Text = "Cancel"},
                    {.Name = "ChoiseBtn1",
                     .Index = 1,
                     .Left = 128,
                     .Top = 58,
                     .Width = kButtonWidth,
                     .Text = "No"},
                    {.Name = "ChoiseBtn2",
                     .Index = 2,
                     .Left = 16,
                     .Top = 58,
                     .Width = kButtonWidth,
                     .Text = "Yes"}},
        .HasInput = false}},
      {BoxKind::InputBoxFrm,
       {.Name = "InputBoxFrm",
        .Caption = " Confirm Delete Track",
        .Width = 375,
        .Height = 144,
        .Labels = {{.Name = "NoteLbl1", .Left = 16, .Top = 4, .Text = ""},
                   {.Name = "NoteLbl2", .Left = 16, .Top = 28, .Text = ""}},
        .Buttons = {{.Name = "CancelBtn",
                     .Index = 0,
                     .Left = 264,
                     .Top = 98,
                     .Width = kButtonWidth,
                     .Text = "Cancel"},
                    {.Name = "OkBtn",
                     .Index = 1,
                     .Left = 152,
                     .Top = 98,
                     .Width = kButtonWidth,
                     .Text = "OK"}},
        .HasInput = true}},
  };
  return designs.at(kind);
}

}  // namespace

KidsBox::KidsBox(BoxKind kind, QWidget* parent) : QDialog(parent, kDialogFlags) {
  const BoxDesign& design = DesignOf(kind);
  setObjectName(design.Name);
  setWindowTitle(design.Caption);
  setFixedSize(design.Width, design.Height);
  SetDialogLook(*this, 12);
  for (const BoxLabel& design_label : design.Labels) {
    auto* label = new QLabel(design_label.Text, this);
    label->setObjectName(design_label.Name);
    label->move(design_label.Left, design_label.Top);
    label->adjustSize();
    Labels.push_back(label);
    // The designed tops are kept apart from the labels because FitToTexts moves the labels and
    // must start from the design each time.
    label_tops_.push_back(design_label.Top);
  }
  QWidget* previous = nullptr;
  for (const BoxButton& design_button : design.Buttons) {
    auto* button = new QPushButton(design_button.Text, this);
    button->setObjectName(design_button.Name);
    button->setGeometry(design_button.Left, design_button.Top, design_button.Width, kButtonHeight);
    // In a QDialog push buttons are auto-default unless told otherwise, and Enter could then press
    // one that has no focus.
    button->setAutoDefault(false);
    const int32_t index = design_button.Index;
    connect(button, &QPushButton::clicked, this, [this, index] {
      // Set before done(), which ends the dialog, so that whoever is waiting for it finds the
      // answer in place.
      DialogResult = index;
      done(index);
    });
    // Linking each button to the one before it makes Tab follow the order of the table, not the
    // places on screen.
    if (previous != nullptr) setTabOrder(previous, button);
    previous = button;
    Buttons[index] = button;
  }
  if (design.HasInput) {
    InputTxt = new QLineEdit("This is the name", this);
    InputTxt->setObjectName("InputTxt");
    InputTxt->setGeometry(16, 56, 344, 31);
    setTabOrder(previous, InputTxt);
    // Typing goes into the text box at once; the keyboard order still starts at the buttons.
    InputTxt->setFocus();
  } else {
    Buttons.at(design.Buttons.front().Index)->setFocus();
  }
  FitToTexts();
}

int KidsBox::MostTextWidth() {
  return platform::ui::ScreenSize().width() / 2;
}

// Plain text keeps Qt from reading a name with angle brackets as markup. The line breaks in the
// wrapped text are what FitToTexts later counts to find the extra height. A label number beyond
// the design's labels makes at() throw.
void KidsBox::SetText(size_t label, const QString& text, int most_width) {
  QLabel* shown = Labels.at(label);
  shown->setTextFormat(Qt::PlainText);
  shown->setText(platform::ui::WrapToWidth(text, shown->font(), most_width));
  shown->adjustSize();
}

// Each line break in a label pushes what stands below it down by one line. With a line spacing of
// 20, two breaks in the first label move a second label from 28 to 68 and buttons from 58 to 98,
// and the box grows by 40. It may be called again after each change of text, since it works from
// the designed tops and from the push already applied.
void KidsBox::FitToTexts() {
  // Every design holds its labels in one column above the other controls.
  int extra = 0;
  int widest = width();
  for (size_t i = 0; i < Labels.size(); ++i) {
    QLabel* label = Labels[i];
    label->move(label->x(), label_tops_[i] + extra);
    extra += static_cast<int>(label->text().count('\n')) * label->fontMetrics().lineSpacing();
    // The label's left margin is kept on its right as well: x 16 and width 300 ask for a box of
    // 332.
    widest = std::max(widest, 2 * label->x() + label->width());
  }
  // Just the difference from the last call is applied: the same texts give 0, and going from 40
  // extra pixels to 20 gives -20, which moves the controls back up.
  const int push = extra - pushed_;
  // Direct children have their places in the box's own coordinates; widgets nested inside them
  // move along with their parents and must not be moved twice.
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (qobject_cast<QLabel*>(control) == nullptr) control->move(control->x(), control->y() + push);
  }
  pushed_ = extra;
  // A button too narrow for its text widens, and those right of it move along.
  int grown = 0;
  for (auto& [index, button] : Buttons) {
    // A button widened by an earlier call has its room already, so it does not grow again.
    const int more = RoomForText(*button) - button->width();
    if (more <= 0) continue;
    for (auto& [other_index, other] : Buttons) {
      // In SaveConfirmFrm, with buttons at 16, 128 and 240, widening the first by 20 moves the
      // others to 148 and 260, so the gaps stay.
      if (other->x() > button->x()) other->move(other->x() + more, other->y());
    }
    button->resize(button->width() + more, button->height());
    grown += more;
  }
  // The width never shrinks, as both values start from the present width, while the height follows
  // push both ways. Adding grown keeps the margin right of the last button.
  setFixedSize(std::max(widest, width() + grown), height() + push);
}

void KidsBox::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // QDialog would reject the box on Escape; returning here keeps it open until a button or the
  // window's close answers.
  if (key == Qt::Key_Escape) return;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // With the focus in the text box the cast gives null, so Enter does nothing there.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void KidsBox::closeEvent(QCloseEvent* event) {
  // An answer from an earlier showing could still stand here; closing the window has to count as
  // 0.
  DialogResult = 0;
  QDialog::closeEvent(event);
}

void KidsBox::showEvent(QShowEvent* event) {
  // Selected at each showing, so the first key typed replaces the old text. Boxes without an input
  // have no InputTxt.
  if (InputTxt != nullptr) InputTxt->selectAll();
  QDialog::showEvent(event);
}

}  // namespace totloom

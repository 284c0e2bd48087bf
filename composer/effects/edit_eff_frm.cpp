// The effect-set editor: its controls, the edits of the set, OK and Cancel, copy and paste, the
// pop-up menu and the layout of the boxes.
#include "composer/effects/edit_eff_frm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <string>

#include "composer/effects/effect_set_order.h"
#include "composer/effects/effect_titles.h"
#include "composer/engine/copy_buffers.h"
#include "composer/engine/effect_chain.h"
#include "composer/engine/song.h"
#include "composer/shell/child_windows.h"
#include "composer/shell/help_binding.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/shell_routines.h"
#include "composer/shell/status_tips.h"
#include "platform/ini_file.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "platform/ui/screen_size.h"

namespace songloom {

namespace {

// Container pixels.
constexpr int kBoxLeft = 2;
constexpr int kScrollLeft = 457;
constexpr int kScrollWidth = 17;
constexpr int kBoxGap = 5;
constexpr int kTitleHeight = 25;
constexpr int kLeastContainerHeight = 50;
// Window pixels.
constexpr int kTopFrameHeight = 30;
constexpr int kLabelHeight = 18;
constexpr int kBotFrameHeight = 34;
constexpr int kContainerLeft = 4;

constexpr const char* kSettingsSection = "Effects Window";
constexpr const char* kHeightKey = "Window Height";

// The status tip over a box of each kind, by kind 1..5.
constexpr const char* kBoxGuides[] = {
    "",
    "Edit parameters in this box to change Volume and Pan modifying effect, Right mouse click "
    "for menu",
    "Edit parameters in this box to change Equalizer effect, Right mouse click for menu",
    "Edit parameters in this box to change Echo effect, Right mouse click for menu",
    "Edit parameters in this box to change Wow effect, Right mouse click for menu",
    "Edit parameters in this box to change Reverse effect, Right mouse click for menu",
};

// ToolTip appears at the button itself, Tip in the status bar.
struct AddButtonLook {
  const char* Caption;
  const char* ToolTip;
  const char* Tip;
};

// Indexed by effect kind: button i passes i to Effect_Add as the kind, so the order here must
// follow the kind numbers, with element 0 unused.
constexpr AddButtonLook kAddButtons[] = {
    {},
    {.Caption = "Volume And Pan",
     .ToolTip = "Add Volume And Pan Effect",
     .Tip = "This will add new Volume & Pan Effect to this set."},
    {.Caption = "Equalizer",
     .ToolTip = "Add Equalizer Effect",
     .Tip = "This will add new Equalizer Effect to this set."},
    {.Caption = "Echo",
     .ToolTip = "Add Echo Effect",
     .Tip = "This will add new Echo Effect to this set."},
    {.Caption = "Wave On Wav",
     .ToolTip = "Add Wave On Wav Effect",
     .Tip = "This will add new Wave-On-Wave Effect to this set."},
    {.Caption = "Reverse",
     .ToolTip = "Add Reverse Effect",
     .Tip = "This will add new Reverse Effect to this set."},
};

int TwipsToPixels(double twips) {
  return RoundTo<int>(twips / kTwipsPerPixel);
}

// The window height kept in the settings, in twips, brought within the least height and the
// screen.
double StoredWindowHeight() {
  // The default of -1 stands for a missing entry; any negative height becomes the default height.
  double h = RoundEven(Val(ReadAppIni(kSettingsSection, kHeightKey, "-1")));
  if (h < 0) h = EditEffFrm::kDefaultHeightTwips;
  if (h < EditEffFrm::kLeastHeightTwips) h = EditEffFrm::kLeastHeightTwips;
  // A height too tall for the screen, perhaps kept from a larger one, falls back to the default
  // and is not cut to the screen.
  if (h > static_cast<double>(ui::ScreenSize().height()) * kTwipsPerPixel) {
    h = EditEffFrm::kDefaultHeightTwips;
  }
  return h;
}

}  // namespace

// The shell's view of the window: the main window's effect menu calls it.
class EditEffFrm::ChildLink final : public EffectsChild {
 public:
  // Holds only a reference, so the link must not be used after the window is gone; the window owns
  // it and uninstalls it in its destructor.
  explicit ChildLink(EditEffFrm& window) : window_(window) {}
  // The parameter is a copy. The window's method takes the kind by reference and may overwrite it,
  // and that change ends here.
  void Effect_Add(int16_t EffectKind) override { window_.Effect_Add(EffectKind); }
  void Effect_Delete() override { window_.Effect_Delete(); }
  void Effect_Move(int16_t Direction) override { window_.Effect_Move(Direction); }

 private:
  EditEffFrm& window_;
};

// Picks the box list for an effect type at compile time. The lists hold different box classes, and
// if constexpr discards the other returns, so auto& can deduce one type for each instance.
template <typename Effect>
auto& EditEffFrm::Boxes() {
  if constexpr (std::is_same_v<Effect, VolPanEffectType>) return VolPanEffect1;
  if constexpr (std::is_same_v<Effect, EqualizerEffectType>) return EqalizerEffect1;
  if constexpr (std::is_same_v<Effect, EchoEffectType>) return EchoEffect1;
  if constexpr (std::is_same_v<Effect, WowEffectType>) return WowEffect1;
  if constexpr (std::is_same_v<Effect, ReverseEffectType>) return ReverseEffect1;
}

// Runs parallel to Boxes: title i belongs to box i, so both lists must grow and shrink together.
template <typename Effect>
std::vector<QLabel*>& EditEffFrm::Titles() {
  if constexpr (std::is_same_v<Effect, VolPanEffectType>) return VolPanTitleImg;
  if constexpr (std::is_same_v<Effect, EqualizerEffectType>) return EqalizerTitleImg;
  if constexpr (std::is_same_v<Effect, EchoEffectType>) return EchoTitleImg;
  if constexpr (std::is_same_v<Effect, WowEffectType>) return WowTitleImg;
  if constexpr (std::is_same_v<Effect, ReverseEffectType>) return ReverseTitleImg;
}

EditEffFrm::EditEffFrm(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Effects");
  setMouseTracking(true);
  SetStatusTip(this, "");
  BuildControls();

  // While this is set ApplyWindowSize returns at once, so a resize event cannot start a layout
  // before the template boxes and the scratch set exist.
  Resizing = true;
  const double h = StoredWindowHeight();
  resize(TwipsToPixels(kWindowWidthTwips), TwipsToPixels(h));
  Resizing = false;

  ScrollOffset = 0;
  VScroll1->move(kScrollLeft, 0);
  // With a template in element 0, box i of a kind shows effect i of that kind, both counting from
  // 1.
  ForEachEffectKind([this]<typename Effect>() {
    AddBox<Effect>();  // element 0: the hidden template
    Boxes<Effect>()[0]->hide();
    Titles<Effect>()[0]->hide();
    return false;
  });
  // The scratch set is shown from the first layout on.
  if (Song.EffectSets.Upper() < 0) Song.EffectSets.RedimPreserve(0);
  // Needs the controls, the templates and set 0 in place, since it ends in ArrangeEffectBoxes,
  // which reads them all.
  ApplyWindowSize();
  child_link_ = std::make_unique<ChildLink>(*this);
  InstallEffectsChild(child_link_.get());
}

EditEffFrm::~EditEffFrm() {
  // Uninstalled before the member child_link_ is destroyed, so the shell is not left with a
  // dangling pointer.
  InstallEffectsChild(nullptr);
  // Written in twips, the unit StoredWindowHeight expects.
  WriteAppIni(kSettingsSection, kHeightKey, std::to_string(height() * kTwipsPerPixel));
}

void EditEffFrm::BuildControls() {
  TopFramePic = new QWidget(this);
  TopFramePic->setGeometry(0, 0, TwipsToPixels(kWindowWidthTwips), kTopFrameHeight);
  QFont small = font();
  small.setPointSize(8);
  TopFramePic->setFont(small);
  SetStatusTip(TopFramePic, "Use any button to add an effect.");
  Label1 = new QLabel("Add->", TopFramePic);
  Label1->setGeometry(2, 6, 36, 18);
  SetStatusTip(Label1, "Use any button to add an effect.");
  AddEffBtn[0] = nullptr;
  int left = 38;
  for (int i = 1; i <= 5; ++i) {
    AddEffBtn[i] = new QPushButton(kAddButtons[i].Caption, TopFramePic);
    // Each button is as wide as its caption plus 10 pixels, and the next one starts 2 pixels after
    // it.
    const int width = AddEffBtn[i]->fontMetrics().horizontalAdvance(kAddButtons[i].Caption) + 10;
    AddEffBtn[i]->setGeometry(left, 3, width, 24);
    AddEffBtn[i]->setFocusPolicy(Qt::NoFocus);
    AddEffBtn[i]->setToolTip(kAddButtons[i].ToolTip);
    SetStatusTip(AddEffBtn[i], kAddButtons[i].Tip);
    connect(AddEffBtn[i], &QPushButton::clicked, this, [this, i] {
      // Effect_Add takes a non-const reference, and a value captured by this lambda is const, so a
      // local copy is passed.
      int16_t kind = static_cast<int16_t>(i);
      Effect_Add(kind);
    });
    left += width + 2;
  }
  CopyPasteBtn[0] = nullptr;
  // Caption, tool tip and status tip, indexed by the number that CopyPasteBtn_Click receives: 1
  // copies, 2 pastes.
  const char* copy_paste[][3] = {
      {},
      {"Copy", "Copy Effects", "This will copy this set of effects to paste later."},
      {"Paste", "Paste Effects", "This will paste the set of effects copied before."},
  };
  left += 4;
  for (int i = 1; i <= 2; ++i) {
    CopyPasteBtn[i] = new QPushButton(copy_paste[i][0], TopFramePic);
    CopyPasteBtn[i]->setGeometry(left, 3, 42, 24);
    CopyPasteBtn[i]->setFocusPolicy(Qt::NoFocus);
    CopyPasteBtn[i]->setToolTip(copy_paste[i][1]);
    SetStatusTip(CopyPasteBtn[i], copy_paste[i][2]);
    connect(CopyPasteBtn[i], &QPushButton::clicked, this, [this, i] { CopyPasteBtn_Click(i); });
    left += 44;
  }

  ContainerPic = new QWidget(this);
  ContainerPic->setGeometry(kContainerLeft, kTopFrameHeight, kScrollLeft + kScrollWidth + 2,
                            kLeastContainerHeight);
  ContainerPic->setAutoFillBackground(true);
  ContainerPic->setPalette(QPalette(QColor(128, 128, 128)));
  SetStatusTip(ContainerPic, "");
  VScroll1 = new QScrollBar(Qt::Vertical, ContainerPic);
  // The bar runs in percent of the hidden height, not in pixels, so its range stays fixed however
  // many effects there are.
  VScroll1->setRange(0, 100);
  VScroll1->setPageStep(10);
  VScroll1->setSingleStep(1);
  // A drag re-arranges once, when the thumb is let go.
  VScroll1->setTracking(false);
  VScroll1->setGeometry(kScrollLeft, 0, kScrollWidth, kLeastContainerHeight);
  connect(VScroll1, &QScrollBar::valueChanged, this, [this] {
    // ScrollTo sets ScrollBusy to move the bar without a layout; only a move by the user arranges
    // the boxes from here.
    if (!ScrollBusy) ArrangeEffectBoxes();
  });

  NoEffLbl = new QLabel("No effect is present. Please add an effect using an above button.", this);
  AllOffLbl = new QLabel("No effect is ON. Put ON effect using the red ball on it.", this);
  // Both labels share one place under the container, and UpdateEffectLabels shows at most one of
  // them.
  for (QLabel* label : {NoEffLbl, AllOffLbl}) {
    label->setGeometry(kContainerLeft, 0, kScrollLeft, kLabelHeight);
    label->setStyleSheet("color: rgb(192, 0, 0)");
    SetStatusTip(label, "");
  }

  BotFrame = new QWidget(this);
  BotFrame->setGeometry(0, 0, TwipsToPixels(kWindowWidthTwips), kBotFrameHeight);
  SetStatusTip(BotFrame, "");
  UseAllChk = new QCheckBox(BotFrame);
  UseAllChk->setGeometry(6, 6, 230, 22);
  SetStatusTip(UseAllChk,
               "Check this ON if you want to use the same effects for all blocks/steps in this "
               "patterns.");
  OkBtn = new QPushButton("OK", BotFrame);
  CancelBtn = new QPushButton("Cancel", BotFrame);
  HelpBtn = new QPushButton("Help", BotFrame);
  int button_left = 250;
  for (QPushButton* button : {OkBtn, CancelBtn, HelpBtn}) {
    button->setGeometry(button_left, 5, 72, 24);
    // An auto-default button in a QDialog can be pressed by Enter typed in another field, such as
    // a value being edited in a box.
    button->setAutoDefault(false);
    SetStatusTip(button, "");
    button_left += 78;
  }
  OkBtn->setFocus();
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtn_Click(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] {
    // OkClicked becomes true only in OkBtn_Click.
    OkClicked = false;
    reject();
  });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { SendF1(this); });
}

// Set 0 is the scratch copy that every edit works on; the song's numbered sets run from 1 to
// EffectSetCount and are not changed here. The reference points into the array, so fetch it again
// after a RedimPreserve.
EffectSetType& EditEffFrm::EditedSet() {
  return Song.EffectSets[0];
}

// Prepares the window for one use from EffectForWhichOne and EffectPrevious: it loads the scratch
// set, resets the result flag and the check box, and fills the boxes.
void EditEffFrm::FillUpForm() {
  OkClicked = false;
  if (Song.EffectSets.Upper() < 0) Song.EffectSets.RedimPreserve(0);
  // Cleared even when the box is then hidden, so a tick from an earlier use is not carried over.
  UseAllChk->setChecked(false);
  if (EffectForWhichOne == 2 || EffectForWhichOne == 3) {
    UseAllChk->setText(EffectForWhichOne == 2 ? "Use this effect for all Blocks"
                                              : "Use this effect for all Steps");
    UseAllChk->show();
  } else {
    UseAllChk->hide();
  }
  // A number naming no set of the song (a damaged file can hold one) gets a new set.
  if (EffectPrevious >= 1 && EffectPrevious <= Song.EffectSetCount) {
    // The whole set is copied. With EffectPrevious 3 and five sets in the song, edits go to set 0,
    // set 3 stays as it is, and OK stores the result as set 6.
    EditedSet() = Song.EffectSets[EffectPrevious];
    // The number is used up here; another call without a new number starts a new set.
    EffectPrevious = 0;
  } else {
    EffectPrevious = 0;
    EditedSet() = EffectSet_MakeNew();
    // A new set starts with one effect of each of these two kinds. As they go through Effect_Add,
    // the song is marked changed at this point.
    for (int16_t kind : {EffectKind_VolPan, EffectKind_Equalizer}) Effect_Add(kind);
  }
  // Back to the top, because Effect_Add leaves the bar at its end.
  ScrollTo(VScroll1->minimum());
  FillEffectBoxes();
}

void EditEffFrm::Effect_Add(int16_t& Kind) {
  // Cloning uses the effect last chosen through ClickedKind and ClickedIndex, and Kind is
  // overwritten with the kind really added, so the caller's variable changes.
  if (Kind == EffectKind_CloneLast) {
    Kind = static_cast<int16_t>(ClickedKind);
    EffectSet_AppendClone(EditedSet(), Kind, ClickedIndex);
  } else {
    EffectSet_AppendNew(EditedSet(), Kind);
  }
  MarkSetChanged();
  // Scrolls down towards the added effect. ScrollTo does no layout itself, so it comes before
  // FillEffectBoxes, whose layout reads the bar.
  ScrollTo(VScroll1->maximum());
  FillEffectBoxes();
}

void EditEffFrm::Effect_Delete() {
  // Callers must have set ClickedKind and ClickedIndex; the box signals do so both for the delete
  // button and for the menu.
  if (ShowMessage("Do you wish to delete this?", "Delete Effect", MsgButtons::YesNo) !=
      MsgAnswer::Yes) {
    return;
  }
  EffectSet_RemoveEffect(EditedSet(), ClickedKind, ClickedIndex);
  MarkSetChanged();
  // Refilling from the set makes box i show effect i again and drops the box left over.
  FillEffectBoxes();
}

void EditEffFrm::Effect_Move(int16_t& Direction) {
  EffectSet_MoveEffect(EditedSet(), ClickedKind, ClickedIndex, Direction);
  MarkSetChanged();
  // The layout follows each effect's OrderNo, so the new order shows only once the boxes have been
  // arranged again.
  FillEffectBoxes();
}

// Content edits end here: adding, deleting, moving, pasting and changed values. Folding a box does
// not, so it leaves the stamp and the changed flags alone.
void EditEffFrm::MarkSetChanged() {
  EffectSetType& set = EditedSet();
  ++set.ChangeStamp;
  set.Changed = true;
  SongChanged = true;
  // A changed value may have switched an effect on or off, which decides whether the all-off label
  // shows.
  UpdateEffectLabels();
}

void EditEffFrm::UpdateEffectLabels() {
  if (Effect_TotalCount(EditedSet()) > 0) {
    NoEffLbl->hide();
    AllOffLbl->setVisible(!EffectSet_AnyActive(EditedSet()));
  } else {
    NoEffLbl->show();
    AllOffLbl->hide();
  }
}

// Moves the bar without a layout; both callers go on to FillEffectBoxes, which arranges once at
// the end.
void EditEffFrm::ScrollTo(int value) {
  ScrollBusy = true;
  VScroll1->setValue(value);
  ScrollBusy = false;
}

void EditEffFrm::OkBtn_Click() {
  EffectSetType& set = EditedSet();
  if (Effect_TotalCount(set) == 0) {
    // 0 stands for no effect set, and nothing is added to the song.
    EffectChosen = 0;
  } else if (!EffectSet_AnyActive(set) &&
             ShowMessage("You have all the effects OFF here, Do you wish to clear them?", "",
                         MsgButtons::YesNo) == MsgAnswer::Yes) {
    // The question is asked only when effects exist and none is active. Answering No goes on to
    // the branch below and stores the set with everything off.
    EffectChosen = 0;
  } else {
    // The edited set is appended, never written over an old one: with 5 sets it becomes set 6 and
    // EffectChosen is 6, so whatever refers to an older number keeps its effects. The resize may
    // move the array, so the copy indexes it afresh and does not use the reference set.
    ++Song.EffectSetCount;
    Song.EffectSets.RedimPreserve(Song.EffectSetCount);
    Song.EffectSets[Song.EffectSetCount] = Song.EffectSets[0];
    EffectChosen = Song.EffectSetCount;
  }
  OkClicked = true;
  accept();
}

void EditEffFrm::CopyPasteBtn_Click(int Index) {
  if (Index == 1) {
    CopiedEffectSet = EditedSet();
    // Tested before the flag is set below, so the message appears for the first copy only.
    if (!EffectSetCopied) {
      ShowMessage("Effects here are copied, that can be pasted at another place", "");
    }
    EffectSetCopied = true;
  } else if (EffectSetCopied) {
    // Pasting replaces the whole edited set, its order and fold states included; nothing is
    // merged.
    EditedSet() = CopiedEffectSet;
    MarkSetChanged();
    FillEffectBoxes();
  } else {
    ShowMessage("No effect is available to paste. You should use Copy before pasting", "");
  }
}

void EditEffFrm::closeEvent(QCloseEvent* event) {
  // Closing the window counts as Cancel.
  OkClicked = false;
  QDialog::closeEvent(event);
}

void EditEffFrm::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return;
  // A press beside the boxes chooses no effect, so the earlier choice is cleared and the menu
  // opens with the items that need one disabled.
  ClickedKind = 0;
  ClickedIndex = 0;
  ShowEffectMenu(false);
}

void EditEffFrm::ShowEffectMenu(bool on_effect) {
  Mother_Frm* mother = MainForm();
  if (!mother) return;
  QMenu* menu = mother->Menus.Menu("Tune_Effect_Mnu");
  // These three act on a chosen effect: clone, delete and move.
  QAction* for_effect[] = {mother->Menus.Item("Tune_EffectAdd_Mnu", EffectKind_CloneLast),
                           mother->Menus.Item("Tune_EffectDelete_Mnu"),
                           mother->Menus.Menu("Tune_EffectMoveMother_Mnu")->menuAction()};
  for (QAction* item : for_effect) item->setEnabled(on_effect);
  // Blocks until the menu closes.
  menu->exec(QCursor::pos());
  // The items belong to the main window and are shared with its own menu, so they must not stay
  // disabled.
  for (QAction* item : for_effect) item->setEnabled(true);
}

// Makes one more box and title for this kind and wires the box's signals to the set. The box class
// is taken from the element type of the list.
template <typename Effect>
void EditEffFrm::AddBox() {
  using Box = std::remove_pointer_t<
      typename std::remove_reference_t<decltype(Boxes<Effect>())>::value_type>;
  // Being constexpr, it can be used in the lambdas below without a capture.
  constexpr int32_t kind = EffectKindTraits<Effect>::Kind;
  auto& boxes = Boxes<Effect>();
  auto* box = new Box(ContainerPic);
  // The size before push_back, so the template gets 0 and the first real box 1, the same number as
  // its effect in the set.
  box->Index = static_cast<int32_t>(boxes.size());
  box->move(kBoxLeft, box->y());
  auto* title = new QLabel(ContainerPic);
  title->setGeometry(kBoxLeft, 0, box->width(), kTitleHeight);
  title->setPixmap(QPixmap::fromImage(EffectTitlePicture(kind)));
  SetStatusTip(title, "");
  boxes.push_back(box);
  Titles<Effect>().push_back(title);
  // Qt keeps a child hidden when it is added to a parent already on screen, so both are shown
  // explicitly.
  box->show();
  title->show();

  connect(box, &EffectBox::ShowGuide, this, [](int32_t) { StatusBar_ShowTip(kBoxGuides[kind]); });
  connect(box, &EffectBox::MouseDown, this, [this](int32_t Index, int16_t Button, int16_t) {
    if (Button != 2) return;
    ClickedKind = kind;
    ClickedIndex = Index;
    ShowEffectMenu(true);
  });
  connect(box, &EffectBox::Changed, this, [this](int32_t Index) {
    // The kind's single Exchange slot carries effects both ways: FillEffectBoxes loads it before
    // PutNew, and on a change it is copied back into element Index of the scratch set.
    EffectKindTraits<Effect>::List(EditedSet())[Index] = EffectKindTraits<Effect>::Exchange();
    MarkSetChanged();
  });
  connect(box, &EffectBox::FoldChanged, this, [this](int32_t Index, int32_t State) {
    // Only the fold state is written. The height has changed, so the boxes below must move.
    EffectKindTraits<Effect>::List(EditedSet())[Index].Folded = State;
    ArrangeEffectBoxes();
  });
  connect(box, &EffectBox::DeleteClicked, this, [this](int32_t Index) {
    // The buttons on a box choose the effect first and then take the same path as the menu
    // commands, including the question before deleting.
    ClickedKind = kind;
    ClickedIndex = Index;
    Effect_Delete();
  });
  connect(box, &EffectBox::MoveClicked, this, [this](int32_t Index, int32_t Direction) {
    ClickedKind = kind;
    ClickedIndex = Index;
    // A local variable, since Effect_Move takes an int16_t by reference and the signal delivers an
    // int32_t.
    int16_t direction = static_cast<int16_t>(Direction);
    Effect_Move(direction);
  });
}

template <typename Effect>
void EditEffFrm::RemoveLastBox() {
  // The box may be the one whose button is being handled: it goes once that handler is done.
  for (QWidget* gone : {static_cast<QWidget*>(Boxes<Effect>().back()),
                        static_cast<QWidget*>(Titles<Effect>().back())}) {
    // Deletion waits for the event loop, so the box is hidden now to leave the screen at once.
    gone->hide();
    gone->deleteLater();
  }
  // Taken off the lists straight away, so that heights and layout no longer count it.
  Boxes<Effect>().pop_back();
  Titles<Effect>().pop_back();
}

// Brings the boxes in line with the scratch set: surplus ones go, missing ones are made, and the
// rest are reused with new content.
void EditEffFrm::FillEffectBoxes() {
  ForEachEffectKind([this]<typename Effect>() {
    using Traits = EffectKindTraits<Effect>;
    auto& boxes = Boxes<Effect>();
    // The lists hold one element more than this for the template: 3 effects need a size of 4.
    const int32_t n = Traits::Count(EditedSet());
    while (static_cast<int32_t>(boxes.size()) - 1 < n) AddBox<Effect>();
    while (static_cast<int32_t>(boxes.size()) - 1 > n) RemoveLastBox<Effect>();
    for (int32_t i = 1; i <= n; ++i) {
      // PutNew is given only the index, so the effect has to be in the exchange slot beforehand.
      Traits::Exchange() = Traits::List(EditedSet())[i];
      boxes[i]->PutNew(i);
    }
    return false;
  });
  // Arranged after the loop, once each box has the height its content needs.
  ArrangeEffectBoxes();
}

int32_t EditEffFrm::Effect_TotalHeight() const {
  int32_t total = 0;
  // Boxes() has no const form; the cast serves reading only.
  auto* self = const_cast<EditEffFrm*>(this);
  ForEachEffectKind([&]<typename Effect>() {
    const auto& boxes = self->Boxes<Effect>();
    // Starts at 1 to leave out the template. A box 100 high takes 100 + 5 + 25 = 130 pixels.
    for (size_t i = 1; i < boxes.size(); ++i) total += boxes[i]->height() + kBoxGap + kTitleHeight;
    return false;
  });
  return total;
}

void EditEffFrm::ArrangeEffectBoxes() {
  const int32_t total = Effect_TotalHeight();
  const int32_t inner = ContainerPic->height();
  // Negative when the boxes are taller than the container: 300 - 500 = -200, so a bar at 50 gives
  // an offset of -100 and at 100 one of -200, where the last box ends at the bottom edge.
  const int32_t overflow = inner - total;
  ScrollOffset = RoundTo<int32_t>(VScroll1->value() / 100.0 * overflow);
  if (ScrollOffset < overflow) ScrollOffset = overflow;
  // When everything fits, overflow is positive and the line above raises the offset to it; this
  // brings it back to 0, so the boxes start at the top. The two limits must keep this order.
  if (ScrollOffset > 0) ScrollOffset = 0;
  const int32_t n = Effect_TotalCount(EditedSet());
  if (n < 1) {
    UpdateEffectLabels();
    return;
  }
  NoEffLbl->hide();
  int32_t y = ScrollOffset;
  // OrderNo counts through all kinds together, so for each place k the kinds are searched for the
  // effect that holds it. From y = 0 the first title stands at 5 and its box at 30; if that is 100
  // high, the next title stands at 135.
  for (int32_t k = 1; k <= n; ++k) {
    y += kBoxGap;
    ForEachEffectKind([&]<typename Effect>() {
      using Traits = EffectKindTraits<Effect>;
      // Until the boxes are filled from the set, only the effects that have a box stand.
      const int32_t shown = std::min<int32_t>(Traits::Count(EditedSet()),
                                              static_cast<int32_t>(Boxes<Effect>().size()) - 1);
      for (int32_t i = 1; i <= shown; ++i) {
        if (Traits::List(EditedSet())[i].OrderNo != k) continue;
        Titles<Effect>()[i]->move(kBoxLeft, y);
        y += kTitleHeight;
        EffectBox* box = Boxes<Effect>()[i];
        box->move(kBoxLeft, y);
        y += box->height();
        // True reports that place k is filled; false below means this kind has no effect there.
        return true;
      }
      return false;
    });
  }
  UpdateEffectLabels();
}

void EditEffFrm::resizeEvent(QResizeEvent*) {
  ApplyWindowSize();
}

void EditEffFrm::ApplyWindowSize() {
  // The resize calls below can come back here through resizeEvent, and the flag stops that.
  if (Resizing || isMinimized()) return;
  int inner_height = height();
  // A maximized window keeps its size; otherwise the width is put back to the fixed one and the
  // height raised to the least allowed.
  if (!isMaximized()) {
    Resizing = true;
    if (width() != TwipsToPixels(kWindowWidthTwips)) {
      resize(TwipsToPixels(kWindowWidthTwips), height());
    }
    Resizing = false;
    if (inner_height < TwipsToPixels(kLeastHeightTwips)) {
      inner_height = TwipsToPixels(kLeastHeightTwips);
      // Runs with Resizing cleared, so it may lead to a second layout; by then the height is
      // within bounds and it goes no deeper.
      resize(width(), inner_height);
    }
  }
  // What the top frame, the label line and the bottom frame leave over: 600 - (30 + 18 + 34) =
  // 518. The labels then stand at 548 and the bottom frame at 566.
  const int container_height = std::max(
      kLeastContainerHeight, inner_height - (kTopFrameHeight + kLabelHeight + kBotFrameHeight));
  ContainerPic->resize(ContainerPic->width(), container_height);
  VScroll1->resize(kScrollWidth, container_height);
  const int below = kTopFrameHeight + container_height;
  AllOffLbl->move(kContainerLeft, below);
  NoEffLbl->move(kContainerLeft, below);
  BotFrame->move(0, below + kLabelHeight);
  // The scroll offset depends on the container's height, so the boxes are placed again after each
  // resize.
  ArrangeEffectBoxes();
}

}  // namespace songloom

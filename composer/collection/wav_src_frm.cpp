// The wave collection window: its controls, the chooser protocol, OK, Cancel and closing.
#include "composer/collection/wav_src_frm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <span>
#include <vector>

#include "composer/collection/tip_registry.h"
#include "composer/collection/wave_display.h"
#include "composer/engine/song.h"
#include "composer/engine/wave_colors.h"
#include "composer/shell/help_binding.h"
#include "composer/shell/play_row.h"
#include "composer/shell/shell_routines.h"
#include "composer/skin/option_ball.h"
#include "composer/skin/super_label.h"
#include "platform/message_sink.h"
#include "playback/loop_setting.h"

namespace songloom {

using namespace platform;

namespace {

// Builds the collection window, fits its buttons to the purpose it was opened for and reports the
// choice through state_. The constructor creates and wires the controls before it restores their
// layout, since the later steps use them. RefreshCollections then fills the tree and the list, and
// ShowModal runs the window until OK, Cancel, Esc or the close box hides it. Hiding does not
// destroy it: the choice stays in state_, and the settings are stored by the destructor.
QPushButton* Button(QWidget* parent, const char* caption, QRect place) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setGeometry(place);
  return button;
}

// Starts hidden, because the message panel shows only the labels that fit the selected group.
QLabel* Message(QWidget* parent, const char* text) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->hide();
  return label;
}

// A list without the tree's branch column, whole rows selected one at a time.
void MakeList(QTreeWidget* list) {
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Qt's tree views stretch their last column by default. That would override its stored width,
  // and ListColumns_Update would later save the stretched one.
  list->header()->setStretchLastSection(false);
}

}  // namespace

// The order matters: RegisterTips needs both Tips and the controls, and the column widths must be
// read (mode 1) before they are applied (mode 2).
WavSrcFrm::WavSrcFrm() {
  setWindowTitle(QString::fromLatin1(" Select Instrument Sound"));
  setModal(true);
  Tips = new TipRegistry(this);
  BuildControls();
  RegisterTips();
  // The load.
  WaveView.WholeWave = true;
  PlaceFixedParts();
  RestoreWindow();
  int32_t layout = kShownLayout;
  ListColumns_Update(1, layout);
  ListColumns_Update(2, layout);
  // Comes last, so that the window is handed over only once it is complete.
  InstallCollectionChild(this);
}

// Withdraws the window first, then stores the settings while the child controls still exist; Qt
// deletes those only after this body has run.
WavSrcFrm::~WavSrcFrm() {
  InstallCollectionChild(nullptr);
  StoreSettings();
}

// Creates the controls, places those whose position inside their bar or box is fixed, and connects
// the signals at the end. Each control has a parent that deletes it. The window's main parts get
// their places later, in PlaceFixedParts and RestoreWindow.
void WavSrcFrm::BuildControls() {
  GroupTreeLbl = new SuperLabel(this);
  GroupTreeLbl->SetCaption("Groups:");
  GroupTreeView = new QTreeWidget(this);
  GroupTreeView->setHeaderHidden(true);
  GroupTreeBotPic = new QWidget(this);
  GrpAddBtn = Button(GroupTreeBotPic, "Add ", {2, 4, 56, 24});
  GrpRemovBtn = Button(GroupTreeBotPic, "Remove", {60, 4, 56, 24});
  GrpReNamBtn = Button(GroupTreeBotPic, "Rename", {118, 4, 56, 24});

  FileListLbl = new SuperLabel(this);
  FileListLbl->SetCaption("Files:");
  WavListView = new QTreeWidget(this);
  MakeList(WavListView);
  NoListPic = new QWidget(this);
  NoListPic->setAutoFillBackground(true);
  NoListPic->hide();
  NoFilesLbl = Message(NoListPic,
                       "This group does not contain any audio files. Please add some files here "
                       "or choose other group.");
  LoadingNowLbl = Message(NoListPic, "Loading the audio files. Please wait...");
  NoGroupLbl = Message(NoListPic,
                       "Click on any one instrument group to see that group of sound files here "
                       "that you can select.");
  MyRecordingLbl = Message(NoListPic,
                           "\"My Recordings\" is a special group for adding voice lyrics or "
                           "special instrument file that are specific to this song.");
  FileListBotPic = new QWidget(this);
  // These buttons count from 1: number 1 is in the bar under the list, number 2 in the hidden
  // panel. The number is also what FileAddBtn_Click receives.
  FileAddBtn[1] = Button(FileListBotPic, "Add", {2, 4, 56, 24});
  FileAddBtn[1]->setToolTip("Add one File");
  FileRemovBtn = Button(FileListBotPic, "Remove", {60, 4, 56, 24});
  FileColorBtn = Button(FileListBotPic, "", {118, 4, 24, 24});
  FileColorBtn->setFlat(true);
  // The button has no caption; its filled background is what shows the colour set by
  // SetFileColorBtnColor.
  FileColorBtn->setAutoFillBackground(true);
  BtnFramePic[0] = new QWidget(FileListBotPic);
  BtnFramePic[1] = new QWidget(FileListBotPic);
  BuildPictureButtons();

  WavDisplayPic = new WaveDisplayPic(this);
  PlayPointerShp = new QFrame(WavDisplayPic);
  PlayPointerShp->setAutoFillBackground(true);
  // Starts left of the display's edge, at the same x = -2 to which ClearDisplay returns it.
  PlayPointerShp->setGeometry(-2, 0, 1, 1);
  WavDisplayImg = new QLabel(WavDisplayPic);
  // The label lies on top of the display; without this it would take the mouse events meant for
  // WavDisplayPic and its event filter.
  WavDisplayImg->setAttribute(Qt::WA_TransparentForMouseEvents);
  WavDisplayImg->hide();
  WavDisplayPic->installEventFilter(this);
  SetDisplayColors(NormalBackColor, PlayPosIndiColor);

  RightBtnFramePic = new QWidget(this);
  RightBtnFramePic->resize(190, 300);
  OkBtn = Button(RightBtnFramePic, "OK", {10, 10, 170, 26});
  CancelBtn = Button(RightBtnFramePic, "Cancel", {10, 42, 170, 26});
  UseAllChk = new QCheckBox(QString::fromLatin1("Use this file for all blocks"), RightBtnFramePic);
  UseAllChk->setGeometry(10, 76, 170, 24);
  UseAllChk->hide();
  SaveBtn = Button(RightBtnFramePic, "Save Instrument List", {10, 108, 170, 26});
  // Stays off until EnableSaveBtn turns it on.
  SaveBtn->setEnabled(false);
  HelpBtn = Button(RightBtnFramePic, "Help", {10, 142, 170, 26});

  // The panel of further collection and file operations, which nothing shows.
  FramPic = new QWidget(this);
  FramPic->setGeometry(0, 0, 130, 200);
  FramPic->hide();
  // The boxes count from 1, so entry 0 only fills the place.
  const char* frame_titles[] = {"", "Collection:", "Group:", "Wave file:"};
  for (int i = 1; i <= 3; ++i) {
    BtnFrame[i] = new QGroupBox(QString::fromLatin1(frame_titles[i]), FramPic);
    BtnFrame[i]->setGeometry(0, 0, 130, 43);
  }
  CollOpenBtn = Button(BtnFrame[1], "Open", {4, 16, 38, 22});
  CollSaveBtn = Button(BtnFrame[1], "Save As", {44, 16, 40, 22});
  CollSaveDefBtn = Button(BtnFrame[1], "Save Def.", {86, 16, 40, 22});
  // Only the first two boxes have a fold lever; the third is always open.
  for (int i = 1; i <= 2; ++i) {
    FoldLeverOpn[i] = new OptionBall(BtnFrame[i]);
    FoldLeverOpn[i]->setGeometry(114, 0, 14, 14);
    FoldLeverOpn[i]->SetValue(1);
  }
  FileAddBtn[2] = Button(BtnFrame[3], "Add many", {4, 16, 60, 22});
  FileAddBtn[2]->setToolTip("Add folder or multiple files");
  FileMovBtn = Button(BtnFrame[3], "Move", {66, 16, 60, 22});
  FileChgBtn = Button(BtnFrame[3], "Change file", {4, 40, 60, 22});
  FileAddLocBtn = Button(BtnFrame[3], "Copy to Local", {66, 40, 60, 22});
  FileUpdateBtn = Button(BtnFrame[3], "Update", {4, 64, 60, 22});
  // Makes room for three rows of buttons: the last begins at 64 and is 22 high, so it ends at 86,
  // within the 90.
  BtnFrame[3]->resize(130, 90);
  // Called once by hand to lay out the boxes, as the levers are not connected to it until further
  // down.
  ButtonBoxes_Arrange();

  DragHImg = new QLabel(this);
  DragHImg->resize(4, 100);
  DragHImg->setCursor(Qt::SizeHorCursor);
  DragVImg = new QLabel(this);
  DragVImg->resize(100, 4);
  DragVImg->setCursor(Qt::SizeVerCursor);
  DragPic = new QLabel(this);
  DragPic->setAutoFillBackground(true);
  DragPic->setPalette(QPalette(Qt::darkGray));
  DragPic->hide();
  // Labels have no dragging of their own, so the window's event filter receives their mouse
  // events.
  for (QLabel* splitter : {DragHImg, DragVImg, DragPic}) splitter->installEventFilter(this);

  connect(OkBtn, &QPushButton::clicked, this, &WavSrcFrm::OkBtn_Click);
  connect(CancelBtn, &QPushButton::clicked, this, &WavSrcFrm::CancelBtn_Click);
  connect(SaveBtn, &QPushButton::clicked, this, &WavSrcFrm::SaveBtn_Click);
  connect(GrpAddBtn, &QPushButton::clicked, this, &WavSrcFrm::GrpAddBtn_Click);
  connect(GrpReNamBtn, &QPushButton::clicked, this, &WavSrcFrm::GrpReNamBtn_Click);
  connect(GrpRemovBtn, &QPushButton::clicked, this, &WavSrcFrm::GrpRemovBtn_Click);
  // The lambda copies i, so each button keeps its own number after the loop has moved on.
  for (int16_t i = 1; i <= 2; ++i) {
    connect(FileAddBtn[i], &QPushButton::clicked, this, [this, i] { FileAddBtn_Click(i); });
  }
  connect(FileRemovBtn, &QPushButton::clicked, this, &WavSrcFrm::FileRemovBtn_Click);
  connect(FileColorBtn, &QPushButton::clicked, this, &WavSrcFrm::FileColorBtn_Click);
  connect(CollOpenBtn, &QPushButton::clicked, this, &WavSrcFrm::CollOpenBtn_Click);
  connect(CollSaveBtn, &QPushButton::clicked, this, &WavSrcFrm::CollSaveBtn_Click);
  connect(CollSaveDefBtn, &QPushButton::clicked, this, &WavSrcFrm::CollSaveDefBtn_Click);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { SendF1(HelpBtn); });
  for (int i = 1; i <= 2; ++i) {
    connect(FoldLeverOpn[i], &OptionBall::Click, this, &WavSrcFrm::ButtonBoxes_Arrange);
  }
  // The item is ignored because RefreshCollectionGrp reads the current node from the tree itself.
  ConnectClicks(GroupTreeView, [this](QTreeWidgetItem*) { RefreshCollectionGrp(); });
  ConnectClicks(WavListView, [this](QTreeWidgetItem* item) { FileList_ItemClick(item); });
}

// Makes the play and zoom buttons from two tables. Index is the number a click passes on and Slot
// the place in the row, and the two can differ: Zoom 1:1 is number 4 but stands third, in slot 2.
void WavSrcFrm::BuildPictureButtons() {
  constexpr ButtonDesign play[] = {
      {.Index = 0, .Slot = 0, .ToolTip = "Play", .Tip = "Play current file"},
      kPauseButton,
      kStopButton,
      kLoopButton,
      kContinueButton,
      kLoopOnButton,
  };
  constexpr ButtonDesign view[] = {
      {.Index = 0, .Slot = 0, .ToolTip = "Zoom In", .Tip = "Zoom in button"},
      {.Index = 1, .Slot = 1, .ToolTip = "Zoom Out", .Tip = "Zoom out button"},
      {.Index = 4, .Slot = 2, .ToolTip = "Zoom 1:1", .Tip = "Zoom 1:1 button"},
      {.Index = 5, .Slot = 3, .ToolTip = "Zoom All", .Tip = "Zoom all button"},
  };
  // Each box is four buttons wide and as high as its buttons.
  const auto build = [](const char* array_name, std::span<const ButtonDesign> designs,
                        std::array<PictureButton*, 6>& buttons, QWidget* box,
                        const std::function<void(int16_t)>& click) {
    // Each table must have at least one entry, since the box takes its width from the first button
    // made.
    const std::vector<PictureButton*> made =
        BuildButtonArray(array_name, designs, buttons, box, QPoint(0, 0), click);
    int box_height = 0;
    for (const PictureButton* button : made) box_height = std::max(box_height, button->height());
    // Two pixels of space go with each button: buttons 24 wide give a box of 4 * 26 = 104.
    box->resize(4 * (made.front()->width() + 2), box_height);
  };
  build("PlayBtnPic", play, PlayBtnPic, BtnFramePic[0],
        [this](int16_t index) { PlayBtnPic_Click(index); });
  build("ViewBtnPic", view, ViewBtnPic, BtnFramePic[1],
        [this](int16_t index) { ViewBtnPic_Click(index); });
  // The colour button ends at 118 + 24 = 142, which leaves 6 pixels before this box, the same gap
  // as between the two boxes. The height is centred in the bar.
  BtnFramePic[0]->move(148, (kBarHeight - BtnFramePic[0]->height()) / 2);
  BtnFramePic[1]->move(BtnFramePic[0]->x() + BtnFramePic[0]->width() + 6, BtnFramePic[0]->y());
  ShowPlayState(false);
  ShowLoopState(playback::LoopPlayOn);
}

// Runs after BuildControls, because the table reads the control pointers. The tree and the list
// are entered twice, since mouse moves over their rows go to the viewport and not to the view
// itself. The empty tips clear the bar when the mouse moves on to the window, a box or a plain
// button.
void WavSrcFrm::RegisterTips() {
  const struct {
    QWidget* control;
    const char* tip;
  } tips[] = {
      {.control = GroupTreeView,
       .tip = "Instrument groups - choose one to choose file from that group."},
      {.control = GroupTreeView->viewport(),
       .tip = "Instrument groups - choose one to choose file from that group."},
      {.control = WavListView, .tip = "File list. Click on one to choose that (or test play)."},
      {.control = WavListView->viewport(),
       .tip = "File list. Click on one to choose that (or test play)."},
      {.control = GrpAddBtn, .tip = "Adds a new group to this collection"},
      {.control = GrpRemovBtn, .tip = "Removes the current group from this collection"},
      {.control = GrpReNamBtn, .tip = "Renames the current group"},
      {.control = FileAddBtn[1], .tip = "Adds a file to the current group"},
      {.control = FileAddBtn[2],
       .tip = "Adds many files or a whole directory to the current group"},
      {.control = FileRemovBtn, .tip = "Removes the current file from the current group"},
      {.control = FileColorBtn, .tip = "Shows the color set for the current file, click to change"},
      {.control = FileMovBtn, .tip = "Moves the current file up or down"},
      {.control = FileChgBtn, .tip = "Change/replace the current file with a new file"},
      {.control = FileAddLocBtn,
       .tip = "Copies the current file from the current group to local group"},
      {.control = FileUpdateBtn,
       .tip = "Updates the current file / Replace it with the one in the disk at the original "
              "location"},
      {.control = FoldLeverOpn[1], .tip = "Fold lever, Click to fold/unfold this button box"},
      {.control = FoldLeverOpn[2], .tip = "Fold lever, Click to fold/unfold this button box"},
      {.control = DragHImg, .tip = "Drag this line to size the tree box."},
      {.control = DragVImg, .tip = "Drag this line to size the tree box and wave view."},
      {.control = DragPic, .tip = "Drag this line to size the tree box and wave view."},
      {.control = WavDisplayPic, .tip = "Wave file display"},
      {.control = UseAllChk,
       .tip = "Check this ON if you want to use the same file for all blocks/steps in this "
              "patterns."},
      {.control = HelpBtn, .tip = "Display help related to this window."},
      {.control = SaveBtn,
       .tip = "Use this button to save the default instrument list, that can be used for all "
              "files."},
      {.control = CollOpenBtn, .tip = "Opens a wave file collection file in to this composer file"},
      {.control = CollSaveBtn,
       .tip = "Saves the current wave file collection (of this composer file) to a file"},
      {.control = CollSaveDefBtn,
       .tip = "Saves the current wave file collection (of this composer file) to the default, "
              "that will be used for every new file"},
      {.control = this, .tip = ""},
      {.control = OkBtn, .tip = ""},
      {.control = CancelBtn, .tip = ""},
      {.control = BtnFrame[1], .tip = ""},
      {.control = BtnFrame[2], .tip = ""},
      {.control = BtnFrame[3], .tip = ""},
      {.control = RightBtnFramePic, .tip = ""},
  };
  for (const auto& entry : tips) Tips->Set(entry.control, entry.tip);
}

// The tree must be rebuilt before the list, because RefreshCollectionGrp takes its group from the
// node BuildTree selects. state_.FileForWhichOne has to be set before the call. If the selected
// group has files, the current one is loaded and played.
void WavSrcFrm::RefreshCollections() {
  ApplyFileForWhichOne();
  BuildTree();
  RefreshCollectionGrp();
}

// Adapts the buttons to state_.FileForWhichOne: -1 only browses, with no OK and a Close button; 0
// chooses one file; 1 and 2 also offer the choice for all blocks or all steps.
void WavSrcFrm::ApplyFileForWhichOne() {
  // Restores OK and Cancel first, because only -1 changes them and the window may have been used
  // that way before.
  OkBtn->setVisible(true);
  CancelBtn->setText("Cancel");
  switch (state_.FileForWhichOne) {
    case -1:
      UseAllChk->setVisible(false);
      OkBtn->setVisible(false);
      CancelBtn->setText("Close");
      break;
    case 0:
      UseAllChk->setVisible(false);
      break;
    case 1:
      UseAllChk->setText("Use this file for all Blocks");
      UseAllChk->setVisible(true);
      break;
    case 2:
      UseAllChk->setText("Use this file for all Steps");
      UseAllChk->setVisible(true);
      break;
    default:
      break;
  }
}

void WavSrcFrm::EnableSaveBtn(bool enabled) {
  SaveBtn->setEnabled(enabled);
}

bool WavSrcFrm::UseAllTicked() const {
  return UseAllChk->isChecked();
}

// Returns once HideWith has hidden the window. The answer is in state_.OkClicked, not in the
// result of exec().
void WavSrcFrm::ShowModal() {
  exec();
}

// Deals with unsaved list changes first, then accepts the choice only if it names a group and a
// file; otherwise it gives a message and the window stays open.
void WavSrcFrm::OkBtn_Click() {
  StopPlaying();
  if (state_.Collection_ModifiedAgain) {
    // Set whatever the answer is, so a No still leaves the change on record.
    state_.DefaultListChanged = true;
    const MsgAnswer answer = ShowMessage(
        "You have made some changes to the Instrument List\r\n"
        "Do you want to save that now?\r\n\r\n"
        "This will save the Default/Common Instrument List\r\n"
        "that will be used with all composer files.",
        "", MsgButtons::YesNo);
    if (answer == MsgAnswer::Yes) SaveDefaultList();
  }
  // Read again from the tree, so the answer matches the node that is current now.
  state_.SelectedGroup = Group_Selected();
  if (state_.SelectedGroup == -1) {
    // CurItem is 0 when the recordings are empty, which leads to the "File not selected" message
    // below. The same holds for a numbered group.
    state_.SelectedFile = Song.MyRecordings.CurItem;
  } else if (state_.SelectedGroup >= 1 && state_.SelectedGroup <= Collection.GroupCount) {
    state_.SelectedFile = Collection.Groups[state_.SelectedGroup].CurItem;
  } else {
    state_.SelectedFile = 0;
  }
  // Tested before the file, because without a group SelectedFile is 0 as well and the message
  // would name the wrong cause.
  if (state_.SelectedGroup == 0) {
    ShowMessage("Group not selected", "");
  } else if (state_.SelectedFile == 0) {
    ShowMessage("File not selected", "");
  } else {
    HideWith(true);
  }
}

// Asks nothing about changed lists; it only records the change in DefaultListChanged and leaves
// the selection in state_ as it was.
void WavSrcFrm::CancelBtn_Click() {
  StopPlaying();
  if (state_.Collection_ModifiedAgain) state_.DefaultListChanged = true;
  HideWith(false);
}

// The common end of OK, Cancel, Esc and the close box. Hiding a modal dialog ends its exec(), so
// ShowModal returns with OkClicked already set.
void WavSrcFrm::HideWith(bool ok_clicked) {
  state_.OkClicked = ok_clicked;
  hide();
}

void WavSrcFrm::closeEvent(QCloseEvent* event) {
  // The close box only hides the window; whatever plays goes on.
  event->ignore();
  HideWith(false);
}

// Esc arrives here. The base method is not called, so the dialog sends no rejected signal;
// OkClicked carries the answer instead.
void WavSrcFrm::reject() {
  HideWith(false);
}

}  // namespace songloom

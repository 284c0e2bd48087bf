// The main window's tool-button frame (three groups that flow into rows and fold to an arrow)
// and the picture-button behaviour every window's buttons share: prepared normal, hover and
// pressed pictures, the mouse capture while hovering and the program's own tip window.
#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include "composer/shell/button_groups.h"
#include "composer/shell/button_state_pictures.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/shell_routines.h"
#include "composer/shell/tool_tip_frm.h"
#include "platform/ui/screen_size.h"

namespace songloom {

namespace {

// Builds the main window's three button groups and drives the pictures and the tip window of its
// picture buttons. BuildToolButtons creates the frames, arrows, buttons and timer links;
// PrepareButtonPictures then stores each button's normal, hover and pressed pictures by key, and
// the mouse handlers swap them. BtnHover and BtnPressed are shared by all buttons, and the tip
// timers read BtnHover when they fire. A fold toggles a group's state, and LayoutButtonGroups then
// sizes and places the frames anew.
constexpr int32_t kGroupDesignWidth[kButtonGroupCount] = {240, 174, 112};
constexpr int kGroupHeight = 26;
constexpr int kFirstButtonLeft = 9;
// The group widths follow from these numbers: seven file buttons need 9 + 7 * 33 = 240 and five
// tool buttons 9 + 5 * 33 = 174. Another button in a group needs a wider frame, or the frame cuts
// it off.
constexpr int kButtonPitch = 33;
constexpr int kButtonTop = 1;
constexpr char kFoldTip[] = "Click on this small arrow to fold or unfold a button group.";

// One button of the main window: its tips and what its click does.
struct ToolButtonDesign {
  // The slot in the button array and the number in the picture's name, separate from the position
  // on screen. "Close File" has Index 6 but Place 2, so its left edge is 9 + 33 * 2 = 75.
  int16_t Index;
  int Place;  // position in its group, from the left
  const char* ToolTip;
  const char* StatusTip;
  std::function<void()> Click;
};

}  // namespace

// Must run before PrepareButtonPictures and LayoutButtonGroups, which use the buttons, frames and
// full widths stored here.
void Mother_Frm::BuildToolButtons() {
  BtnFrmFoldLeftImg = ButtonDesignPicture("BtnFrmFoldLeftImg");
  BtnFrmFoldRightImg = ButtonDesignPicture("BtnFrmFoldRightImg");
  TopFramePic->setMouseTracking(true);
  TopFramePic->installEventFilter(this);
  for (int i = 0; i < kButtonGroupCount; ++i) {
    QWidget* frame = new QWidget(TopFramePic);
    frame->setObjectName(QString("BtnFramePic%1").arg(i));
    frame->resize(kGroupDesignWidth[i], kGroupHeight);
    BtnFramePic[i] = frame;
    auto* arrow = new QLabel(frame);
    arrow->setObjectName(QString("BtnFrmFoldImg%1").arg(i));
    arrow->setGeometry(0, 0, kFoldedGroupWidth, kGroupHeight);
    arrow->setPixmap(BtnFrmFoldLeftImg);
    arrow->setToolTip("Fold/Unfold");
    arrow->setMouseTracking(true);
    arrow->installEventFilter(this);
    BtnFrmFoldImg[i] = arrow;
    // Each group's full width, kept for unfolding.
    GroupWidth[i] = frame->width();
  }

  // The menu item is looked up at the click, not while the buttons are built, and triggering it
  // makes the button and the menu run the same action. The click handlers hold copies of this
  // lambda, as they outlive this method.
  const auto save_as = [this](int16_t index) { Menus.Item("Save_as_Mnu", index)->trigger(); };
  const ToolButtonDesign file_buttons[] = {
      {.Index = 0,
       .Place = 0,
       .ToolTip = "New",
       .StatusTip = "Use this button to create a new composer song file.",
       .Click = [this] { CreateNewSong(false); }},
      {.Index = 1,
       .Place = 1,
       .ToolTip = "Open",
       .StatusTip = "Use this button to open an existing composer song file.",
       .Click = [this] { OpenOrMergeOrRecentFile(1, 0); }},
      {.Index = 2,
       .Place = 3,
       .ToolTip = "Merge",
       .StatusTip = "Use this button to merge another composer song file with this.",
       .Click = [this] { OpenOrMergeOrRecentFile(2, 0); }},
      {.Index = 3,
       .Place = 4,
       .ToolTip = "Save",
       .StatusTip = "Use this button to save changes to the current composer song file.",
       .Click = [save_as] { save_as(0); }},
      {.Index = 4,
       .Place = 5,
       .ToolTip = "Save As..",
       .StatusTip = "Use this button to save the current composer song file with another name.",
       .Click = [save_as] { save_as(1); }},
      {.Index = 5,
       .Place = 6,
       .ToolTip = "Save As Wav ..",
       .StatusTip = "Use this button to save the output of this song as audio (wav) file.",
       .Click = [this] { SaveOutputWave(); }},
      {.Index = 6,
       .Place = 2,
       .ToolTip = "Close File",
       .StatusTip = "Use this button to close the current composer song file.",
       .Click = [this] { CreateNewSong(true); }},
  };
  const auto menu = [this](const char* name) { Menus.Item(name)->trigger(); };
  const ToolButtonDesign tool_buttons[] = {
      {.Index = 0,
       .Place = 0,
       .ToolTip = "Song Information",
       .StatusTip = "Use this button to View/Edit Song Information.",
       .Click = [menu] { menu("SongInfoMnu"); }},
      {.Index = 1,
       .Place = 1,
       .ToolTip = "Song Timing",
       .StatusTip = "Use this button to open Song Timing window.",
       .Click = [menu] { menu("SongTimeMnu"); }},
      {.Index = 2,
       .Place = 2,
       .ToolTip = "View Instrument List",
       .StatusTip = "Use this button to open the Instrument List to view and edit the list.",
       .Click = [menu] { menu("ViewInstListMnu"); }},
      {.Index = 3,
       .Place = 3,
       .ToolTip = "Options",
       .StatusTip = "Use this button to open Options window.",
       .Click = [menu] { menu("OptionMnu"); }},
      {.Index = 4,
       .Place = 4,
       .ToolTip = "Main Help Topic",
       .StatusTip = "Display help related to this window.",
       .Click = [this] { Help_Mnu_Click(2); }},
  };
  // The frame is the Qt parent and so owns each button; the array passed as buttons only holds
  // pointers, placed by Index whatever the order of the designs.
  const auto build = [this](const char* array, QWidget* frame, const auto& designs, auto& buttons) {
    for (const ToolButtonDesign& design : designs) {
      auto* button = new PictureButton(array, design.Index,
                                       ButtonDesignPicture(array + std::to_string(design.Index)),
                                       design.ToolTip, frame);
      button->move(kFirstButtonLeft + kButtonPitch * design.Place, kButtonTop);
      // The handler keeps its own copy of the text, because it runs long after this loop has
      // ended.
      const std::string status_tip = design.StatusTip;
      button->OnMouseMove([status_tip] { StatusBar_ShowTip(status_tip); });
      button->OnMouseUp(FocusArrangementWindow);
      button->OnClick(design.Click);
      buttons[design.Index] = button;
    }
  };
  build("FileBtnPic", BtnFramePic[0], file_buttons, FileBtnPic);
  build("ToolsBtnPic", BtnFramePic[1], tool_buttons, ToolsBtnPic);

  // The working-status display is the third group.
  StatusBackImg->setParent(BtnFramePic[2]);
  // The display begins right of the fold arrow and fills the rest of the frame, so shrinking the
  // frame to the folded width hides it without a call to hide().
  StatusBackImg->setGeometry(kFoldedGroupWidth, 0, kGroupDesignWidth[2] - kFoldedGroupWidth,
                             kGroupHeight);

  ToolTip = std::make_unique<ToolTipFrm>();
  // Each start of a tip timer gives one timeout. BtnPosiTimer is not in this list; its timeout
  // lays out the groups.
  for (QTimer* timer : {BtnToolTipShowTimer, BtnToolTipHideTimer, BtnToolTipAutoHideTimer}) {
    timer->setSingleShot(true);
  }
  connect(BtnToolTipShowTimer, &QTimer::timeout, this, &Mother_Frm::BtnToolTipShowTimer_Timer);
  connect(BtnToolTipHideTimer, &QTimer::timeout, this, &Mother_Frm::BtnToolTipHideTimer_Timer);
  connect(BtnToolTipAutoHideTimer, &QTimer::timeout, this,
          &Mother_Frm::BtnToolTipAutoHideTimer_Timer);
  connect(BtnPosiTimer, &QTimer::timeout, this, &Mother_Frm::LayoutButtonGroups);
  InstallButtonPicHandler(this);
}

void Mother_Frm::PrepareButtonPictures() {
  // The arrangement window and the music-cycle editor register their arrays when they load.
  PrepareButtonArray({FileBtnPic.begin(), FileBtnPic.end()});
  PrepareButtonArray({ToolsBtnPic.begin(), ToolsBtnPic.end()});
}

void Mother_Frm::PrepareButtonArray(const std::vector<PictureButton*>& buttons) {
  for (PictureButton* button : buttons) MakeButtonStatePictures(*button);
}

// Must run while the button shows its normal picture, since whatever it shows is stored as the
// normal one. A button without a picture gets no entries, and ShowListPicture then leaves it as it
// is.
void Mother_Frm::MakeButtonStatePictures(PictureButton& Pic) {
  const std::string key = Pic.Key();
  const QPixmap normal = Pic.Picture();
  // Arrays of one name share their pictures: the first prepared keeps the key.
  if (normal.isNull() || ToolbarImgList0.count(key)) return;
  const ButtonStatePictures states = MakeStatePictures(normal.toImage());
  ToolbarImgList0[key] = normal;
  ToolbarImgList1[key] = QPixmap::fromImage(states.Hover);
  ToolbarImgList2[key] = QPixmap::fromImage(states.Pressed);
}

void Mother_Frm::ShowListPicture(PictureButton& Pic, const ImageList& list) {
  const auto found = list.find(Pic.Key());
  if (found != list.end()) Pic.SetPicture(found->second);
}

// While BtnPressed is set, ButtonPicMouseMove returns at once, so the pressed picture stays even
// if the pointer is dragged off the button.
void Mother_Frm::ButtonPicMouseDown(PictureButton& Pic, int16_t) {
  ShowListPicture(Pic, ToolbarImgList2);
  BtnPressed = true;
}

// The first move over a button starts the hover: mouse capture, hover picture and tip timers.
// Later moves only check whether the pointer has left, which the capture makes visible as
// coordinates outside the button.
void Mother_Frm::ButtonPicMouseMove(PictureButton& Pic, int16_t, float X, float Y) {
  if (BtnPressed) return;
  if (!BtnHover) {
    // Every further move reaches this button until the mouse leaves it.
    Pic.grabMouse();
    ShowListPicture(Pic, ToolbarImgList1);
    BtnHover = true;
    ToolTip->Prepare(Pic.ToolTipText(), QCursor::pos(), ui::ScreenSize());
    // A show timer still running from the button just left is not restarted, so passing along a
    // row does not keep putting the tip off. The auto-hide timer does start afresh with each
    // hover.
    if (!BtnToolTipShowTimer->isActive()) BtnToolTipShowTimer->start();
    BtnToolTipAutoHideTimer->stop();
    BtnToolTipAutoHideTimer->start();
    return;
  }
  // Coordinates are relative to the button: at a width of 30, X = 30 still counts as inside, while
  // -1 or 31 ends the hover.
  if (X < 0 || Y < 0 || X > Pic.width() || Y > Pic.height()) {
    Pic.releaseMouse();
    ShowListPicture(Pic, ToolbarImgList0);
    BtnHover = false;
    // Hiding is delayed rather than immediate. If the pointer reaches another button first,
    // BtnHover is true again when the timer fires and the tip window stays open.
    BtnToolTipHideTimer->stop();
    BtnToolTipHideTimer->start();
  }
}

void Mother_Frm::ButtonPicMouseUp(PictureButton& Pic, int16_t) {
  ShowListPicture(Pic, ToolbarImgList0);
  // Paints at once instead of waiting for the event loop, so the button looks released even when
  // the work that follows takes long.
  Pic.repaint();
  BtnHover = false;
  BtnPressed = false;
  // Capture is released only if this button holds it. As BtnHover is already false, a next move
  // over the button begins a new hover and captures again.
  if (QWidget::mouseGrabber() == &Pic) Pic.releaseMouse();
}

void Mother_Frm::BtnToolTipShowTimer_Timer() {
  BtnToolTipShowTimer->stop();
  // The pointer may have left, or the button been clicked, between the start of the timer and now.
  if (!BtnHover) return;
  ToolTip->show();
  ToolTip->raise();
}

void Mother_Frm::BtnToolTipHideTimer_Timer() {
  BtnToolTipHideTimer->stop();
  if (!BtnHover) ToolTip->hide();
}

// Ends the tip even though the pointer may still rest on the button. BtnHover is left alone, so
// further moves over the same button do not bring the tip back.
void Mother_Frm::BtnToolTipAutoHideTimer_Timer() {
  BtnToolTipAutoHideTimer->stop();
  ToolTip->hide();
}

// Works from the fold states each time and keeps no positions of its own, so it can be called
// again after a fold or a change of width. With the second group folded, the widths passed on are
// 240, kFoldedGroupWidth and 112.
void Mother_Frm::LayoutButtonGroups() {
  std::vector<int32_t> widths;
  for (int i = 0; i < kButtonGroupCount; ++i) {
    const bool shown = ButtonGroupShown(i);
    BtnFrmFoldImg[i]->setPixmap(shown ? BtnFrmFoldLeftImg : BtnFrmFoldRightImg);
    widths.push_back(shown ? GroupWidth[i] : kFoldedGroupWidth);
    BtnFramePic[i]->resize(widths.back(), kGroupHeight);
  }
  const ButtonGroupFlow flow = FlowButtonGroups(widths, TopFramePic->width());
  for (int i = 0; i < kButtonGroupCount; ++i) {
    BtnFramePic[i]->move(flow.Places[i].Left, flow.Places[i].Top);
  }
  // The height follows the number of rows, so a narrow window gets a taller button frame.
  TopFramePic->setFixedHeight(flow.Height);
  TopFramePic->update();
}

void Mother_Frm::BtnFrmFoldImg_Click(int16_t Index) {
  // The state must change before the layout, which reads it through ButtonGroupShown.
  ToggleButtonGroup(Index);
  LayoutButtonGroups();
  FocusArrangementWindow();
}

// Handles the fold arrows first and then the empty part of the button frame. A true result stops
// the event, and false lets it go on to the watched widget.
bool Mother_Frm::ToolFrameEvent(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  for (int16_t i = 0; i < kButtonGroupCount; ++i) {
    if (watched != BtnFrmFoldImg[i]) continue;
    if (type == QEvent::MouseMove) StatusBar_ShowTip(kFoldTip);
    if (type == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // Qt sends the release to the arrow that was pressed even when the pointer has moved away,
      // so the position is checked: letting go outside cancels the fold. Another mouse button only
      // returns the focus.
      if (mouse->button() == Qt::LeftButton &&
          BtnFrmFoldImg[i]->rect().contains(mouse->position().toPoint())) {
        BtnFrmFoldImg_Click(i);
      } else {
        FocusArrangementWindow();
      }
    }
    // Presses and releases on an arrow end here and do not pass to the frame behind it; moves and
    // other events go on as usual.
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease;
  }
  if (watched != TopFramePic) return false;
  if (type == QEvent::MouseMove) StatusBar_ShowTip("");
  if (type == QEvent::MouseButtonRelease) FocusArrangementWindow();
  return false;
}

}  // namespace songloom

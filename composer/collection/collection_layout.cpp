// The collection window's layout: fixed placements, the stored size and splitters, the resize
// rules, the splitter drags and the hidden panel's fold levers.
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidget>

#include "composer/collection/wav_src_frm.h"
#include "composer/collection/wave_display.h"
#include "composer/collection/window_geometry.h"
#include "composer/skin/option_ball.h"
#include "composer/skin/super_label.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/twips.h"
#include "platform/ui/screen_size.h"

namespace songloom {

using namespace platform;

namespace {

// Places the window's parts and keeps its size and splitter positions between runs. The two
// splitters, DragHImg and DragVImg, hold the layout's state: Layout_Apply reads their positions,
// limits them and sets the other parts from them. Restoring, resizing and the end of a splitter
// drag all lead to Layout_Apply. PlaceFixedParts supplies the heights and tops it builds on, so it
// has to run first. The event filter sends mouse events to the splitters or to the waveform
// display.
constexpr char kLayoutSection[] = "Wave Window";
constexpr int kLabelHeight = 18;

}  // namespace

void WavSrcFrm::PlaceFixedParts() {
  RightBtnFramePic->move(RightBtnFramePic->x(), 0);
  GroupTreeLbl->setGeometry(0, 2, GroupTreeLbl->width(), kLabelHeight);
  // The tree starts at 18 + 4 = 22 and the file list at 20, just under its own label. Layout_Apply
  // keeps these tops and changes only the widths and heights.
  GroupTreeView->move(0, GroupTreeLbl->height() + 4);
  GroupTreeBotPic->setGeometry(0, GroupTreeBotPic->y(), GroupTreeBotPic->width(), kBarHeight);
  FileListLbl->setGeometry(FileListLbl->x(), 0, FileListLbl->width(), kLabelHeight + 2);
  FileListBotPic->resize(FileListBotPic->width(), kBarHeight);
  WavListView->move(GroupTreeView->width() + DragHImg->width(), FileListLbl->height());
  NoListPic->move(NoListPic->x(), FileListLbl->height());
  DragHImg->move(DragHImg->x(), 0);
  DragVImg->move(0, DragVImg->y());
  // These three notices share one place, while MyRecordingLbl sits under them at 5 + 48 + 10 = 63
  // and can be shown along with one of them.
  for (QLabel* label : {NoGroupLbl, LoadingNowLbl, NoFilesLbl}) label->setGeometry(5, 5, 400, 48);
  MyRecordingLbl->setGeometry(5, NoFilesLbl->y() + NoFilesLbl->height() + 10, 400, 48);
}

void WavSrcFrm::RestoreWindow() {
  const int32_t window_state = WindowState_Read(ReadAppIni(kLayoutSection, "Window State", "0"));
  // Back to the normal state first, so that the stored size is applied to the normal window and
  // not to a maximized one.
  setWindowState(Qt::WindowNoState);
  const QSize screen = ui::ScreenSize();
  const WindowSizeTwips size =
      WindowSize_Read(ReadAppIni(kLayoutSection, "Window Size", "-1,-1"),
                      screen.height() * kTwipsPerPixel, screen.width() * kTwipsPerPixel);
  // Resizing and maximizing can bring on resizeEvent, and its layout would work with splitters
  // that are not restored yet. The call at the end does the layout once they are in place.
  ResizeSuspended = true;
  resize(CLng(static_cast<double>(size.Width) / kTwipsPerPixel),
         CLng(static_cast<double>(size.Height) / kTwipsPerPixel));
  // Only the maximized state is brought back; a window stored as minimized (1) opens at its normal
  // size.
  if (window_state == 2) setWindowState(Qt::WindowMaximized);
  ResizeSuspended = false;
  // Read after the resize because the window's present width and height are passed along with the
  // stored positions.
  const BoxPosPixels box =
      BoxPos_Read(ReadAppIni(kLayoutSection, "Window BoxPos", "-1,-1"), width(), height());
  DragHImg->move(box.TreeWidth, DragHImg->y());
  DragVImg->move(DragVImg->x(), box.TreeHeight);
  Layout_Apply();
}

void WavSrcFrm::StoreSettings() {
  const Qt::WindowStates states = windowState();
  // Maximized is tested first, so a window that is both maximized and minimized is stored as 2.
  const int32_t window_state = states & Qt::WindowMaximized   ? 2
                               : states & Qt::WindowMinimized ? 1
                                                              : 0;
  WriteAppIni(kLayoutSection, "Window State", std::to_string(window_state));
  // The size is written for a normal window only, so the last normal size survives a close while
  // maximized or minimized. Height comes before width.
  if (window_state == 0) {
    WriteAppIni(
        kLayoutSection, "Window Size",
        std::to_string(height() * kTwipsPerPixel) + "," + std::to_string(width() * kTwipsPerPixel));
  }
  WriteAppIni(kLayoutSection, "Window BoxPos",
              std::to_string(DragHImg->x()) + "," + std::to_string(DragVImg->y()));
  int32_t layout = kShownLayout;
  ListColumns_Update(4, layout);
}

void WavSrcFrm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Layout_Apply();
}

void WavSrcFrm::Layout_Apply() {
  // A minimized window keeps its last layout, so the splitters are not pushed in by a size that
  // nobody sees.
  if (ResizeSuspended || (windowState() & Qt::WindowMinimized)) return;
  const int inner_width = width();
  RightBtnFramePic->move(inner_width - RightBtnFramePic->width(), 0);
  // The floors of 300 keep the sizes below from collapsing; in a smaller window the parts run past
  // its edge instead. They also keep the splitter limits in order, as 0.9 * 300 = 270 lies above
  // both 100 and 150.
  const int W = std::max(inner_width - RightBtnFramePic->width(), 300);
  const int H = std::max(height(), 300);
  RightBtnFramePic->resize(RightBtnFramePic->width(), H);

  int TW = std::max(DragHImg->x(), 100);
  // With W = 800, a splitter at 750 is brought back to 720 and one at 40 is moved to 100.
  if (TW > 0.9 * W) TW = CLng(0.9 * W);
  int TH = std::max(DragVImg->y(), 150);
  if (TH > 0.9 * H) TH = CLng(0.9 * H);

  GroupTreeLbl->resize(TW, GroupTreeLbl->height());
  const int tree_height = TH - GroupTreeLbl->height() - 4 - GroupTreeBotPic->height();
  GroupTreeView->setGeometry(0, GroupTreeView->y(), TW, tree_height);
  GroupTreeBotPic->setGeometry(0, GroupTreeView->y() + tree_height, TW, GroupTreeBotPic->height());

  // The limited positions are written back to the splitters, so the next layout starts from them:
  // a splitter pushed in by a small window does not return when the window grows. The lines below
  // read these new positions, so this has to come first.
  DragHImg->setGeometry(TW, 0, DragHImg->width(), TH);
  DragVImg->setGeometry(0, TH, W, DragVImg->height());

  const int list_left = DragHImg->x() + DragHImg->width();
  const int LW = W - list_left;
  // Label, list and bottom bar add up to TH, so the list's bar ends level with the tree's.
  const int list_height = TH - FileListLbl->height() - FileListBotPic->height();
  FileListLbl->setGeometry(list_left, FileListLbl->y(), LW, FileListLbl->height());
  WavListView->setGeometry(list_left, WavListView->y(), LW, list_height);
  FileListBotPic->setGeometry(list_left, WavListView->y() + list_height, LW,
                              FileListBotPic->height());
  NoListPic->setGeometry(WavListView->geometry());
  for (QLabel* label : {NoGroupLbl, LoadingNowLbl, NoFilesLbl, MyRecordingLbl}) {
    label->resize(std::max(LW - 10, 10), label->height());
  }

  const int display_top = DragVImg->y() + DragVImg->height() + 1;
  WavDisplayPic->setGeometry(0, display_top, W, H - display_top);
  // At -2 with a width of 1 the pointer is out of sight; Preview_Show puts it back if the preview
  // is playing. That call comes last since it draws into the display at its new size.
  PlayPointerShp->setGeometry(-2, 0, 1, WavDisplayPic->height());
  Preview_Show();
}

bool WavSrcFrm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DragHImg || watched == DragVImg) {
    return SplitterMouse(static_cast<QLabel*>(watched), event);
  }
  if (watched == WavDisplayPic) {
    // The cast is valid for mouse events only, so x() is called in the mouse cases and nowhere
    // else.
    const auto x = [event] {
      return static_cast<float>(static_cast<QMouseEvent*>(event)->position().x());
    };
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        WavDisplayPic_MouseDown(x());
        return true;
      case QEvent::MouseMove:
        WavDisplayPic_MouseMove(x());
        return true;
      case QEvent::MouseButtonRelease:
        WavDisplayPic_MouseUp(x());
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool WavSrcFrm::SplitterMouse(QLabel* splitter, QEvent* event) {
  const bool across = splitter == DragHImg;  // moves left and right
  // Measured within the splitter, along the one axis it can move on.
  const auto position = [&](const QMouseEvent* mouse) {
    return CLng(across ? mouse->position().x() : mouse->position().y());
  };
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      SplitterDragging = true;
      SplitterDragStart = position(static_cast<QMouseEvent*>(event));
      DragPic->setGeometry(splitter->geometry());
      DragPic->show();
      DragPic->raise();
      return true;
    case QEvent::MouseMove:
      if (SplitterDragging) {
        // The splitter moves along with the mouse, so the grab point stays fixed and is not
        // updated. Grabbed at 3 and now read at 10, it shifts by 7, which puts the mouse at 3 in
        // it again.
        const int shift = position(static_cast<QMouseEvent*>(event)) - SplitterDragStart;
        splitter->move(across ? splitter->x() + shift : splitter->x(),
                       across ? splitter->y() : splitter->y() + shift);
        DragPic->move(splitter->pos());
      }
      return true;
    case QEvent::MouseButtonRelease:
      if (SplitterDragging) {
        SplitterDragging = false;
        // The other parts follow only on release, and this is also where a splitter dragged too
        // far is brought back within its limits.
        Layout_Apply();
      }
      DragPic->hide();
      return true;
    default:
      return false;
  }
}

void WavSrcFrm::ButtonBoxes_Arrange() {
  for (int i = 1; i <= 2; ++i) {
    BtnFrame[i]->resize(BtnFrame[i]->width(), FoldLeverOpn[i]->Value() == 1 ? 43 : 16);
  }
  for (int i = 2; i <= 3; ++i) {
    // Each frame stands 1 below the one before it, so the heights must be set first and frame 2
    // placed before frame 3. With frame 1 at 100 and open, frame 2 goes to 100 + 43 + 1 = 144; if
    // that is folded, frame 3 goes to 144 + 16 + 1 = 161.
    BtnFrame[i]->move(BtnFrame[i]->x(), BtnFrame[i - 1]->y() + BtnFrame[i - 1]->height() + 1);
  }
}

}  // namespace songloom

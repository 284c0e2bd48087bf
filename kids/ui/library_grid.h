// The picture grid of the library choosers: 32 x 32 pictures, 12 to a row at a 40-pixel pitch,
// each in a border (blue for the maker's, dark red for the child's own), a blinking frame
// around the selected one, scrolled by whole rows.
#pragma once

#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/numbered_array.h"
#include "platform/ui/picture_box.h"

namespace totloom {

using platform::ui::PictureBox;

class KidsPictures;

struct LibraryItem {
  QImage Picture;  // 32 x 32; a null image draws the border alone
  bool Original = false;
  QString Name;
};

class LibraryGrid final : public QObject {
 public:
  // Makes ShowAllPic (486 x 241) and VScroll1 beside it at the place given, in the parent.
  LibraryGrid(QWidget* parent, QPoint place, const KidsPictures& pictures);

  // Lays the items out from TopRow and draws those whose whole picture shows; the frame goes
  // round the selected one when it is drawn. The bar's range follows the rows; TopRow follows
  // the bar when lowering the range moved it or TopRow lies beyond its range. True when the
  // selection is drawn.
  bool Redraw(const std::vector<LibraryItem>& items);
  // The empty library: the lines printed from the top left, the frame parked.
  void ShowEmpty(const std::vector<QString>& lines);
  // The frame after a redraw: picture 10 and blinking while the selection shows; parked and
  // still otherwise. Its tool tip names the selection.
  void ShowFrame(bool selection_drawn, const QString& tip);
  // The last item whose cell holds the point, both edges included; 0 for none.
  int32_t HitTest(double x, double y) const;
  // One blink: pictures 0 and 1 by turns.
  void Blink();

  PictureBox* ShowAllPic;
  QScrollBar* VScroll1;
  QLabel* BlinkSelectImg;
  QTimer BlinkSelectedTimer;

  int32_t SelectedNo = 0;
  int32_t TopRow = 1;
  platform::NumberedArray<int32_t> CellX;
  platform::NumberedArray<int32_t> CellY;
  bool Refreshing = false;
  int32_t BlinkPhase = -1;

  // The mouse over the grid and the frame: the item hit (0 none), the button and the point on
  // the screen; the frame's press counts as a press at its centre.
  std::function<void(int32_t hit, Qt::MouseButton button, QPoint global)> OnMouseDown;
  std::function<void(int32_t hit)> OnMouseMove;
  std::function<void()> OnFrameMouseMove;
  // The bar moved TopRow: the owner redraws.
  std::function<void()> OnScroll;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ParkFrame();

  const KidsPictures& pictures_;
  int32_t count_ = 0;
};

}  // namespace totloom

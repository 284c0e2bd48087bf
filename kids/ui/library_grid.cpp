// The library choosers' picture grid.
#include "kids/ui/library_grid.h"

#include <QMouseEvent>

#include "kids/ui/kids_pictures.h"
#include "platform/numbers.h"

namespace totloom {

namespace {

constexpr int kPerRow = 12;
// A cell is the 32-pixel picture plus an 8-pixel gap. Twelve columns end at 5 + 11 * 40 + 32 = 477
// and six rows at 237, inside the 486 x 241 box.
constexpr int kPitch = 40;
constexpr int kMargin = 5;
constexpr int kSide = 32;
constexpr platform::BgrColor kOriginalBorder = 0xFF0000;  // RGB 0, 0, 255
constexpr platform::BgrColor kOwnBorder = 0x0000C0;       // RGB 192, 0, 0

}  // namespace

LibraryGrid::LibraryGrid(QWidget* parent, QPoint place, const KidsPictures& pictures)
    : QObject(parent), pictures_(pictures) {
  ShowAllPic = new PictureBox(parent, 0xFFFFFF);
  ShowAllPic->setObjectName("ShowAllPic");
  ShowAllPic->setGeometry(place.x(), place.y(), 486, 241);
  VScroll1 = new QScrollBar(Qt::Vertical, parent);
  VScroll1->setObjectName("VScroll1");
  VScroll1->setGeometry(place.x() + 486, place.y(), 17, 241);
  VScroll1->setRange(1, 1);
  VScroll1->setPageStep(10);
  // The bar is set before its signal is connected, so building the grid does not call OnScroll.
  // Its value is the number of the top row, counted from 1.
  VScroll1->setValue(1);
  BlinkSelectImg = new QLabel(ShowAllPic);
  BlinkSelectImg->setObjectName("BlinkSelectImg");
  BlinkSelectImg->resize(42, 42);
  BlinkSelectImg->setMouseTracking(true);
  ParkFrame();
  BlinkSelectedTimer.setInterval(300);
  connect(&BlinkSelectedTimer, &QTimer::timeout, this, [this] { Blink(); });
  connect(VScroll1, &QScrollBar::valueChanged, this, [this](int value) {
    // Redraw changes the bar itself; without this check those changes would set TopRow and call
    // OnScroll in the middle of drawing.
    if (Refreshing) return;
    TopRow = value;
    if (OnScroll) OnScroll();
  });
  ShowAllPic->installEventFilter(this);
  BlinkSelectImg->installEventFilter(this);
}

void LibraryGrid::ParkFrame() {
  // The frame is moved out of the picture box rather than hidden: at 42 x 42 it goes to -47, -47.
  // Its size must therefore be set before it is parked.
  BlinkSelectImg->move(-BlinkSelectImg->width() - 5, -BlinkSelectImg->height() - 5);
  BlinkSelectedTimer.stop();
}

void LibraryGrid::ShowEmpty(const std::vector<QString>& lines) {
  // With the count at 0, HitTest finds nothing, although CellX and CellY still hold the earlier
  // positions.
  count_ = 0;
  ShowAllPic->Cls();
  int y = 0;
  for (const QString& line : lines) {
    ShowAllPic->PrintText(0, y, line, 0x000000);
    y += ShowAllPic->TextHeight(line);
  }
  ParkFrame();
}

// The result tells whether the selected picture lies in view, which is what ShowFrame takes as
// selection_drawn.
bool LibraryGrid::Redraw(const std::vector<LibraryItem>& items) {
  count_ = int32_t(items.size());
  CellX.Redim(count_);
  CellY.Redim(count_);
  ShowAllPic->Cls();
  const int height = ShowAllPic->height();
  bool selection_drawn = false;
  for (int32_t k = 1; k <= count_; ++k) {
    const int x = (k - 1) % kPerRow * kPitch + kMargin;
    // Picture 14 is in the second row and second column: with TopRow 1 it goes to 45, 45, and with
    // TopRow 2 to 45, 5.
    const int y = ((k - 1) / kPerRow + 1 - TopRow) * kPitch + kMargin;
    CellX[k] = x;
    CellY[k] = y;
    // Only pictures that fit wholly are drawn. Their positions are stored before this test, so
    // CellX and CellY are filled for the scrolled-out ones too.
    if (y < 0 || y + kSide > height) continue;
    // The selected picture gets the blinking frame instead of a border: 42 pixels leave 5 on each
    // side of the 32.
    if (k == SelectedNo) {
      BlinkSelectImg->move(x - 5, y - 5);
      selection_drawn = true;
    } else {
      const platform::BgrColor border =
          items[size_t(k - 1)].Original ? kOriginalBorder : kOwnBorder;
      ShowAllPic->DrawLine(x - 1, y - 1, x + 32, y - 1, border);
      ShowAllPic->DrawLine(x - 1, y - 1, x - 1, y + 32, border);
      ShowAllPic->DrawLine(x - 1, y + 32, x + 33, y + 32, border);
      ShowAllPic->DrawLine(x + 32, y - 1, x + 32, y + 33, border);
    }
    const QImage& picture = items[size_t(k - 1)].Picture;
    if (!picture.isNull()) {
      ShowAllPic->DrawPicture(
          picture.size() == QSize(kSide, kSide) ? picture : picture.scaled(kSide, kSide), x, y);
    }
  }
  // Whole rows: those that fit below the first, and the bar's range over the rest.
  const int32_t fitting = int32_t(platform::Int(height / double(kPitch))) - 1;
  const int32_t rows = (count_ + kPerRow - 1) / kPerRow;
  // The box is 241 high, so fitting is 6 - 1 = 5. With 80 pictures there are 7 rows and extra is
  // 2, so the top row may be 1 or 2, and at 2 the last row is in view. With 25 there are 3 rows
  // and the bar is disabled.
  const int32_t extra = rows - fitting;
  const int value = VScroll1->value();
  Refreshing = true;
  VScroll1->setEnabled(extra >= 1);
  VScroll1->setMaximum(std::max(extra, 1));
  Refreshing = false;
  // A lowered range moved the bar while its events were ignored, or the rows lie beyond the
  // bar's reach: the rows follow the bar.
  if (VScroll1->value() != TopRow &&
      (VScroll1->value() != value || TopRow < 1 || TopRow > VScroll1->maximum())) {
    TopRow = VScroll1->value();
    // The second pass ends the recursion: the same items give the same range, and TopRow now
    // equals the bar's value.
    return Redraw(items);
  }
  return selection_drawn;
}

void LibraryGrid::ShowFrame(bool selection_drawn, const QString& tip) {
  BlinkSelectImg->setToolTip(tip);
  if (!selection_drawn) {
    ParkFrame();
    return;
  }
  // The first tick raises -1 to 0, and the phases then alternate between 0 and 1. A timer already
  // running is left alone, so frequent redraws don't hold back the blinking.
  BlinkPhase = -1;
  BlinkSelectImg->setPixmap(QPixmap::fromImage(pictures_.Picture("BlinkSelectBakImg10")));
  if (!BlinkSelectedTimer.isActive()) BlinkSelectedTimer.start();
}

void LibraryGrid::Blink() {
  BlinkPhase = BlinkPhase + 1 > 1 ? 0 : BlinkPhase + 1;
  BlinkSelectImg->setPixmap(
      QPixmap::fromImage(pictures_.Picture("BlinkSelectBakImg" + QString::number(BlinkPhase))));
}

int32_t LibraryGrid::HitTest(double x, double y) const {
  int32_t hit = 0;
  for (int32_t k = 1; k <= count_; ++k) {
    // Both edges count as inside, so a picture answers from 5 to 37. Cells start 40 apart, so no
    // point lies in two of them, and a point in a gap gives 0.
    if (CellX[k] <= x && x <= CellX[k] + kSide && CellY[k] <= y && y <= CellY[k] + kSide) {
      hit = k;
    }
  }
  return hit;
}

bool LibraryGrid::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  QPointF at = mouse->position();
  if (watched == BlinkSelectImg) {
    if (type == QEvent::MouseMove) {
      // Moves over the frame have their own callback and carry no picture number.
      if (OnFrameMouseMove) OnFrameMouseMove();
      return true;
    }
    // A press on the frame is a press at its centre, which hits the selection.
    at = QPointF(BlinkSelectImg->x() + BlinkSelectImg->width() / 2.0,
                 BlinkSelectImg->y() + BlinkSelectImg->height() / 2.0);
  }
  // The frame is a child of ShowAllPic, so its centre is in the same coordinates as a press on the
  // box. For a picture at 45 the frame starts at 40 and its centre is 61, well inside.
  const int32_t hit = HitTest(at.x(), at.y());
  if (type == QEvent::MouseMove) {
    if (OnMouseMove) OnMouseMove(hit);
  } else if (OnMouseDown) {
    // A press beside the pictures is reported too, with 0 as the hit.
    OnMouseDown(hit, mouse->button(), mouse->globalPosition().toPoint());
  }
  // Presses and moves end here even when no callback is set, so the picture box and the frame do
  // not handle them themselves.
  return true;
}

}  // namespace totloom

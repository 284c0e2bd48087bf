// The effect box protocol: header controls, fold heights, background and events.
#include "composer/effects/effect_box.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "composer/shell/shell_routines.h"
#include "composer/skin/image_process_frm.h"
#include "composer/skin/option_ball.h"
#include "composer/skin/skin_button.h"
#include "composer/skin/super_label.h"
#include "platform/twips.h"

namespace songloom {

namespace {

// Builds the common frame of an effect box and turns the user's input into its events. Clicks take
// two routes: the ON/OFF ball and the lever first change the box's own effect and then report it,
// while delete and move just emit and leave the box as it is. Calls from the window go through
// SetFold and ShowActive, which set the same balls from stored values. A height change ends in
// resizeEvent, where the background for the new size is fetched and the header placed again.
constexpr int kHeaderPicture = 14;  // pixels: the header's small pictures fit the folded box

// The store's key of a skin picture at the header's size.
std::string HeaderPicture(const char* name) {
  std::string key_name = name;
  return ImageProcessFrm::Instance().Get_PicturName(key_name, kHeaderPicture, kHeaderPicture);
}

SkinButton* HeaderButton(QWidget* box, const char* up, const char* down, const char* tooltip,
                         const std::string& tip) {
  auto* button = new SkinButton(box);
  button->SetPictureName(HeaderPicture(up));
  button->SetPictureDownName(HeaderPicture(down));
  button->SetToolTip(tooltip);
  button->resize(kHeaderPicture, kHeaderPicture);
  // The tip is captured by value because the handler outlives this call; a reference would dangle.
  QObject::connect(button, &SkinButton::MouseMove,
                   [tip](int16_t, int16_t, float, float) { StatusBar_ShowTip(tip); });
  return button;
}

// Value 0 shows the first picture and value 1 the second, so the lever stands vertical when
// unfolded and horizontal when folded, and the ON/OFF ball is red at 0 and green at 1.
OptionBall* HeaderBall(QWidget* box, const char* off, const char* on, const char* tooltip,
                       const std::string& tip) {
  auto* ball = new OptionBall(box);
  ball->SetPicture0Name(HeaderPicture(off));
  ball->SetPicture1Name(HeaderPicture(on));
  ball->setToolTip(tooltip);
  ball->resize(kHeaderPicture, kHeaderPicture);
  QObject::connect(ball, &OptionBall::MouseMove,
                   [tip](int16_t, int16_t, float, float) { StatusBar_ShowTip(tip); });
  return ball;
}

}  // namespace

// The handlers capture this and read Index when they fire, so the window can set or change Index
// after construction. They also call the virtual ActiveField and ReportChange, which works because
// clicks come after the derived box is complete; the constructor itself must not call those.
EffectBox::EffectBox(QWidget* parent, int32_t unfolded_height, const std::string& ball_tip)
    : QWidget(parent), unfolded_height_(unfolded_height) {
  // Without tracking, Qt sends moves only while a button is held, and hovering would raise no
  // ShowGuide.
  setMouseTracking(true);
  Lever_Opn = HeaderBall(this, "LeverVerL", "LeverHorL", "Lever / Fold Box",
                         "Click this lever to fold or unfold this effect box.");
  ChartActvChk =
      HeaderBall(this, "Effects_BallRed", "Effects_BallGreen", "ON(Green)/Off(red)", ball_tip);
  DeleteBtn = HeaderButton(this, "Effects_Delete", "Effects_DeleteDn", "Delete",
                           "This will delete this effect.");
  // Element 0 stays null so that the direction, 1 or 2, is the index of its button.
  MoveUpDown[0] = nullptr;
  MoveUpDown[1] = HeaderButton(this, "Effects_MoveUp", "Effects_MoveUpDn", "Move Up",
                               "Move this effect Up/Down");
  MoveUpDown[2] = HeaderButton(this, "Effects_MoveDown", "Effects_MoveDownDn", "Move Down",
                               "Move this effect Up/Down");
  FrameHeadLbl = new SuperLabel(this);
  FrameHeadLbl->SetFont(QFont("Tahoma", 8));
  FrameHeadLbl->SetForeColor(0xFFFFFF);
  FrameHeadLbl->setGeometry(34, 0, 340, 15);
  FrameHeadLbl->SetPictureName("SuperLblRed");
  PlaceHeader();

  // The field is written first because ReportChange copies the whole effect into the exchange
  // record.
  connect(ChartActvChk, &OptionBall::Click, this, [this] {
    ActiveField() = ChartActvChk->Value();
    ReportChange();
  });
  // The box takes its new height before FoldChanged goes out, so a handler that stacks the boxes
  // already finds the right size. The state travels in the signal itself; the exchange record is
  // not written here.
  connect(Lever_Opn, &OptionBall::Click, this, [this] {
    const int32_t state = Lever_Opn->Value();
    ApplyFoldHeight(state);
    emit FoldChanged(Index, state);
  });
  connect(DeleteBtn, &SkinButton::Click, this, [this] { emit DeleteClicked(Index); });
  for (int32_t direction : {1, 2}) {
    connect(MoveUpDown[direction], &SkinButton::Click, this,
            [this, direction] { emit MoveClicked(Index, direction); });
  }
  connect(FrameHeadLbl, &SuperLabel::MouseDown, this,
          [this](int16_t Button, int16_t Shift, float, float) {
            emit MouseDown(Index, Button, Shift);
          });
  connect(FrameHeadLbl, &SuperLabel::MouseMove, this,
          [this](int16_t, int16_t, float, float) { emit ShowGuide(Index); });

  resize(kWidthTwips / kTwipsPerPixel, unfolded_height_ / kTwipsPerPixel);
}

// State is stored as given, but only 1 counts as folded: a State of 5 shows the lever at 0,
// unfolds the box and leaves 5 in the field.
void EffectBox::SetFold(int32_t& State) {
  ShowBallValue(Lever_Opn, State == 1 ? 1 : 0);
  ApplyFoldHeight(State);
}

void EffectBox::ApplyFoldHeight(int32_t State) {
  FoldedField() = State;
  is_folded_ = State == 1;
  resize(width(), (is_folded_ ? kFoldedHeightTwips : unfolded_height_) / kTwipsPerPixel);
}

// While the box is folded the new height is only remembered; ApplyFoldHeight uses it at the next
// unfolding.
void EffectBox::SetUnfoldedHeight(int32_t height) {
  unfolded_height_ = height;
  if (!is_folded_) resize(width(), unfolded_height_ / kTwipsPerPixel);
}

void EffectBox::ShowSerialNo(int32_t SerialNo) {
  const QString caption = QString(22, ' ') + "(" + QString::number(SerialNo) + ")";
  // A rebuild shows most boxes as they were: the label's shape is made only for a new text.
  if (FrameHeadLbl->Caption() != caption) FrameHeadLbl->SetCaption(caption);
}

void EffectBox::ShowActive(int16_t Active) {
  ShowBallValue(ChartActvChk, Active == 1 ? 1 : 0);
}

void EffectBox::ShowBallValue(OptionBall* ball, int16_t value) {
  if (ball->Value() != value) ball->SetValue(value);
}

// The label belongs to the box as its child. The guide choice is kept as a property on the label,
// where eventFilter reads it back, so one filter serves labels of both sorts.
QLabel* EffectBox::BoxLabel(const QString& text, QRect place, bool guide) {
  auto* label = new QLabel(text, this);
  label->setGeometry(place);
  label->setMouseTracking(true);
  label->installEventFilter(this);
  label->setProperty("raisesGuide", guide);
  return label;
}

// A label's presses and moves end here, so that they do not reach the box a second time.
bool EffectBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    const MouseArgs args = MouseArgsOf(*static_cast<QMouseEvent*>(event));
    emit MouseDown(Index, args.Button, args.Shift);
    return true;
  }
  if (event->type() == QEvent::MouseMove) {
    // The move is swallowed even when the label raises no guide; otherwise it could pass on to the
    // box, which would raise one.
    if (watched->property("raisesGuide").toBool()) emit ShowGuide(Index);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// The base handler is not called, so the event stays accepted and does not travel on to the
// parent, where it would count as a press on the background.
void EffectBox::mousePressEvent(QMouseEvent* event) {
  const MouseArgs args = MouseArgsOf(*event);
  emit MouseDown(Index, args.Button, args.Shift);
}

void EffectBox::mouseMoveEvent(QMouseEvent*) {
  emit ShowGuide(Index);
}

void EffectBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, background_);
}

void EffectBox::resizeEvent(QResizeEvent*) {
  std::string name = "Gray_Red";
  ImageProcessFrm& store = ImageProcessFrm::Instance();
  // The key depends on the size, so the folded and the unfolded box each get a picture of their
  // own height.
  background_key_ = store.Get_PicturName(name, width(), height());
  background_ = store.VirtualImagelist.Item(background_key_);
  PlaceHeader();
}

// Positions are in pixels and leave room for the header label, which runs from 34 to 374: the ball
// ends at 18 + 14 = 32 and the up button starts at 380.
void EffectBox::PlaceHeader() {
  Lever_Opn->move(2, 0);
  ChartActvChk->move(18, 0);
  MoveUpDown[1]->move(380, 0);
  MoveUpDown[2]->move(396, 0);
  DeleteBtn->move(416, 0);
}

}  // namespace songloom

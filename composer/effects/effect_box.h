// The protocol every effect box of the effect-set editor shares: its header controls (delete,
// fold lever, ON/OFF ball, move buttons, header label), its fold heights, its "Gray_Red"
// background and its six events, each carrying the box's element number in its window's array.
//
// A box edits only its own copy of one effect (BoxEffect). The window hands it an effect
// through the kind's exchange record and PutNew; the box hands an edited effect back by copying
// it into that record just before it raises Changed.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

#include "composer/effects/effect_kinds.h"
#include "platform/picture_canvas.h"

class QLabel;

namespace songloom {

// The colours the boxes draw their strips and curves with.
inline constexpr platform::BgrColor kBoxRed = 0x0000FF;
inline constexpr platform::BgrColor kBoxWhite = 0xFFFFFF;
inline constexpr platform::BgrColor kBoxLightGrey = 0xE0E0E0;
inline constexpr platform::BgrColor kBoxGrey = 0xC0C0C0;

class OptionBall;
class SkinButton;
class SuperLabel;

class EffectBox : public QWidget {
  Q_OBJECT

 public:
  // Windows keep their sizes in twips; the boxes draw in pixels.
  static constexpr int32_t kWidthTwips = 6495;
  static constexpr int32_t kFoldedHeightTwips = 225;

  // unfolded_height in twips; ball_tip is the status tip of the ON/OFF ball.
  EffectBox(QWidget* parent, int32_t unfolded_height, const std::string& ball_tip);

  // The box's element number in its window's array, sent with every event.
  int32_t Index = 0;

  bool IsFolded() const { return is_folded_; }
  // The unfolded height in twips.
  int32_t UnfoldedHeight() const { return unfolded_height_; }

  // Public members in their slot order.
  void Refresh() { repaint(); }
  // The lever shows State and the box takes its height; raises nothing.
  void SetFold(int32_t& State);
  // Takes the effect from the kind's exchange record and shows it as number SerialNo.
  virtual void PutNew(int32_t& SerialNo) = 0;

  SkinButton* DeleteBtn;
  SkinButton* MoveUpDown[3];  // elements 1 up and 2 down
  OptionBall* Lever_Opn;
  OptionBall* ChartActvChk;
  SuperLabel* FrameHeadLbl;

 signals:
  void ShowGuide(int32_t Index);
  void MouseDown(int32_t Index, int16_t Button, int16_t Shift);
  void Changed(int32_t Index);
  void FoldChanged(int32_t Index, int32_t State);
  void DeleteClicked(int32_t Index);
  void MoveClicked(int32_t Index, int32_t Direction);

 protected:
  // The head fields of BoxEffect.
  virtual int16_t& ActiveField() = 0;
  virtual int32_t& FoldedField() = 0;
  // Copies BoxEffect into the exchange record and raises Changed.
  virtual void ReportChange() = 0;

  // Folded field := State; 1 folds the box to its header, anything else unfolds it.
  void ApplyFoldHeight(int32_t State);
  // A new unfolded height (twips): taken at once unless the box is folded.
  void SetUnfoldedHeight(int32_t height);
  // The header line: 22 blanks and the number in brackets.
  void ShowSerialNo(int32_t SerialNo);
  // The header's look of the effect's ON/OFF state.
  void ShowActive(int16_t Active);
  // A ball's value, set only when it differs (setting it shapes the ball anew).
  static void ShowBallValue(OptionBall* ball, int16_t value);
  // A label of the box's content at place; presses on it raise MouseDown and, when guide, moves
  // raise ShowGuide, as on the box's own surface.
  QLabel* BoxLabel(const QString& text, QRect place, bool guide);

  void mousePressEvent(class QMouseEvent* event) override;
  void mouseMoveEvent(class QMouseEvent* event) override;
  void paintEvent(class QPaintEvent* event) override;
  void resizeEvent(class QResizeEvent* event) override;
  bool eventFilter(QObject* watched, class QEvent* event) override;

 private:
  void PlaceHeader();

  int32_t unfolded_height_;
  bool is_folded_ = false;
  QImage background_;
  std::string background_key_;
};

// A box on its kind's record type.
template <typename Effect>
class EffectBoxOf : public EffectBox {
 public:
  using Traits = EffectKindTraits<Effect>;
  using EffectBox::EffectBox;

  void PutNew(int32_t& SerialNo) override {
    ShowSerialNo(SerialNo);
    BoxEffect = Traits::Exchange();
    ShowActive(BoxEffect.Active);
    const bool filled = Traits::IsEmpty(BoxEffect);
    if (filled) Traits::Defaults(BoxEffect);
    ShowContent();
    int32_t folded = BoxEffect.Folded;
    SetFold(folded);
    if (filled) ReportChange();
  }

  // The box's own copy of its effect.
  Effect BoxEffect;

 protected:
  // Shows BoxEffect in the box's content controls.
  virtual void ShowContent() = 0;

  int16_t& ActiveField() override { return BoxEffect.Active; }
  int32_t& FoldedField() override { return BoxEffect.Folded; }
  void ReportChange() override {
    Traits::Exchange() = BoxEffect;
    emit Changed(Index);
  }
};

}  // namespace songloom

// EchoEffect: the effect box of one echo: its entries as a table, one row each, any value edited
// in place, entries added (a copy of a chosen one) and deleted, the box growing and shrinking
// with the table.
//
// Table geometry in pixels: rows 17 high, row 0 the headings, entry i row i at 17 * i; the
// serial column 20 wide at 1; value column c (1..6) 62 wide at 22 + 63 * (c - 1).
#pragma once

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>

#include "composer/effects/effect_box.h"
#include "platform/ui/picture_box.h"

namespace songloom {

using namespace platform::ui;

class EchoEffect final : public EffectBoxOf<EchoEffectType> {
 public:
  static constexpr int32_t kUnfoldedHeightTwips = 2490;

  explicit EchoEffect(QWidget* parent = nullptr);

  // Sizes the table, its lines and the box to the entries; raises FoldChanged unless NoEvent.
  void FitToEntries(bool& NoEvent);
  // Draws the whole table.
  void DrawEntries();

  PictureBox* EchoPic;
  QImage DrawPic;  // one cell, drawn before it is copied onto the table
  QLineEdit* EditTxt;
  QFrame* LineBot;
  QFrame* Line1[3];  // 1 and 2: the table's sides
  QMenu* EchoMnu;
  QAction* EchoAddMnu;
  QAction* EchoDeleteMnu;

  int32_t SelRow = 0;  // table row last pressed; 0 the headings
  int32_t SelCol = 0;  // value column last pressed, 1..6
  bool EditCancelled = false;

 protected:
  void ShowContent() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EchoPic_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  // Ends the edit in EditTxt: stores a valid new value unless Esc cancelled it.
  void EndEdit();
  void StoreEdit(double v);
  void EchoAddMnu_Click();
  void EchoDeleteMnu_Click();
  void DrawCell(int left, int top, int width, const QString& text);

  bool edit_open_ = false;
};

}  // namespace songloom

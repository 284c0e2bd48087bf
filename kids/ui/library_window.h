// What the library choosers share around their picture grid: their labels and buttons, the
// table of control clues, the Move menu and the test-play picture button.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <span>

#include "kids/ui/image_buttons.h"

namespace totloom {

class KidsPictures;

QLabel* MakeChooserLabel(QWidget* parent, const char* name, const QString& text, int x, int y);
QPushButton* MakeChooserButton(QWidget* parent, const char* name, const QString& text, QRect place);

// The clue a control writes into the main window's clue line while the mouse is over it.
struct ControlClue {
  const char* Control;  // its object name
  const char* Clue;
};
// Writes the clue of the control from the table; nothing for a control the table lacks.
void ShowControlClue(const QObject* control, std::span<const ControlClue> clues);

// The Move menu: "Move Up", "Move Down", "Move Left", "Move Right" call move with 0..3.
QMenu* MakeMoveMenu(QWidget* parent, const std::function<void(int)>& move);
// Where a move takes the selection s of n pictures, 12 to a row: a row up or down, one place
// left or right; 0 when the move would leave the list.
int32_t LibraryMoveTarget(int index, int32_t s, int32_t n);

// The test-play picture button: picture 0 pressed, 1 normal, 2 under the mouse; the window's
// button-down flag is `down`; its clue under the mouse; a click plays.
void WireTestPlayButton(ImageButton* button, const KidsPictures& pictures, bool& down,
                        const char* clue, const std::function<void()>& play);
void ShowTestPlayPicture(ImageButton* button, const KidsPictures& pictures, int index);

}  // namespace totloom

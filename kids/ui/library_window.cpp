// The library choosers' shared controls.
#include "kids/ui/library_window.h"

#include "kids/engine/kids_views.h"
#include "kids/ui/kids_pictures.h"

namespace totloom {

// Makes the labels, buttons and Move menu that the picture choosers share, and works out clues and
// move targets for them. The object name given to a control here is the key that ShowControlClue
// compares with the clue table, so both spellings must agree. The test-play button's handlers
// choose among its three pictures and share the caller's down flag.
QLabel* MakeChooserLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(x, y);
  label->adjustSize();
  label->setMouseTracking(true);
  return label;
}

QPushButton* MakeChooserButton(QWidget* parent, const char* name, const QString& text,
                               QRect place) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setGeometry(place);
  // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
  // click it.
  button->setAutoDefault(false);
  button->setMouseTracking(true);
  return button;
}

void ShowControlClue(const QObject* control, std::span<const ControlClue> clues) {
  for (const ControlClue& clue : clues) {
    if (control->objectName() == clue.Control) {
      ShowHelpClue(clue.Clue);
      return;
    }
  }
}

QMenu* MakeMoveMenu(QWidget* parent, const std::function<void(int)>& move) {
  auto* menu = new QMenu(parent);
  menu->setObjectName("PopPosiMnu");
  const char* moves[] = {"Move Up", "Move Down", "Move Left", "Move Right"};
  // The menu outlives this call, so each action keeps its own copies of move and index.
  for (int index = 0; index < 4; ++index) {
    menu->addAction(moves[index], parent, [move, index] { move(index); });
  }
  return menu;
}

int32_t LibraryMoveTarget(int index, int32_t s, int32_t n) {
  struct Step {
    bool Allowed;
    int32_t Target;
  };
  // Numbers count from 1, which leaves 0 free for no move. With n = 30, 13 moves up to 1 and 18
  // down to 30, but 19 cannot go down. Left and right ignore row ends: 12 moves right to 13.
  const Step steps[] = {{.Allowed = s >= 13 && s <= n, .Target = s - 12},
                        {.Allowed = s >= 1 && s <= n - 12, .Target = s + 12},
                        {.Allowed = s >= 2 && s <= n, .Target = s - 1},
                        {.Allowed = s >= 1 && s <= n - 1, .Target = s + 1}};
  // The range is tested first, so a bad index never reads outside the table.
  if (index < 0 || index > 3 || !steps[index].Allowed) return 0;
  return steps[index].Target;
}

void ShowTestPlayPicture(ImageButton* button, const KidsPictures& pictures, int index) {
  button->SetPicture(pictures.Picture("TestPlayBakBtn" + QString::number(index)));
}

// The handlers hold pictures and down by reference, so both must outlive the button's use.
void WireTestPlayButton(ImageButton* button, const KidsPictures& pictures, bool& down,
                        const char* clue, const std::function<void()>& play) {
  ShowTestPlayPicture(button, pictures, 1);
  button->OnMouseDown = [button, &pictures, &down] {
    ShowTestPlayPicture(button, pictures, 0);
    down = true;
  };
  button->OnMouseMove = [button, &pictures, &down, clue] {
    // While the button is held down, moving the mouse must not replace the pressed picture.
    if (!down) ShowTestPlayPicture(button, pictures, 2);
    ShowHelpClue(clue);
  };
  button->OnMouseUp = [button, &pictures, &down] {
    ShowTestPlayPicture(button, pictures, 2);
    down = false;
  };
  button->OnClick = play;
}

}  // namespace totloom

// The labels and push buttons the children's dialogs are built of: named as the window calls
// them, placed in pixels, following the mouse for the help clues.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <span>

namespace totloom {

// The clue a control writes into the main window's clue line while the mouse is over it.
struct ControlClue {
  const char* Control;  // its object name
  const char* Clue;
};

// The clue of the control named as `control` is, or nullptr when it has none.
inline const char* ClueFor(std::span<const ControlClue> clues, const QObject* control) {
  for (const ControlClue& clue : clues) {
    if (control->objectName() == clue.Control) return clue.Clue;
  }
  return nullptr;
}

// A label sized to its text, its top-left corner at (x, y).
inline QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(x, y);
  label->adjustSize();
  label->setMouseTracking(true);
  return label;
}

// A label of a fixed place and size.
inline QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect place) {
  QLabel* label = MakeLabel(parent, name, text, place.x(), place.y());
  label->setGeometry(place);
  return label;
}

// A button that Enter presses only while it has the focus.
inline QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text,
                               QRect place) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setGeometry(place);
  button->setAutoDefault(false);
  button->setMouseTracking(true);
  return button;
}

}  // namespace totloom

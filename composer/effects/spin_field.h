// The number fields of the effect boxes and their spin buttons, made alike: a field validates
// when Enter is pressed in it or it is left, and then takes its text; Esc puts its old text
// back. A spin button makes a step at once when pressed and another at each repeat while held,
// the first 250 ms after the press and then every 75 ms.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace songloom {

class SkinButton;
class TransDisplay;

// hint is the field's tool tip, tip its status tip.
TransDisplay* NewSpinField(QWidget* box, QRect place, const QString& hint, const std::string& tip,
                           std::function<void()> validate);
// Index 0 the up button at top, 1 the down button under it.
SkinButton* NewSpinButton(QWidget* box, QPoint top, int index, const std::string& tip,
                          std::function<void()> step);

}  // namespace songloom

// Long texts broken into lines that fit a width, so that a box shows them whole on the screen.
#pragma once

#include <QFont>
#include <QString>

namespace platform::ui {

// The text with a line break wherever a line drawn in font would be wider than width pixels:
// between words where it can, inside a word (a long path or name) where it must. Line breaks
// already in the text stay; blanks at a new break are dropped.
QString WrapToWidth(const QString& text, const QFont& font, int width);

}  // namespace platform::ui

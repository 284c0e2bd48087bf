// Where a TransDisplay's text stands: its pixels in a grab of the control, as shown and in the
// edit box a click opens.
#pragma once

#include <QRect>

#include "composer/skin/trans_display.h"

struct TextPlaces {
  QRect Shown;   // the label's text
  QRect Edited;  // the edit box's text
  QRect Inside;  // the box's face, within its frame
};

// The text is drawn in red for the look, and the field's colours and text come back after it;
// the host hears nothing of the edit.
TextPlaces TextPlacesOf(songloom::TransDisplay& field);

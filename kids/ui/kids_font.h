// The children's face, for the windows' texts and the words drawn on their pictures.
#pragma once

#include <QFont>
#include <QFontDatabase>
#include <QString>

namespace totloom {

// The face set for tests, standing for a face that another machine has; empty: none.
inline QString& KidsFontFamilySet() {
  static QString family;
  return family;
}

// "Comic Sans MS" where it is installed; else Comic Neue, a free face of the same
// hand-lettered style; else the system's general sans-serif face.
inline QString KidsFontFamily() {
  if (!KidsFontFamilySet().isEmpty()) return KidsFontFamilySet();
  for (const char* face : {"Comic Sans MS", "Comic Neue"}) {
    if (QFontDatabase::hasFamily(face)) return face;
  }
  QFont general;
  general.setStyleHint(QFont::SansSerif);
  return general.defaultFamily();
}

inline QFont KidsFont(double points, bool bold = false) {
  QFont font(KidsFontFamily());
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace totloom

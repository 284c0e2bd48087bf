// Finds the texts a window cuts: every visible label, button, group box title and text box of
// the window whose text, drawn in the widget's own font, does not fit the widget, runs out of
// the widgets around it, or lies under a control stacked above it.
#pragma once

#include <QString>
#include <QWidget>
#include <set>
#include <string>
#include <vector>

struct WholeTextRules {
  // Object names of the controls whose texts may be cut on purpose (names of any length); an
  // exempt control exempts its parts.
  std::set<QString> Exempt;
  // The face every text is drawn in; empty: not checked.
  QString Family;
};

// One line for each cut text: the window's and the control's names, the text and what cuts it.
std::vector<std::string> CutTexts(const QWidget& window, const WholeTextRules& rules);

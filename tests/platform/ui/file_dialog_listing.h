// What a file dialog lists, for the tests that open the real dialog.
#pragma once

#include <QFileDialog>
#include <QStringList>

// Waits until the dialog lists exactly `names` in its folder, in name order (the folder is read
// and sorted in the background); false when it never does.
bool ListsExactly(QFileDialog& dialog, QStringList names);
// The names the dialog lists in its folder now, in the order shown.
QStringList ListedNames(QFileDialog& dialog);

// The file dialog's list, read from its list view.
#include "tests/platform/ui/file_dialog_listing.h"

#include <QListView>
#include <QTest>

// Reads the names straight from the dialog's list view, found by its object name, and polls them
// until they match. Without such a view the list is empty.
QStringList ListedNames(QFileDialog& dialog) {
  QStringList names;
  const auto* list = dialog.findChild<QListView*>("listView");
  if (list == nullptr) return names;
  const QModelIndex folder = list->rootIndex();
  for (int row = 0; row < list->model()->rowCount(folder); ++row) {
    names << list->model()->index(row, 0, folder).data().toString();
  }
  return names;
}

bool ListsExactly(QFileDialog& dialog, QStringList names) {
  // Sorted here so that callers may give the names in any order.
  names.sort(Qt::CaseInsensitive);
  return QTest::qWaitFor([&] { return ListedNames(dialog) == names; });
}

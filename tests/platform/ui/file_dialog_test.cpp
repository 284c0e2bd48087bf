// The real file dialog: what each of the programs' filters lists in a folder of mixed files.
#include "platform/ui/file_dialog.h"

#include <gtest/gtest.h>

#include <QFileDialog>

#include "tests/common/scoped_temp_dir.h"
#include "tests/platform/ui/file_dialog_listing.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace platform::ui;

namespace {

TEST(FileDialog, EachFilterListsTheFilesOfItsPatterns) {
  QtTestApp app;
  ScopedTempDir folder;
  const QStringList all = {"anim.gif",  "kick.wav",   "notes.txt",
                           "photo.jpg", "Song.QvCmp", "star.bmp"};
  for (const QString& name : all) WriteTextFile(folder.File(name.toStdString()), "x");
  struct Case {
    const char* filter;
    int chosen;  // the filter chosen in the dialog, from 0
    QStringList listed;
  };
  const Case cases[] = {
      // The beat chooser's pictures, and the tune editor's, whose description names no patterns.
      {.filter = "Picture files(*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif|All files|*.*",
       .chosen = 0,
       .listed = {"anim.gif", "photo.jpg", "star.bmp"}},
      {.filter = "Picture files|*.bmp;*.jpg;*.gif|All files|*.*",
       .chosen = 0,
       .listed = {"anim.gif", "photo.jpg", "star.bmp"}},
      {.filter = "Picture files|*.bmp;*.jpg;*.gif|All files|*.*", .chosen = 1, .listed = all},
      // Waves and songs list as they always did, in any letter case.
      {.filter = "Wave files(*.wav)|*.wav|All files|*.*", .chosen = 0, .listed = {"kick.wav"}},
      {.filter = "Wave file (*.Wav)|*.Wav|All files (*.*)|*.*",
       .chosen = 0,
       .listed = {"kick.wav"}},
      {.filter = "Quillavant Composer file (*.QvCmp)|*.QvCmp|All files (*.*)|*.*",
       .chosen = 0,
       .listed = {"Song.QvCmp"}},
      {.filter = "Quillavant Composer file (*.QvCmp)|*.QvCmp|All files (*.*)|*.*",
       .chosen = 1,
       .listed = all},
  };
  for (const Case& c : cases) {
    QStringList listed;
    QString shown_filter;
    WhenModalOpens([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      dialog->selectNameFilter(dialog->nameFilters().value(c.chosen));
      shown_filter = dialog->selectedNameFilter();
      listed = ListsExactly(*dialog, c.listed) ? c.listed : ListedNames(*dialog);
      dialog->reject();
    });
    EXPECT_FALSE(ChooseFile({.Title = "Choose", .InitDir = folder.Path(), .Filter = c.filter}));
    EXPECT_EQ(listed, c.listed) << c.filter << " as " << shown_filter.toStdString();
  }
}

}  // namespace

// The children's window tests' surroundings.
#include "tests/kids/ui/kids_ui_test_env.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <cstdlib>
#include <filesystem>

#include "kids/engine/kids_views.h"
#include "kids/engine/play_front.h"
#include "kids/engine/process_values.h"
#include "kids/engine/settings.h"
#include "kids/engine/song_model.h"
#include "platform/folder_path.h"
#include "platform/ui/screen_size.h"
#include "playback/play_dll.h"
#include "tests/common/suite_variable.h"
#include "tests/platform/ui/file_dialog_listing.h"

using namespace totloom;

// Prepares the process-wide state that the window tests share and gives them helpers to open the
// main window, run the player, answer file dialogs and send mouse events. The constructor fixes
// the screen size, loads the pictures and clears the changed flag, and the destructor takes the
// window down before it releases the screen size. OpenMainWindow depends on that order, since it
// builds the window from the loaded pictures. Dialog answers are queued before the call that opens
// the dialog, because a modal dialog holds its caller until it closes.
KidsUiTest::KidsUiTest() {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::ui::SetScreenSize(QSize(1280, 960));
  const platform::Outcome loaded = pictures_.Load(PicturesFolder());
  EXPECT_TRUE(loaded.Ok) << loaded.Reason;
  KidsSongChanged = false;
}

KidsUiTest::~KidsUiTest() {
  // The window goes first, so that it is destroyed while the fixed screen size still holds.
  window_.reset();
  platform::ui::SetScreenSize(std::nullopt);
}

std::string KidsUiTest::PicturesFolder() {
  return SuiteVariable("SUITE_BIN_DIR") + "/pictures/totloom";
}

MainFrm& KidsUiTest::OpenMainWindow(int width, int height) {
  // The settings hold twips, 15 to a pixel: the default 860 x 584 is written as "12900,8760", and
  // the position 1500,1500 is pixel 100,100. They have to be written before the window is made and
  // shown, because it takes its place from them.
  WriteSetting("MainWindow", "Size",
               std::to_string(width * 15) + "," + std::to_string(height * 15));
  WriteSetting("MainWindow", "Position", "1500,1500");
  WriteSetting("MainWindow", "WindowState", "0");
  NewSong();
  window_ = std::make_unique<MainFrm>(pictures_);
  window_->Show();
  window_->DrawTracksAll();
  window_->UpdateTempoSliderValue();
  window_->UpdateSongTitle();
  return *window_;
}

void KidsUiTest::Grab(QWidget& widget, const std::string& name) {
  widget.grab().save(QDir::temp().filePath(QString::fromStdString("kids_ui_" + name + ".png")));
}

// The slot library is loaded in the initialiser list because the player made in the body is built
// on it. The view is set before the driver is switched on, and the check on PlayDriver reports a
// driver that did not start.
SoundDriverOn::SoundDriverOn(MainFrm* window)
    : library_(
          playback::SoundSlotLibrary_Load(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch4.so")) {
  playback::PlayDll = std::make_unique<playback::PlayDllClass>(KidsLoopSource(), *library_);
  SetMainWindowView(window);
  SetSoundDriver(true);
  EXPECT_EQ(PlayDriver, 1);
}

// Undoes the constructor with the view detached first. library_ is a member, so it is freed only
// after this body ends and is still loaded while ReleasePlayer runs.
SoundDriverOn::~SoundDriverOn() {
  SetMainWindowView(nullptr);
  SetSoundDriver(false);
  ReleasePlayer();
}

QStringList CopyStars() {
  namespace fs = std::filesystem;
  platform::MakeFolderPath(StarsFolder);
  QStringList names;
  for (const fs::directory_entry& star :
       fs::directory_iterator(SuiteVariable("SUITE_BIN_DIR") + "/Kids/Stars")) {
    // This form of copy_file throws when the target exists, so CopyStars can run only once for
    // each stars folder.
    fs::copy_file(star.path(), StarsFolder + star.path().filename().string());
    names << QString::fromStdString(star.path().filename().string());
  }
  // A directory iterator gives its entries in no fixed order, so the names are sorted to make the
  // result repeatable.
  names.sort();
  return names;
}

void ChooseInDialog(QWidget* modal, const QStringList& listed, const std::string& shot,
                    const std::string& path) {
  auto* dialog = qobject_cast<QFileDialog*>(modal);
  // Any other kind of modal window ends the helper here, before the pointer is used.
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(ListsExactly(*dialog, listed)) << ListedNames(*dialog).join(", ").toStdString();
  KidsUiTest::Grab(*dialog, shot);
  // Typed into the name box, as a child would: the dialog's own selection ignores a box that has
  // the focus.
  dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(path));
  // As the dialog's Open button: the dialog checks the chosen file.
  static_cast<QDialog*>(dialog)->accept();
  // A dialog still visible after accept() has refused the path. It is rejected so that its modal
  // loop ends and the test fails instead of hanging.
  if (dialog->isVisible()) {
    ADD_FAILURE() << "the dialog did not take " << path;
    dialog->reject();
  }
}

void ChooseInNextDialog(const QStringList& listed, const std::string& shot,
                        const std::string& path) {
  // The lambda runs after this function has returned, so it holds copies of the arguments rather
  // than references to them.
  WhenModalOpens(
      [listed, shot, path](QWidget* modal) { ChooseInDialog(modal, listed, shot, path); });
}

void MoveMouse(QWidget* widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  // sendEvent delivers at once, without the event queue, so callers can check the effect on the
  // next line.
  QApplication::sendEvent(widget, &move);
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

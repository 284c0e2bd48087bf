// The children's windows under test: a Qt application, a scratch program folder, the window
// pictures from the programs' folder, a recording message sink and a fixed screen.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <memory>
#include <string>

#include "kids/ui/kids_pictures.h"
#include "kids/ui/main_frm.h"
#include "playback/sound_slot_library.h"
#include "tests/common/recording_message_sink.h"
#include "tests/kids/engine/kids_test_env.h"
#include "tests/platform/ui/qt_test_app.h"

class KidsUiTest : public ::testing::Test {
 public:
  // Writes the widget's grab to kids_ui_<name>.png in the test's temporary folder, to be looked at.
  static void Grab(QWidget& widget, const std::string& name);

 protected:
  KidsUiTest();
  ~KidsUiTest() override;

  // A new song in a main window shown at the inner size (normal state).
  totloom::MainFrm& OpenMainWindow(int width = 860, int height = 584);
  static std::string PicturesFolder();

  QtTestApp app_;
  KidsTestFolder folder_;
  RecordingMessageSink sink_;
  totloom::KidsPictures pictures_;
  std::unique_ptr<totloom::MainFrm> window_;
};

// The player on the sound device's slot library, its driver on, with `window` (may be null) as the
// engine's main window view, for as long as it lives.
class SoundDriverOn {
 public:
  explicit SoundDriverOn(totloom::MainFrm* window);
  ~SoundDriverOn();
  SoundDriverOn(const SoundDriverOn&) = delete;
  SoundDriverOn& operator=(const SoundDriverOn&) = delete;

 private:
  std::unique_ptr<playback::SoundSlotLibrary> library_;
};

// The stars of the programs' folder, copied into the stars folder of the test; their names.
QStringList CopyStars();
// Answers a real file dialog: once it lists exactly `listed` (a failure of the test when it never
// does), grabs it as `shot` (see KidsUiTest::Grab) and chooses the file `path`.
void ChooseInDialog(QWidget* dialog, const QStringList& listed, const std::string& shot,
                    const std::string& path);
// The same for the next file dialog that opens.
void ChooseInNextDialog(const QStringList& listed, const std::string& shot,
                        const std::string& path);

// A mouse move at a point of a widget, delivered as the window system would.
void MoveMouse(QWidget* widget, QPoint at = QPoint(2, 2));
// A mouse event at a point of a widget: `button` the one that changed (Qt::NoButton for a move),
// `held` those down after it.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held);

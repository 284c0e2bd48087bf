// The arrangement window as the program has it: made by the main window's load through the
// maker, maximised in the main window's frame, minimised by its close box, filled by the shell's
// song refresh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>

#include "composer/arrangement/design_pictures.h"
#include "composer/arrangement/row_picture.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/engine/wave_colors.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/ruler_steps.h"
#include "composer/shell/shell_routines.h"
#include "platform/ui/screen_size.h"
#include "tests/common/recording_message_sink.h"
#include "tests/composer/arrangement/arrangement_test_env.h"
#include "tests/composer/skin/skin_test_store.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace songloom;

TEST(TracksFrmInMainWindow, MadeAtLoadMaximisedAndMinimisedByItsClose) {
  QtTestApp app;
  RecordingMessageSink sink;
  platform::ui::SetScreenSize(QSize(1280, 1024));
  LoadTestStore();
  BuildRulerStepTable();
  WaveColors_Read();
  MakeSong(3, 50, {0, 200, 500}, 1000);
  SetArrangementMaker([] { return std::make_unique<TracksFrm>(TracksPictureFolder()); });
  {
    Mother_Frm mother;
    mother.Load();
    auto* tracks = dynamic_cast<TracksFrm*>(Children().Arrangement);
    ASSERT_NE(tracks, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(tracks->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());
    RefreshComposerWindows();
    QApplication::processEvents();
    mother.grab().save("/tmp/arrangement_in_main_window.png");
    EXPECT_TRUE(tracks->TracksReady);
    EXPECT_EQ(tracks->TrackGraphPic[1]->y(), 154);
    EXPECT_TRUE(tracks->TrackGraphPic[3]->isVisible());
    EXPECT_EQ(tracks->AllWavPic->width(), tracks->width() - 193 - 20);
    frame->close();
    QApplication::processEvents();
    EXPECT_TRUE(frame->isMinimized());
    EXPECT_EQ(Children().Arrangement, tracks) << "the window lives on";
    UnloadArrangementChild();
    EXPECT_EQ(Children().Arrangement, nullptr);
  }
  SetArrangementMaker(nullptr);
  platform::ui::SetScreenSize(std::nullopt);
}

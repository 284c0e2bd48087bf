// The arrangement window as the program has it: made by the main window's load through the
// maker, maximised in the main window's frame, minimised by its close box, filled by the shell's
// song refresh; its save key and help button carried out by the main window.
#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>

#include "composer/arrangement/design_pictures.h"
#include "composer/arrangement/row_picture.h"
#include "composer/arrangement/tracks_frm.h"
#include "composer/engine/song_new.h"
#include "composer/engine/wave_colors.h"
#include "composer/shell/help_binding.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/picture_button.h"
#include "composer/shell/ruler_steps.h"
#include "composer/shell/shell_globals.h"
#include "composer/shell/shell_routines.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/help_window.h"
#include "platform/ui/screen_size.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/composer/arrangement/arrangement_test_env.h"
#include "tests/composer/skin/skin_test_store.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace songloom;

namespace {

// The main window loaded on a three-track song, with the arrangement window made by its maker.
class TracksFrmInMainWindow : public ::testing::Test {
 protected:
  TracksFrmInMainWindow() {
    platform::ui::SetScreenSize(QSize(1280, 1024));
    LoadTestStore();
    BuildRulerStepTable();
    WaveColors_Read();
    MakeSong(3, 50, {0, 200, 500}, 1000);
    SetArrangementMaker([] { return std::make_unique<TracksFrm>(TracksPictureFolder()); });
    mother = std::make_unique<Mother_Frm>();
    mother->Load();
    tracks = dynamic_cast<TracksFrm*>(Children().Arrangement);
  }
  ~TracksFrmInMainWindow() override {
    UnloadArrangementChild();
    mother.reset();
    SetArrangementMaker(nullptr);
    platform::ui::SetScreenSize(std::nullopt);
  }

  QtTestApp app;
  RecordingMessageSink sink;
  std::unique_ptr<Mother_Frm> mother;
  TracksFrm* tracks = nullptr;
};

}  // namespace

TEST_F(TracksFrmInMainWindow, MadeAtLoadMaximisedAndMinimisedByItsClose) {
  ASSERT_NE(tracks, nullptr);
  auto* frame = qobject_cast<QMdiSubWindow*>(tracks->parentWidget());
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isMaximized());
  RefreshComposerWindows();
  QApplication::processEvents();
  mother->grab().save(QDir::temp().filePath("arrangement_in_main_window.png"));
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

TEST_F(TracksFrmInMainWindow, SaveKeyAsksForANameAndHelpOpensTheWindowsTopic) {
  ASSERT_NE(tracks, nullptr);
  ScopedTempDir dir;
  // A song that has its file: a plain save would write it without asking.
  SongFileName = "Song.QvCmp";
  SongFilePath = dir.File("Song.QvCmp");
  LastSongDir = dir.Path();
  std::vector<std::string> dialogs;
  platform::ui::SetFileDialogAnswerer([&dialogs](const platform::ui::FileDialogRequest& request) {
    dialogs.push_back(request.Title);
    return std::optional<std::string>();
  });
  QTest::keyClick(tracks, Qt::Key_S, Qt::ControlModifier);
  platform::ui::SetFileDialogAnswerer({});
  EXPECT_THAT(dialogs, ::testing::ElementsAre("Select file name to Save Composer file"));
  EXPECT_FALSE(std::filesystem::exists(SongFilePath)) << "cancelled: nothing written";

  WriteTextFile(dir.File("310.html"), "<html><body>Arranging the song</body></html>");
  platform::ui::BindHelpFolder(dir.Path(), kHelpContentsTopic);
  PictureButton* help = tracks->HelpBtnPic[0];
  QTest::mouseClick(help, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  ASSERT_NE(platform::ui::HelpWindow(), nullptr);
  EXPECT_TRUE(platform::ui::HelpWindow()->isVisible());
  EXPECT_EQ(platform::ui::HelpWindow()->source().fileName(), "310.html");
  platform::ui::HelpWindow()->hide();
}

// The tool-button groups and the picture buttons: state pictures, group layout and folding, the
// hover and press states with the mouse capture, the tip window and every button's command.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "composer/engine/output_format.h"
#include "composer/engine/song.h"
#include "composer/engine/song_new.h"
#include "composer/shell/button_groups.h"
#include "composer/shell/button_state_pictures.h"
#include "composer/shell/mother_frm.h"
#include "composer/shell/shell_globals.h"
#include "composer/shell/song_info_frm.h"
#include "composer/shell/status_bar.h"
#include "composer/shell/tool_tip_frm.h"
#include "composer/skin/image_process_frm.h"
#include "platform/ini_file.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/help_window.h"
#include "platform/ui/screen_size.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"
#include "tests/composer/shell/recording_windows.h"
#include "tests/composer/shell/shell_test_env.h"
#include "tests/composer/skin/skin_test_store.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace songloom;
using namespace platform;

namespace {

QRgb Pixel(const QImage& image, int x, int y) {
  return image.pixel(x, y) & 0xFFFFFF;
}

TEST(ButtonStatePictures, HoverLighterPressedDarkerHalvesToEven) {
  struct Case {
    QRgb Normal;
    QRgb Hover;
    QRgb Pressed;
  };
  const Case cases[] = {
      {.Normal = qRgb(200, 100, 50), .Hover = qRgb(230, 115, 62), .Pressed = qRgb(160, 85, 40)},
      {.Normal = qRgb(240, 240, 240), .Hover = qRgb(255, 255, 255), .Pressed = qRgb(192, 204, 192)},
      {.Normal = qRgb(0, 0, 0), .Hover = qRgb(0, 0, 0), .Pressed = qRgb(0, 0, 0)},
  };
  for (const Case& c : cases) {
    QImage normal(32, 30, QImage::Format_RGB32);
    normal.fill(c.Normal);
    normal.setPixel(31, 29, qRgb(10, 20, 30));
    const ButtonStatePictures states = MakeStatePictures(normal);
    // At the button's own size, every pixel.
    EXPECT_EQ(states.Hover.size(), QSize(32, 30));
    EXPECT_EQ(states.Pressed.size(), QSize(32, 30));
    EXPECT_EQ(Pixel(states.Hover, 0, 0), c.Hover & 0xFFFFFF);
    EXPECT_EQ(Pixel(states.Pressed, 0, 0), c.Pressed & 0xFFFFFF);
    // 10 x 1.15 = 11.5 -> 12, 20 x 1.15 = 23, 30 x 1.25 = 37.5 -> 38; 30 x 0.8 = 24.
    EXPECT_EQ(Pixel(states.Hover, 31, 29), qRgb(12, 23, 38) & 0xFFFFFF);
    EXPECT_EQ(Pixel(states.Pressed, 31, 29), qRgb(8, 17, 24) & 0xFFFFFF);
  }
}

TEST(ButtonGroupFlow, RowsOfTheGroups) {
  struct Case {
    std::vector<int32_t> Widths;
    int32_t Frame;
    std::vector<std::pair<int32_t, int32_t>> Places;
    int32_t Height;
  };
  const Case cases[] = {
      {.Widths = {240, 174, 112},
       .Frame = 800,
       .Places = {{1, 0}, {243, 0}, {419, 0}},
       .Height = 27},
      // Narrower than 500: laid out as if 500 wide.
      {.Widths = {240, 174, 112},
       .Frame = 400,
       .Places = {{1, 0}, {243, 0}, {1, 27}},
       .Height = 54},
      {.Widths = {240, 8, 112}, .Frame = 400, .Places = {{1, 0}, {243, 0}, {253, 0}}, .Height = 27},
      // A group wider than the limit sits alone on its row.
      {.Widths = {240, 600, 112}, .Frame = 500, .Places = {{1, 0}, {1, 27}, {1, 54}}, .Height = 81},
  };
  for (const Case& c : cases) {
    const ButtonGroupFlow flow = FlowButtonGroups(c.Widths, c.Frame);
    ASSERT_EQ(flow.Places.size(), c.Places.size());
    for (std::size_t i = 0; i < c.Places.size(); ++i) {
      EXPECT_EQ(flow.Places[i].Left, c.Places[i].first) << i;
      EXPECT_EQ(flow.Places[i].Top, c.Places[i].second) << i;
    }
    EXPECT_EQ(flow.Height, c.Height);
  }
}

TEST(ToolTipPlace, NeverPastTheScreensEdges) {
  const QSize screen(1280, 1024);
  EXPECT_EQ(ToolTipPosition({100, 200}, {60, 18}, screen), QPoint(100, 225));
  EXPECT_EQ(ToolTipPosition({1270, 200}, {60, 18}, screen), QPoint(1220, 225));
  EXPECT_EQ(ToolTipPosition({100, 1000}, {60, 18}, screen), QPoint(100, 1006));
  EXPECT_EQ(ToolTipPosition({1279, 1023}, {60, 18}, screen), QPoint(1220, 1006));
}

void Move(QWidget* widget, QPointF at) {
  SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton);
}

void Click(QWidget* widget, QPointF at = {5, 5}) {
  SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

bool Shows(const PictureButton* button, const ImageList& list) {
  return button->Picture().toImage() == list.at(button->Key()).toImage();
}

class ToolButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove(AppIniPath().c_str());
    ui::SetScreenSize(QSize(1280, 1024));
    // The main window's load takes the skin picture store the build drew.
    ImageProcessFrm::Load(32, SuiteVariable("SUITE_BIN_DIR") + "/skin");
    InstallArrangementChild(&tracks);
  }
  void TearDown() override {
    InstallArrangementChild(nullptr);
    std::remove(AppIniPath().c_str());
  }
  // The main window loaded and shown with its tool-button frame this wide.
  void LoadAt(int width) {
    window.Load();
    window.resize(width, 600);
    window.BtnPosiTimer->stop();
    window.LayoutButtonGroups();
  }
  int Left(int group) const { return window.BtnFramePic[group]->x(); }
  int Top(int group) const { return window.BtnFramePic[group]->y(); }
  std::string Tip() const { return window.SBar1->Panel("UserGuid")->text().toStdString(); }

  QtTestApp app;
  RecordingMessageSink messages;
  CallLog log;
  RecordingArrangement tracks{log};
  Mother_Frm window;
};

TEST_F(ToolButtons, GroupsFlowAndFold) {
  LoadAt(800);
  ASSERT_EQ(window.TopFramePic->width(), 800);
  EXPECT_EQ(Left(0), 1);
  EXPECT_EQ(Left(1), 243);
  EXPECT_EQ(Left(2), 419);
  EXPECT_EQ(Top(2), 0);
  EXPECT_EQ(window.TopFramePic->height(), 27);
  EXPECT_EQ(window.BtnFramePic[0]->size(), QSize(240, 26));
  EXPECT_EQ(window.BtnFramePic[1]->width(), 174);
  EXPECT_EQ(window.BtnFramePic[2]->width(), 112);
  // The file buttons New, Open, Close File, Merge, Save, Save As, Save As Wav, 33 apart from 9.
  const int file_place[] = {0, 1, 3, 4, 5, 6, 2};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(window.FileBtnPic[i]->pos(), QPoint(9 + 33 * file_place[i], 1)) << i;
    EXPECT_EQ(window.FileBtnPic[i]->size(), QSize(32, 24));
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(window.ToolsBtnPic[i]->pos(), QPoint(9 + 33 * i, 1));
  EXPECT_EQ(window.StatusBackImg->parentWidget(), window.BtnFramePic[2]);
  EXPECT_EQ(window.BtnFrmFoldImg[1]->toolTip(), "Fold/Unfold");
  QApplication::processEvents();
  EXPECT_TRUE(window.grab().save(QDir::temp().filePath("Mother_Frm_tool_buttons.png")));

  // Folding group 1 writes the setting, narrows it to its arrow and focuses the tracks.
  Click(window.BtnFrmFoldImg[1], {3, 10});
  EXPECT_EQ(ReadAppIni("ToolButton", "Visible1", ""), "0");
  EXPECT_EQ(window.BtnFramePic[1]->width(), 8);
  EXPECT_EQ(Left(2), 253);
  EXPECT_EQ(window.BtnFrmFoldImg[1]->pixmap().toImage(), window.BtnFrmFoldRightImg.toImage());
  EXPECT_EQ(window.BtnFrmFoldImg[0]->pixmap().toImage(), window.BtnFrmFoldLeftImg.toImage());
  EXPECT_EQ(log.back(), "Arrangement.TakeFocus()");
  Click(window.BtnFrmFoldImg[1], {3, 10});
  EXPECT_EQ(ReadAppIni("ToolButton", "Visible1", ""), "1");
  EXPECT_EQ(window.BtnFramePic[1]->width(), 174);

  // The status tips of the arrow and of the frame itself.
  Move(window.BtnFrmFoldImg[0], {3, 3});
  EXPECT_EQ(Tip(), "Click on this small arrow to fold or unfold a button group.");
  Move(window.TopFramePic, {700, 5});
  EXPECT_EQ(Tip(), "");
  log.clear();
  SendMouse(window.TopFramePic, QEvent::MouseButtonRelease, {700, 5}, Qt::LeftButton);
  EXPECT_EQ(log, CallLog{"Arrangement.TakeFocus()"});
}

TEST_F(ToolButtons, NarrowFrameWrapsAndFoldingBringsOneRowBack) {
  WriteAppIni("ToolButton", "Visible0", "x");
  WriteAppIni("ToolButton", "Visible2", "1.0");
  window.TopFramePic->setMinimumWidth(0);
  LoadAt(600);
  // "x" is not 1: folded.
  EXPECT_EQ(window.BtnFramePic[0]->width(), 8);
  Click(window.BtnFrmFoldImg[0], {3, 10});
  EXPECT_EQ(ReadAppIni("ToolButton", "Visible0", ""), "1");
  // At 600 pixels the three groups need 531: one row. The frame laid out narrower wraps.
  EXPECT_EQ(window.TopFramePic->height(), 27);
  window.TopFramePic->setFixedWidth(400);
  window.LayoutButtonGroups();
  EXPECT_EQ(Left(2), 1);
  EXPECT_EQ(Top(2), 27);
  EXPECT_EQ(window.TopFramePic->height(), 54);
  window.BtnFrmFoldImg_Click(1);
  EXPECT_EQ(Left(2), 253);
  EXPECT_EQ(Top(2), 0);
  EXPECT_EQ(window.TopFramePic->height(), 27);
}

TEST_F(ToolButtons, HoverPressAndRelease) {
  LoadAt(800);
  PictureButton* open = window.FileBtnPic[1];
  ASSERT_EQ(window.ToolbarImgList0.count("FileBtnPic1"), 1u);
  ASSERT_TRUE(Shows(open, window.ToolbarImgList0));

  Move(open, {5, 5});
  EXPECT_TRUE(window.BtnHover);
  EXPECT_TRUE(Shows(open, window.ToolbarImgList1));
  EXPECT_EQ(QWidget::mouseGrabber(), open);
  EXPECT_EQ(Tip(), "Use this button to open an existing composer song file.");
  EXPECT_TRUE(window.BtnFramePic[0]->grab().save(QDir::temp().filePath("FileBtnPic_hover.png")));
  // On the right and bottom edges still on the button; a pixel further off it.
  Move(open, {32, 24});
  EXPECT_TRUE(window.BtnHover);
  Move(open, {33, 10});
  EXPECT_FALSE(window.BtnHover);
  EXPECT_TRUE(Shows(open, window.ToolbarImgList0));
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_TRUE(window.BtnToolTipHideTimer->isActive());

  // Press, drag off, release: pressed until the release, then normal, and no command.
  int dialogs = 0;
  ui::SetFileDialogAnswerer([&dialogs](const ui::FileDialogRequest&) {
    ++dialogs;
    return std::optional<std::string>();
  });
  Move(open, {5, 5});
  SendMouse(open, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
  EXPECT_TRUE(window.BtnPressed);
  EXPECT_TRUE(Shows(open, window.ToolbarImgList2));
  EXPECT_TRUE(window.BtnFramePic[0]->grab().save(QDir::temp().filePath("FileBtnPic_pressed.png")));
  SendMouse(open, QEvent::MouseMove, {60, 40}, Qt::LeftButton);
  EXPECT_TRUE(Shows(open, window.ToolbarImgList2));
  EXPECT_TRUE(window.BtnHover);
  log.clear();
  SendMouse(open, QEvent::MouseButtonRelease, {60, 40}, Qt::LeftButton);
  EXPECT_FALSE(window.BtnPressed);
  EXPECT_FALSE(window.BtnHover);
  EXPECT_TRUE(Shows(open, window.ToolbarImgList0));
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(log, CallLog{"Arrangement.TakeFocus()"});
  ui::SetFileDialogAnswerer({});
}

TEST_F(ToolButtons, ButtonWithoutPicturesKeepsItsOwn) {
  LoadAt(800);
  QPixmap own(32, 30);
  own.fill(Qt::red);
  PictureButton stray("StrayBtnPic", 0, own, "Stray", window.TopFramePic);
  Move(&stray, {3, 3});
  EXPECT_TRUE(window.BtnHover);
  SendMouse(&stray, QEvent::MouseButtonPress, {3, 3}, Qt::LeftButton);
  EXPECT_EQ(stray.Picture().toImage(), own.toImage());
  SendMouse(&stray, QEvent::MouseButtonRelease, {3, 3}, Qt::LeftButton);
  EXPECT_FALSE(window.BtnPressed);

  // Registered, its array gets pictures at its own size; a second array of the name shares them.
  RegisterButtonArray({&stray});
  ASSERT_EQ(window.ToolbarImgList1.count("StrayBtnPic0"), 1u);
  EXPECT_EQ(window.ToolbarImgList1.at("StrayBtnPic0").size(), QSize(32, 30));
  QPixmap other(32, 30);
  other.fill(Qt::blue);
  PictureButton twin("StrayBtnPic", 0, other, "Twin", window.TopFramePic);
  RegisterButtonArray({&twin});
  EXPECT_EQ(window.ToolbarImgList0.at("StrayBtnPic0").toImage(), own.toImage());
}

TEST_F(ToolButtons, TipWindowTimers) {
  LoadAt(800);
  ToolTipFrm& tip = *window.ToolTip;
  PictureButton* save = window.FileBtnPic[3];
  PictureButton* save_as = window.FileBtnPic[4];

  // Gone before the show tick: never shown.
  Move(save, {5, 5});
  EXPECT_TRUE(window.BtnToolTipShowTimer->isActive());
  EXPECT_TRUE(window.BtnToolTipAutoHideTimer->isActive());
  EXPECT_EQ(tip.ToolTipLbl->text(), "Save ");
  Move(save, {-1, 5});
  window.BtnToolTipShowTimer_Timer();
  EXPECT_FALSE(tip.isVisible());
  EXPECT_FALSE(window.BtnToolTipShowTimer->isActive());

  // Still hovering at the show tick: shown, at the cursor and 25 pixels lower.
  QCursor::setPos(300, 200);
  Move(save, {5, 5});
  window.BtnToolTipShowTimer_Timer();
  EXPECT_TRUE(tip.isVisible());
  EXPECT_EQ(tip.size(), tip.ToolTipLbl->size());
  EXPECT_EQ(tip.pos(), ToolTipPosition(QCursor::pos(), tip.size(), QSize(1280, 1024)));
  EXPECT_TRUE(tip.grab().save(QDir::temp().filePath("ToolTipFrm.png")));

  // Onto the next button before the hide tick: kept up with the new text and place.
  Move(save, {40, 5});
  QCursor::setPos(1275, 1020);
  Move(save_as, {5, 5});
  window.BtnToolTipHideTimer_Timer();
  EXPECT_TRUE(tip.isVisible());
  EXPECT_EQ(tip.ToolTipLbl->text(), "Save As.. ");
  EXPECT_LE(tip.x() + tip.width(), 1280);
  EXPECT_LE(tip.y() + tip.height(), 1024);

  // The auto-hide tick hides it even while hovering, and it stays hidden.
  window.BtnToolTipShowTimer_Timer();
  EXPECT_TRUE(tip.isVisible());
  window.BtnToolTipAutoHideTimer_Timer();
  EXPECT_FALSE(tip.isVisible());
  Move(save_as, {6, 6});
  EXPECT_FALSE(window.BtnToolTipShowTimer->isActive());
  EXPECT_FALSE(tip.isVisible());

  // Left: hidden at the hide tick.
  Move(save_as, {5, 5});
  Move(save_as, {5, -3});
  window.BtnToolTipHideTimer_Timer();
  EXPECT_FALSE(tip.isVisible());
}

// Every button's click, seen through the file dialogs it asks for, the dialogs it shows, the
// menu items it triggers and the help topic it opens.
class ToolButtonCommands : public ToolButtons {
 protected:
  void SetUp() override {
    ToolButtons::SetUp();
    OutBits = 16;
    OutChannels = 2;
    OutSampleRate = 44100;
    Song_New(Song);
    Song.ShowInfoOnOpen = 0;
    SongChanged = false;
    SongFileName = "Song.QvCmp";
    SongFilePath = "";
    OutputWaveName = "";
    LastSongDir = dir.Path();
    ui::SetFileDialogAnswerer([this](const ui::FileDialogRequest& request) {
      calls.push_back("dialog " + request.Title);
      return std::optional<std::string>();
    });
    for (const char* name : {"SongInfoMnu", "SongTimeMnu", "ViewInstListMnu", "OptionMnu"}) {
      QObject::connect(window.Menus.Item(name), &QAction::triggered,
                       [this, name] { calls.push_back(std::string("menu ") + name); });
    }
    // Any dialog a command shows is noted and closed.
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [this] {
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        calls.push_back(dynamic_cast<SongInfoFrm*>(modal) ? "shows SongInfoFrm" : "shows dialog");
        modal->reject();
      }
    });
    closer.start();
    LoadAt(800);
  }
  void TearDown() override {
    ui::SetFileDialogAnswerer({});
    ToolButtons::TearDown();
  }

  ShellTestEnv env;
  ScopedTempDir dir;
  QTimer closer;
  std::vector<std::string> calls;
};

TEST_F(ToolButtonCommands, EveryButtonRunsItsCommand) {
  struct Case {
    const char* Array;
    int Index;
    std::vector<std::string> Calls;
  };
  const Case cases[] = {
      {.Array = "FileBtnPic", .Index = 0, .Calls = {"shows SongInfoFrm"}},
      {.Array = "FileBtnPic", .Index = 1, .Calls = {"dialog Select File to open"}},
      {.Array = "FileBtnPic", .Index = 2, .Calls = {"dialog Select File to merge"}},
      // Save of a titled song writes without a dialog.
      {.Array = "FileBtnPic", .Index = 3, .Calls = {}},
      {.Array = "FileBtnPic",
       .Index = 4,
       .Calls = {"dialog Select file name to Save Composer file"}},
      {.Array = "FileBtnPic", .Index = 5, .Calls = {"dialog Select file name to Save Output Wave"}},
      {.Array = "FileBtnPic", .Index = 6, .Calls = {}},
      {.Array = "ToolsBtnPic", .Index = 0, .Calls = {"menu SongInfoMnu"}},
      {.Array = "ToolsBtnPic", .Index = 1, .Calls = {"menu SongTimeMnu"}},
      {.Array = "ToolsBtnPic", .Index = 2, .Calls = {"menu ViewInstListMnu"}},
      {.Array = "ToolsBtnPic", .Index = 3, .Calls = {"menu OptionMnu"}},
      {.Array = "ToolsBtnPic", .Index = 4, .Calls = {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Array) + std::to_string(c.Index));
    SongFileName = "Song.QvCmp";
    SongFilePath = dir.File("Song.QvCmp");
    Song.ShowInfoOnOpen = 0;
    calls.clear();
    log.clear();
    PictureButton* button = std::string(c.Array) == "FileBtnPic" ? window.FileBtnPic[c.Index]
                                                                 : window.ToolsBtnPic[c.Index];
    Click(button);
    // Menu items whose dialogs are built show them too: only the item is compared.
    std::vector<std::string> menus;
    for (const std::string& call : calls) {
      if (call.rfind("shows", 0) != 0 || std::string(c.Array) == "FileBtnPic")
        menus.push_back(call);
    }
    EXPECT_EQ(menus, c.Calls);
    EXPECT_EQ(log.front(), "Arrangement.TakeFocus()");
  }
  // Save wrote the song under its name; Close File made a new song without its information.
  EXPECT_TRUE(std::filesystem::exists(dir.File("Song.QvCmp")));
  SongFileName = "Song.QvCmp";
  Click(window.FileBtnPic[6]);
  EXPECT_EQ(SongFileName, "New.QvCmp");
  EXPECT_EQ(Song.ShowInfoOnOpen, 0);
  // Main Help Topic: the help window.
  ASSERT_NE(ui::HelpWindow(), nullptr);
  ui::HelpWindow()->window()->hide();
  Click(window.ToolsBtnPic[4]);
  EXPECT_TRUE(ui::HelpWindow()->window()->isVisible());
}

}  // namespace

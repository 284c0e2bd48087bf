// The help binding: F1 opens a window's topic, a missing page says so, and after Help_Close F1
// opens nothing. The pages are the ones built beside the programs.
#include "composer/shell/help_binding.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "composer/engine/song_new.h"
#include "composer/shell/menu_tree.h"
#include "composer/shell/song_time_frm.h"
#include "platform/files.h"
#include "platform/ui/help_window.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace songloom;
using namespace platform;

namespace {

// The test program's help folder holds the composer's pages under its own program name.
class Help : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const fs::path pages = fs::path(SuiteVariable("SUITE_BIN_DIR")) / "help" / "songloom";
    folder_ = fs::path(ProgramFolder()) / "help" / ProgramName();
    fs::create_directories(folder_);
    fs::copy(pages, folder_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  QtTestApp app;
  std::filesystem::path folder_;
};

void PressF1(QWidget& window, QWidget& focus) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  focus.setFocus();
  QTest::keyClick(&focus, Qt::Key_F1);
}

TEST_F(Help, F1OpensTheWindowsTopicOrTheNotAvailablePage) {
  Help_Init();
  QDialog window;
  window.setProperty(ui::kHelpTopicProperty, 870);
  auto* edit = new QLineEdit(&window);
  (new QVBoxLayout(&window))->addWidget(edit);
  PressF1(window, *edit);
  ASSERT_NE(ui::HelpWindow(), nullptr);
  EXPECT_TRUE(ui::HelpWindow()->isVisible());
  EXPECT_TRUE(ui::HelpWindow()->toPlainText().contains("Shortcut Keys"));

  window.setProperty(ui::kHelpTopicProperty, 4242);
  QTest::keyClick(edit, Qt::Key_F1);
  EXPECT_TRUE(ui::HelpWindow()->toPlainText().contains("Help topic 4242 is not available"));

  // A window without a topic gets the contents.
  window.setProperty(ui::kHelpTopicProperty, QVariant());
  QTest::keyClick(edit, Qt::Key_F1);
  EXPECT_TRUE(ui::HelpWindow()->toPlainText().contains("Songloom Help"));

  // After Help_Close F1 opens nothing.
  ui::HelpWindow()->hide();
  Help_Close();
  QTest::keyClick(edit, Qt::Key_F1);
  EXPECT_FALSE(ui::HelpWindow()->isVisible());
}

TEST_F(Help, AHelpButtonActsAsF1) {
  Help_Init();
  QDialog window;
  window.setProperty(ui::kHelpTopicProperty, 1020);
  auto* edit = new QLineEdit(&window);
  (new QVBoxLayout(&window))->addWidget(edit);
  window.show();
  SendF1(&window);
  ASSERT_NE(ui::HelpWindow(), nullptr);
  EXPECT_TRUE(ui::HelpWindow()->toPlainText().contains("Tutorial"));
  Help_Close();
}

// The song timing dialog's Help button and F1 in any of its boxes open the page on the song's
// timing, which explains every value the dialog shows.
TEST_F(Help, TheSongTimingDialogOpensThePageOnTiming) {
  Song_New(Song);
  Help_Init();
  SongTimeFrm dialog;
  dialog.show();
  dialog.HelpBtn->click();
  QTextBrowser* help = ui::HelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->documentTitle(), "Song Timing");
  for (const char* term :
       {"Cycle Time", "Ticks Per Cycle", "Tick Time", "Stepping Speed", "Steps/Minute",
        "Step duration", "Total duration", "Tempo (%)", "Actual duration (with tempo)",
        "Tick Time × 100 / Tempo", "Actual duration = Total duration × 100 / Tempo"}) {
    EXPECT_TRUE(help->toPlainText().contains(QString::fromUtf8(term))) << term;
  }
  EXPECT_TRUE(dialog.grab().save(QDir::temp().filePath("SongTimeFrm.png")));
  EXPECT_TRUE(help->grab().save(QDir::temp().filePath("SongTimingHelp.png")));

  help->setSource(QUrl::fromLocalFile(QString::fromStdString((folder_ / "100.html").string())));
  help->hide();
  PressF1(dialog, *dialog.TempoTxt);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->documentTitle(), "Song Timing");
  Help_Close();
}

// A caption as the menu shows it: without its access key's "&" and a trailing "...".
std::string Shown(std::string caption) {
  std::erase(caption, '&');
  if (caption.ends_with("...")) caption.resize(caption.size() - 3);
  return caption;
}

bool HasMenuPath(const std::string& menu, const std::string& item) {
  for (const MenuEntry& top : MenuTable()) {
    if (std::string(top.Parent).empty() && top.Visible && Shown(top.Caption) == menu) {
      if (item.empty()) return true;
      for (const MenuEntry& entry : MenuTable()) {
        if (top.Name == std::string(entry.Parent) && entry.Visible &&
            Shown(entry.Caption) == item) {
          return true;
        }
      }
    }
  }
  return false;
}

// The pages tell the way to a command as the menu bar has it: "the View menu", "(File, Save)".
TEST_F(Help, PagesNameTheMenusAndItemsOfTheMenuBar) {
  const std::regex menu(R"(\b([A-Z]\w*) menu\b)");
  const std::regex path(R"(\b([A-Z]\w*), ([A-Z][\w ]*)\))");
  int named = 0;
  for (const auto& page : std::filesystem::directory_iterator(folder_)) {
    const std::string text = ReadTextFile(page.path().string());
    for (std::sregex_iterator m(text.begin(), text.end(), menu), end; m != end; ++m, ++named) {
      EXPECT_TRUE(HasMenuPath((*m)[1], "")) << page.path() << ": " << m->str();
    }
    for (std::sregex_iterator m(text.begin(), text.end(), path), end; m != end; ++m, ++named) {
      EXPECT_TRUE(HasMenuPath((*m)[1], (*m)[2])) << page.path() << ": " << m->str();
    }
  }
  EXPECT_GE(named, 5) << "the pages name no menus";
}

// The shortcut-key page lists every key the arrangement window takes.
TEST_F(Help, TheShortcutKeysPageListsEveryKey) {
  const std::string page = ReadTextFile((folder_ / "870.html").string());
  for (const char* key :
       {"<td>Space</td>", "<td>Esc</td>", "<td>Q</td>", "<td>Z</td>", "<td>Ctrl+N, Ctrl+F4</td>",
        "<td>Ctrl+Shift+N</td>", "<td>Ctrl+S</td>", "<td>Alt+Enter</td>", "<td>F1</td>"}) {
    EXPECT_NE(page.find(key), std::string::npos) << key;
  }
}

}  // namespace

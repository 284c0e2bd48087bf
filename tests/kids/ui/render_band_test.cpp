// The windows as the screen shows them while a render holds the thread: each drawn as it now
// stands, the busy band over the help-clue line, and nothing left of a dialog that closed just
// before the render began.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QExposeEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kids/engine/settings.h"
#include "kids/engine/song_model.h"
#include "kids/ui/kids_boxes.h"
#include "kids/ui/kids_dialogs.h"
#include "kids/ui/song_sel_frm.h"
#include "platform/files.h"
#include "platform/folder_path.h"
#include "tests/kids/ui/kids_ui_test_env.h"

using namespace totloom;

namespace {

// The main window as the engine sees it, with a look at the screen once the band is up.
class BandWatcher final : public MainWindowView {
 public:
  BandWatcher(MainFrm& window, std::function<void()> look)
      : window_(window), look_(std::move(look)) {
    SetMainWindowView(this);
  }
  ~BandWatcher() override { SetMainWindowView(nullptr); }
  BandWatcher(const BandWatcher&) = delete;
  BandWatcher& operator=(const BandWatcher&) = delete;

  void Show() override { window_.Show(); }
  void DrawTracksAll() override { window_.DrawTracksAll(); }
  void UpdateTempoSliderValue() override { window_.UpdateTempoSliderValue(); }
  void UpdateSongTitle() override { window_.UpdateSongTitle(); }
  void Refresh() override { window_.Refresh(); }
  void ShowHelpClue(const std::string& text) override { window_.ShowHelpClue(text); }
  void ShowSoundStatus(const std::string& text, platform::BgrColor color) override {
    window_.ShowSoundStatus(text, color);
  }
  void EnablePlayPosTimer() override { window_.EnablePlayPosTimer(); }
  void ShowBusyPicture(bool visible) override {
    window_.ShowBusyPicture(visible);
    if (visible) look_();
  }
  int32_t WindowToken() override { return window_.WindowToken(); }
  void LoadTuneFiles() override { window_.LoadTuneFiles(); }

 private:
  MainFrm& window_;
  std::function<void()> look_;
};

// What the screen shows of a top-level window: its picture on the window system, which is the
// window's own kept picture on the offscreen platform.
QImage OnScreen(QWidget& window) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(window.winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// A window system without a compositor keeps a closed window's picture on the windows under it
// until they answer the expose events it queues for them. The offscreen platform keeps every
// window's picture apart, so there the test leaves the picture itself, in the same way.
void LeavePictureBehind(const QImage& picture, const QRect& place) {
  if (QGuiApplication::platformName() != "offscreen") return;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    const QRect under = place.translated(-window->geometry().topLeft()) & window->rect();
    if (!window->isVisible() || under.isEmpty()) continue;
    QBackingStore* store = window->backingStore();
    store->beginPaint(under);
    QPainter painter(store->paintDevice());
    painter.drawImage(place.topLeft() - window->geometry().topLeft(), picture);
    painter.end();
    store->endPaint();
    store->flush(under);
    QCoreApplication::postEvent(window->windowHandle(), new QExposeEvent(under));
  }
}

// Answers the next modal window with `answer`, which closes it; its picture is left behind as
// the window system leaves it, and its place (global) goes to *place.
void CloseNextModal(std::function<void(QWidget*)> answer, QRect* place) {
  WhenModalOpens([answer = std::move(answer), place](QWidget* modal) {
    const QImage picture = modal->grab().toImage();
    *place = modal->geometry();
    answer(modal);
    EXPECT_FALSE(modal->isVisible());
    LeavePictureBehind(picture, *place);
  });
}

// Where the screen shows something else than the window's own picture as it now stands.
struct Mismatch {
  int64_t Pixels = 0;
  int64_t Differing = 0;
};
Mismatch Compare(QWidget& window, const QImage& shown, const QRegion& place) {
  const QImage own = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.size(), own.size());
  Mismatch mismatch;
  for (const QRect& part : place.translated(-window.geometry().topLeft()) & own.rect()) {
    for (int y = part.top(); y <= part.bottom(); ++y) {
      for (int x = part.left(); x <= part.right(); ++x) {
        ++mismatch.Pixels;
        if (shown.pixel(x, y) != own.pixel(x, y)) ++mismatch.Differing;
      }
    }
  }
  return mismatch;
}

class RenderBandTest : public KidsUiTest {
 protected:
  RenderBandTest() : dialogs_(&OpenMainWindow(), pictures_) { SetDialogsView(&dialogs_); }
  ~RenderBandTest() override { SetDialogsView(nullptr); }

  // At the band's first showing: what the screen shows of the shown windows in `stack` (the top
  // one first) where the closed dialog lay, each where no window above it covers it, and of the
  // band, against each window's own picture as it now stands. The screen's pictures go to
  // kids_ui_<shot>_<k>.png.
  void LookWhenTheBandShows(std::vector<QWidget*> stack, const std::string& shot) {
    watcher_ = std::make_unique<BandWatcher>(*window_, [this, stack, shot] {
      if (looked_) return;
      looked_ = true;
      ASSERT_TRUE(window_->ProgressPic->isVisible());
      const QRect band(window_->ProgressPic->mapToGlobal(QPoint(0, 0)),
                       window_->ProgressPic->size());
      const std::pair<const char*, QRect> places[] = {{"where the dialog lay", dialog_place_},
                                                      {"of the band", band}};
      std::map<std::string, int64_t> checked;
      QRegion covered;
      for (size_t k = 0; k < stack.size(); ++k) {
        QWidget& window = *stack[k];
        const QImage shown = OnScreen(window);
        shown.save(QDir::temp().filePath(
            QString::fromStdString("kids_ui_" + shot + "_" + std::to_string(k) + ".png")));
        for (const auto& [name, place] : places) {
          const Mismatch mismatch =
              Compare(window, shown, QRegion(place & window.geometry()).subtracted(covered));
          checked[name] += mismatch.Pixels;
          // A caret may blink between the two pictures; a dialog's picture differs almost whole.
          EXPECT_LE(mismatch.Differing * 50, mismatch.Pixels)
              << shot << " " << k << ": " << mismatch.Differing << " of " << mismatch.Pixels
              << " pixels " << name << " are not the window's own";
        }
        covered += window.geometry();
      }
      for (const auto& [name, place] : places) EXPECT_GT(checked[name], 0) << name;
    });
  }

  KidsDialogs dialogs_;
  QRect dialog_place_;
  bool looked_ = false;
  std::unique_ptr<BandWatcher> watcher_;
};

TEST_F(RenderBandTest, TheExportDrawsTheChooserWhereItsFileDialogLay) {
  MakeAudioSong();
  CurSong.Title = "Tune";
  const std::string exports = folder_.File("exports");
  platform::MakeFolderPath(exports);
  WriteSetting("General", "WavFileSelPath", exports + "/");
  SongSelFrm chooser(window_.get());
  chooser.InitilizeThisWindow(kSaveMode);
  chooser.SongNameTxt->setText("Tune");
  chooser.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
  CloseNextModal(
      [&](QWidget* dialog) {
        ChooseInDialog(dialog, {}, "render_band_file_dialog", exports + "/Tune.wav");
        // The box that tells the export's outcome, after the render.
        WhenModalOpens([](QWidget* box) { dynamic_cast<KidsBox&>(*box).Buttons.at(1)->click(); });
      },
      &dialog_place_);
  LookWhenTheBandShows({&chooser, window_.get()}, "render_band_export");
  chooser.SavWavBtn->click();
  EXPECT_TRUE(looked_);
  EXPECT_TRUE(platform::IsRegularFile(exports + "/Tune.wav"));
}

// Play All on tracks without a tune warns, then renders all the same.
TEST_F(RenderBandTest, PlayAllDrawsTheMainWindowWhereItsMessageLay) {
  CloseNextModal(
      [](QWidget* box) {
        EXPECT_EQ(dynamic_cast<KidsBox&>(*box).Labels.at(0)->text(),
                  "Please select tune for track using tune button.");
        dynamic_cast<KidsBox&>(*box).Buttons.at(1)->click();
      },
      &dialog_place_);
  LookWhenTheBandShows({window_.get()}, "render_band_play_all");
  window_->PlayAllBtn_Click();
  EXPECT_TRUE(looked_);
  EXPECT_FALSE(window_->ProgressPic->isVisible());
}

}  // namespace

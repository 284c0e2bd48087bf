// The mixed song on screen against the real mixing server: the pictures show the sound where
// the server put it, at any zoom, scroll position, tempo and channel count, and the redraw timer
// asks for one picture at a time without waiting on a track that fails.
#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <set>

#include "composer/arrangement/row_painter.h"
#include "composer/arrangement/row_picture.h"
#include "composer/arrangement/wave_columns.h"
#include "composer/engine/local_mixer.h"
#include "composer/engine/output_format.h"
#include "composer/engine/play_dispatch.h"
#include "composer/engine/wave_colors.h"
#include "composer/shell/shell_routines.h"
#include "composer/skin/option_ball.h"
#include "composer/skin/slider.h"
#include "mixer_server/mixer_interface.h"
#include "platform/localserver/member_table.h"
#include "platform/numbers.h"
#include "tests/composer/arrangement/mixed_song_window.h"

using namespace songloom;
using namespace platform;

namespace {

using OutputWaveform = MixedSongWindowTest;

bool IsBar(QRgb pixel) {
  return pixel == FromBgr(WaveFormNormalColorL) || pixel == FromBgr(WaveFormNormalColorR);
}

// How far the bar of column x reaches above y0.
int32_t BarHeight(const QImage& picture, int32_t x, int32_t y0) {
  int32_t h = 0;
  while (y0 - h - 1 >= 0 && IsBar(picture.pixel(x, y0 - h - 1))) ++h;
  return h;
}

// Expects every column of the output picture to reach y0 -/+ round(|s| x 77 / 65536), s the
// total's sample at the column's place (the server's column rule), and returns the first
// column that shows sound.
int32_t ExpectPictureIsTheTotal(const TracksFrm& w, const WaveType& total) {
  const QImage& picture = w.AllWavPic->Image();
  const int32_t width = w.AllWavPic->width();
  const int32_t y0 = 38;
  const WaveViewMapping& view = w.WaveView;
  const auto step =
      static_cast<float>(static_cast<double>(view.ViewWidthSamples) / width * (100.0 / Song.Tempo));
  const int32_t base = std::max(view.ViewStartSample - 1, 0);
  const auto factor = static_cast<float>(77 / 65536.0);
  int32_t first = -1;
  int32_t wrong = 0;
  for (int32_t x = 1; x < width; ++x) {
    const int32_t at = CLng(base + static_cast<double>(step) * x);
    const auto half = [&](const NumberedArray<Sample>& channel) {
      if (at < 1 || at > total.Length || channel.Upper() < at) return 0;
      return std::abs(static_cast<int32_t>(CInt(static_cast<double>(factor) * channel[at])));
    };
    const int32_t want = std::max(half(total.Left), half(total.Right));
    if (BarHeight(picture, x, y0) != want && ++wrong <= 5) {
      ADD_FAILURE() << "column " << x << " reaches " << BarHeight(picture, x, y0) << ", not "
                    << want;
    }
    if (want > 0 && first < 0) first = x;
  }
  EXPECT_EQ(wrong, 0);
  return first;
}

}  // namespace

TEST_F(OutputWaveform, ThePictureIsTheMixWhereTheRowsPutIt) {
  TracksFrm& w = *window;
  ASSERT_TRUE(DrawAll());
  Grab("mixed");
  const WaveType total = Total();
  ASSERT_GT(total.Length, 0);
  const int32_t first = ExpectPictureIsTheTotal(w, total);
  EXPECT_NEAR(first, 1, 1) << "the burst at tick 0";
  // The second burst of track 1 where its block at tick 300 starts.
  int32_t second = -1;
  for (int32_t x = 20; x < w.AllWavPic->width() && second < 0; ++x) {
    if (BarHeight(w.AllWavPic->Image(), x, 38) > 0) second = x;
  }
  EXPECT_NEAR(second, 300, 1);
  // The muted track shows its burst in its row at 150, the total nothing there.
  const QImage& row2 = w.TrackGraphPic[2]->Image();
  EXPECT_GT(BarHeight(row2, 152, 42), 0);
  EXPECT_EQ(BarHeight(row2, 140, 42), 0);
  EXPECT_EQ(BarHeight(w.AllWavPic->Image(), 152, 38), 0);
}

TEST_F(OutputWaveform, ZoomedAndScrolled) {
  TracksFrm& w = *window;
  w.ZoomTrackDisplay(0);
  w.ZoomTrackDisplay(0);
  ASSERT_EQ(w.PixelsPerTick, 3);
  w.HScroll1->setValue(311);
  ASSERT_EQ(w.FirstTick, 250);
  ASSERT_TRUE(DrawAll());
  ExpectPictureIsTheTotal(w, Total());
  int32_t first = -1;
  for (int32_t x = 1; x < w.AllWavPic->width() && first < 0; ++x) {
    if (BarHeight(w.AllWavPic->Image(), x, 38) > 0) first = x;
  }
  EXPECT_NEAR(first, (300 - 250) * 3, 1);
}

TEST_F(OutputWaveform, AtTempo200TheTicksKeepTheirPlaces) {
  TracksFrm& w = *window;
  ASSERT_TRUE(DrawAll());
  Song.Tempo = 200;
  for (int32_t t = 1; t <= Song.TrackCount; ++t) Song.Tracks[t].Tunes[1].ChangeStamp += 1;
  LocalMixer->FormatChanged();
  for (int32_t t = 1; t <= Song.TrackCount; ++t) LocalMixer->SourceWavChanged(t, false);
  w.Track_GraphRefresh(0, 0);
  ASSERT_TRUE(DrawAll());
  const WaveType total = Total();
  ExpectPictureIsTheTotal(w, total);
  // The burst now lasts 20 ticks.
  int32_t second = -1;
  for (int32_t x = 50; x < w.AllWavPic->width() && second < 0; ++x) {
    if (BarHeight(w.AllWavPic->Image(), x, 38) > 0) second = x;
  }
  EXPECT_NEAR(second, 300, 1);
}

TEST_F(OutputWaveform, ATempoDragMovesTheSoundWhereTheTicksNowLie) {
  TracksFrm& w = *window;
  ASSERT_TRUE(DrawAll());
  w.DisplayTempo();
  log->Tasks.clear();
  std::vector<std::string> labels;
  // 100 px for 150 steps: a third of the slider is 50 steps.
  DragSliderThumb(w.TempoSlider, SliderSteps({31, 0}),
                  [&] { labels.push_back(w.TempoValueLbl->text().toStdString()); });
  EXPECT_EQ(Song.Tempo, 150);
  EXPECT_EQ(labels.back(), "150%");
  EXPECT_EQ(w.TempoValueLbl->text(), "150%");
  for (int32_t t = 1; t <= Song.TrackCount; ++t) {
    EXPECT_EQ(Song.Tracks[t].Tunes[1].ChangeStamp, 8) << "track " << t;
  }
  using Task = TaskLog::Task;
  EXPECT_THAT(log->Tasks, ::testing::ElementsAre(Task{blendrick::MixTask_Format, 0},
                                                 Task{blendrick::MixTask_SourceWav, 1},
                                                 Task{blendrick::MixTask_Format, 0},
                                                 Task{blendrick::MixTask_SourceWav, 2}));

  ASSERT_TRUE(DrawAll());
  const WaveType total = Total();
  // The burst of tick 0 fills the first samples; the next sound is the block at tick 300,
  // where the client's tick routine puts it: 0.01 s x 300 x 44100 x 100 / 150.
  ASSERT_EQ(Play_TicksToSamples(300), 88200);
  int32_t second = 0;
  for (int32_t i = kBurstSamples + 1; i <= total.Length && second == 0; ++i) {
    if (total.Left[i] != 0) second = i;
  }
  EXPECT_EQ(second, 88200 + 1) << "sample 1 is position 0";
  const int32_t first_column = ExpectPictureIsTheTotal(w, total);
  EXPECT_NEAR(first_column, 1, 1);
  int32_t second_column = -1;
  for (int32_t x = 50; x < w.AllWavPic->width() && second_column < 0; ++x) {
    if (BarHeight(w.AllWavPic->Image(), x, 38) > 0) second_column = x;
  }
  EXPECT_NEAR(second_column, 300, 1) << "the ticks keep their places on screen";
  Grab("tempo_150");
}

TEST_F(OutputWaveform, MonoOutputDrawsTheLeftColourOnly) {
  TracksFrm& w = *window;
  OutChannels = 1;
  LocalMixer->FormatChanged();
  for (int32_t t = 1; t <= Song.TrackCount; ++t) LocalMixer->SourceWavChanged(t, true);
  w.Track_GraphRefresh(0, 0);
  ASSERT_TRUE(DrawAll());
  ExpectPictureIsTheTotal(w, Total());
  const QImage& picture = w.AllWavPic->Image();
  int32_t left = 0;
  for (int32_t y = 0; y < picture.height(); ++y) {
    for (int32_t x = 0; x < picture.width(); ++x) {
      ASSERT_NE(picture.pixel(x, y), FromBgr(WaveFormNormalColorR)) << x << "," << y;
      left += picture.pixel(x, y) == FromBgr(WaveFormNormalColorL) ? 1 : 0;
    }
  }
  EXPECT_GT(left, 0);
}

// A new or opened song shows nothing of the old one's mix, though with the mixing server gone
// no picture of its own comes to cover it.
TEST_F(OutputWaveform, ANewSongShowsNothingOfTheOldMix) {
  TracksFrm& w = *window;
  ASSERT_TRUE(DrawAll());
  ASSERT_NE(KillMixingServer(config), 0);
  RefreshComposerWindows();
  QApplication::processEvents();
  Grab("new_song_server_gone");
  const auto shows_sound = [](const QImage& picture) {
    for (int32_t y = 0; y < picture.height(); ++y) {
      for (int32_t x = 0; x < picture.width(); ++x) {
        if (IsBar(picture.pixel(x, y))) return true;
      }
    }
    return false;
  };
  EXPECT_FALSE(shows_sound(w.AllWavPic->Image()));
  for (int32_t t = 1; t <= Song.TrackCount; ++t) {
    EXPECT_FALSE(shows_sound(w.TrackGraphPic[t]->Image())) << "track " << t;
  }
}

TEST(WaveColumns, TheSmallerBarOverTheLarger) {
  QImage picture(4, 30, QImage::Format_RGB32);
  picture.fill(Qt::white);
  NumberedArray<int16_t> left(3);
  NumberedArray<int16_t> right(3);
  left[1] = 10;
  right[1] = -4;
  left[2] = 3;
  right[2] = 8;
  const QRgb l = qRgb(255, 0, 0);
  const QRgb r = qRgb(0, 0, 255);
  DrawWaveColumns(picture, 3, 15, left, right, l, r);
  EXPECT_EQ(picture.pixel(1, 5), l);
  EXPECT_EQ(picture.pixel(1, 4), qRgb(255, 255, 255));
  EXPECT_EQ(picture.pixel(1, 11), r);
  EXPECT_EQ(picture.pixel(1, 25), l);
  EXPECT_EQ(picture.pixel(2, 7), r);
  EXPECT_EQ(picture.pixel(2, 12), l);
  EXPECT_EQ(picture.pixel(3, 15), qRgb(255, 255, 255)) << "both 0: nothing";
  // Mono: no right columns at all.
  DrawWaveColumns(picture, 3, 15, left, NumberedArray<int16_t>(0), l, r);
  EXPECT_EQ(picture.pixel(2, 12), l);
}

namespace {

// Passes every call to the server but keeps the tracks whose pictures are asked for, and fails
// every picture of one track without asking.
class PictureLog final : public Dispatch {
 public:
  explicit PictureLog(ObjectRef server) : server_(std::move(server)) {}
  Value Invoke(int32_t member, ArgList& args) override {
    using blendrick::MixerInterface;
    if (member == MemberNumber<blendrick::kMixerMembers, &MixerInterface::ExtractPicTrack>()) {
      const int32_t track = std::get<int32_t>(args[0].Val);
      Asked.push_back(track);
      if (track == Failing) {
        args[7].Val = true;
        return {};
      }
    }
    if (member == MemberNumber<blendrick::kMixerMembers, &MixerInterface::ExtractPicTotal>()) {
      Asked.push_back(0);
    }
    return server_->Invoke(member, args);
  }
  std::vector<int32_t> Asked;
  int32_t Failing = -1;

 private:
  ObjectRef server_;
};

}  // namespace

using DrawUpdateTimer = MixedSongWindowTest;

TEST_F(DrawUpdateTimer, OnePictureATickAndAFailingTrackBlocksNoOther) {
  TracksFrm& w = *window;
  auto pictures = std::make_shared<PictureLog>(log);
  pictures->Failing = 1;
  LocalMixer = std::make_unique<LocalMixerClass>(pictures);
  // Wait until the server has everything: the total is ready.
  ASSERT_GT(Total().Length, 0);
  for (int i = 0; i < 6; ++i) w.DrawUpdateTimer_Timer();
  // Track 1 fails every tick; the total is drawn in the same tick as a failed track picture.
  EXPECT_TRUE(Song.Tracks[2].PicDrawn);
  EXPECT_FALSE(Song.Tracks[1].PicDrawn);
  EXPECT_TRUE(TotalPicDrawn);
  const std::vector<int32_t> want = {1, 0, 2, 1, 1, 1, 1};
  EXPECT_EQ(pictures->Asked, want);
}

TEST_F(DrawUpdateTimer, AFoldedTrackIsNeverAsked) {
  TracksFrm& w = *window;
  auto pictures = std::make_shared<PictureLog>(log);
  LocalMixer = std::make_unique<LocalMixerClass>(pictures);
  w.TrackLeverOpn[2]->SetValue(0);
  emit w.TrackLeverOpn[2]->Click();
  ASSERT_TRUE(w.TrackRows[2].Folded);
  ASSERT_TRUE(DrawAll());
  EXPECT_THAT(pictures->Asked, ::testing::Not(::testing::Contains(2)));
}

TEST_F(DrawUpdateTimer, NothingWhileAButtonIsHeld) {
  TracksFrm& w = *window;
  ASSERT_GT(Total().Length, 0);
  QTest::mousePress(w.VScroll1, Qt::LeftButton, {}, QPoint(10, 50));
  for (int i = 0; i < 3; ++i) w.DrawUpdateTimer_Timer();
  EXPECT_FALSE(TotalPicDrawn);
  EXPECT_FALSE(Song.Tracks[1].PicDrawn);
  QTest::mouseRelease(w.VScroll1, Qt::LeftButton, {}, QPoint(10, 50));
  w.DrawUpdateTimer_Timer();
  EXPECT_TRUE(Song.Tracks[1].PicDrawn);
}

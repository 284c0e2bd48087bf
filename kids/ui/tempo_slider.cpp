// The tempo slider: its arithmetic and MainFrm's pointer drag.
#include "kids/ui/tempo_slider.h"

#include <QMouseEvent>
#include <algorithm>

#include "kids/engine/song_model.h"
#include "kids/ui/kids_look.h"
#include "kids/ui/main_frm.h"
#include "platform/numbers.h"
#include "platform/twips.h"

namespace totloom {

using namespace platform;

namespace {

// Converts between the pointer's place on the bar, the tempo and the song's length, and handles
// the dragging. 100 percent is tempo 320, and the free range, the bar's width less the pointer's,
// spans 50 to 200 percent. During a drag only the pointer and the two labels change; the release
// writes CurSong.Tempo and marks the rendered waves as outdated. UpdateTempoSliderValue goes the
// other way and places the pointer for the song's tempo.
constexpr int32_t kLeastPercent = 50;
constexpr int32_t kMostPercent = 200;

// The seconds of a whole song of 640 cells at the tempo.
int32_t SongSeconds(int32_t tempo) {
  // Tempo 320 gives 60 / 320 * 640 = 120 seconds. Tempo 0 gives 0 instead of a division by zero.
  return tempo == 0 ? 0 : CLng(60.0 / tempo * 640);
}

}  // namespace

// With a free range of 300, a pointer 150 from the bar's left gives 150 * 150 / 300 + 50 = 125
// percent, tempo 400 and 96 seconds. The range must be above 0, as it is the divisor.
TempoReading ReadTempoPointer(double pointer_left, double bar_left, double free_range) {
  TempoReading reading;
  reading.Percent = std::clamp(CLng((pointer_left - bar_left) * 150 / free_range + 50),
                               kLeastPercent, kMostPercent);
  reading.Tempo = CLng(reading.Percent * 320 / 100.0);
  reading.Seconds = SongSeconds(reading.Tempo);
  return reading;
}

TempoPointerPlace PlaceTempoPointer(int32_t tempo, double bar_left, double free_range) {
  TempoPointerPlace place;
  // A tempo outside 160 to 640 puts the pointer at an end of the bar, while Seconds still follows
  // the tempo itself.
  place.Percent = std::clamp(CLng(tempo * 100 / 320.0), kLeastPercent, kMostPercent);
  place.Left = free_range * (place.Percent - 50) / 150 + bar_left;
  place.Seconds = SongSeconds(tempo);
  return place;
}

std::string PercentText(int32_t percent) {
  return std::to_string(percent) + "%";
}

std::string SecondsText(int32_t seconds) {
  return std::to_string(seconds) + " sec";
}

void MainFrm::UpdateTempoSliderValue() {
  const double free_range = TempoSliderImg->width() - TempoPrtImg->width();
  const TempoPointerPlace place = PlaceTempoPointer(CurSong.Tempo, TempoSliderImg->x(), free_range);
  // Keeps the fraction that the whole-pixel move below drops, so a drag starts from the exact
  // place.
  tempo_pointer_left_ = place.Left;
  TempoPrtImg->move(CLng(place.Left), TempoPrtImg->y());
  TempoLbl->setText(QString::fromStdString(PercentText(place.Percent)));
  TempoLbl->adjustSize();
  SngDurLbl->setText(QString::fromStdString(SecondsText(place.Seconds)));
  SngDurLbl->adjustSize();
}

void MainFrm::TempoPointerDown(QMouseEvent* event) {
  TempoDragging = true;
  TempoGrabX = CLng(event->position().x() * kTwipsPerPixel);
}

void MainFrm::TempoPointerMove(QMouseEvent* event) {
  if (!TempoDragging) return;
  const double bar_left = TempoSliderImg->x();
  const double free_range = TempoSliderImg->width() - TempoPrtImg->width();
  const double mouse_x = event->position().x() * kTwipsPerPixel;
  // The distance from the grab point is added to the pointer's present place, and the clamp keeps
  // the pointer on the bar.
  const double left =
      std::clamp(double(CLng((mouse_x - TempoGrabX) / kTwipsPerPixel + tempo_pointer_left_)),
                 bar_left, bar_left + free_range);
  tempo_pointer_left_ = left;
  TempoPrtImg->move(CLng(left), TempoPrtImg->y());
  const TempoReading reading = ReadTempoPointer(left, bar_left, free_range);
  SngDurLbl->setText(QString::fromStdString(SecondsText(reading.Seconds)));
  SngDurLbl->adjustSize();
  TempoLbl->setText(QString::fromStdString(PercentText(reading.Percent)));
  TempoLbl->adjustSize();
}

void MainFrm::TempoPointerUp() {
  TempoDragging = false;
  const TempoReading reading = ReadTempoPointer(tempo_pointer_left_, TempoSliderImg->x(),
                                                TempoSliderImg->width() - TempoPrtImg->width());
  // A release at the same tempo keeps the rendered waves and does not mark the song as changed.
  if (reading.Tempo == CurSong.Tempo) return;
  CurSong.Tempo = reading.Tempo;
  TempoLbl->setText(QString::fromStdString(PercentText(reading.Percent)));
  TempoLbl->adjustSize();
  SngDurLbl->setText(QString::fromStdString(SecondsText(SongSeconds(CurSong.Tempo))));
  SngDurLbl->adjustSize();
  // Every rendered wave depends on the tempo.
  CurSong.SongWaveReady = false;
  KidsSongChanged = true;
  for (int32_t t = 1; t <= CurSong.TrackCount; ++t) {
    CurSong.Tracks[t].TrackWaveReady = false;
    CurSong.Tracks[t].Tune.TuneWaveReady = false;
  }
}

}  // namespace totloom

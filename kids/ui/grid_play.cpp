// MainFrm's playing from the grid: Play All, one track, either from a clicked cell, Stop, and
// the play-position timer with its markers.
#include "kids/ui/grid_play.h"

#include <cmath>

#include "kids/engine/message_boxes.h"
#include "kids/engine/play_front.h"
#include "kids/engine/render.h"
#include "kids/engine/song_model.h"
#include "kids/engine/wave_records.h"
#include "kids/ui/audio_edit_frm.h"
#include "kids/ui/grid_geometry.h"
#include "kids/ui/main_frm.h"
#include "platform/numbers.h"
#include "playback/play_state.h"

namespace totloom {

using namespace platform;

namespace {

// Decides whether the song or one track may play, has it rendered, and hands the wave, or the part
// of it from a clicked cell, to PlaySongWave. The play commands go through checks, rendering and a
// test of the ready flag before they play. Track number -1 stands for the whole song, both in what
// is played and in the choice of marker. While a sound plays, PlayPosTimer_Tick moves the marker
// of the grid or the audio editor's pointer; once it has stopped, the tick stops the timer and
// hides the grid's markers.
bool TrackPainted(const KidsTrackType& track, int32_t from, int32_t to) {
  // Both ends are included, and a range whose end lies before its start gives false, as 1 to 0
  // does when PlayTrackFromCell asks what lies before cell 1.
  for (int32_t c = from; c <= to; ++c) {
    if (track.Cells[c] == kCellPainted) return true;
  }
  return false;
}

// The checks before a song play: false when nothing is painted on a song with tunes; a song
// without a named tune or an audio track is only warned about.
bool SongReadyToPlay() {
  bool has_sound = false;
  for (int32_t t = 1; t <= CurSong.TrackCount && !has_sound; ++t) {
    const KidsTrackType& track = CurSong.Tracks[t];
    has_sound = track.Kind == kAudioTrack || !track.Tune.Name.empty();
  }
  if (!has_sound) {
    ShowMessage("Please select tune for track using tune button.", "", "");
    return true;
  }
  for (int32_t t = 1; t <= CurSong.TrackCount; ++t) {
    if (TrackPainted(CurSong.Tracks[t], 1, CurSong.CellCount)) return true;
  }
  ShowMessage("Please paint on the track.", "Use the paint button and draw on the track.", "");
  return false;
}

// A music track whose tune has no step on cannot play.
bool TuneHasSteps(const KidsTrackType& track) {
  if (track.Kind == kAudioTrack) return true;
  for (int32_t s = 1; s <= track.Tune.StepCount; ++s) {
    if (track.Tune.Steps[s].On == 1) return true;
  }
  ShowMessage("Please select a tune or edit it.", "Use the first button on the left.", "");
  return false;
}

void RenderTrackOf(int32_t track_no) {
  if (CurSong.Tracks[track_no].Kind == kAudioTrack) {
    RenderAudioTrack(track_no);
  } else {
    RenderTrack(track_no);
  }
}

// Plays the wave from the cell when it lies after the wave's first cell, else whole. A song
// without a tempo plays nothing from a later cell: its offset cannot be known.
void PlayFromCell(const WaveType& wave, int32_t first_cell, int32_t track_no, int32_t cell) {
  if (cell <= first_cell) {
    // The cell passed along is the one where the passed wave begins: first_cell for the whole
    // wave, the clicked cell for a part. The play marker counts from a start cell, so a wrong one
    // would set it apart from the sound.
    PlaySongWave(wave, track_no, first_cell, false);
    return;
  }
  if (CurSong.Tempo < 1) return;
  // At tempo 120 and 44100 samples a second, a click on cell 7 of a wave starting at cell 3 skips
  // 4 * 0.5 * 44100 = 88200 samples.
  const double offset = (cell - first_cell) * (60.0 / CurSong.Tempo) * wave.SampleRate;
  // Compared as a double before the conversion below, so an offset at or past the wave's end plays
  // nothing, however large it is.
  if (!(RoundEven(offset) < wave.Length)) return;
  WaveType part;
  CopyWavePart(wave, part, CLng(offset), wave.Length);
  PlaySongWave(part, track_no, cell, false);
}

}  // namespace

PlayMarkerPlace PlaceGridPlayMarker(int32_t position, int32_t sample_rate, int32_t tempo,
                                    int32_t start_cell, int32_t play_track_no, int32_t left_cell_no,
                                    int32_t top_track_no, int32_t shown_row_count) {
  PlayMarkerPlace place;
  // Position 44100 at rate 44100 is 1 second, at tempo 120 two cells; from start cell 5 that is
  // cell 7, and with left_cell_no 1 the marker's left is 18.
  const double cell = double(position) / sample_rate / (60.0 / tempo) + start_cell;
  const double left = (RoundEven(cell) - left_cell_no) * kCellWidth;
  // A rate of 0 makes the double division give infinity, or NaN at position 0, and both end here.
  // The limit of 1e9 keeps the cast to int32_t in range.
  if (!std::isfinite(left) || std::abs(left) > 1e9) return place;
  place.Left = int32_t(left);
  if (play_track_no > 0) {
    const int32_t row = play_track_no - top_track_no;
    if (row >= 0 && row <= shown_row_count) {
      place.TrackShown = true;
      // The 7 pixels below the row's top match the place GridMouseMove gives the cell marker.
      place.TrackTop = kFirstRowTop + kRowPitch * row + 7;
    }
  } else if (play_track_no == -1) {
    place.AllShown = true;
  }
  return place;
}

void MainFrm::PlayAllBtn_Click() {
  if (!SongReadyToPlay()) return;
  RenderSong();
  // Rendering may leave the flag clear, and then nothing is played.
  if (CurSong.SongWaveReady) PlaySongWave(CurSong.SongWave, -1, SongFirstCell, false);
}

void MainFrm::PlayAllFromCell(int32_t cell) {
  if (cell < 1 || cell > CurSong.CellCount) return;
  if (CurSong.TrackCount < 5 && !SongReadyToPlay()) return;
  RenderSong();
  if (!CurSong.SongWaveReady) return;
  PlayFromCell(CurSong.SongWave, SongFirstCell, -1, cell);
}

void MainFrm::TrackPlayBtn_Click() {
  HideTrackButtons();
  const int32_t n = ButtonTrackNo;
  if (n < 1 || n > CurSong.TrackCount) return;
  if (!TuneHasSteps(CurSong.Tracks[n])) return;
  if (!TrackPainted(CurSong.Tracks[n], 1, CurSong.CellCount)) {
    ShowMessage("This track is not painted.", "Use the Brush button and paint on the track.", "");
    return;
  }
  // A wave still marked ready is played again without rendering; painting a cell clears the mark.
  if (!CurSong.Tracks[n].TrackWaveReady) RenderTrackOf(n);
  const KidsTrackType& track = CurSong.Tracks[n];
  if (track.TrackWaveReady) PlaySongWave(track.TrackWave, n, track.FirstCell, false);
}

void MainFrm::PlayTrackFromCell(int32_t track_no, int32_t cell) {
  if (track_no < 1 || track_no > CurSong.TrackCount || cell < 1 || cell > CurSong.CellCount) {
    return;
  }
  if (!TuneHasSteps(CurSong.Tracks[track_no])) return;
  // Something painted from the clicked cell on is enough to play. Otherwise the message depends on
  // whether the paint lies before the click or the track has none.
  if (TrackPainted(CurSong.Tracks[track_no], cell, CurSong.CellCount)) {
    if (!CurSong.Tracks[track_no].TrackWaveReady) RenderTrackOf(track_no);
    const KidsTrackType& track = CurSong.Tracks[track_no];
    if (!track.TrackWaveReady) return;
    PlayFromCell(track.TrackWave, track.FirstCell, track_no, cell);
  } else if (TrackPainted(CurSong.Tracks[track_no], 1, cell - 1)) {
    ShowMessage("Please click on the painted area on the track to play from there.", "", "");
  } else {
    ShowMessage("Please paint on the track, after that you can play it.",
                "Use the paint button and draw on the track.", "");
  }
}

void MainFrm::ShowPlayDone() {
  PlayPosImg[0]->hide();
  PlayPosImg[1]->hide();
  ShowSoundStatus("Done", 0);
}

// In a state other than stopped, playing or looping the tick does nothing: the timer runs on and
// the markers stay where they are.
void MainFrm::PlayPosTimer_Tick() {
  if (playback::PlayState == playback::kPlayStopped) {
    UpdatePlayPosition();
    PlayPosTimer.stop();
    // 0 is neither a track nor the -1 of the whole song, so PlaceGridPlayMarker shows no marker
    // for it.
    PlayTrackNo = 0;
    ShowPlayDone();
    // The audio editor's pointer shows only while its sound plays.
    MoveAudioEditPointer();
  } else if (playback::PlayState == playback::kPlayPlaying ||
             playback::PlayState == playback::kPlayLooping) {
    // PlayKind tells whose sound is playing: 1 moves the grid's markers, 2 the audio editor's
    // pointer.
    if (PlayKind == 1) MoveGridPlayMarker();
    if (PlayKind == 2) MoveAudioEditPointer();
  }
}

void MainFrm::MoveAudioEditPointer() {
  // The tick also comes here when a grid sound stops, so there may be no editor.
  if (audio_editor_ != nullptr) audio_editor_->UpdatePlayPointer();
}

void MainFrm::MoveGridPlayMarker() {
  UpdatePlayPosition();
  const PlayMarkerPlace place =
      PlaceGridPlayMarker(playback::PlayPosition, PlayedSampleRate, PlayTempo, PlayStartCell,
                          PlayTrackNo, LeftCellNo, TopTrackNo, ShownRowCount);
  PlayPosImg[0]->move(place.Left, PlayPosImg[0]->y());
  PlayPosImg[0]->setVisible(place.AllShown);
  // The row's top is filled in just for a shown track; otherwise it is 0, so the hidden marker is
  // left in place.
  if (place.TrackShown) PlayPosImg[1]->move(place.Left, place.TrackTop);
  PlayPosImg[1]->setVisible(place.TrackShown);
}

}  // namespace totloom

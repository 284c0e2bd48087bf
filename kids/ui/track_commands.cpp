// MainFrm's track commands: add a music track with a new or a chosen tune, add an audio track
// recorded or from a wave file, delete a track, change or edit a track's tune, edit an audio
// track's sound.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "kids/engine/beats.h"
#include "kids/engine/choosers.h"
#include "kids/engine/file_helpers.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/play_front.h"
#include "kids/engine/recorded_wave.h"
#include "kids/engine/render.h"
#include "kids/engine/song_model.h"
#include "kids/engine/wave_files.h"
#include "kids/ui/audio_edit_frm.h"
#include "kids/ui/kids_boxes.h"
#include "kids/ui/main_frm.h"
#include "kids/ui/recd_frm.h"
#include "platform/app_error.h"
#include "platform/text.h"
#include "platform/ui/file_dialog.h"

namespace totloom {

using namespace platform;

int32_t MainFrm::AskThreeChoices(const char* caption, const char* question, const char* choice1,
                                 const char* choice2) {
  KidsBox box(BoxKind::Msg3BtnFrm, this);
  // Set before the box runs, so closing it without a choice returns 0. Callers act on 1 and 2 and
  // treat other results as a cancel.
  box.DialogResult = 0;
  box.setWindowTitle(caption);
  box.SetText(0, question);
  box.Buttons.at(1)->setText(choice1);
  box.Buttons.at(2)->setText(choice2);
  box.FitToTexts();
  box.exec();
  return box.DialogResult;
}

// Drops the rendered song and notes that it needs saving. The TrackWaveReady and TuneWaveReady
// flags are not touched, so a caller that alters a track clears those itself.
void MainFrm::MarkChanged() {
  CurSong.SongWaveReady = false;
  KidsSongChanged = true;
}

// The count goes up first because it serves as the array's new upper bound and as the new track's
// number. Take references to tracks after this call, as AddAudioTrack does, since growing the
// array may move them.
void MainFrm::AppendTrack() {
  ++CurSong.TrackCount;
  CurSong.Tracks.RedimPreserve(CurSong.TrackCount);
  InitTrack(CurSong.TrackCount);
}

void MainFrm::TrackAddBtn_Click() {
  ShowHelpClue("");
  const int32_t choice =
      AskThreeChoices(" Add New Track", "Add new Track with a new Tune or choosing a Tune?",
                      "New Tune", "Choose Tune");
  if (choice == 1) {
    StopPlay();
    KidsTuneType tune;
    InitTune(tune);
    bool is_new = true;
    // The track is appended after the editor or chooser has been confirmed, so a cancel leaves the
    // song unchanged.
    if (!EditTune(tune, is_new)) return;
    AppendTrack();
    CurSong.Tracks[CurSong.TrackCount].Tune = tune;
  } else if (choice == 2) {
    StopPlay();
    std::string name;
    if (!ChooseTune(name)) return;
    AppendTrack();
    // Runs before the copy, so that a change it makes to ChosenTune reaches the track too.
    // TrackTuneBtn_Click keeps the same order.
    StoreTuneBeats(CurSong, ChosenTune);
    CurSong.Tracks[CurSong.TrackCount].Tune = ChosenTune;
  } else {
    return;
  }
  DrawTracksAll();
  MarkChanged();
}

void MainFrm::TrackAddRecBtn_Click() {
  try {
    ShowHelpClue("");
    const int32_t choice = AskThreeChoices(
        " Add Audio Track", "Choose Audio Type to add:", "Start Recording", "Choose a Wav File");
    if (choice == 1) {
      StopPlay();
      if (!RecordAudio()) return;
      AddAudioTrack(RecordedWave);
      return;
    }
    if (choice != 2) return;
    StopPlay();
    const auto chosen = ui::ChooseFile({.Kind = ui::FileDialogKind::Open,
                                        .Title = "Please select a wav file to open",
                                        .FileName = "",
                                        .InitDir = "",
                                        .Filter = "Wave File(*.wav)|*.wav|All files|*.*",
                                        .DefaultExt = "wav"},
                                       this);
    // A cancelled dialog, a blank path and a missing file all end quietly, without a message.
    if (!chosen || Trim(chosen->Path).empty() || !FileExists(chosen->Path)) return;
    // This first load serves the checks on length and rate; the wave that goes into the song is
    // loaded again once they have passed.
    const WaveType header = LoadWaveFile(chosen->Path, true);
    if (header.Length == 0) return;
    // A header without a sample rate is not a wave the song can hold.
    if (header.SampleRate <= 0) return;
    // Divided as double so that fractions count: 5292000 samples at 44100 are exactly 120 seconds
    // and pass, one sample more is refused. Whole-number division would let nearly 121 seconds
    // through.
    if (double(header.Length) / header.SampleRate > 120) {
      ShowMessage("This file is too long.", "Use less then 2 minutes audio.",
                  "Load wav file failed.");
      return;
    }
    AddAudioTrack(LoadWaveFile(chosen->Path, false));
  } catch (const AppError& error) {
    ShowHelpClue("");
    QMessageBox::information(this, "Totloom", QString::fromStdString(error.Description));
  }
}

bool MainFrm::RecordAudio() {
  Recd_Frm recorder(this, pictures_);
  // The driver is set up after the form has succeeded; a failure of either ends the recording
  // before it starts. The recorder is gone on return, so the caller takes the sound from
  // RecordedWave.
  if (!recorder.InitilizeForm() || !recorder.InitilizeDriver()) return false;
  recorder.CaptureStartRemote();
  return recorder.RecordOk;
}

void MainFrm::AddAudioTrack(const WaveType& wave) {
  AppendTrack();
  KidsTrackType& track = CurSong.Tracks[CurSong.TrackCount];
  track.Kind = kAudioTrack;
  track.Audio = wave;
  track.TrackWaveReady = false;
  DrawTracksAll();
  MarkChanged();
}

void MainFrm::TrackDeleteBtn_Click() {
  const int32_t n = ButtonTrackNo;
  ShowHelpClue("");
  if (n < 1 || n > CurSong.TrackCount) return;
  // A song keeps at least one track: the last one is reset in place, without a question, instead
  // of being removed.
  if (CurSong.TrackCount == 1) {
    InitTrack(1);
  } else {
    if (AskYesNo("Are you sure to delete this Track?", "Track No: " + std::to_string(n),
                 " Confirm Delete Track") != 1) {
      return;
    }
    StopPlay();
    // Later tracks move down one place before the array shrinks. Deleting track 2 of 4 moves 3 to
    // 2 and 4 to 3, then cuts the array to 3.
    for (int32_t t = n; t < CurSong.TrackCount; ++t) {
      CurSong.Tracks[t] = std::move(CurSong.Tracks[t + 1]);
    }
    --CurSong.TrackCount;
    CurSong.Tracks.RedimPreserve(CurSong.TrackCount);
  }
  DrawTracksAll();
  MarkChanged();
}

void MainFrm::TrackTuneBtn_Click() {
  const int32_t n = ButtonTrackNo;
  if (n == 0) {
    TrackTuneBtn->hide();
    return;
  }
  if (n < 1 || n > CurSong.TrackCount) return;
  ShowHelpClue("");
  HideTrackButtons();
  const int32_t choice = AskThreeChoices(
      " Tune", "Do you wish to edit this tune or choose another?", "Edit Tune", "Choose Tune");
  bool changed = false;
  // This reference is used across the dialogs below, so nothing they reach may resize
  // CurSong.Tracks.
  KidsTrackType& track = CurSong.Tracks[n];
  if (choice == 1) {
    StopPlay();
    bool is_new = false;
    changed = EditTune(track.Tune, is_new);
    // The tune was edited in place, so its old rendered cycle no longer fits and is rendered again
    // below.
    if (changed) track.Tune.TuneWaveReady = false;
  } else if (choice == 2) {
    StopPlay();
    std::string name = track.Tune.Name;
    if (ChooseTune(name)) {
      StoreTuneBeats(CurSong, ChosenTune);
      track.Tune = ChosenTune;
      changed = true;
    }
  }
  // The hover preview plays this cycle, whatever was chosen.
  if (!track.Tune.TuneWaveReady) RenderTrackTune(track.Tune);
  // A cancelled choice leaves here with the tune's wave possibly rendered but the song neither
  // redrawn nor marked as changed.
  if (!changed) return;
  track.TrackWaveReady = false;
  DrawTrackOne(n);
  repaint();
  MarkChanged();
}

void MainFrm::TrackAudioBtn_Click() {
  ShowHelpClue("");
  HideTrackButtons();
  StopPlay();
  AudioEditFrm editor(this, pictures_);
  editor.UpdateFormWithCurrentTrack(ButtonTrackNo);
  // The editor lives on the stack, so the member points to it just while exec runs and is cleared
  // before the editor goes out of scope.
  audio_editor_ = &editor;
  editor.exec();
  audio_editor_ = nullptr;
  StopPlay();
}

}  // namespace totloom

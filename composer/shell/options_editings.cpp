// The options dialog's OK: every option committed in its order, the colours handed to the
// windows, and the tracks rendered again when the output format changed; and the DirectX check.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "composer/engine/local_mixer.h"
#include "composer/engine/output_format.h"
#include "composer/engine/song.h"
#include "composer/shell/child_windows.h"
#include "composer/shell/directx_report.h"
#include "composer/shell/options_frm.h"
#include "composer/shell/shell_globals.h"
#include "composer/shell/shell_routines.h"
#include "composer/shell/startup.h"
#include "composer/shell/user_guide.h"
#include "platform/ini_file.h"
#include "platform/message_sink.h"
#include "platform/text.h"
#include "playback/loop_setting.h"
#include "sound_services/dx7_sound/directx_setup.h"

namespace songloom {

using namespace playback;

namespace {

// Every block and step wave of the song is built again in the new format on the next render.
void RestampBlocksAndSteps() {
  for (int32_t t = 1; t <= Song.TrackCount; ++t) {
    TrackType& track = Song.Tracks[t];
    for (int32_t p = 1; p <= track.TuneCount; ++p) {
      TuneType& tune = track.Tunes[p];
      for (int32_t b = 1; b <= tune.BlockCount; ++b) tune.Blocks[b].ChangeStamp += 1;
      for (int32_t s = 1; s <= tune.StepCount; ++s) tune.Steps[s].ChangeStamp += 1;
    }
  }
}

// Option buttons indexed by the value they stand for: whether the button of the value is still
// the chosen one.
template <std::size_t N>
bool StillChosen(const std::array<QRadioButton*, N>& options, int32_t value) {
  return value >= 0 && static_cast<std::size_t>(value) < N && options[value] &&
         options[value]->isChecked();
}

}  // namespace

// A failure ends the commit with its message; what was stored before it stays stored.
void OptionsFrm::UpdateEditings() try {
  CheckLoopDelay();

  const bool loop_play = LoopPlay_Chk->isChecked();
  if (loop_play != LoopPlayOn) LoopPlayOn = loop_play;
  ApplyLoopSetting();

  const int32_t delay = LoopDelay_Limit(Val(LoopDely_Txt->text().toStdString()) * 1000);
  if (delay != LoopDelayMs) {
    LoopDelayMs = delay;
    // Written with a trailing blank; the settings ignore blanks around a key.
    WriteAppIni(kLoopSection, "LoopDelay ", std::to_string(delay));
  }

  ApplyWorkColors();

  if (Guide_Option[2]->isChecked()) {
    UserGuideOn = true;
    // Every note dismissed so far shows again.
    DeleteFileQuiet(UserGuideIniPath());
  } else {
    UserGuideOn = !Guide_Option[0]->isChecked();
  }
  WriteAppIni("General", "ShowNewUserGuide", UserGuideOn ? "1" : "0");
  WriteAppIni("Setting", kStartUpKey, std::to_string(StartUp_Cmb->currentIndex()));

  bool format_changed = false;
  if (!StillChosen(Channal_Option, OutChannels)) {
    OutChannels = OutChannels == 1 ? 2 : 1;
    WriteAppIni("Wave File Format", "Channal", std::to_string(OutChannels));
    format_changed = true;
  }
  const int32_t rate = Sample_Size_Option->currentData().toInt();
  if (rate != OutSampleRate) {
    OutSampleRate = rate;
    WriteAppIni("Wave File Format", "Sample Rate", std::to_string(rate));
    format_changed = true;
  }
  if (!StillChosen(Bit_Option, OutBits)) {
    OutBits = OutBits == 8 ? 16 : 8;
    WriteAppIni("Wave File Format", "Sample Size", std::to_string(OutBits));
    format_changed = true;
  }
  if (!format_changed) return;

  // The format is a setting, not part of the song: the song stays unchanged.
  StopPlaying();
  RestampBlocksAndSteps();
  SongRender render(Song);
  for (int32_t t = 1; t <= Song.TrackCount; ++t) {
    LocalMixer_Use().SourceWavChanged(t, false, render);
  }
  LocalMixer_Use().FormatChanged();
} catch (const std::exception& error) {
  ShowMessage(error.what(), "");
}

void OptionsFrm::ApplyWorkColors() {
  const auto keys = WaveColorKeys();
  bool same = true;
  for (std::size_t i = 0; i < kWaveColorCount; ++i) same = same && WorkColors[i] == *keys[i].Color;
  if (same) return;
  for (std::size_t i = 0; i < kWaveColorCount; ++i) {
    *keys[i].Color = WorkColors[i];
    WriteAppIni("Color", keys[i].Key, std::to_string(WorkColors[i]));
  }
  ShowWaveColors();
  if (CycleEditorChild* editor = Children().CycleEditor) editor->FillUpForm();
  // Every waveform picture is fetched and drawn again in the new colours.
  for (int32_t t = 1; t <= Song.TrackCount; ++t) Song.Tracks[t].PicDrawn = false;
  TotalPicDrawn = false;
}

void OptionsFrm::DirectX7CheckAndInfo() {
  int32_t version = 0;
  int32_t revision = 0;
  const int32_t found = dx7_sound::DirectXSetupGetVersion(version, revision);
  const DirectXReport report = DirectX7Report(found, version);
  ShowMessage(report.Text, report.Title);
}

}  // namespace songloom

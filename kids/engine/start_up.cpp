// The children's composer's start-up road.
#include "kids/engine/start_up.h"

#include <exception>

#include "kids/engine/file_helpers.h"
#include "kids/engine/kids_views.h"
#include "kids/engine/play_front.h"
#include "kids/engine/process_values.h"
#include "kids/engine/settings.h"
#include "kids/engine/sine_wave.h"
#include "kids/engine/song_model.h"
#include "kids/engine/wave_drawing.h"
#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/folder_path.h"
#include "platform/message_sink.h"
#include "platform/system_facts.h"
#include "platform/text.h"
#include "sound_services/dx7_sound/directx_setup.h"

namespace totloom {

using namespace platform;

namespace {

// The library folders in the order they are made.
void SetFolders() {
  KidsFolder = AppPath + "/Kids/";
  // Each folder name ends in a slash, so a file name can be appended directly. AppPath must be set
  // before this runs.
  BeatsFolder = KidsFolder + "Beats/";
  TunesFolder = KidsFolder + "Tunes/";
  StarsFolder = KidsFolder + "Stars/";
  SongsFolder = KidsFolder + "Songs/";
}

void MakeMissingFolders() {
  // KidsFolder comes first because the other four lie inside it.
  for (const std::string* folder :
       {&KidsFolder, &BeatsFolder, &TunesFolder, &StarsFolder, &SongsFolder}) {
    if (IsFolder(*folder)) continue;
    // A file of the folder's name leaves no room for the folder: the road stops here.
    if (!MakeFolderPath(*folder) || !IsFolder(*folder)) {
      throw AppError(ErrorNumber::PathFileAccessError);
    }
  }
}

bool IsOn(const std::string& value) {
  // Only the value 1 counts as on; "0" and "2" are both off.
  return Val(value) == 1;
}

}  // namespace

void GetTempFolder(const std::string& program_folder) {
  AppPath = program_folder;
  TempFolder = PrivateTempFolder();
  // A blank or missing temporary folder falls back to the program's own, so AppPath is set first.
  if (Trim(TempFolder).empty() || !IsFolder(TempFolder)) TempFolder = AppPath;
}

void WriteInstallInfo() {
  WriteSetting("General", "InstalledPath", AppPath);
  WriteSetting("General", "FreeHardDisk", std::to_string(GetFreeDiskSpace()));
}

void WriteMemoryInfo() {
  const MemoryFacts memory = PhysicalMemory();
  WriteSetting("General", "PhyMemorySz", std::to_string(memory.TotalBytes));
  WriteSetting("General", "PhyMemoryLoad", std::to_string(memory.LoadPercent));
  WriteSetting("General", "TotalPhyMemory", std::to_string(memory.TotalBytes));
}

void CheckDirectXVersion() {
  int32_t version = 0;
  int32_t revision = 0;
  // A nonzero return clears this one bit and keeps the rest: 0x40007 becomes 7, written as
  // "DirectX-7-" and the revision.
  if (dx7_sound::DirectXSetupGetVersion(version, revision) != 0) version &= ~0x40000;
  WriteSetting("General", "DirectXInstalled",
               "DirectX-" + std::to_string(version) + "-" + std::to_string(revision));
}

void CheckSupportFiles() {
  const std::string path = AppPath + "/Kids/Beats/G_Acoustic Guitar High.wav";
  // A missing file only brings up a message; start-up carries on.
  if (FileExists(path)) return;
  platform::ShowMessage("Some support files are missing\n" + path + "\nPlease reinstall", "");
}

void MakeDefaultBeat() {
  DefaultBeatWave = MakeSineWave();
}

std::string HelpFolder() {
  // Gives a usable path only after Main has set both AppName and AppPath.
  return AppPath + "/help/" + AppName + "/";
}

// Runs the steps in an order they depend on: AppPath comes before everything built from it, and
// the folder names before the folders are made and NewSong looks for a free title. The first
// exception skips all remaining steps, the two settings at the end included.
bool Main(const std::string& program_folder, const std::string& program_name) {
  AppName = program_name;
  try {
    GetTempFolder(program_folder);
    WriteInstallInfo();
    WriteMemoryInfo();
    CheckDirectXVersion();
    SetFolders();
    // The song format is fixed here, ahead of the default beat and the first song.
    SongSampleRate = 44100;
    SongBits = 16;
    SongChannels = 2;
    CheckSupportFiles();
    MakeMissingFolders();
    MakeDefaultBeat();
    NewSong();
    LoadWaveColours();
    MainWindowView* window = MainWindow();
    // Without a main window the drawing steps are skipped, but the sound driver and the settings
    // are still handled and Main returns true.
    if (window != nullptr) {
      window->Show();
      window->DrawTracksAll();
      window->UpdateTempoSliderValue();
      window->UpdateSongTitle();
      window->Refresh();
      window->LoadTuneFiles();
    }
    ShowHelpClue("Ready");
    SetSoundDriver(true);
    if (window != nullptr) {
      // PlayDriver is read after SetSoundDriver; a value below 1 shows the failure text with 255
      // in place of 0, and start-up still succeeds.
      window->ShowSoundStatus(PlayDriver >= 1 ? "Ready" : "Device Failed:",
                              PlayDriver >= 1 ? 0 : 255);
    }
    // The setting is stored the opposite way round: "SongBeatsOutside" at 1 turns embedding off,
    // and 0 turns it on.
    EmbedSongBeats = !IsOn(ReadSetting("", "SongBeatsOutside", "0"));
    AllowEditOriginal = IsOn(ReadSetting("", "AllowEditOriginal", "0"));
    return true;
  } catch (const AppError& error) {
    // AppError carries its text in Description, so it has a handler apart from the standard
    // exceptions; both lead to the false below.
    platform::ShowMessage(error.Description, "");
  } catch (const std::exception& error) {
    platform::ShowMessage(error.what(), "");
  }
  return false;
}

}  // namespace totloom

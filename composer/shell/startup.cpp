// The decisions of the composer's start-up.
#include "composer/shell/startup.h"

#include <cmath>

#include "composer/engine/output_format.h"
#include "composer/engine/song_new.h"
#include "composer/shell/shell_globals.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/message_sink.h"
#include "platform/text.h"
#include "playback/loop_setting.h"

namespace songloom {

using namespace playback;

namespace {

// Each routine settles one start-up question from the settings, the file system or the memory
// figures, and tells the user of a problem through ShowMessage. The start-up mode links them:
// ReadStartUpSettings gives the stored one, ReadCommandLine may replace it, and StartUpSongPath
// turns it into a path, changing it to StartUp_New when the file is missing. ReadStartUpSettings
// must run before StartUpSongPath, because the path of a new song is built from LastWaveDir.
constexpr char kBuildLabel[] = "Apr2007";

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold for accented letters.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A settings number: the leading number, rounded halves to even, 0 when out of any range.
double SettingNumber(const std::string& section, const std::string& key,
                     const std::string& default_value) {
  return Val(ReadAppIni(section, key, default_value));
}

}  // namespace

void CheckSupportFiles() {
  const std::string bass = ProgramFolder() + "/Beats/Bass/";
  if (!IsRegularFile(bass + "Fennick Bass.wav") || !IsRegularFile(bass + "AcidBass.wav")) {
    ShowMessage("Some support audio files are missing\r\nPlease reinstall", "");
  }
}

// The true result means too little memory, not that a message was shown. With 50,000,000 bytes and
// a load of 80 it advises closing programs and gives true; with the same memory and a load of 60
// it gives false silently; with 100,000,000 bytes and a load of 95 it shows the advice but still
// gives false.
bool CheckPhysicalMemory(const MemoryFacts& memory) {
  const uint64_t total = memory.TotalBytes;
  const int32_t load = memory.LoadPercent;
  if (total < 33'000'000) {
    std::string text = "Physical memory found in this system (" + std::to_string(total) +
                       " bytes) is not sufficient to run Songloom " + kBuildLabel +
                       ".\nIt will run slow and may come across unpredictable errors.";
    if (load > 50) {
      text +=
          "\nAdditionally, It is recommended to close other applications running, which are "
          "consuming memory.";
    }
    ShowMessage(text, "");
    return true;
  }
  const char* recommendation =
      "It is recommended to close other applications which may be running and consuming larger "
      "memory.";
  if (total < 66'500'000 && load > 75) {
    ShowMessage(recommendation, "");
    return true;
  }
  if (total >= 66'500'000 && load > 90) ShowMessage(recommendation, "");
  return false;
}

int32_t ReadStartUpSettings() {
  const std::string work = ProgramFolder() + "/Work";
  OutputFormat_ReadSettings();
  LastSongDir = ReadAppIni("Path", "Last Song Dir", ProgramFolder() + "/Samples");
  LastWaveDir = ReadAppIni("Path", "Last Wave Dir", work);
  LastOtherDir = ReadAppIni("Path", "Last Other Dir", work);
  LastSampleDir = ReadAppIni("Path", "Last Sample Dir", work);
  // LastWaveDir alone is checked here, since StartUpSongPath places the new song in it; the other
  // folders are kept as stored.
  if (Trim(LastWaveDir).empty() || !IsFolder(LastWaveDir)) LastWaveDir = work;
  LoopSetting_Read();
  // Rounding comes before the test against zero, so 0.4 turns the guide off and 0.6 turns it on.
  const double guide = std::nearbyint(SettingNumber("General", "ShowNewUserGuide", "1"));
  UserGuideOn = guide != 0;
  return StartUpSetting();
}

int32_t StartUpSetting() {
  // Rounding down comes before the range test: 2.9 becomes 2 and is accepted, while -0.5 becomes
  // -1 and gives the sample. The upper limit also keeps a stored 10 from selecting
  // StartUp_CommandLine without an argument.
  const double mode = std::floor(SettingNumber("Setting", kStartUpKey, "0"));
  return mode >= 0 && mode <= 2 ? static_cast<int32_t>(mode) : StartUp_Sample;
}

// An empty argument or a request for the notice leaves StartUpMode as the settings gave it. Any
// other text sets it, to StartUp_CommandLine for an existing song file and to StartUp_New after a
// message.
std::string ReadCommandLine(const std::string& argument, int32_t& StartUpMode) {
  std::string text = argument;
  if (text.empty()) return text;
  if (text.front() == '"') text.erase(0, 1);
  // The text is tested for emptiness again because a lone quote has just been removed, and back()
  // on an empty string is undefined.
  if (!text.empty() && text.back() == '"') text.pop_back();
  if (text == "WHO" || text == "who" || text == "Who" || text == "/?") {
    ShowOwnershipNotice();
    return "";
  }
  // The length test keeps size() - 4 from wrapping below zero. "Tune.qvc" becomes "Tune.qvcMP",
  // whose last five letters then pass the test for "QVCMP" in capitals.
  if (text.size() >= 4 && Upper(text.substr(text.size() - 4)) == ".QVC") text += "MP";
  const std::string test = text.size() > 5 ? Upper(text.substr(text.size() - 5)) : text;
  if (test != "QVCMP") {
    ShowMessage("Invalid Command line\n" + text, "");
    StartUpMode = StartUp_New;
  } else if (!Trim(text).empty() && IsRegularFile(text)) {
    StartUpMode = StartUp_CommandLine;
  } else {
    ShowMessage("Invalid File name in Command line\n" + text, "");
    StartUpMode = StartUp_New;
  }
  return text;
}

void ShowOwnershipNotice() {
  const std::string site = SONGLOOM_HOME_PAGE;
  ShowMessage(
      "\"Songloom\" makes music out of recorded sounds: songs of tracks, each a wave, a bar "
      "cycle or a step cycle, mixed in the background.\r\n"
      "Owned by the Songloom suite project.\r\n"
      "All rights reserved by its authors; see the terms of use in Help.\r\n"
      "\r\n"
      "Address:\r\n"
      "The Songloom suite project\r\n"
      "(no street address; please write through the web site)\r\n" +
          site +
          "\r\n"
          "(no postal code)\r\n"
          "\r\n"
          "E-mail: through " +
          site +
          "\r\n"
          "Home page: " +
          site,
      "");
}

// A missing file changes the caller's mode as well as the path, so the caller must read the mode
// again after this call.
std::string StartUpSongPath(int32_t& StartUpMode, const std::string& argument) {
  if (StartUpMode == StartUp_Sample || StartUpMode == StartUp_LastFile) {
    const bool sample = StartUpMode == StartUp_Sample;
    const std::string path = sample ? ProgramFolder() + "/Samples/Sample01.QvCmp"
                                    : ReadAppIni("Path", "Last File Used", "x");
    if (!Trim(path).empty() && IsRegularFile(path)) return path;
    if (sample) {
      ShowMessage("Sample composer file \"" + path + "\" is not found",
                  "Tried to start up with sample");
    } else {
      ShowMessage("Last opened composer file \"" + path + "\" is not found",
                  "Tried to open Last file");
    }
    StartUpMode = StartUp_New;
  }
  if (StartUpMode == StartUp_CommandLine) return argument;
  return LastWaveDir + "/New.QvCmp";
}

// Both ranges leave gaps: 0.2 gives the first text, 0.5 the second, and 0.305 or 0.8 none.
std::string StartUpTipText(float r) {
  if (r < 0.3f) {
    return "You can move the mouse over any control and read help tip about that control in the "
           "status bar. See at the bottom of the main window.";
  }
  if (r >= 0.31f && r <= 0.6f) {
    return "Remember to read Tutorial in help that clarifies many doubts. Pressing \"F1\" will "
           "show you help at any time.";
  }
  return "";
}

}  // namespace songloom

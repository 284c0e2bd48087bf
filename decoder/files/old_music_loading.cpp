// Taking the instruments of an old music file (versions 0, 1.1 and 1.2), and the single
// instrument, sound source and master-beat readers of the old class.
#include <algorithm>

#include "decoder/files/old_values.h"
#include "decoder/files/open_save_class_old.h"
#include "decoder/files/random_id.h"
#include "platform/app_error.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace spindrel {

using namespace platform;

// Load_MixBeat and Load_OneBeat leave their results in these two process-wide records. Neither is
// cleared before a read, so an error part way leaves new and earlier fields side by side.
InstrumentType OldMixBeat;
SoundSourceType OldBeat;

namespace {

enum class OldVersion { V0, V11, V12, Other };

OldVersion VersionOf(OpenSaveClassOld& file) {
  // The value is brought down to float before it is compared: 1.1 as a double does not equal 1.1f,
  // and the tests below would miss it. A file without the entry reads as "0" and counts as version
  // 0.
  const float version =
      static_cast<float>(Val(file.MusDb_GetEntry("General", "File Version", "0")));
  if (version == 0) return OldVersion::V0;
  if (version == 1.1f) return OldVersion::V11;
  if (version == 1.2f) return OldVersion::V12;
  return OldVersion::Other;
}

// The path up to its last folder mark; a path without one cannot be cut.
std::string FolderOf(const std::string& path) {
  // "/songs/old.mus" gives "/songs". Either kind of slash counts as the mark.
  const std::size_t mark = path.find_last_of("/\\");
  if (mark == std::string::npos) throw AppError(ErrorNumber::InvalidProcedureCall);
  return path.substr(0, mark);
}

}  // namespace

// Needs the index opened by MusDb_Open. The version is passed as 0, 11 or 12, and only 12 takes
// timing and cycle numbers from the file. An AppError leaves music partly filled and the index
// open, which the caller has to close.
void OpenSaveClassOld::ReadMusic(MusicType& music, const std::string& path, int32_t version) {
  SetStatus(" Getting the Header");
  music.Folder = FolderOf(path);
  auto get = [&](const char* key, const char* fallback) {
    return MusDb_GetEntry("General", key, fallback);
  };
  // These values stand for versions 0 and 1.1, and version 1.2 starts from them too.
  music.TotalDuration = 100;
  music.TickTime = 0.025f;
  music.MasterBeatTicks = 48;
  // The first lookup below drops its result but still has an effect: MusDb_GetEntry moves
  // last_hit_, and the next lookup of a name stored more than once starts from there.
  if (version == 12) {
    get("File Version", "0");
    const float total = RealNumber(get("Total Duration", "100"));
    music.TotalDuration = total > 0 && total <= 1000 ? total : 100;
    const float tick = RealNumber(get("Tick Time", "0.025"));
    music.TickTime = tick > 0 && tick <= 10 ? tick : 0.025f;
  }
  // With the values above, 100 seconds at 0.025 seconds a tick make 4000 ticks.
  music.TotalTicks = CLng(double{music.TotalDuration} / double{music.TickTime});
  if (version == 12) {
    music.MasterBeatTicks = WholeNumber(get("Master Beat Ticks", "48"));
    // Checked before the floating-point division below, which would not raise an error for 0 by
    // itself. With 48 ticks a beat lasts 1.2 seconds, and 100 seconds hold 83 beats.
    if (music.MasterBeatTicks == 0) throw AppError(ErrorNumber::DivisionByZero);
  }
  music.MasterBeatCount =
      CLng(double{music.TotalDuration} / (double{music.TickTime} * music.MasterBeatTicks));

  const int16_t instrument_count = Narrow<int16_t>(WholeNumber(get("No of Mix Beats", "1")));
  music.CurrentInstrument = Narrow<int16_t>(WholeNumber(get("Current Mix Beat", "1")));
  if (version == 12) {
    music.CycleCount = Narrow<int16_t>(WholeNumber(get("No of Cycles", "1")));
    music.CurrentCycle = Narrow<int16_t>(WholeNumber(get("Current Cycle", "1")));
  }
  // Every instrument a program wrote has entries of its own; a count beyond the instruments the
  // file holds entries for would read thousands of instruments from defaults. One instrument may
  // come from defaults alone, as in a file whose entries match no key.
  if (instrument_count < 0 || instrument_count > std::max<std::size_t>(held_sections_.size(), 1)) {
    throw AppError(ErrorNumber::SubscriptOutOfRange);
  }
  // Set only after the check, so a refused count leaves the earlier instruments and their count
  // alone, though the folder and the timing have already changed.
  music.InstrumentCount = instrument_count;
  music.Instruments.Redim(music.InstrumentCount);
  const std::string count = std::to_string(music.InstrumentCount);
  for (int32_t i = 1; i <= music.InstrumentCount; ++i) {
    if (version == 0) {
      SetStatus(" Loading Mix Beat " + std::to_string(i) + "/" + count);
      ReadInstrumentV0(music.Instruments[i], i);
    } else {
      SetStatus(" Loading Instrument Def. " + std::to_string(i) + "/" + count);
      ReadInstrumentV11(music.Instruments[i], i);
    }
  }
  SetStatus(" Getting the Footer");
  music.MusicId = Get_RandomId();
  if (version != 0) {
    // These texts are read only for versions 1.1 and 1.2; a version 0 load leaves the ones music
    // already had.
    auto misc = [&](const char* key) { return MusDb_GetEntry("Misc", key, "x"); };
    music.MiscNm = misc("Nm");
    music.MiscID = misc("ID");
    music.MiscSD = misc("SD");
    music.MiscCn = misc("Cn");
    music.MiscTi = misc("Ti");
    music.MiscDt = misc("Dt");
    music.MiscVr = misc("Vr");
    music.MiscMs = misc("Ms");
    music.MiscSo =
        static_cast<uint8_t>(Kept(WholeNumber(MusDb_GetEntry("Misc", "So", "0")), 0, 1, 0));
    music.MiscLy = misc("Ly");
  }
  SetStatus(" Closing file");
  // Drops the index and the file's bytes. The caller closes again, which then finds nothing open
  // and does nothing.
  MusDb_Close(2);
  SetStatus(" Done");
  progress_.Hide();
}

// Two levels of error handling: an error while reading the music is shown, and the steps after it
// still run on what was read; an error in the scan or the version lookup skips them and ends the
// load silently.
void OpenSaveClassOld::Load_Music_Old(const std::string& path, MusicType& music) {
  progress_.SetInfo("Loading Instruments from Old Music file " + path);
  progress_.Show();
  SetStatus(" Scanning file");
  try {
    if (!MusDb_Open(path)) return;
    const OldVersion version = VersionOf(*this);
    try {
      switch (version) {
        case OldVersion::V0:
          ReadMusic(music, path, 0);
          break;
        case OldVersion::V11:
          ReadMusic(music, path, 11);
          break;
        case OldVersion::V12:
          ReadMusic(music, path, 12);
          break;
        case OldVersion::Other:
          break;
      }
    } catch (const AppError& error) {
      progress_.Hide();
      ShowMessage(error.Description, "Load File Error");
    }
    // Runs after a failed read too, so cycle numbers taken from a version 1.2 file do not outlive
    // the load.
    music.CycleCount = 0;
    music.Cycles.Redim(0);
    // The texts are appended to whatever Description already holds, one to a line in this
    // sequence, and blank ones are skipped. MiscMs follows last, without a line end of its own.
    for (const std::string* text : {&music.MiscNm, &music.MiscID, &music.MiscCn, &music.MiscTi,
                                    &music.MiscVr, &music.MiscSD, &music.MiscDt}) {
      if (!Trim(*text).empty()) music.Description += *text + "\r\n";
    }
    if (!Trim(music.MiscMs).empty()) music.Description += music.MiscMs;
    ShowMessage("Only Instrument is loaded\r\nOpen with Brimvale to load Music Cycles",
                "Old Quillavant file loaded");
  } catch (const AppError&) {
    // A file that is no entry store ends the load without a message.
  }
  // After an error ReadMusic has not reached its own close, so the bytes and the index are
  // released here.
  MusDb_Close(2);
}

// Fills OldMixBeat for versions 0 and 1.1. The instrument number counts from 1, as in the "Mix1"
// section names, and is not compared with the number of instruments in the file.
void OpenSaveClassOld::Load_MixBeat(int32_t instrument_no, const std::string& path) {
  progress_.SetInfo("Opening Generator file " + path);
  progress_.Show();
  SetStatus(" Scanning file");
  try {
    if (!MusDb_Open(path)) return;
    const OldVersion version = VersionOf(*this);
    if (version == OldVersion::V0) ReadInstrumentV0(OldMixBeat, instrument_no);
    if (version == OldVersion::V11) ReadInstrumentV11(OldMixBeat, instrument_no);
  } catch (const AppError&) {
    // A single read of an old file ends without a message, as the others do: its caller reads
    // the record as far as it was filled.
  }
  MusDb_Close(2);
}

// Fills OldBeat for versions 0 and 1.1. For version 0 the source keeps its own equalizer and echo:
// the sharing of the first source's effects under "SameEE" happens only in ReadInstrumentV0.
void OpenSaveClassOld::Load_OneBeat(int32_t instrument_no, int32_t sound_source_no,
                                    const std::string& path) {
  progress_.SetInfo("Opening Music file " + path);
  progress_.Show();
  SetStatus(" Scanning file");
  try {
    if (!MusDb_Open(path)) return;
    const OldVersion version = VersionOf(*this);
    if (version == OldVersion::V0) MusDb_ReadSoundSourceV0(OldBeat, instrument_no, sound_source_no);
    if (version == OldVersion::V11) MusDb_ReadSoundSource(OldBeat, instrument_no, sound_source_no);
  } catch (const AppError&) {
  }
  MusDb_Close(2);
}

// Unlike the loaders above, this neither opens nor closes a file; the caller must have the index
// open, otherwise every lookup returns its default.
NumberedArray<int32_t> OpenSaveClassOld::ReadMasterBeat(int32_t selector, int32_t number) {
  // The sign stays in the name, so selector 2 reads section "Cycle2" and selector -2 reads
  // "Voice-2".
  const std::string section = selector > 0   ? "Cycle" + std::to_string(selector)
                              : selector < 0 ? "Voice" + std::to_string(selector)
                                             : std::string("General");
  const std::string master = "Master" + std::to_string(number);
  const int32_t count = Kept(WholeNumber(MusDb_GetEntry(section, master + "-Nos", "1")), 1, 100, 1);
  const int32_t total =
      Kept(WholeNumber(MusDb_GetEntry(section, master + "-Pich", "0")), 1, 10000, 0);
  const std::vector<std::string> items =
      Padded(MusDb_GetEntry(section, master + "-Beat", "1"), ',', static_cast<std::size_t>(count));
  NumberedArray<int32_t> beats(count);
  int32_t sum = 0;
  for (int32_t i = 1; i <= count; ++i) {
    // The result holds running sums, not the stored steps: "4,2,6" with a count of 3 gives 4, 6
    // and 12. At most 100 steps of 1000 add up to 100000, well within 32 bits.
    sum += Kept(WholeNumber(items[static_cast<std::size_t>(i - 1)]), 0, 1000, 1);
    beats[i] = sum;
  }
  // Element 0 carries the overall length: the stored "-Pich" number when it lies in 1..10000, else
  // the sum of the steps, 12 in that example.
  beats[0] = total == 0 ? sum : total;
  return beats;
}

}  // namespace spindrel

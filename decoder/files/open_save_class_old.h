// The reader of the oldest music files: a flat store of named text entries, each addressed by a
// section and a key, and the instruments and sound sources read from it.
//
// An entry on disk: "*", the name's length (4 bytes, little-endian), the name (section, "++",
// key), the value's length, the value, "*". Every value is text.
//
// One object serves one file at a time: MusDb_Open, lookups, MusDb_Close(2) for reading;
// MusDb_WriteHeader, MusDb_PutEntry for each value, MusDb_Close(1) for writing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "decoder/files/music_type.h"
#include "instrument_codec/instrument_type.h"
#include "platform/files.h"
#include "platform/numbered_array.h"
#include "platform/progress_view.h"

namespace spindrel {

using namespace instrument_codec;
using namespace platform;

// One slot of the index.
struct MusDbEntry {
  std::string Name;      // section & "++" & key as read; empty for a slot that holds no entry
  int64_t ValuePos = 0;  // offset of the value's first byte in the file
  int32_t ValueLen = 0;
};

class OpenSaveClassOld {
 public:
  // The progress view shows the loading steps.
  explicit OpenSaveClassOld(ProgressView& progress);

  // Opens the file and indexes every entry in one pass. A missing file shows "File Not Found"
  // and gives false. A file that cannot be read raises "File not found"; a negative length
  // raises "Invalid procedure call". A length reaching past the end ends the scan, as the end of
  // the file does: the entries read whole before it are found as usual.
  bool MusDb_Open(const std::string& path);
  // The value of the entry, or the default when there is none. The search starts after the last
  // hit and wraps once over every slot; names compare case-sensitively.
  std::string MusDb_GetEntry(const std::string& section, const std::string& key,
                             const std::string& default_value);
  // Mode 1 writes the end entry and puts a file being written in place of the old one; mode 2
  // puts it in place without the end entry, or closes a file being read and drops its index.
  // Any other mode drops a file being written and keeps the old one.
  void MusDb_Close(int32_t mode);
  // Starts a new file with the header entry. The old file at path stays until the close.
  void MusDb_WriteHeader(const std::string& path);
  // Appends one entry to the file being written; a failed write raises "Path/File access
  // error".
  void MusDb_PutEntry(const std::string& section, const std::string& key, const std::string& value);

  // Reads section "Mix<instrument>-Beat<source>" into the source: the common keys, the keys of
  // its generator kind, then its effects. A failed conversion passes its AppError up with the
  // record filled as far as it got; an array the file asks for beyond the size limit is "Out of
  // memory", nothing allotted.
  void MusDb_ReadSoundSource(SoundSourceType& source, int32_t instrument_no,
                             int32_t sound_source_no);
  // The five effect lists of a source from section prefix & "Ef" (files of versions 1.1 and
  // 1.2): counts strict, a missing part "Subscript out of range".
  void MusDb_ReadEffects(SoundSourceType& source, const std::string& section_prefix);
  // A version 0 source: the source's keys, then its one equaliser, echo, wave-on-wave and
  // reverse from keys of its own section, each with fallbacks.
  void MusDb_ReadSoundSourceV0(SoundSourceType& source, int32_t instrument_no,
                               int32_t sound_source_no);

  // Takes the instruments of an old music file of version 0, 1.1 or 1.2 into music, then shows
  // the closing message. An error inside a version reader shows "Load File Error" and keeps the
  // instruments read before it; a count of instruments above the instruments the file holds
  // entries for (and above 1) is such an error, "Subscript out of range". A file that is no entry
  // store ends the load without a message.
  void Load_Music_Old(const std::string& path, MusicType& music);
  // One instrument (OldMixBeat) or one sound source (OldBeat) of a file of version 0 or 1.1.
  void Load_MixBeat(int32_t instrument_no, const std::string& path);
  void Load_OneBeat(int32_t instrument_no, int32_t sound_source_no, const std::string& path);
  // A master beat: element 0 its total in ticks, element i the tick at which beat i ends.
  NumberedArray<int32_t> ReadMasterBeat(int32_t selector, int32_t number);

  // One instrument of versions 1.1 and 1.2, or of version 0. A count of sources above the
  // sources the file holds entries for (and above 1) is "Subscript out of range".
  void ReadInstrumentV11(InstrumentType& instrument, int32_t instrument_no);
  void ReadInstrumentV0(InstrumentType& instrument, int32_t instrument_no);

  // Shows a step text and remembers it, so a step can add to it and give it back.
  void SetStatus(const std::string& text);

  // The number of slots of the index: a multiple of 100, counting the slot of the read that
  // found the end; 0 when no index is held.
  int32_t EntryCount = 0;

 private:
  // Version 0, 11 or 12.
  void ReadMusic(MusicType& music, const std::string& path, int32_t version);
  // An instrument's "No of Beats" from its section, held to 1..20 and to its held sources.
  int16_t SourceCount(int32_t instrument_no, const std::string& section);
  void ReadGraph(SoundSourceType& source, const std::string& section);
  void ReadSine(SoundSourceType& source, const std::string& section);
  void ReadSynth(SoundSourceType& source, const std::string& section);
  void ReadStoredWave(SoundSourceType& source, const std::string& section, int32_t sound_source_no);

  ProgressView& progress_;
  std::string status_;  // the step text shown last
  NumberedArray<MusDbEntry> entries_ = NumberedArray<MusDbEntry>(0);
  bool index_open_ = false;
  int32_t last_hit_ = 0;
  // The instruments that have entries of their own (sections "Mix<n>-..."), each with the
  // sources that have theirs ("Mix<n>-Beat<m>..."). Every instrument and source a program wrote
  // has them; one made from defaults alone costs kilobytes for no byte of the file, so the counts
  // a file gives are held to these.
  std::map<int32_t, std::set<int32_t>> held_sections_;
  // The slots of each name in rising order: a lookup costs the same in a file of many entries.
  std::unordered_map<std::string, std::vector<int32_t>> slots_by_name_;
  std::string bytes_;                      // the file being read
  std::unique_ptr<ReplacingFile> output_;  // the file being written
};

// The last instrument and sound source that the single reads took.
extern InstrumentType OldMixBeat;
extern SoundSourceType OldBeat;

}  // namespace spindrel

// The decoder's file class: instrument files read for the batch run, generator and instrument
// files written from the program-wide documents.
//
// One object serves one operation. Loads and saves show the system's messages themselves and
// also return their reason. Running out of memory in a load (a huge file) is shown as "Out of
// memory" and fails that load. Saves write the whole file beside the target and rename it into
// place, so a failed save leaves the old file as it was.
#pragma once

#include <string>

#include "decoder/files/item_chooser.h"
#include "platform/outcome.h"
#include "platform/progress_view.h"

namespace spindrel {

using namespace platform;

class OpenSaveClass {
 public:
  // The chooser, when given, lets the user pick from a file of several instruments or sources;
  // without one such a pick counts as cancelled.
  explicit OpenSaveClass(ProgressView& progress, ItemChooser* chooser = nullptr);

  // Reads an instrument file into LoadedInstruments, keeping each instrument's list as stored.
  // The table is replaced only when every announced block was read; a file without "Data=" or
  // with a block past its end shows "Filed to find Data" and fails. Instruments whose list is
  // empty are skipped. Unless the program is the decoder itself, an unprotected file's notice
  // is shown. Any other run-time failure (a missing file, a count that does not fit, a damaged
  // list) reaches the caller as an AppError, and the table stays as it was.
  Outcome Load_User(const std::string& path);

  // Reads a whole generator file (an old music file, version 1.2 or lower, through the old
  // reader) into a fresh document, which becomes TransferMusic only when its first instrument
  // has sound sources; otherwise "Failed Loading", and TransferMusic stays as it was.
  Outcome Load_Music(const std::string& path);
  // Appends every instrument of a current generator file to Music.
  Outcome LoadAndMerge_Instrument(const std::string& path);
  // One instrument of a current generator file, picked by the user when there are several,
  // becomes TransferMusic's only instrument. A cancelled pick changes nothing and shows nothing.
  Outcome Load_MixBeat(const std::string& path);
  // One sound source, picked by the user, becomes the only source of TransferMusic's only
  // instrument; that instrument's other fields stay as TransferMusic held them.
  Outcome Load_OneBeat(const std::string& path);

  // Music as a generator file.
  Outcome Save_Music(const std::string& path);
  // Music's instruments as an instrument file, through TransferMusic, which keeps the copy:
  // every InstrumentStamp -1, every ChangeStamp 0.
  Outcome Save_MusicUser(const std::string& path);
  // TransferMusic as a generator file; TransferMusic is emptied afterwards.
  Outcome Save_Generator(const std::string& path);

 private:
  Outcome ReadUserFile(const std::string& path);

  ProgressView& progress_;
  ItemChooser* chooser_;
};

}  // namespace spindrel

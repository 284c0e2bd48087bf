// The loop over the extractor's entries.
#include "extractor/extract_wave_files.h"

#include <unistd.h>

#include <cstdio>

#include "extractor/decode_ogg_file.h"
#include "platform/files.h"
#include "platform/folder_path.h"
#include "platform/message_sink.h"

namespace decantor {

using namespace platform;

namespace {

// A counter with at least two digits: 7 gives "07", 123 gives "123".
std::string TwoDigits(int32_t value) {
  // Holds the longest int32_t, eleven characters with its sign, and the closing NUL.
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

// Each entry goes through title check, folder, then decoding. A failure at any step clears
// all_written and moves on, so one bad entry never stops the rest but still decides the result.
bool ExtractWaveFiles(const ExtractWork& work, OggDecoder& decoder, ProgressView& progress) {
  progress.Show();
  progress.SetInfo("Decantor is extracting audio wave files");
  bool all_written = true;
  for (int32_t i = 1; i <= work.ExtractCount; ++i) {
    const ExtractEntry& entry = work.ExtractList[i];
    progress.SetInfo("Decantor is extracting wave files\nNow writing to '" + entry.TargetFolder +
                     "/'");
    progress.SetStatus(" File " + TwoDigits(i) + "/" + TwoDigits(work.ExtractCount) +
                       ", File name: " + entry.DesFileTitle);
    // Checked before the folder is made, so an entry with a refused title leaves no new folder
    // behind. ReadFileList stores titles unchecked, which makes this the place that keeps DestFile
    // inside TargetFolder.
    if (!IsPlainFileTitle(entry.DesFileTitle)) {
      ShowMessage("Failed to write wave file\n" + entry.DestFile, "");
      all_written = false;
      continue;
    }
    if (!MakeFolderPath(entry.TargetFolder)) {
      ShowMessage("Can not create folder\n" + entry.TargetFolder, "");
      all_written = false;
      continue;
    }
    switch (DecodeOggFile(decoder, entry.SrcFileName, entry.DestFile)) {
      case DecodeResult::Written:
        break;
      // No message here, because the writer has already shown its own; a second one would repeat
      // the failure.
      case DecodeResult::WriterRefused:
        all_written = false;
        break;
      case DecodeResult::NotDecoded:
        // When decoding ended in an AppError, DecodeOggFile has already shown its description, and
        // this message follows to name the wave file. A source that merely fails to open gives
        // this message alone.
        ShowMessage("Failed to write wave file\n" + entry.DestFile, "");
        all_written = false;
        break;
      case DecodeResult::Damaged:
        ShowMessage("The sound stream of this file is damaged\n" + entry.SrcFileName, "");
        all_written = false;
        break;
      case DecodeResult::FormatChanged:
        ShowMessage("The sound format changes within this file\n" + entry.SrcFileName, "");
        all_written = false;
        break;
    }
  }
  progress.Hide();
  return all_written;
}

int Main(const std::string& command_line, OggDecoder& decoder, ProgressView& progress) {
  // Relative paths of the command line are taken from the program's folder.
  if (::chdir(ProgramFolder().c_str()) != 0) std::perror("decantor");
  // Must come after the change of folder, since a relative list path is resolved against the
  // current folder. If that change failed, the run goes on from the folder it was started in.
  const ExtractWork work = ParseCommandLine(command_line);
  // Returns before ExtractWaveFiles calls Show, so an empty list brings up no progress display.
  if (work.ExtractCount == 0) return 0;
  return ExtractWaveFiles(work, decoder, progress) ? 0 : 1;
}

}  // namespace decantor

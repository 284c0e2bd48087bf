// Loading a whole generator file into TransferMusic, and merging one into Music.
#include "composer/files/document_container.h"
#include "decoder/files/generator_readers.h"
#include "decoder/files/music_type.h"
#include "decoder/files/open_save_class.h"
#include "decoder/files/open_save_class_old.h"
#include "platform/app_error.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace spindrel {

using namespace platform;

namespace {

// The file version as a Single: above 1.2 a current file, else an old music file.
float FileVersion(const std::string& path) {
  return static_cast<float>(Val(songloom::ReadHeaderValue(path, "File Version", "0")));
}

// Reads a current file with the reader of its version; other versions read nothing.
void ReadCurrent(MusicType& music, const std::string& path, float version, ProgressView& progress) {
  if (version == 2.0f) ReadGeneratorData20(music, path, progress);
  if (version == 2.1f) ReadGeneratorData21(music, path, progress);
}

bool HasSources(const MusicType& music) {
  return music.InstrumentCount > 0 && music.Instruments[1].SoundSourceCount > 0;
}

Outcome Refuse(const std::string& text, const std::string& title = "") {
  ShowMessage(text, title);
  return Outcome::Failure(text);
}

}  // namespace

Outcome OpenSaveClass::Load_Music(const std::string& path) {
  ProgressShown shown(progress_, "Opening Generator file " + path, " Checking Version");
  // A fresh document: what a file does not yield never looks like a load, and one file's
  // texts never pile onto another's.
  MusicType loaded;
  try {
    const float version = FileVersion(path);
    if (version > 1.2f) {
      ReadCurrent(loaded, path, version, progress_);
    } else {
      OpenSaveClassOld old(progress_);
      old.Load_Music_Old(path, loaded);
    }
  } catch (const AppError& error) {
    return Refuse(error.Description, "Error Opening File");
  }
  if (!HasSources(loaded)) return Refuse("Failed Loading");
  TransferMusic = std::move(loaded);
  return Outcome::Success();
}

Outcome OpenSaveClass::LoadAndMerge_Instrument(const std::string& path) {
  ProgressShown shown(progress_, "Opening Generator file to Merge" + path, " Checking Version");
  try {
    const float version = FileVersion(path);
    if (version <= 1.2f) {
      ShowMessage("Can not merge a old file.\r\nOpen that file and save it before merging.", "");
      return Refuse("Failed to merge file");
    }
    progress_.SetStatus(" Loading the file");
    MusicType loaded;
    ReadCurrent(loaded, path, version, progress_);
    if (!HasSources(loaded)) return Refuse("Failed to merge file");
    progress_.SetStatus(" Merging");
    const int16_t old_count = Music.InstrumentCount;
    const int16_t count = Narrow<int16_t>(int32_t{old_count} + loaded.InstrumentCount);
    Music.Instruments.RedimPreserve(count);
    for (int16_t i = 1; i <= loaded.InstrumentCount; ++i) {
      Music.Instruments[old_count + i] = std::move(loaded.Instruments[i]);
    }
    Music.InstrumentCount = count;
    return Outcome::Success();
  } catch (const AppError& error) {
    return Refuse(error.Description, "Error Merging File");
  }
}

}  // namespace spindrel

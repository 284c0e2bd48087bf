// Loading a whole generator file into TransferMusic, merging one into Music, and taking one
// instrument or one sound source of one.
#include <new>
#include <optional>
#include <vector>

#include "decoder/files/generator_readers.h"
#include "decoder/files/music_type.h"
#include "decoder/files/open_save_class.h"
#include "decoder/files/open_save_class_old.h"
#include "decoder/files/random_id.h"
#include "document_container/document_container.h"
#include "platform/app_error.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace spindrel {

using namespace platform;

namespace {

// The file version as a Single: above 1.2 a current file, else an old music file.
float FileVersion(const std::string& path) {
  return static_cast<float>(Val(document_container::ReadHeaderValue(path, "File Version", "0")));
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

// Runs a load, turning its run-time failures into the load's error message under its title:
// the system's own errors, and running out of memory as "Out of memory" (a huge file), so a
// caller's run goes on with its next file.
template <typename Load>
Outcome Trapped(const std::string& title, Load load) {
  try {
    return load();
  } catch (const AppError& error) {
    return Refuse(error.Description, title);
  } catch (const std::bad_alloc&) {
    return Refuse(ErrorDescription(ErrorNumber::OutOfMemory), title);
  }
}

}  // namespace

Outcome OpenSaveClass::Load_Music(const std::string& path) {
  ProgressShown shown(progress_, "Opening Generator file " + path, " Checking Version");
  // A fresh document: what a file does not yield never looks like a load, and one file's
  // texts never pile onto another's.
  MusicType loaded;
  const Outcome read = Trapped("Error Opening File", [&] {
    const float version = FileVersion(path);
    if (version > 1.2f) {
      ReadCurrent(loaded, path, version, progress_);
    } else {
      OpenSaveClassOld old(progress_);
      old.Load_Music_Old(path, loaded);
    }
    return Outcome::Success();
  });
  if (!read) return read;
  if (!HasSources(loaded)) return Refuse("Failed Loading");
  TransferMusic = std::move(loaded);
  return Outcome::Success();
}

Outcome OpenSaveClass::LoadAndMerge_Instrument(const std::string& path) {
  ProgressShown shown(progress_, "Opening Generator file to Merge" + path, " Checking Version");
  return Trapped("Error Merging File", [&] {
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
  });
}

namespace {

// The current file's instruments for one of the single loads; nothing when the file is old (its
// two messages shown) or yields no instrument with sources (the failure shown).
std::optional<MusicType> ReadForSingleLoad(const std::string& path, ProgressView& progress,
                                           const std::string& what, const std::string& failure) {
  const float version = FileVersion(path);
  if (version <= 1.2f) {
    ShowMessage("Can not load " + what +
                    " form an old file.\r\nOpen that file and save it before "
                    "loading.",
                "");
    ShowMessage(failure, "");
    return std::nullopt;
  }
  progress.SetStatus(" Loading the file");
  MusicType loaded;
  ReadCurrent(loaded, path, version, progress);
  if (!HasSources(loaded)) {
    ShowMessage(failure, "");
    return std::nullopt;
  }
  return loaded;
}

std::vector<ChooserItem> ItemsOf(const MusicType& music) {
  std::vector<ChooserItem> items;
  for (int16_t i = 1; i <= music.InstrumentCount; ++i) {
    items.push_back(ChooserItem{.Name = music.Instruments[i].Name,
                                .SourceCount = music.Instruments[i].SoundSourceCount});
  }
  return items;
}

// The user's pick, or a cancel when there is no chooser.
ChooserAnswer Pick(ItemChooser* chooser, int32_t mode, const MusicType& music) {
  return chooser ? chooser->Choose(mode, ItemsOf(music)) : ChooserAnswer{};
}

}  // namespace

Outcome OpenSaveClass::Load_MixBeat(const std::string& path) {
  ProgressShown shown(progress_, "Opening Generator file to Load" + path, " Checking Version");
  const std::string failure = "Failed to Load Generator file";
  return Trapped("Error Loading Generator file", [&] {
    std::optional<MusicType> loaded = ReadForSingleLoad(path, progress_, "Instrument", failure);
    if (!loaded) return Outcome::Failure(failure);
    int32_t number = 1;
    if (loaded->InstrumentCount != 1) {
      progress_.SetStatus(" Choosing Instrument");
      const ChooserAnswer answer = Pick(chooser_, 1, *loaded);
      if (!answer.OKClicked) return Outcome::Failure("Cancelled");
      number = answer.InstSelected;
    }
    progress_.SetStatus(" Loading Instrument");
    if (number < 1 || number > loaded->InstrumentCount) return Refuse(failure);
    TransferMusic.InstrumentCount = 1;
    TransferMusic.Instruments.RedimPreserve(1);
    InstrumentType& taken = TransferMusic.Instruments[1];
    taken = std::move(loaded->Instruments[number]);
    taken.InstrumentMark = 1;
    taken.InstrumentStamp = Get_RandomId();
    return Outcome::Success();
  });
}

Outcome OpenSaveClass::Load_OneBeat(const std::string& path) {
  ProgressShown shown(progress_, "Opening Generator file to Load" + path, " Checking Version");
  const std::string failure = "Failed to Load Sound Source";
  return Trapped("Error Loading Sound Source", [&] {
    std::optional<MusicType> loaded = ReadForSingleLoad(path, progress_, "Sound Source", failure);
    if (!loaded) return Outcome::Failure(failure);
    ChooserAnswer answer{.OKClicked = true, .InstSelected = 1, .SndSrcSelected = 1};
    if (loaded->InstrumentCount != 1 || loaded->Instruments[1].SoundSourceCount != 1) {
      progress_.SetStatus(" Choosing Sound Source");
      answer = Pick(chooser_, 2, *loaded);
      if (!answer.OKClicked) return Outcome::Failure("Cancelled");
    }
    progress_.SetStatus(" Loading Sound Source");
    if (answer.InstSelected < 1 || answer.InstSelected > loaded->InstrumentCount) {
      return Refuse(failure);
    }
    const InstrumentType& chosen = loaded->Instruments[answer.InstSelected];
    // A source number outside the instrument is the run-time failure it would be anywhere.
    if (answer.SndSrcSelected < 1) throw AppError(ErrorNumber::SubscriptOutOfRange);
    SoundSourceType source = chosen.SoundSources[answer.SndSrcSelected];
    TransferMusic.InstrumentCount = 1;
    TransferMusic.Instruments.RedimPreserve(1);
    InstrumentType& entry = TransferMusic.Instruments[1];
    entry.SoundSourceCount = 1;
    entry.SoundSources.Redim(1);
    entry.SoundSources[1] = std::move(source);
    entry.SoundSources[1].ChangeStamp = Get_RandomId();
    return Outcome::Success();
  });
}

}  // namespace spindrel

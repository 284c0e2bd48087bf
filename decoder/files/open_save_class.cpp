// Loading instrument files and the three saves.
#include "decoder/files/open_save_class.h"

#include <new>

#include "decoder/files/data_blocks.h"
#include "decoder/files/file_writers.h"
#include "decoder/files/loaded_instruments.h"
#include "decoder/files/music_type.h"
#include "decoder/files/random_id.h"
#include "document_container/document_container.h"
#include "instrument_codec/enc_dec_class.h"
#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace spindrel {

using namespace platform;

OpenSaveClass::OpenSaveClass(ProgressView& progress, ItemChooser* chooser)
    : progress_(progress), chooser_(chooser) {}

Outcome OpenSaveClass::Load_User(const std::string& path) {
  try {
    return ReadUserFile(path);
  } catch (const std::bad_alloc&) {
    // A file too large for the memory there is: that file fails, and the caller's run goes on.
    const std::string text = ErrorDescription(ErrorNumber::OutOfMemory);
    ShowMessage(text, "Error Loading File");
    return Outcome::Failure(text);
  }
}

Outcome OpenSaveClass::ReadUserFile(const std::string& path) {
  std::string header_text;
  int32_t notice_count = 0;  // what the notice counts: kept instruments, or those announced
  Outcome outcome = Outcome::Success();
  {
    ProgressShown shown(progress_, "Loading Instrument file " + path, " Opening file");
    EncDecClass codec;
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) throw AppError(ErrorNumber::FileNotFound);
    const std::optional<std::size_t> data = document_container::FindData(bytes);
    if (data) {
      progress_.SetStatus(" Reading Data");
      DataBlocks blocks(bytes, *data);
      const int16_t count = Narrow<int16_t>(blocks.Count());
      if (count < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
      notice_count = count;
      LoadedInstrumentsType loaded;
      loaded.Instruments.Redim(count);
      int16_t kept = 0;
      std::string description;
      for (int32_t b = 0; b <= count && outcome; ++b) {
        std::optional<LongLst> block = blocks.Next();
        if (!block) {
          outcome = Outcome::Failure("Filed to find Data");
          break;
        }
        std::string pass_txt;
        std::string rem_txt;
        LongLst reply;
        codec.MiscHeaderReadnStrip(*block, pass_txt, rem_txt, reply);
        if (b == 0) {
          header_text = std::move(pass_txt);
          description = std::move(rem_txt);
        } else if (reply.Upper() > 0) {
          ++kept;
          LoadedInstrument& entry = loaded.Instruments[kept];
          entry.List = std::move(reply);
          entry.Name = std::move(pass_txt);
          entry.Id = Get_RandomId();
        }
      }
      if (outcome) {
        loaded.Instruments.RedimPreserve(kept);
        loaded.InstrumentCount = kept;
        if (kept > 0) loaded.Description = std::move(description);
        LoadedInstruments = std::move(loaded);
        notice_count = kept;
      }
    } else {
      outcome = Outcome::Failure("Filed to find Data");
    }
    if (!outcome) ShowMessage("Filed to find Data", "Error Loading File");
  }
  // The decoder runs silently: only other programs tell an unprotected file's notice.
  if (!EqualNoCase(ProgramName(), "spindrel") && notice_count > 0 && !header_text.empty()) {
    ShowMessage(header_text, "");
  }
  return outcome;
}

Outcome OpenSaveClass::Save_Music(const std::string& path) {
  return WriteGeneratorFile(Music, path, progress_);
}

Outcome OpenSaveClass::Save_MusicUser(const std::string& path) {
  TransferMusic = Music;
  for (int16_t i = 1; i <= TransferMusic.InstrumentCount; ++i) {
    InstrumentType& instrument = TransferMusic.Instruments[i];
    instrument.InstrumentStamp = -1;
    for (int16_t j = 1; j <= instrument.SoundSourceCount; ++j) {
      instrument.SoundSources[j].ChangeStamp = 0;
    }
  }
  return WriteInstrumentFile(TransferMusic, path, progress_);
}

Outcome OpenSaveClass::Save_Generator(const std::string& path) {
  const Outcome written = WriteGeneratorFile(TransferMusic, path, progress_);
  // A document that could not be written is kept.
  if (written) TransferMusic = MusicType{};
  return written;
}

}  // namespace spindrel

// Reading generator files: the password and description ride in front of instrument 1.
#include "decoder/files/generator_readers.h"

#include "decoder/files/data_blocks.h"
#include "decoder/files/random_id.h"
#include "document_container/document_container.h"
#include "instrument_codec/enc_dec_class.h"
#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/message_sink.h"
#include "platform/numbers.h"

namespace spindrel {

using namespace platform;

namespace {

using Conversion = void (EncDecClass::*)(LongLst&);

Outcome DataNotFound() {
  ShowMessage("Filed to find Data", "Error Loading File");
  return Outcome::Failure("Filed to find Data");
}

// Takes the blocks in order, opens each with the password, runs the given codec conversion and
// copies the result into target. Target is filled in place, so a return or throw partway leaves it
// partly filled; callers that must keep their old document pass a fresh one.
Outcome ReadGeneratorData(MusicType& target, const std::string& path, ProgressView& progress,
                          Conversion convert) {
  ProgressShown shown(progress, "Loading Generator file " + path, " Opening file");
  EncDecClass codec;
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) throw AppError(ErrorNumber::FileNotFound);
  const std::optional<std::size_t> data = document_container::FindData(bytes);
  if (!data) return DataNotFound();

  progress.SetStatus(" Reading Data");
  DataBlocks blocks(bytes, *data);
  const int16_t count = Narrow<int16_t>(blocks.Count());
  if (count < 0) throw AppError(ErrorNumber::SubscriptOutOfRange);
  // Tested before the array is sized: a count of 1000 needs at least 4001 bytes left.
  if (!blocks.CanHold(count)) return DataNotFound();
  target.InstrumentCount = count;
  target.Instruments.Redim(count);
  for (int16_t i = 1; i <= count; ++i) {
    std::optional<LongLst> block = blocks.Next();
    if (!block) return DataNotFound();
    LongLst list;
    if (i == 1) {
      LongLst rest;
      // This call fills target.Password, which opens this list and every later one, so block 1
      // must be handled first.
      codec.MiscHeaderReadnStrip(*block, target.Password, target.Description, rest);
      codec.ListOpen(rest, target.Password, list);
    } else {
      codec.ListOpen(*block, target.Password, list);
    }
    (codec.*convert)(list);
    InstrumentType& instrument = target.Instruments[i];
    // The conversion leaves its result in the shared WorkInstrument, so it is copied out before
    // the next block overwrites it.
    instrument = WorkInstrument;
    // Instrument and sources get new stamps on each load, replacing what the conversion left
    // there.
    instrument.InstrumentStamp = Get_RandomId();
    for (int16_t j = 1; j <= instrument.SoundSourceCount; ++j) {
      instrument.SoundSources[j].ChangeStamp = Get_RandomId();
    }
  }
  return Outcome::Success();
}

}  // namespace

// Differs from the 2.1 reader only in the conversion it passes on; block handling, header and
// stamps are shared.
Outcome ReadGeneratorData20(MusicType& target, const std::string& path, ProgressView& progress) {
  return ReadGeneratorData(target, path, progress, &EncDecClass::ConvertLongLstToInstV2);
}

Outcome ReadGeneratorData21(MusicType& target, const std::string& path, ProgressView& progress) {
  return ReadGeneratorData(target, path, progress, &EncDecClass::ConvertLongLstToInst);
}

}  // namespace spindrel

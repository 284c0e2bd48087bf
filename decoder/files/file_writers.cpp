// Writing generator and instrument files through one save procedure.
#include "decoder/files/file_writers.h"

#include <cstring>
#include <functional>

#include "document_container/document_container.h"
#include "instrument_codec/enc_dec_class.h"
#include "platform/app_error.h"
#include "platform/files.h"

namespace spindrel {

using namespace platform;

namespace {

// Appends the count and the blocks of a document.
using DataWriter = std::function<void(std::string& out, EncDecClass& codec)>;

// One instrument's list, scrambled with the password.
LongLst ClosedList(const InstrumentType& instrument, const std::string& password,
                   EncDecClass& codec) {
  // The codec is handed no instrument: it converts the shared WorkInstrument, so this copy must
  // come before the conversion, and whatever the global held is lost.
  WorkInstrument = instrument;
  LongLst list;
  codec.ConvertInstToLongLst(list);
  LongLst closed;
  codec.ListClose(list, password, closed);
  return closed;
}

// Copies the four bytes in the machine's own order, which is also how DataBlocks reads the count
// back.
void AppendCount(std::string& out, int32_t count) {
  char bytes[4];
  std::memcpy(bytes, &count, 4);
  out.append(bytes, 4);
}

// Writes header, data and footer in turn and replaces the target only at the commit. A failed step
// returns its Outcome at once, and an AppError thrown on the way, for example while converting an
// instrument, becomes a Failure carrying its description.
Outcome Save(const std::string& path, const document_container::DocumentKind& kind,
             ProgressView& progress, const DataWriter& write_data) {
  ProgressShown shown(progress, "Saving Generator file " + path, " Opening file");
  try {
    EncDecClass codec;
    ReplacingFile file(path);
    if (Outcome opened = file.Open(); !opened) return opened;

    progress.SetStatus(" Writing Header");
    std::string header;
    document_container::WriteFileHeader(header, kind);
    if (Outcome written = file.Write(header); !written) return written;

    progress.SetStatus(" Writing Data");
    std::string data;
    // The whole data part is built in memory first, so a conversion that throws stops the save
    // before any of it is written.
    write_data(data, codec);
    if (Outcome written = file.Write(data); !written) return written;

    progress.SetStatus(" Writing Footer");
    std::string footer;
    document_container::WriteFileFooter(footer);
    if (Outcome written = file.Write(footer); !written) return written;
    progress.SetStatus(" Closing file");

    OldFile old_file = OldFile::Discard;
    // Asked just before the commit, so the Trash is requested only when a regular file stands at
    // the path by then.
    if (IsRegularFile(path)) {
      progress.SetStatus(" Sending old file to Recycle Bin");
      old_file = OldFile::ToTrash;
    }
    if (Outcome committed = file.Commit(old_file); !committed) return committed;
    progress.SetStatus(" ");
    return Outcome::Success();
  } catch (const AppError& error) {
    return Outcome::Failure(error.Description);
  }
}

}  // namespace

// The lambda holds source by reference, which works because Save calls it before returning.
Outcome WriteGeneratorFile(const MusicType& source, const std::string& path,
                           ProgressView& progress) {
  return Save(path, document_container::GeneratorDocument, progress,
              [&](std::string& out, EncDecClass& codec) {
                AppendCount(out, source.InstrumentCount);
                for (int16_t i = 1; i <= source.InstrumentCount; ++i) {
                  const LongLst closed = ClosedList(source.Instruments[i], source.Password, codec);
                  // Only block 1 carries the password and description, and the reader strips a
                  // header from that block alone. With no instruments the file holds just a zero
                  // count and neither text is stored.
                  if (i == 1) {
                    LongLst wrapped;
                    codec.MiscHeaderWrite(closed, source.Password, source.Description, wrapped);
                    document_container::WriteBlock(out, wrapped);
                  } else {
                    document_container::WriteBlock(out, closed);
                  }
                }
              });
}

Outcome WriteInstrumentFile(const MusicType& source, const std::string& path,
                            ProgressView& progress) {
  return Save(path, document_container::InstrumentDocument, progress,
              [&](std::string& out, EncDecClass& codec) {
                // Counts the instruments, not the blocks: for 3 instruments it reads 3 while four
                // blocks follow, the header block being the extra one.
                AppendCount(out, source.InstrumentCount);
                LongLst wrapped;
                // The header block wraps ten zero values.
                const std::string header_text = source.Password.empty() ? "No Password used" : "";
                codec.MiscHeaderWrite(LongLst(10), header_text, source.Description, wrapped);
                document_container::WriteBlock(out, wrapped);
                for (int16_t i = 1; i <= source.InstrumentCount; ++i) {
                  const LongLst closed = ClosedList(source.Instruments[i], source.Password, codec);
                  // The list is closed first and the name wrapped around it afterwards, so a
                  // reader must strip the header before opening the list.
                  codec.MiscHeaderWrite(closed, source.Instruments[i].Name, "", wrapped);
                  document_container::WriteBlock(out, wrapped);
                }
              });
}

}  // namespace spindrel

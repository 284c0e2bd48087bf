// Files built value by value for the file class's tests.
#include "tests/decoder/files/test_files.h"

#include <cstring>

#include "tests/common/standard_instruments.h"

// Builds instrument files as byte strings, and instruments and documents in memory. After the
// head, a file holds the instrument count, a header block and one block per instrument, each block
// being an envelope preceded by its length. The codec works on the global WorkInstrument, so
// ClosedInstrument and AfterListRoundTrip overwrite whatever it held.
std::string ContainerHead(const std::string& magic, const std::string& data) {
  return magic + "\r\nFile Description=Test\r\n" + data;
}

// Copies the value in the machine's own byte order; on a little-endian machine 1 becomes 01 00 00
// 00.
void AppendLong(std::string& out, int32_t value) {
  char bytes[4];
  std::memcpy(bytes, &value, 4);
  out.append(bytes, 4);
}

// Element 0 is not written. An upper bound of 3 gives 4 + 12 = 16 bytes, and an empty block only
// the four bytes of its 0.
void AppendBlock(std::string& out, const LongLst& block) {
  AppendLong(out, static_cast<int32_t>(block.Upper()));
  for (int64_t i = 1; i <= block.Upper(); ++i) AppendLong(out, block[i]);
}

void AppendFooter(std::string& out) {
  AppendLong(out, 0);
  out += "\r\nEOF";
}

LongLst Envelope(const LongLst& list, const std::string& pass_txt, const std::string& rem_txt) {
  EncDecClass codec;
  LongLst wrapped;
  codec.MiscHeaderWrite(list, pass_txt, rem_txt, wrapped);
  return wrapped;
}

LongLst ClosedInstrument(const InstrumentType& instrument, const std::string& password) {
  EncDecClass codec;
  WorkInstrument = instrument;
  LongLst list;
  codec.ConvertInstToLongLst(list);
  LongLst closed;
  codec.ListClose(list, password, closed);
  return closed;
}

// The password is used only for the instruments' lists; the header block holds just the texts
// passed for it.
std::string InstrumentFileOf(const std::vector<InstrumentType>& instruments,
                             const std::string& header_text, const std::string& description,
                             const std::string& password, bool footer) {
  std::string out = ContainerHead();
  AppendLong(out, static_cast<int32_t>(instruments.size()));
  AppendBlock(out, Envelope(LongLst(10), header_text, description));
  for (const InstrumentType& instrument : instruments) {
    AppendBlock(out, Envelope(ClosedInstrument(instrument, password), instrument.Name, ""));
  }
  if (footer) AppendFooter(out);
  return out;
}

InstrumentType AfterListRoundTrip(const InstrumentType& instrument) {
  EncDecClass codec;
  WorkInstrument = instrument;
  LongLst list;
  codec.ConvertInstToLongLst(list);
  codec.ConvertLongLstToInst(list);
  return WorkInstrument;
}

MusicType MusicOf(const std::vector<std::string>& names, const std::string& password,
                  const std::string& description) {
  MusicType music;
  music.InstrumentCount = static_cast<int16_t>(names.size());
  music.Instruments.Redim(music.InstrumentCount);
  // Names count from 0 and instruments from 1, hence the shift by one.
  for (std::size_t i = 0; i < names.size(); ++i) {
    music.Instruments[static_cast<int64_t>(i) + 1] = StandardInstrument(names[i]);
  }
  music.Password = password;
  music.Description = description;
  return music;
}

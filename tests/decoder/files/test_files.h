// Instrument and generator files built value by value for the file class's tests, and what a
// list round trip keeps of an instrument.
#pragma once

#include <string>
#include <vector>

#include "decoder/files/music_type.h"
#include "instrument_codec/enc_dec_class.h"

using namespace spindrel;

// "QvIns" (or the given magic), a description line and "Data=" spelt as given.
std::string ContainerHead(const std::string& magic = "QvIns", const std::string& data = "Data=");
void AppendLong(std::string& out, int32_t value);
// The block's count (its upper bound) and its values 1..upper.
void AppendBlock(std::string& out, const LongLst& block);
// The footer: a 0, CR LF, "EOF".
void AppendFooter(std::string& out);

// The envelope of a list with its two texts.
LongLst Envelope(const LongLst& list, const std::string& pass_txt, const std::string& rem_txt);
// The version 2.1 list of an instrument, scrambled with the password.
LongLst ClosedInstrument(const InstrumentType& instrument, const std::string& password);

// An instrument file of the given instruments: the header block with header_text and the
// description, then one block per instrument; no footer when `footer` is false.
std::string InstrumentFileOf(const std::vector<InstrumentType>& instruments,
                             const std::string& header_text, const std::string& description,
                             const std::string& password, bool footer = true);

// The instrument as it comes back from its list: only what the list carries.
InstrumentType AfterListRoundTrip(const InstrumentType& instrument);

// A document of standard instruments.
MusicType MusicOf(const std::vector<std::string>& names, const std::string& password,
                  const std::string& description);

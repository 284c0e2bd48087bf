// The instrument list codec: instruments to and from value lists, the keyed list scrambler and
// the header envelope.
//
// Lists use positions 1..N with element 0 spare; an empty list holds element 0 only. Outputs
// are replaced, never appended to. The instrument conversions work on WorkInstrument.
#pragma once

#include <string>

#include "wave_core/long_lst.h"

namespace instrument_codec {

using namespace wavecore;

class EncDecClass {
 public:
  // Writes WorkInstrument as a version 2.1 list into reply, compressing stored waves whose
  // streams are not current. Afterwards WorkInstrument's SoundSources hold element 0 only
  // (SoundSourceCount is kept). A fault with the error trap on leaves reply empty.
  void ConvertInstToLongLst(LongLst& reply);

  // Reads a version 2.1 (2.0) list into WorkInstrument. An empty list, a list of the other
  // version and, with the error trap on, a damaged list (a count or block running past the
  // end, a field out of its range) leave WorkInstrument with no sound sources and
  // InstrumentStamp -1, and empty reply. With the trap off a fault is thrown and
  // WorkInstrument is not changed.
  void ConvertLongLstToInst(LongLst& reply);
  void ConvertLongLstToInstV2(LongLst& reply);

  // out_list := in_list scrambled with the key (one value longer). An empty or blank key means
  // the built-in key.
  void ListClose(const LongLst& in_list, const std::string& key, LongLst& out_list);

  // out_list := the list that ListClose scrambled with the same key, or an empty list when the
  // list is empty, the key is wrong or too many refusals came before. in_list is left
  // un-mixed. Refusals are counted process-wide: more than 10 in a row make the next right key
  // fail once too; 100 in a row refuse every later list of the process.
  void ListOpen(LongLst& in_list, const std::string& key, LongLst& out_list);

  // reply := the envelope of org_list with the two texts, scrambled with the built-in key.
  // An empty org_list raises "Subscript out of range".
  void MiscHeaderWrite(const LongLst& org_list, const std::string& pass_txt,
                       const std::string& rem_txt, LongLst& reply);

  // The texts and list of an envelope. One that does not open, or whose texts or list run past
  // its end, gives empty texts and an empty reply. An envelope holding an empty or negative
  // list count raises "Subscript out of range". ful_list is left un-mixed.
  void MiscHeaderReadnStrip(LongLst& ful_list, std::string& pass_txt, std::string& rem_txt,
                            LongLst& reply);
};

}  // namespace instrument_codec

// Test-only block tools written from the file layouts' tables, not from the program's code: a
// block's values read from a saved file, a reader of its items, a writer of bodies item by item,
// and the song layouts of versions 1.1 and 1.0, which the program reads but never writes.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kids/engine/wave_stream.h"
#include "wave_core/wave.h"

// One step of a version-1.1 tune: On, PitchShift, a value not used, Volume.
struct OldStep {
  int32_t On = 0;
  int32_t PitchShift = 0;
  int32_t Unused = 0;
  int32_t Volume = 100;
};

struct OldTrack {
  int32_t Kind = 0;
  std::vector<int32_t> Cells;  // the first cells; the rest up to CellCount are written empty
  wavecore::WaveType Audio;    // kind 1
  // Kind 0. Version 1.1: the beat flag, name, stored flag and, when stored, stamp, wave and a
  // picture of one colour; version 1.0 writes the beat name only.
  int32_t BeatFlag = 0;
  std::string BeatName;
  int32_t BeatStored = 0;
  std::string BeatStamp;
  wavecore::WaveType BeatWave;
  uint32_t BeatColour = 0;
  // Kind 0. Version 1.1: the tune flag, name, content flag and, when stored, stamp, creator,
  // picture and steps; version 1.0 writes the tune name only.
  int32_t TuneFlag = 0;
  std::string TuneName;
  int32_t TuneStored = 0;
  std::string TuneStamp;
  std::string TuneCreatedBy;
  uint32_t TuneColour = 0;
  std::vector<OldStep> Steps;
};

struct OldSong {
  int32_t CellCount = 640;
  int32_t Tempo = 320;
  std::string Title;
  std::string CreatedBy;
  std::vector<OldTrack> Tracks;
};

// The values of a saved file's block, straight from its bytes: after "Data=", a count n and n
// little-endian 32-bit values.
std::vector<int32_t> SavedBlock(const std::string& path);

// Walks the items of a block from value 1 on.
struct BlockItems {
  const std::vector<int32_t>& Values;
  size_t At = 1;
  int32_t Number() { return Values.at(At++); }
  // c, L, the bytes; c + 1 values in all.
  std::string String() {
    const int32_t c = Values.at(At);
    const int32_t length = Values.at(At + 1);
    (void)Values.at(At + static_cast<size_t>(c));  // the whole item lies in the block
    std::string text(reinterpret_cast<const char*>(&Values.at(At + 2)),
                     static_cast<size_t>(length));
    At += static_cast<size_t>(c) + 1;
    return text;
  }
  // A packed wave: its first value counts the values after it.
  void Wave() { At += static_cast<size_t>(Values.at(At)) + 1; }
  void Picture() { At += 1024; }
};

// Builds a block item by item from value 1 on; value 0 receives the count at Done.
class SongBody {
 public:
  SongBody() : values_{0} {}
  void Number(int32_t value) { values_.push_back(value); }
  // c, L, then the bytes four to a value, low byte first; c = L / 4 + 2 rounded, halves to even;
  // the empty text is 1, 0.
  void String(const std::string& text) {
    if (text.empty()) {
      values_.insert(values_.end(), {1, 0});
      return;
    }
    const auto c = static_cast<int32_t>(std::nearbyint(text.size() / 4.0 + 2));
    std::vector<int32_t> item(static_cast<size_t>(c) + 1, 0);
    item[0] = c;
    item[1] = static_cast<int32_t>(text.size());
    std::memcpy(item.data() + 2, text.data(), text.size());
    values_.insert(values_.end(), item.begin(), item.end());
  }
  void Wave(const wavecore::WaveType& wave) {
    wavecore::LongLst stream;
    totloom::PackWave(wave, stream);
    values_.insert(values_.end(), stream.data(), stream.data() + stream.Upper() + 1);
  }
  void Picture(uint32_t colour) {
    values_.insert(values_.end(), 1024, static_cast<int32_t>(colour));
  }
  void Head(const OldSong& song) {
    Number(static_cast<int32_t>(song.Tracks.size()));
    Number(song.CellCount);
    Number(song.Tempo);
    String(song.Title);
    String(song.CreatedBy);
  }
  // The first cells as given, then empty ones up to count.
  void Cells(const std::vector<int32_t>& first, int32_t count) {
    values_.insert(values_.end(), first.begin(), first.end());
    values_.resize(values_.size() + static_cast<size_t>(count) - first.size(), 0);
  }
  void KindAndCells(const OldTrack& track, int32_t cell_count) {
    Number(track.Kind);
    Cells(track.Cells, cell_count);
    if (track.Kind == 1) Wave(track.Audio);
  }
  std::vector<int32_t> Done() {
    values_[0] = static_cast<int32_t>(values_.size() - 1);
    return values_;
  }

 private:
  std::vector<int32_t> values_;
};

// The block of values (value 0 the count of values after it) of each version's song body.
std::vector<int32_t> SongBodyV11(const OldSong& song);
std::vector<int32_t> SongBodyV10(const OldSong& song);

// A whole song file: header lines with "File Version=" + version, "Data=", the block, footer.
std::string OldSongFile(const std::string& version, const std::vector<int32_t>& block);

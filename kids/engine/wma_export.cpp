// A rendered song written as a WMA file through the companion library.
#include "kids/engine/wma_export.h"

#include <ctime>
#include <new>
#include <string_view>
#include <vector>

#include "companions/soundhatch7/soundhatch7.h"
#include "kids/engine/message_boxes.h"
#include "kids/engine/song_model.h"
#include "platform/app_error.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/shared_library.h"
#include "platform/text.h"

namespace totloom {

// Writes a finished stereo song to a WMA file through an interchangeable library object. The
// library's codec text is split into WmaCodecs, a matching format is picked once and kept in the
// globals below, and the samples then go out in interleaved chunks. WriteWmaFile drives this:
// format first, then the checks on the wave, then open, texts, samples, close and commit in that
// order. The lists here count from 1, while the two chosen indexes count from 0, as they are
// handed to the library.
NumberedArray<WmaCodecType> WmaCodecs;
int32_t WmaCodecCount = 0;
int32_t WmaCodecIndex = -1;
int32_t WmaFormatIndex = -1;
bool WmaFormatChosen = false;

namespace {

// libsoundhatch7.so of the program's folder, each function bound at its first call.
class Soundhatch7Library final : public WmaLibrary {
 public:
  explicit Soundhatch7Library(std::string path) : library_(std::move(path)) {}
  int32_t Qv7Service11(char* text, int32_t& length) override {
    return library_.Bind<Qv7Service11Fn>("Qv7Service11")(text, &length);
  }
  int32_t Qv7Service01(int32_t& writer, const std::string& path, int32_t sample_rate,
                       int32_t channels, int32_t bits, int32_t codec_index,
                       int32_t format_index) override {
    return library_.Bind<Qv7Service01Fn>("Qv7Service01")(&writer, path.c_str(), sample_rate,
                                                         channels, bits, codec_index, format_index);
  }
  int32_t Qv7Service02(int32_t writer, const std::string& title, const std::string& author,
                       const std::string& rights, const std::string& empty, const std::string& year,
                       const std::string& description) override {
    return library_.Bind<Qv7Service02Fn>("Qv7Service02")(writer, title.c_str(), author.c_str(),
                                                         rights.c_str(), empty.c_str(),
                                                         year.c_str(), description.c_str());
  }
  int32_t Qv7Service03(int32_t writer, const int16_t* samples, int32_t byte_count) override {
    return library_.Bind<Qv7Service03Fn>("Qv7Service03")(writer, samples, byte_count);
  }
  int32_t Qv7Service04(int32_t writer) override {
    return library_.Bind<Qv7Service04Fn>("Qv7Service04")(writer);
  }

 private:
  SharedLibrary library_;
};

// Not owned here. While it is null, Library() falls back to the program folder's library.
WmaLibrary* installed = nullptr;

WmaLibrary& Library() {
  // Looked at on each call, so a library installed later takes effect at once, and installing
  // nullptr goes back to the default one.
  if (installed != nullptr) return *installed;
  // Created on first use and released from its owner on purpose: it is never destroyed, so the
  // reference stays good until the process ends.
  static WmaLibrary* const library =
      Soundhatch7Library_Load(ProgramFolder() + "/libsoundhatch7.so").release();
  return *library;
}

void Show(const std::string& message) {
  ShowMessage(message, "", "");
}

// The pieces of text between the separators; every separator ends one piece.
std::vector<std::string> SplitAt(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  size_t from = 0;
  for (size_t at; (at = text.find(separator, from)) != std::string_view::npos;
       from = at + separator.size()) {
    pieces.emplace_back(text.substr(from, at - from));
  }
  // The rest after the last separator is a piece too, even when empty. "a,b," split at "," gives
  // "a", "b" and "", and an empty text gives one empty piece, so callers may read piece 0 without
  // a check.
  pieces.emplace_back(text.substr(from));
  return pieces;
}

WmaCodecType ReadCodec(const std::string& block) {
  const std::vector<std::string> entries = SplitAt(block, "\r\n");
  WmaCodecType codec;
  codec.Name = entries[0];
  // The first entry is the codec's name and the others are its formats: a name followed by two
  // format lines makes three entries and a FormatCount of 2.
  codec.FormatCount = static_cast<int32_t>(entries.size()) - 1;
  const int64_t n = codec.FormatCount;
  codec.FormatNames.Redim(n);
  codec.FormatBitRates.Redim(n);
  codec.FormatSampleRates.Redim(n);
  codec.FormatChannels.Redim(n);
  codec.FormatBits.Redim(n);
  for (int64_t f = 1; f <= n; ++f) {
    // The fields of a format are parted by a bare line feed. This works because the carriage
    // return and line feed pairs were already used up by the split into entries.
    const std::vector<std::string> parts = SplitAt(entries[static_cast<size_t>(f)], "\n");
    // An entry without exactly five fields keeps its whole text as the name and gets no numbers.
    // It still holds its place, because the position in this list becomes the format index given
    // to the library.
    if (parts.size() != 5) {
      codec.FormatNames[f] = entries[static_cast<size_t>(f)];
      continue;
    }
    codec.FormatNames[f] = parts[0];
    codec.FormatBitRates[f] = CLng(Val(parts[1]));
    codec.FormatSampleRates[f] = CLng(Val(parts[2]));
    codec.FormatChannels[f] = CLng(Val(parts[3]));
    codec.FormatBits[f] = CLng(Val(parts[4]));
  }
  return codec;
}

bool ReadCodecList() {
  WmaLibrary& library = Library();
  // Starts at -1 so that a library which reports success without setting a length still fails the
  // test below.
  int32_t length = -1;
  // The first call passes no buffer and asks for the length; the second one fills a buffer of that
  // size.
  if (library.Qv7Service11(nullptr, length) != 1 || length < 1) {
    Show("Failed to get WMA Codec Formats");
    return false;
  }
  std::string text(static_cast<size_t>(length), ' ');
  if (library.Qv7Service11(text.data(), length) != 1) {
    Show("Failed to get WMA Codec Formats\r\nLength needed = " + std::to_string(length));
    return false;
  }
  // Drops the terminator and whatever follows it, so that padding does not end up in the last
  // format's fields.
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  const std::vector<std::string> blocks = SplitAt(text, "\r\n\r\n");
  // Built aside and moved into WmaCodecs when complete, so an exception halfway leaves the earlier
  // list and its count matching.
  NumberedArray<WmaCodecType> codecs(static_cast<int64_t>(blocks.size()));
  for (size_t c = 0; c < blocks.size(); ++c) {
    codecs[static_cast<int64_t>(c) + 1] = ReadCodec(blocks[c]);
  }
  WmaCodecs = std::move(codecs);
  WmaCodecCount = static_cast<int32_t>(blocks.size());
  return true;
}

bool IsWanted(const WmaCodecType& codec, int64_t f) {
  // The rate is compared in whole kilobits, since codecs may report a value slightly off: 64040
  // bit/s gives 64.04 and counts as 64.
  return CLng(codec.FormatBitRates[f] / 1000.0) == 64 && codec.FormatSampleRates[f] == 44100 &&
         codec.FormatChannels[f] == 2 && codec.FormatBits[f] == 16;
}

std::string ThisYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::to_string(local.tm_year + 1900);
}

// The song's samples to the writer, ten seconds at a time; false when a chunk was refused.
bool WriteChunks(WmaLibrary& library, int32_t writer, const WaveType& wave) {
  // Counted in frames: at 44100 Hz a chunk is 441000 frames, or 882000 values in the buffer. Both
  // channels are read, so the caller must have made sure that the wave is stereo.
  const int64_t chunk = int64_t{wave.SampleRate} * 10;
  std::vector<int16_t> buffer(static_cast<size_t>(chunk) * 2);
  for (int64_t first = 1; first <= wave.Length; first += chunk) {
    // The last chunk may be shorter: with 1000000 frames the third one starts at 882001 and holds
    // 118000.
    const int64_t frames = std::min(chunk, int64_t{wave.Length} - first + 1);
    for (int64_t i = 0; i < frames; ++i) {
      buffer[static_cast<size_t>(2 * i)] = wave.Left[first + i];
      buffer[static_cast<size_t>(2 * i + 1)] = wave.Right[first + i];
    }
    // Four bytes a frame: two channels of 16 bits.
    if (library.Qv7Service03(writer, buffer.data(), static_cast<int32_t>(frames * 4)) != 1) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<WmaLibrary> Soundhatch7Library_Load(const std::string& path) {
  return std::make_unique<Soundhatch7Library>(path);
}

void SetWmaLibrary(WmaLibrary* library) {
  installed = library;
}

bool GetWmaCodecList() {
  try {
    return ReadCodecList();
  } catch (const AppError&) {
  } catch (const std::bad_alloc&) {
  }
  // Reached after an exception. A failure that ReadCodecList reports itself returns above, so the
  // user sees one message and not two.
  Show("Failed to get WMA Codec Formats");
  return false;
}

bool ChooseWmaFormat() {
  // A choice once made is reused without asking the library again; after a failed search the next
  // call reads the list anew.
  if (WmaFormatChosen) return true;
  if (!GetWmaCodecList()) return false;
  WmaCodecIndex = -1;
  WmaFormatIndex = -1;
  for (int64_t c = 1; c <= WmaCodecCount; ++c) {
    const WmaCodecType& codec = WmaCodecs[c];
    if (!codec.Name.starts_with("Windows Media Audio")) continue;
    for (int64_t f = 1; f <= codec.FormatCount; ++f) {
      if (!IsWanted(codec, f)) continue;
      // From the lists' count from 1 to the library's count from 0: codec 3, format 1 is stored as
      // 2 and 0.
      WmaCodecIndex = static_cast<int32_t>(c - 1);
      WmaFormatIndex = static_cast<int32_t>(f - 1);
      WmaFormatChosen = true;
      return true;
    }
  }
  return false;
}

void WriteWmaFile(const WaveType& wave, const std::string& path) {
  // A song with no sound makes no file: the e-mail and the export tell by the missing file.
  if (wave.Length < 1) return;
  if (!WmaFormatChosen && !ChooseWmaFormat()) return;
  const std::string texts[] = {CurSong.Title, CurSong.CreatedBy, "All rights reserved", "",
                               ThisYear(),    "Totloom Song"};
  if (wave.Bits != 16) {
    Show("Failed to write WMA file\r\nThis WMA Writer can write only 16 bit wave file\r\nThis is " +
         std::to_string(wave.Bits) + " bits");
    return;
  }
  if (wave.Channels != 2) {
    Show("Failed to write WMA file\r\nThis WMA Writer can write only stereo wave file\r\nThis is " +
         std::to_string(wave.Channels) + " channel");
    return;
  }
  try {
    WmaLibrary& library = Library();
    // The library writes a new file beside the target; it takes the target's place only when
    // the whole song is in it, so a failed export leaves no half file to be taken for a song.
    ReplacingFile file(path);
    int32_t writer = 0;
    // The file is opened before NewPath() is asked for, and the library is not called when that
    // fails.
    if (!file.Open() || library.Qv7Service01(writer, file.NewPath(), wave.SampleRate, 2, 16,
                                             WmaCodecIndex, WmaFormatIndex) != 1) {
      Show("Failed to open WMA Writer");
      return;
    }
    library.Qv7Service02(writer, texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);
    if (!WriteChunks(library, writer, wave)) {
      Show("Failed Writing to WMA file");
      // The writer is closed here too, but without Commit(), so the target stays as it was.
      library.Qv7Service04(writer);
      return;
    }
    // The writer must be closed before the commit, and a refused close skips the commit.
    if (library.Qv7Service04(writer) != 1 || !file.Commit()) Show("Failed Closing WMA writer");
  } catch (const AppError& error) {
    Show(error.Description);
  }
}

}  // namespace totloom

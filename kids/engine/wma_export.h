// A rendered song written as a WMA file through the companion library Soundhatch7.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/numbered_array.h"
#include "wave_core/wave.h"

namespace totloom {

using namespace platform;
using namespace wavecore;

// The companion library's calls (see companions/soundhatch7/soundhatch7.h). A call that cannot
// be made (no library, no such function) raises AppError.
class WmaLibrary {
 public:
  virtual ~WmaLibrary() = default;
  virtual int32_t Qv7Service11(char* text, int32_t& length) = 0;
  virtual int32_t Qv7Service01(int32_t& writer, const std::string& path, int32_t sample_rate,
                               int32_t channels, int32_t bits, int32_t codec_index,
                               int32_t format_index) = 0;
  virtual int32_t Qv7Service02(int32_t writer, const std::string& title, const std::string& author,
                               const std::string& rights, const std::string& empty,
                               const std::string& year, const std::string& description) = 0;
  virtual int32_t Qv7Service03(int32_t writer, const int16_t* samples, int32_t byte_count) = 0;
  virtual int32_t Qv7Service04(int32_t writer) = 0;
};

// Installs the library the export calls; nullptr: libsoundhatch7.so of the program's folder,
// bound by name at its first call. The caller keeps an installed one alive.
void SetWmaLibrary(WmaLibrary* library);
// The companion library at path, each function bound by name at its first call.
std::unique_ptr<WmaLibrary> Soundhatch7Library_Load(const std::string& path);

// One codec as the library reports it; the format arrays run 0..FormatCount, used from 1.
struct WmaCodecType {
  std::string Name;
  int32_t FormatCount = 0;
  NumberedArray<std::string> FormatNames;
  NumberedArray<int32_t> FormatBitRates;
  NumberedArray<int32_t> FormatSampleRates;
  NumberedArray<int32_t> FormatChannels;
  NumberedArray<int32_t> FormatBits;
};

extern NumberedArray<WmaCodecType> WmaCodecs;  // 0..WmaCodecCount, used from 1
extern int32_t WmaCodecCount;
extern int32_t WmaCodecIndex;   // 0-based; -1 when none is chosen
extern int32_t WmaFormatIndex;  // 0-based within the codec; -1 when none is chosen
extern bool WmaFormatChosen;    // once set, stays set for the run

// Fills WmaCodecs from the library; false after a message.
bool GetWmaCodecList();
// A 64 kbit/s, 44100 Hz, stereo, 16-bit format of the first "Windows Media Audio" codec that has
// one; false, without a message, when there is none.
bool ChooseWmaFormat();
// Writes the wave as a WMA file at path, or shows why not. The file is written beside path and
// put in place only when the whole song went in and the writer closed; otherwise nothing is left
// and a file already at path stays. A wave without samples writes nothing and says nothing.
void WriteWmaFile(const WaveType& wave, const std::string& path);

}  // namespace totloom

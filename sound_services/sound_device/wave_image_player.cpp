// The system's sound player on the device: the WAVE image's chunks, its samples and their mix.
#include "sound_services/sound_device/wave_image_player.h"

#include <cstring>
#include <optional>
#include <vector>

#include "sound_services/sound_device/pcm_stream.h"
#include "sound_services/sound_device/sound_device.h"

namespace sound_device {
namespace {

uint32_t ReadU32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t{p[3]} << 24;
}
uint16_t ReadU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

struct WaveImage {
  PcmFormat Format;
  std::span<const uint8_t> Data;
};

// The format and samples of a PCM WAVE image; nothing when it is not one. A data chunk that
// claims more bytes than the image holds gives what it holds.
std::optional<WaveImage> ParseWaveImage(std::span<const uint8_t> image) {
  if (image.size() < 12 || std::memcmp(image.data(), "RIFF", 4) != 0 ||
      std::memcmp(image.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  std::optional<PcmFormat> format;
  std::size_t at = 12;
  while (image.size() - at >= 8) {
    const uint8_t* chunk = image.data() + at;
    const std::size_t size = ReadU32(chunk + 4);
    const std::size_t body = at + 8;
    const std::size_t held = std::min(size, image.size() - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && held >= 16) {
      if (ReadU16(chunk + 8) != 1) return std::nullopt;  // not PCM
      format = PcmFormat{.Channels = ReadU16(chunk + 10),
                         .SampleRate = static_cast<int32_t>(ReadU32(chunk + 12)),
                         .Bits = ReadU16(chunk + 22)};
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!format || !format->Playable()) return std::nullopt;
      return WaveImage{.Format = *format, .Data = image.subspan(body, held)};
    }
    if (held < size) break;
    at = body + size + (size & 1);  // chunks start on even offsets
    if (at > image.size()) break;
  }
  return std::nullopt;
}

// The one sound of the system player. Everything here is guarded by the device lock.
class ImagePlayer final : public MixSource {
 public:
  ~ImagePlayer() override { Detach(this); }

  void Start(const WaveImage& image, bool loop) {
    samples_.assign(image.Data.begin(), image.Data.end());
    cursor_ = 0;
    loop_ = loop;
    playing_ = stream_.Reset(image.Format, image.Format.SampleRate) && !samples_.empty();
  }
  void Stop() { playing_ = false; }
  bool Playing() const { return playing_; }

  void MixInto(int32_t* mix, int32_t frames) override {
    int32_t done = 0;
    bool restarted = false;
    while (playing_ && done < frames) {
      const int32_t got = stream_.MixFrom(
          samples_, cursor_, mix + static_cast<std::size_t>(done) * kChannels, frames - done);
      done += got;
      if (done < frames) {
        // The samples have run out: a looping sound starts again at once, unless it gives
        // nothing at all even from its start.
        if (!loop_ || (restarted && got == 0)) playing_ = false;
        cursor_ = 0;
        stream_.Clear();
        restarted = true;
      }
    }
  }

 private:
  std::vector<uint8_t> samples_;
  std::size_t cursor_ = 0;
  bool loop_ = false;
  bool playing_ = false;
  PcmStream stream_;
};

ImagePlayer& ThePlayer() {
  static ImagePlayer player;
  return player;
}

}  // namespace

bool PlayWaveImage(std::span<const uint8_t> image, bool loop) {
  const std::optional<WaveImage> wave = ParseWaveImage(image);
  if (!wave || wave->Data.size() < static_cast<std::size_t>(wave->Format.BlockAlign())) {
    return false;
  }
  if (!Open()) return false;
  ImagePlayer& player = ThePlayer();
  {
    auto lock = Lock();
    player.Start(*wave, loop);
    if (!player.Playing()) return false;
  }
  Attach(&player);
  return true;
}

void StopWaveImage() {
  auto lock = Lock();
  ThePlayer().Stop();
}

bool WaveImagePlaying() {
  auto lock = Lock();
  return ThePlayer().Playing();
}

}  // namespace sound_device

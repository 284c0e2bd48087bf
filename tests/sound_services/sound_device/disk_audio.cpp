// Disk back end set-up, its output read back, and the reference conversion.
#include "tests/sound_services/sound_device/disk_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "sound_services/sound_device/sound_device.h"
#include "tests/common/scoped_temp_dir.h"

namespace {

// Points SDL at a file or at nothing, reads back what the device wrote, and builds the expected
// frames that tests compare with it. disk_file is the shared state: UseDiskAudio sets it and
// HeardSoFar reads it, so UseDiskAudio has to come first. A test then plays something, and
// FinishDiskAudio closes the device before reading. RampPcm makes the input and ConvertedFrames
// gives what SDL makes of it.
std::string disk_file;

std::vector<StereoFrame> FramesOfBytes(std::span<const uint8_t> bytes) {
  // A frame is 4 bytes, and a part of a frame at the end is dropped: 4098 bytes give 1024 frames.
  std::vector<StereoFrame> frames(bytes.size() / sizeof(StereoFrame));
  // Nothing heard yet leaves both sides without storage, which memcpy may not be given.
  if (!frames.empty())
    std::memcpy(frames.data(), bytes.data(), frames.size() * sizeof(StereoFrame));
  return frames;
}

}  // namespace

void UseDiskAudio(const std::string& folder, int delay_ms) {
  sound_device::Close();
  disk_file = folder + "/device.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", disk_file.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", std::to_string(delay_ms).c_str(), 1);
}

void UseDummyAudio() {
  // disk_file keeps its path here, so HeardSoFar would still read the earlier file.
  sound_device::Close();
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

std::vector<StereoFrame> FinishDiskAudio() {
  sound_device::Close();
  return HeardSoFar();
}

std::vector<StereoFrame> HeardSoFar() {
  const std::string bytes = ReadTextFile(disk_file);
  return FramesOfBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

bool DeviceFrames::WaitForMore(int64_t more) {
  const int64_t until = count_ + more;
  return WaitUntil([this, until] { return count_ >= until; });
}

std::vector<StereoFrame> TrimSilence(std::span<const StereoFrame> frames) {
  const auto sounding = [](const StereoFrame& f) { return f != StereoFrame{}; };
  const auto first = std::find_if(frames.begin(), frames.end(), sounding);
  // base() turns the reverse iterator into one past the last sounding frame. For silence, A,
  // silence, B, silence the result is A, silence, B; with nothing sounding, first is the end and
  // last the beginning, so the result is empty.
  const auto last = std::find_if(frames.rbegin(), frames.rend(), sounding).base();
  return first < last ? std::vector<StereoFrame>(first, last) : std::vector<StereoFrame>{};
}

std::vector<StereoFrame> SoundingFrames(std::span<const StereoFrame> frames) {
  std::vector<StereoFrame> sounding;
  std::copy_if(frames.begin(), frames.end(), std::back_inserter(sounding),
               [](const StereoFrame& f) { return f != StereoFrame{}; });
  return sounding;
}

std::vector<StereoFrame> Repeated(std::span<const StereoFrame> frames, std::size_t times) {
  std::vector<StereoFrame> all;
  for (std::size_t i = 0; i < times; ++i) all.insert(all.end(), frames.begin(), frames.end());
  return all;
}

std::vector<uint8_t> RampPcm(int32_t count) {
  std::vector<StereoFrame> frames(static_cast<std::size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    // step stays below 16000, so left reaches at most 31999 and right at least -32005, both within
    // 16 bits. Left is odd, so no frame is silent.
    const int32_t step = i % 16000;
    frames[i] = {.Left = static_cast<int16_t>(step * 2 + 1),
                 .Right = static_cast<int16_t>(-step * 2 - 7)};
  }
  std::vector<uint8_t> bytes(frames.size() * sizeof(StereoFrame));
  std::memcpy(bytes.data(), frames.data(), bytes.size());
  return bytes;
}

std::vector<StereoFrame> ConvertedFrames(std::span<const uint8_t> pcm,
                                         sound_device::PcmFormat format) {
  SDL_AudioStream* stream = SDL_NewAudioStream(
      format.Bits == 8 ? AUDIO_U8 : AUDIO_S16LSB, static_cast<Uint8>(format.Channels),
      format.SampleRate, AUDIO_S16SYS, sound_device::kChannels, sound_device::kSampleRate);
  // Put in pieces: SDL's resampler loses frames when handed a long run at once.
  const std::size_t piece_bytes = 1000 * static_cast<std::size_t>(format.BlockAlign());
  for (std::size_t at = 0; at < pcm.size(); at += piece_bytes) {
    const std::size_t bytes = std::min(piece_bytes, pcm.size() - at);
    SDL_AudioStreamPut(stream, pcm.data() + at, static_cast<int>(bytes));
  }
  // Without the flush the resampler would hold back its last frames.
  SDL_AudioStreamFlush(stream);
  std::vector<uint8_t> out;
  std::vector<uint8_t> piece(4096);
  for (int got; (got = SDL_AudioStreamGet(stream, piece.data(), 4096)) > 0;) {
    out.insert(out.end(), piece.begin(), piece.begin() + got);
  }
  SDL_FreeAudioStream(stream);
  return FramesOfBytes(out);
}

int32_t LargestDifference(std::span<const StereoFrame> a, std::span<const StereoFrame> b) {
  // The smaller size is subtracted from the larger because sizes are unsigned. Lengths of 100 and
  // 97 with samples at most 1 apart give 3.
  int32_t largest =
      static_cast<int32_t>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    largest =
        std::max({largest, std::abs(a[i].Left - b[i].Left), std::abs(a[i].Right - b[i].Right)});
  }
  return largest;
}

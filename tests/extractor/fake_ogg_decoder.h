// An Ogg decoder that hands out scripted chunks, for the decoding loop's tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "extractor/ogg_decoder.h"

using namespace decantor;

class FakeOggDecoder final : public OggDecoder {
 public:
  // One GetData answer: the samples put into the buffer and the byte count reported.
  struct Chunk {
    std::vector<int16_t> samples;
    int32_t bytes_got;
  };

  int32_t OpenOggFile(const std::string& path) override {
    opened.push_back(path);
    is_open = open_result == -1;
    return open_result;
  }
  void GetFormat(int32_t& bits, int32_t& rate, int32_t& ch, int32_t& fourth) override {
    bits = 16;
    rate = sample_rate;
    ch = channels;
    fourth = 0;
  }
  void GetData(int32_t wanted, int32_t& bytes_got, int16_t* buffer) override {
    wanted_sizes.push_back(wanted);
    if (chunks.empty()) {
      bytes_got = 0;
      return;
    }
    const Chunk chunk = chunks.front();
    chunks.pop_front();
    std::copy(chunk.samples.begin(), chunk.samples.end(), buffer);
    bytes_got = chunk.bytes_got;
  }
  void CloseFile() override { is_open = false; }

  int32_t open_result = -1;
  int32_t sample_rate = 44100;
  int32_t channels = 2;
  std::deque<Chunk> chunks;
  std::vector<std::string> opened;
  std::vector<int32_t> wanted_sizes;
  bool is_open = false;
};

// The companion WMA encoding library on libavcodec's wmav2 encoder and libavformat's ASF muxer.
#include "companions/soundhatch7/soundhatch7.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Encodes 16-bit PCM into WMA files, with one Writer per open file. A caller picks a format by its
// place in the text from Qv7Service11, opens a writer with Qv7Service01, may set tags with
// Qv7Service02, feeds samples to Qv7Service03 and finishes with Qv7Service04. Samples collect as
// floats in the writer's frame; a full frame goes to the encoder, and the packets that come out go
// to the muxer. The first Qv7Service03, or else the close, writes the file header, after which
// tags are refused. The calls share the writers table and find a writer there by its number.
#define SOUNDHATCH7_EXPORT __attribute__((visibility("default")))

namespace {

struct Format {
  int32_t BitRate;
  int32_t SampleRate;
  int32_t Channels;
};

// Null when the libavcodec in use was built without this encoder; the codec list is then empty and
// no writer can be opened.
const AVCodec* Encoder() {
  return avcodec_find_encoder(AV_CODEC_ID_WMAV2);
}

// A codec context set up for format, or null when the encoder refuses it.
AVCodecContext* OpenEncoder(const Format& format) {
  const AVCodec* codec = Encoder();
  if (!codec) return nullptr;
  AVCodecContext* context = avcodec_alloc_context3(codec);
  if (!context) return nullptr;
  context->bit_rate = format.BitRate;
  context->sample_rate = format.SampleRate;
  context->sample_fmt = AV_SAMPLE_FMT_FLTP;
  av_channel_layout_default(&context->ch_layout, format.Channels);
  // avcodec_free_context also sets context to null, so a refused format returns null and not a
  // freed pointer.
  if (avcodec_open2(context, codec, nullptr) < 0) avcodec_free_context(&context);
  return context;
}

// The formats the encoder opens, found once by trying each candidate.
const std::vector<Format>& Formats() {
  // A format's position here is both its place in the codec list and the format_index of
  // Qv7Service01, so a candidate added in the middle shifts the indexes after it.
  static const std::vector<Format> formats = [] {
    std::vector<Format> found;
    for (int32_t rate : {22050, 32000, 44100, 48000}) {
      for (int32_t channels : {1, 2}) {
        for (int32_t kbps : {32, 48, 64, 96, 128, 160, 192}) {
          const Format format{.BitRate = kbps * 1000, .SampleRate = rate, .Channels = channels};
          AVCodecContext* context = OpenEncoder(format);
          if (!context) continue;
          avcodec_free_context(&context);
          found.push_back(format);
        }
      }
    }
    return found;
  }();
  return formats;
}

std::string CodecList() {
  const AVCodec* codec = Encoder();
  if (!codec) return {};
  std::string list = codec->long_name ? codec->long_name : codec->name;
  for (const Format& f : Formats()) {
    // 128000 bits at 44100 Hz in two channels becomes the lines "128 kbps, 44100 Hz, stereo",
    // 128000, 44100, 2 and 16. The CR LF goes in front of each entry, so none trails the list.
    list += "\r\n" + std::to_string(f.BitRate / 1000) + " kbps, " + std::to_string(f.SampleRate) +
            " Hz, " + (f.Channels == 2 ? "stereo" : "mono") + "\n" + std::to_string(f.BitRate) +
            "\n" + std::to_string(f.SampleRate) + "\n" + std::to_string(f.Channels) + "\n16";
  }
  return list;
}

// One open file: the muxer, the encoder and the frame being filled.
struct Writer {
  // Also cleans up a half-built writer after an early return in Qv7Service01, since the free
  // functions accept null members. It writes no trailer: only Qv7Service04 completes a file.
  ~Writer() {
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (file) {
      if (file->pb) avio_closep(&file->pb);
      avformat_free_context(file);
    }
  }

  AVFormatContext* file = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  int filled = 0;        // samples per channel already in frame
  int64_t next_pts = 0;  // of the next frame, in samples
  bool header_written = false;
};

std::vector<std::unique_ptr<Writer>> writers;  // writer n at n - 1

// Null for a number out of range and for a closed writer, whose slot stays in the table empty.
Writer* Find(int32_t number) {
  if (number < 1 || number > static_cast<int32_t>(writers.size())) return nullptr;
  return writers[static_cast<size_t>(number - 1)].get();
}

bool WriteHeader(Writer& w) {
  if (w.header_written) return true;
  w.header_written = avformat_write_header(w.file, nullptr) >= 0;
  return w.header_written;
}

// Moves every packet the encoder has ready into the file.
bool Drain(Writer& w) {
  for (;;) {
    const int got = avcodec_receive_packet(w.codec, w.packet);
    // EAGAIN means the encoder wants more input first, EOF that it has been flushed; neither is a
    // failure.
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
    if (got < 0) return false;
    // The muxer may pick another time base for the stream when it writes the header, so the
    // encoder's timestamps are converted here.
    av_packet_rescale_ts(w.packet, w.codec->time_base, w.stream->time_base);
    w.packet->stream_index = w.stream->index;
    if (av_interleaved_write_frame(w.file, w.packet) < 0) return false;
  }
}

// An empty frame is skipped, so closing right on a frame boundary adds no block of silence.
bool SendFrame(Writer& w, bool last) {
  if (w.filled == 0) return true;
  if (last) {
    for (int c = 0; c < w.codec->ch_layout.nb_channels; ++c) {
      auto* plane = reinterpret_cast<float*>(w.frame->data[c]);
      std::fill(plane + w.filled, plane + w.frame->nb_samples, 0.0f);
    }
  }
  w.frame->pts = w.next_pts;
  w.next_pts += w.frame->nb_samples;
  // Reset before the send, so that after a failed send the next samples start at the frame's
  // beginning and not past the end of its planes.
  w.filled = 0;
  if (avcodec_send_frame(w.codec, w.frame) < 0) return false;
  return Drain(w);
}

}  // namespace

extern "C" {

SOUNDHATCH7_EXPORT int32_t Qv7Service11(char* text, int32_t* length) {
  if (!length) return 0;
  const std::string list = CodecList();
  if (list.empty()) return 0;
  if (*length == -1) {
    *length = static_cast<int32_t>(list.size());
    return 1;
  }
  if (!text || *length < static_cast<int32_t>(list.size())) return 0;
  // The closing zero is copied too, so text needs one byte more than the length reported.
  std::memcpy(text, list.c_str(), list.size() + 1);
  return 1;
}

SOUNDHATCH7_EXPORT int32_t Qv7Service01(int32_t* writer, const char* path, int32_t sample_rate,
                                        int32_t channels, int32_t bits, int32_t codec_index,
                                        int32_t format_index) {
  if (!writer || !path || bits != 16 || codec_index != 0) return 0;
  const std::vector<Format>& formats = Formats();
  if (format_index < 0 || format_index >= static_cast<int32_t>(formats.size())) return 0;
  const Format& format = formats[static_cast<size_t>(format_index)];
  // Samples go to the encoder as they come: the input must already be in the format's shape.
  if (format.SampleRate != sample_rate || format.Channels != channels) return 0;

  auto w = std::make_unique<Writer>();
  w->codec = OpenEncoder(format);
  if (!w->codec) return 0;
  if (avformat_alloc_output_context2(&w->file, nullptr, "asf", path) < 0) return 0;
  w->stream = avformat_new_stream(w->file, nullptr);
  if (!w->stream || avcodec_parameters_from_context(w->stream->codecpar, w->codec) < 0) return 0;
  w->stream->time_base = w->codec->time_base;
  w->frame = av_frame_alloc();
  w->packet = av_packet_alloc();
  if (!w->frame || !w->packet) return 0;
  // av_frame_get_buffer sizes the planes from the sample count, format and channel layout, so all
  // three are set before it. The encoder fixes frame_size when it is opened.
  w->frame->nb_samples = w->codec->frame_size;
  w->frame->format = w->codec->sample_fmt;
  if (av_channel_layout_copy(&w->frame->ch_layout, &w->codec->ch_layout) < 0) return 0;
  if (av_frame_get_buffer(w->frame, 0) < 0) return 0;
  // Opened last, because this creates or empties the file at path: a refusal further up leaves an
  // existing file as it was.
  if (avio_open(&w->file->pb, path, AVIO_FLAG_WRITE) < 0) return 0;

  const auto free_slot = std::find(writers.begin(), writers.end(), nullptr);
  // The lowest empty slot is used again: with writers 1 to 3 open and 2 closed, the next one gets
  // number 2.
  const auto at = free_slot != writers.end() ? free_slot : writers.insert(writers.end(), nullptr);
  *at = std::move(w);
  *writer = static_cast<int32_t>(at - writers.begin()) + 1;
  return 1;
}

SOUNDHATCH7_EXPORT int32_t Qv7Service02(int32_t writer, const char* title, const char* author,
                                        const char* rights, const char* rating, const char* year,
                                        const char* description) {
  Writer* w = Find(writer);
  if (!w || w->header_written) return 0;
  const std::pair<const char*, const char*> tags[] = {
      {"title", title},   {"author", author}, {"copyright", rights},
      {"rating", rating}, {"date", year},     {"comment", description}};
  for (const auto& [key, value] : tags) {
    // With flags 0 the dictionary copies key and value, so the caller's texts need not outlive the
    // call; a repeated call replaces the tags it gives.
    if (value && *value) av_dict_set(&w->file->metadata, key, value, 0);
  }
  return 1;
}

SOUNDHATCH7_EXPORT int32_t Qv7Service03(int32_t writer, const int16_t* samples,
                                        int32_t byte_count) {
  Writer* w = Find(writer);
  if (!w || !samples || byte_count < 0 || !WriteHeader(*w)) return 0;
  const int channels = w->codec->ch_layout.nb_channels;
  // Bytes that do not make up a whole frame are dropped: in stereo, 4098 bytes give 1024 frames,
  // as 4096 do.
  const int64_t frames = byte_count / (2 * channels);
  for (int64_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      // Interleaved input is split into one plane per channel, and -32768 becomes -1.0, 16384
      // becomes 0.5.
      reinterpret_cast<float*>(w->frame->data[c])[w->filled] =
          static_cast<float>(samples[i * channels + c]) / 32768.0f;
    }
    // A part-filled frame stays for the next call: with 2048 samples to a frame, 5000 send two
    // frames and leave 904 waiting.
    if (++w->filled == w->frame->nb_samples && !SendFrame(*w, false)) return 0;
  }
  return 1;
}

SOUNDHATCH7_EXPORT int32_t Qv7Service04(int32_t writer) {
  Writer* w = Find(writer);
  if (!w) return 0;
  // The order matters: the header is written even if no samples came, the null frame makes the
  // encoder give up what it still holds, and the trailer follows the last packet. The first
  // failure skips the rest.
  bool ok = WriteHeader(*w) && SendFrame(*w, true) && avcodec_send_frame(w->codec, nullptr) >= 0 &&
            Drain(*w) && av_write_trailer(w->file) >= 0;
  // The close stands before ok so that it runs after a failure too. It also nulls pb, which keeps
  // the destructor from closing it again.
  ok = avio_closep(&w->file->pb) >= 0 && ok;
  writers[static_cast<size_t>(writer - 1)].reset();
  return ok ? 1 : 0;
}
}

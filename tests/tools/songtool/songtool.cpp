// songtool: a test probe that opens song and collection files the way the composer does.
//
//   songtool dump FILE: a readable dump of a song (.QvCmp) or collection (.QvCol)
//   songtool render FILE --track N OUT.wav: the renderer's wave of track N
//   songtool render FILE --song OUT.wav: every track placed at its play positions and mixed by
//     the mixing server's own class, in this process
//
// Rendering uses the output format of the settings' defaults (16 bits, stereo, 44100 Hz).
// Exit status 0 on success; on failure the messages on standard error and status 1. A part of
// the sound that cannot be made (beyond the render budget, or no memory) is reported and left
// out, and the render goes on, as in the composer; a total the mixer cannot make (a track it
// could not mix, beyond the render budget) is reported once and no wave is written.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "composer/engine/local_mixer.h"
#include "composer/engine/mixer_send_all.h"
#include "composer/engine/output_format.h"
#include "composer/engine/track_mix.h"
#include "composer/files/open_save_class.h"
#include "mixer_server/mixer_class.h"
#include "platform/localserver/event_loop.h"
#include "platform/message_sink.h"
#include "tests/common/memory_figure.h"
#include "wave_core/wave_compact.h"
#include "wave_core/wave_file.h"
#include "wave_core/wave_pack.h"

using namespace platform::localserver;
using namespace platform;
using namespace wavecore;
using namespace blendrick;
using namespace songloom;

namespace {

void DumpGroup(const CollectionGroupType& group) {
  std::printf("  group \"%s\": %d items\n", group.GroupName.c_str(), group.ItemCount);
  for (int32_t i = 1; i <= group.ItemCount; ++i) {
    const CollectionItemType& item = group.Items[i];
    std::printf("    %s/%s  %d bits, %d ch, %d Hz, %d samples, date %s, colour %d\n",
                item.Folder.c_str(), item.FileName.c_str(), item.Bits, item.Channels,
                item.SampleRate, item.Length, item.FileDate.c_str(), item.Colour);
  }
}

void DumpNote(const char* what, int32_t n, const NoteType& note) {
  std::printf(
      "      %s %d: source %d, tick/on %d, pitch %d, volume %d, side %d, trim %d, effects %d\n",
      what, n, note.SourceNo, note.StartTick, note.Pitch, note.Volume, note.Side, note.TrimHeight,
      note.EffectSetNo);
}

void DumpTrack(int32_t t, const TrackType& track) {
  static const char* kinds[] = {"single file", "bar cycle", "step cycle"};
  std::printf("track %d \"%s\": %s, active %d, volume %d, side %d, trim %d\n", t,
              track.Name.c_str(), track.Kind <= 2 ? kinds[track.Kind] : "unknown", track.Active,
              track.Volume, track.Side, track.TrimHeight);
  for (int32_t p = 1; p <= track.TuneCount; ++p) {
    const TuneType& tune = track.Tunes[p];
    std::printf(
        "    pattern %d: repeats %d, ticks %d, steps %d, delay %d steps %d ticks, volume %d,"
        " side %d, trim %d, effects %d, mute %d\n",
        p, tune.Repeats, tune.TicksPerCycle, tune.StepsPerCycle, tune.StartSteps, tune.StartTicks,
        tune.Volume, tune.Side, tune.TrimHeight, tune.EffectSetNo, tune.Mute);
    if (track.Kind != TrackKind_StepCycle) {
      for (int32_t b = 1; b <= tune.BlockCount; ++b) DumpNote("block", b, tune.Blocks[b]);
    }
    if (track.Kind == TrackKind_StepCycle) {
      for (int32_t s = 1; s <= tune.StepCount; ++s) DumpNote("step", s, tune.Steps[s]);
    }
  }
  for (int32_t p = 1; p <= track.PlayPosCount; ++p) {
    const PlayPosType& pos = track.PlayPos[p];
    std::printf("    plays at tick %d, volume %d, side %d\n", pos.PosTicks, pos.Volume, pos.Side);
  }
}

void DumpEffectSet(int32_t s, const EffectSetType& set) {
  std::printf(
      "effect set %d \"%s\": %d volume-and-pan, %d equaliser, %d echo, %d wow, %d reverse\n", s,
      set.SetName.c_str(), set.VolPanCount, set.EqualizerCount, set.EchoCount, set.WowCount,
      set.ReverseCount);
}

void DumpSong(const SongType& song) {
  std::printf("title \"%s\", author \"%s\"\n", song.Title.c_str(), song.Author.c_str());
  std::printf("cycle %g s, %d ticks, %d steps, tempo %d%%, duration %g s\n", song.CycleTime,
              song.TicksPerCycle, song.StepsPerCycle, song.Tempo, song.Duration);
  std::printf("my recordings:\n");
  DumpGroup(song.MyRecordings);
  for (int32_t n = 1; n <= song.LoadedWaveCount; ++n) {
    const LoadedWaveType& entry = song.LoadedWaves[n];
    std::printf("source %d: %s (group %d, item %d), %d bits, %d ch, %d Hz, %d samples, colour %d\n",
                n, entry.FileName.c_str(), entry.GroupNo, entry.ItemNo, entry.Wave.Bits,
                entry.Wave.Channels, entry.Wave.SampleRate, entry.Wave.Length, entry.Colour);
  }
  for (int32_t t = 1; t <= song.TrackCount; ++t) DumpTrack(t, song.Tracks[t]);
  for (int32_t s = 1; s <= song.EffectSetCount; ++s) DumpEffectSet(s, song.EffectSets[s]);
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) !=
        std::tolower(static_cast<unsigned char>(end[i]))) {
      return false;
    }
  }
  return true;
}

int Dump(const std::string& path) {
  StderrProgressView progress;
  OpenSaveClass files(progress);
  if (EndsWithNoCase(path, ".qvcol")) {
    if (!files.Load_Collection(path)) return 1;
    std::printf("collection %s: %d groups\n", path.c_str(), Collection.GroupCount);
    for (int32_t g = 1; g <= Collection.GroupCount; ++g) DumpGroup(Collection.Groups[g]);
    return 0;
  }
  if (!files.Load_Song(path)) return 1;
  DumpSong(Song);
  return 0;
}

bool LoadSong(const std::string& path) {
  StderrProgressView progress;
  return static_cast<bool>(OpenSaveClass(progress).Load_Song(path));
}

// Runs one step of a render. A step that fails (an error of the mixing server, or no memory) is
// reported and the render goes on without it, as the composer goes on; false when it failed.
template <typename Step>
bool Run(const std::string& what, Step step) {
  try {
    step();
    return true;
  } catch (const AppError& error) {
    std::fprintf(stderr, "songtool: %s: %s\n", what.c_str(), error.Description.c_str());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "songtool: %s: %s\n", what.c_str(),
                 ErrorDescription(ErrorNumber::OutOfMemory).c_str());
  }
  return false;
}

bool WriteWave(WaveType& wave, const std::string& path) {
  if (wave.Compacted) Wave_Expand(wave);
  if (wave.Length < 1) {
    std::fprintf(stderr, "songtool: the rendered wave is empty\n");
    return false;
  }
  return Wave_WriteFile(wave, path);
}

int RenderTrack(const std::string& path, int32_t track_no, const std::string& out) {
  if (!LoadSong(path)) return 1;
  if (track_no < 1 || track_no > Song.TrackCount) {
    std::fprintf(stderr, "songtool: the song has no track %d\n", track_no);
    return 1;
  }
  Track_MixOutput(Song.Tracks[track_no], Song);
  bool written = false;
  Run("writing the wave", [&] { written = WriteWave(Song.Tracks[track_no].Wave, out); });
  return written ? 0 : 1;
}

// Registers the song with an in-process mixer as the composer does at start-up, runs its work
// timer until it is idle and takes the total. The song is gone before the mixer renders, and the
// mixer before the total is unpacked and written.
int RenderSong(const std::string& path, const std::string& out) {
  if (!LoadSong(path)) return 1;
  bool ok = true;
  bool total_made = false;
  LongLst total;
  {
    EventLoop loop;
    auto mixer = std::make_shared<MixerClass>(loop);
    LocalMixer = std::make_unique<LocalMixerClass>(mixer);
    ok &= Run("the mixer's format", [] {
      LocalMixer->ResetAll();
      LocalMixer->FormatChanged();
    });
    {
      // One render of the song for all its tracks, as the composer makes for a loop over them.
      SongRender render(Song);
      for (int32_t t = 1; t <= Song.TrackCount; ++t) {
        ok &= Run("track " + std::to_string(t), [t, &render] {
          LocalMixer->TrackClone(t);
          LocalMixer->SourceWavChanged(t, false, render);
          LocalMixer->TrackDataChanged(t);
        });
      }
      ok &= Run("the tracks", [&render] { Mixer_SendAllTracks(render); });
    }
    // The mixer holds its own copy of every track now, as a mixing server in its own process
    // does: the song's waves go before the mixer makes its renders and the total.
    Song = SongType();
    for (int tick = 0; mixer->WorkingStatus != 3; ++tick) {
      if (tick > 100000) {
        std::fprintf(stderr, "songtool: the mixer never came to rest\n");
        return 1;
      }
      mixer->MyTimer_Timer();
    }
    int32_t from = 0;
    int32_t to = 0;
    total_made = Run("the song's total", [&] { LocalMixer->ExtractWavTotal(from, to, total); });
    LocalMixer.reset();
  }
  // A total the mixer could not make has been reported; there is no wave to write.
  if (!total_made) return 1;
  bool written = false;
  ok &= Run("writing the wave", [&] {
    WaveType wave = Wave_FromLongLst(std::exchange(total, LongLst()));
    written = WriteWave(wave, out);
  });
  return ok && written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  MemoryFigure_FromEnvironment();
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
  if (args.size() == 5 && args[0] == "render" && args[2] == "--track") {
    return RenderTrack(args[1], std::atoi(args[3].c_str()), args[4]);
  }
  if (args.size() == 4 && args[0] == "render" && args[2] == "--song") {
    return RenderSong(args[1], args[3]);
  }
  std::fprintf(stderr,
               "usage: songtool dump FILE\n"
               "       songtool render FILE --track N OUT.wav\n"
               "       songtool render FILE --song OUT.wav\n");
  return 2;
}

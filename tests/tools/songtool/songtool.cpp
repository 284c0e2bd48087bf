// songtool: a test probe that opens song and collection files the way the composer does.
//
//   songtool dump FILE      a readable dump of a song (.QvCmp) or collection (.QvCol)
//
// Exit status 0 on success; on failure the messages on standard error and status 1.
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "composer/files/open_save_class.h"
#include "platform/message_sink.h"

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
    std::printf("source %d: %s (group %d, item %d), %d bits, %d ch, %d Hz, %d samples\n", n,
                entry.FileName.c_str(), entry.GroupNo, entry.ItemNo, entry.Wave.Bits,
                entry.Wave.Channels, entry.Wave.SampleRate, entry.Wave.Length);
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

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "dump" && argc == 3) return Dump(argv[2]);
  std::fprintf(stderr, "usage: songtool dump FILE\n");
  return 2;
}

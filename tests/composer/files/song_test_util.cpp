// The rich test song.
#include "tests/composer/files/song_test_util.h"

#include "composer/engine/effect_default.h"
#include "composer/engine/song_new.h"
#include "platform/random.h"

using namespace platform;
using namespace songloom;

namespace {

// Builds a song with known contents for file tests. MakeRichSong starts from Song_New, then adds a
// third track, one effect set from EveryEffect and two cached waves from ToneWave. Arrays are used
// from index 1 and each has its own count field, set next to the resizing. ToneWave leaves samples
// 1 to 9 at zero, then ten zeros from every multiple of 50; sample 10 is 370 - 10000 = -9630, and
// 4815 on the right.
WaveType ToneWave(int32_t channels, int32_t length) {
  WaveType wave;
  wave.Bits = 16;
  wave.Channels = channels;
  wave.SampleRate = 22050;
  wave.Length = length;
  wave.Left.Redim(length);
  wave.Right.Redim(channels == 2 ? length : 0);
  for (int32_t i = 1; i <= length; ++i) {
    wave.Left[i] = static_cast<Sample>((i % 50 < 10) ? 0 : (i * 37) % 20000 - 10000);
    if (channels == 2) wave.Right[i] = static_cast<Sample>(-wave.Left[i] / 2);
  }
  return wave;
}

EffectSetType EveryEffect() {
  EffectSetType set;
  set.SetName = "All five";
  set.VolPans.Redim(1);
  Effect_DefaultVolPan(set.VolPans[1]);
  set.VolPans[1].Active = -1;
  set.VolPans[1].OrderNo = 1;
  set.VolPanCount = 1;
  set.Equalizers.Redim(1);
  Effect_DefaultEqualizer(set.Equalizers[1]);
  set.Equalizers[1].Active = 1;
  set.Equalizers[1].OrderNo = 2;
  set.EqualizerCount = 1;
  set.Echos.Redim(1);
  Effect_DefaultEcho(set.Echos[1]);
  set.Echos[1].OrderNo = 3;
  set.EchoCount = 1;
  set.Wows.Redim(1);
  Effect_DefaultWow(set.Wows[1]);
  // The values run from 2 up to 100 and wrap to 1 at every hundredth point, so a shifted or
  // shortened graph differs from this one.
  for (int g = 1; g <= WowEffectType::GraphUpper; ++g) set.Wows[1].Graph[g] = g % 100 + 1;
  set.Wows[1].OrderNo = 4;
  set.WowCount = 1;
  set.Reverses.Redim(1);
  set.Reverses[1].Range = {12.5f, 80.25f};
  set.Reverses[1].OrderNo = 5;
  set.ReverseCount = 1;
  return set;
}

}  // namespace

SongType MakeRichSong() {
  // Seeding comes first, so whatever later draws from the shared generator repeats from one call
  // to the next.
  SharedRandom().Seed(11);
  SongType song;
  Song_New(song);
  song.Title = "Rich";
  song.Lyrics = "la la\r\nla";
  song.Tempo = 150;
  song.ShowInfoOnOpen = 1;

  // A third track: a single file.
  song.Tracks.RedimPreserve(3);
  song.TrackCount = 3;
  song.Tracks[3].Kind = TrackKind_SingleFile;
  // Name and block values are set after Track_Init, so it cannot overwrite them.
  Track_Init(song.Tracks[3], song);
  song.Tracks[3].Name = "Single";
  song.Tracks[3].Tunes[1].Blocks[1].SourceNo = 2;
  song.Tracks[3].Tunes[1].Blocks[1].EffectSetNo = 1;

  song.EffectSets.Redim(1);
  song.EffectSets[1] = EveryEffect();
  song.EffectSetCount = 1;

  song.LoadedWaves.Redim(2);
  song.LoadedWaveCount = 2;
  song.LoadedWaves[1] = {.FileName = "Drum1.Wav",
                         .Wave = ToneWave(1, 700),
                         .Folder = "/c/Col",
                         .FileDate = "2026-01-02 03:04:05",
                         .GroupNo = 1,
                         .ItemNo = 1,
                         .Colour = 255};
  // This entry and MyRecordings.Items[1] below describe the same recording: file name, folder, 333
  // samples, two channels. Change them together, as the tests look the wave up by group and item
  // number.
  song.LoadedWaves[2] = {.FileName = "Mine.wav",
                         .Wave = ToneWave(2, 333),
                         .Folder = "/c/Rec",
                         .FileDate = "2026-01-02 03:04:06",
                         .GroupNo = MyRecordingsGroupNo,
                         .ItemNo = 1,
                         .Colour = 65280};
  song.MyRecordings.GroupName = "My Recording";
  song.MyRecordings.Items.Redim(1);
  song.MyRecordings.ItemCount = 1;
  song.MyRecordings.Items[1] = {.FileName = "Mine.wav",
                                .Length = 333,
                                .Bits = 16,
                                .Channels = 2,
                                .SampleRate = 22050,
                                .Folder = "/c/Rec"};
  return song;
}

std::vector<int32_t> ValuesOf(const LongLst& list) {
  // A plain vector lets GoogleTest print the elements when a comparison fails.
  return {list.begin(), list.end()};
}

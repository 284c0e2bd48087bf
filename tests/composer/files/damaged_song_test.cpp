// Damaged song files: every count, length and timing value that would make the reader allot
// far more than the file holds, or make a song that cannot be rendered, is refused with the
// reader's message; the open song stays, and no allocation grows beyond the file's own scale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>

#include "composer/files/block_list.h"
#include "composer/files/collection_list.h"
#include "composer/files/open_save_class.h"
#include "composer/files/song_block.h"
#include "composer/files/wave_blocks.h"
#include "tests/common/memory_figure.h"
#include "tests/composer/files/largest_allocation.h"
#include "tests/composer/files/old_song_writers.h"
#include "tests/composer/files/song_file_fixture.h"

using namespace platform;
using namespace wavecore;
using namespace songloom;

namespace {

constexpr int32_t kHuge = std::numeric_limits<int32_t>::max() - 40;

class DamagedSongTest : public SongFileTest {
 protected:
  // The open song's file with a changed copy of the song in it.
  std::string SongFile(const std::function<void(SongType&)>& change) const {
    SongType changed = Song;
    change(changed);
    return SongFileBytes(changed, true, nullptr);
  }

  // The open song's file whose first stored wave has its packed values changed; packed[1] is
  // the wave's Bits, packed[4] its Length, packed[5] its compaction flag, packed[6] its count of
  // stored left samples.
  std::string StoredWaveFile(const std::function<void(int32_t* packed)>& change) const {
    LongLst waves = LoadedWavesToLongLst(Song, true);
    const WaveType& wave = Song.LoadedWaves[1].Wave;
    for (int64_t at = 1; at + 4 <= waves.Upper(); ++at) {
      if (waves[at] == wave.Bits && waves[at + 1] == wave.Channels &&
          waves[at + 2] == wave.SampleRate && waves[at + 3] == wave.Length) {
        change(waves.data() + at - 1);
        break;
      }
    }
    CollectionType recordings;
    recordings.Groups.Redim(1);
    recordings.Groups[1] = Song.MyRecordings;
    recordings.GroupCount = 1;
    return OldSongFile(4, CollectionToLongLst(recordings), std::move(waves), SongToLongLst(Song));
  }
};

TEST_F(DamagedSongTest, RefusedWithTheReadersMessageWithinTheFilesScale) {
  auto pattern = [](SongType& song, int32_t kind) -> TuneType& {
    for (int32_t t = 1; t <= song.TrackCount; ++t) {
      if (song.Tracks[t].Kind == kind) return song.Tracks[t].Tunes[1];
    }
    throw std::logic_error("no track of that kind");
  };
  auto bar_pattern = [&](SongType& song) -> TuneType& { return pattern(song, TrackKind_BarCycle); };
  auto step_pattern = [&](SongType& song) -> TuneType& {
    return pattern(song, TrackKind_StepCycle);
  };
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {.name = "steps per cycle near 2^31",
       .bytes = SongFile([](SongType& s) { s.StepsPerCycle = kHuge; })},
      {.name = "steps per cycle above the timing dialog's 200",
       .bytes = SongFile([](SongType& s) { s.StepsPerCycle = 201; })},
      {.name = "a negative tempo", .bytes = SongFile([](SongType& s) { s.Tempo = -100; })},
      {.name = "a cycle time that is no number", .bytes = SongFile([](SongType& s) {
                                                   s.CycleTime =
                                                       std::numeric_limits<float>::quiet_NaN();
                                                 })},
      {.name = "repeats near 2^31",
       .bytes = SongFile([&](SongType& s) { bar_pattern(s).Repeats = kHuge; })},
      {.name = "a step pattern delayed by more than the panel's 1000 steps",
       .bytes = SongFile([&](SongType& s) { step_pattern(s).StartSteps = 1001; })},
      {.name = "a step pattern delayed by 65536 steps",
       .bytes = SongFile([&](SongType& s) { step_pattern(s).StartSteps = 65536; })},
      {.name = "a step pattern delayed by -1 steps",
       .bytes = SongFile([&](SongType& s) { step_pattern(s).StartSteps = -1; })},
      {.name = "a step pattern delayed by more than the panel's 10000 ticks",
       .bytes = SongFile([&](SongType& s) { step_pattern(s).StartTicks = 10001; })},
      {.name = "a bar pattern delayed by more than the panel's 10000 ticks",
       .bytes = SongFile([&](SongType& s) { bar_pattern(s).StartTicks = 10001; })},
      {.name = "a bar pattern delayed by -1 ticks",
       .bytes = SongFile([&](SongType& s) { bar_pattern(s).StartTicks = -1; })},
      {.name = "a bar pattern of more than 2000 ticks",
       .bytes = SongFile([&](SongType& s) { bar_pattern(s).TicksPerCycle = 2001; })},
      {.name = "a bar pattern of 1 tick",
       .bytes = SongFile([&](SongType& s) { bar_pattern(s).TicksPerCycle = 1; })},
      {.name = "a single-file pattern of a negative tick count",
       .bytes = SongFile([](SongType& s) { s.Tracks[3].Tunes[1].TicksPerCycle = -2000; })},
      {.name = "a step pattern of more than 200 steps per cycle",
       .bytes = SongFile([&](SongType& s) { step_pattern(s).StepsPerCycle = 201; })},
      {.name = "a step pattern of 0 steps per cycle",
       .bytes = SongFile([&](SongType& s) { step_pattern(s).StepsPerCycle = 0; })},
      {.name = "a compacted stored wave near 2^31 long",
       .bytes = StoredWaveFile([](int32_t* packed) { packed[4] = kHuge; })},
      {.name = "an 8-bit compacted stored wave near 2^31 long",
       .bytes = StoredWaveFile([](int32_t* packed) {
         packed[1] = 8;
         packed[4] = kHuge;
       })},
      {.name = "a whole stored wave longer than its list",
       .bytes = StoredWaveFile([](int32_t* packed) {
         packed[4] = kHuge;
         packed[5] = 0;
       })},
      {.name = "stored samples beyond the list",
       .bytes = StoredWaveFile([](int32_t* packed) { packed[6] = kHuge; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("damaged.QvCmp");
    WriteTextFile(path, c.bytes);
    const SongType before = Song;
    messages.Messages.clear();
    ResetLargestAllocation();
    EXPECT_FALSE(OpenSaveClass(progress).Load_Song(path));
    EXPECT_LT(LargestAllocation(), 16 * c.bytes.size() + (1 << 20));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Error Loading File: Invalid file format",
                                                        ": Failed Loading"}));
    EXPECT_TRUE(Song == before);
  }
  // The unchanged file still opens, and so do the widest values the program gives, play
  // positions beyond the song's last tick among them: a shorter song duration keeps every
  // position, and a drag or a reversed range can put one past the end.
  auto widest = [&](SongType& s) {
    TuneType& steps = step_pattern(s);
    steps.StartSteps = 1000;
    steps.StartTicks = 10000;
    steps.StepsPerCycle = 1;
    TuneType& bars = bar_pattern(s);
    bars.StartTicks = 10000;
    bars.TicksPerCycle = 2000;
    s.Tracks[3].Tunes[1].TicksPerCycle = 2;
    s.Tracks[2].PlayPos[1].PosTicks = s.TotalTicks + 50000;
  };
  for (const auto& change : std::vector<std::function<void(SongType&)>>{[](SongType&) {}, widest}) {
    WriteTextFile(dir.File("good.QvCmp"), SongFile(change));
    messages.Messages.clear();
    EXPECT_TRUE(OpenSaveClass(progress).Load_Song(dir.File("good.QvCmp")));
    EXPECT_TRUE(messages.Messages.empty());
  }
  EXPECT_EQ(Song.Tracks[2].PlayPos[1].PosTicks, Song.TotalTicks + 50000);
  EXPECT_EQ(step_pattern(Song).StartSteps, 1000);
}

// A compacted stored wave whose length the budget cannot hold is refused before it is expanded:
// the length alone does not make it so, as its silences take no room in the file.
TEST_F(DamagedSongTest, AStoredWaveBeyondTheBudgetIsRefusedBeforeItIsExpanded) {
  const std::string path = dir.File("long.QvCmp");
  const std::string bytes = StoredWaveFile([](int32_t* packed) { packed[4] = 100'000'000; });
  WriteTextFile(path, bytes);
  const SongType before = Song;
  {
    // A machine of 256 MB: a budget of 128 MB, below the wave's 200 MB or more.
    const MemoryFigure memory(256u << 20);
    ResetLargestAllocation();
    EXPECT_FALSE(OpenSaveClass(progress).Load_Song(path));
    EXPECT_LT(LargestAllocation(), 16 * bytes.size() + (1 << 20));
  }
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{"Error Loading File: Out of memory", ": Failed Loading"}));
  EXPECT_TRUE(Song == before);
}

}  // namespace

// The mixer-line services against a fake card with a microphone, a line input and a CD input.
#include "sound_services/soundhatch6/mixer_lines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sound_services/soundhatch6/fake_mixer.h"

namespace soundhatch6 {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Runs the listing and setting calls of the mixer-line library against in-memory cards, checking
// both the returned 1 or 0 and what is left in the card records. Each system is built from a copy
// of its cards, so later edits and checks go through system.cards, by way of Recording and
// Speakers for card 0. Listings are written into a Listing whose fields start as -77 or 'x', which
// tells a value that was never written from one that was. The MixerDevices tests then vary the
// cards themselves to show how a device is searched for and where the buffers end.
constexpr int32_t kUntouched = -77;

// The caller's side of a listing: exactly the room the library may use.
struct Listing {
  int32_t count = kUntouched;
  int32_t selected = kUntouched;
  std::vector<int32_t> values1 = std::vector<int32_t>(kMaxLines, kUntouched);
  std::vector<int32_t> values2 = std::vector<int32_t>(kMaxLines, kUntouched);
  std::vector<char> names = std::vector<char>(kMaxLines * kMaxNameBytes, 'x');

  // The first n zero-ended names of the buffer.
  std::vector<std::string> Names(int n) const {
    // Names lie packed one after another, not in slots of kMaxNameBytes. Ask for no more names
    // than were written: the untouched rest is all 'x' without a zero, and the scan would run past
    // the buffer.
    std::vector<std::string> out;
    const char* p = names.data();
    for (int i = 0; i < n; ++i) {
      out.emplace_back(p);
      // The 1 steps over the ending zero: after "Microphone", 10 characters, the next name starts
      // at offset 11.
      p += out.back().size() + 1;
    }
    return out;
  }
};

// The volumes land in values1; values2 stays untouched.
int32_t ListRecording(FakeMixerSystem& system, Listing& out) {
  return ListRecordingSources(system, &out.count, &out.selected, out.values1.data(),
                              out.names.data());
}

// Here values1 receives the mute states and values2 the volumes; a playback listing has no
// selection, so selected stays untouched.
int32_t ListPlayback(FakeMixerSystem& system, Listing& out) {
  return ListPlaybackLines(system, &out.count, out.values1.data(), out.values2.data(),
                           out.names.data());
}

// The reference points into system.cards, so writes through it change what the services see next.
// Card 0 must exist and have a recording destination, as neither is checked.
FakeDestination& Recording(FakeMixerSystem& system) {
  return *system.cards[0].recording;
}
FakeDestination& Speakers(FakeMixerSystem& system) {
  return *system.cards[0].speakers;
}

TEST(RecordingSources, ListsCountNamesVolumesAndSelection) {
  FakeMixerSystem system({CardWithMicLineCd()});
  Listing out;
  EXPECT_EQ(ListRecording(system, out), 1);
  EXPECT_EQ(out.count, 3);
  // The card's selection is {0, 0, 1}: item 2 is marked, and 3 - 1 - 2 gives source 0, the
  // microphone.
  EXPECT_EQ(out.selected, 0);
  EXPECT_THAT(out.Names(3), ElementsAre("Microphone", "Line In", "CD Audio"));
  // The fourth value is included to show that nothing is written beyond the count.
  EXPECT_THAT(std::vector<int32_t>(out.values1.begin(), out.values1.begin() + 4),
              ElementsAre(1000, 2000, 3000, kUntouched));
  EXPECT_EQ(system.opened, 1);
  EXPECT_EQ(system.closed, 1);
}

TEST(RecordingSources, SelectedSourceIsTheLastMarkedItemCountedBackwards) {
  struct Case {
    std::vector<int32_t> items;
    int32_t selected;
  };
  // With three sources, item j stands for source 2 - j, so {1, 0, 0} marks source 2. In {1, 0, 1}
  // both ends are marked and the later item, 2, decides: source 0. No mark at all gives -1, and
  // the call still succeeds.
  const Case cases[] = {
      {.items = {1, 0, 0}, .selected = 2},
      {.items = {0, 1, 0}, .selected = 1},
      {.items = {1, 0, 1}, .selected = 0},
      {.items = {0, 0, 0}, .selected = -1},
  };
  for (const Case& c : cases) {
    FakeMixerSystem system({CardWithMicLineCd()});
    Recording(system).selection = c.items;
    Listing out;
    EXPECT_EQ(ListRecording(system, out), 1);
    EXPECT_EQ(out.selected, c.selected) << ::testing::PrintToString(c.items);
  }
}

TEST(RecordingSources, SourceWithoutVolumeKeepsTheCallersValue) {
  FakeMixerSystem system({CardWithMicLineCd()});
  // The gap must stay at index 1: the CD's 3000 still belongs at index 2, not moved up.
  Recording(system).sources[1].volume.reset();
  Listing out;
  EXPECT_EQ(ListRecording(system, out), 1);
  EXPECT_THAT(std::vector<int32_t>(out.values1.begin(), out.values1.begin() + 3),
              ElementsAre(1000, kUntouched, 3000));
}

TEST(RecordingSources, UnreadableSelectionFailsAfterSettingTheCount) {
  FakeMixerSystem system({CardWithMicLineCd()});
  Recording(system).selection.reset();
  Listing out;
  EXPECT_EQ(ListRecording(system, out), 0);
  // A failed call is not free of effects: the count is already 3 and the selection -1, while the
  // names have not been started.
  EXPECT_EQ(out.count, 3);
  EXPECT_EQ(out.selected, -1);
  EXPECT_EQ(out.names[0], 'x');
  // The device has to be closed on the failing path too.
  EXPECT_EQ(system.closed, 1);
}

TEST(RecordingSources, SelectingSetsOnlyTheSourcesItem) {
  struct Case {
    int32_t source;
    std::vector<int32_t> items;
  };
  // A source out of range is moved to the nearest valid one rather than refused: 5 becomes 2,
  // which is item 0, and -4 becomes 0, which is item 2.
  const Case cases[] = {
      {.source = 0, .items = {0, 0, 1}},  {.source = 1, .items = {0, 1, 0}},
      {.source = 2, .items = {1, 0, 0}},  {.source = 5, .items = {1, 0, 0}},
      {.source = -4, .items = {0, 0, 1}},
  };
  for (const Case& c : cases) {
    FakeMixerSystem system({CardWithMicLineCd()});
    // Starting with every item marked shows that the other marks are cleared; from the card's own
    // {0, 0, 1} that would not be seen in each case.
    Recording(system).selection = std::vector<int32_t>{1, 1, 1};
    EXPECT_EQ(SelectRecordingSource(system, c.source), 1) << c.source;
    EXPECT_THAT(*Recording(system).selection, ElementsAreArray(c.items)) << c.source;
  }
}

TEST(RecordingSources, RefusedSelectionFails) {
  FakeMixerSystem system({CardWithMicLineCd()});
  Recording(system).refuses_writes = true;
  EXPECT_EQ(SelectRecordingSource(system, 1), 0);
  // The microphone is still selected, so the failed call left the old selection whole.
  EXPECT_THAT(*Recording(system).selection, ElementsAre(0, 0, 1));
}

TEST(RecordingSources, VolumeIsLimitedAndGoesToTheLimitedSource) {
  struct Case {
    int32_t source;
    int32_t volume;
    std::vector<uint32_t> volumes;
  };
  // The source is limited as in selecting, so -3 writes to source 0 and 9 to source 2. The volume
  // is capped at 65535, which turns 70000 into 65535.
  const Case cases[] = {
      {.source = -3, .volume = 70000, .volumes = {65535, 2000, 3000}},
      {.source = 1, .volume = 500, .volumes = {1000, 500, 3000}},
      {.source = 9, .volume = 0, .volumes = {1000, 2000, 0}},
      // Taken as unsigned, a negative volume is far above the limit.
      {.source = 2, .volume = -1, .volumes = {1000, 2000, 65535}},
  };
  for (const Case& c : cases) {
    FakeMixerSystem system({CardWithMicLineCd()});
    EXPECT_EQ(SetRecordingVolume(system, c.source, c.volume), 1) << c.source;
    std::vector<uint32_t> volumes;
    for (const FakeLine& line : Recording(system).sources) volumes.push_back(*line.volume);
    EXPECT_EQ(volumes, c.volumes) << c.source << " " << c.volume;
  }
}

TEST(RecordingSources, VolumeOfASourceWithoutVolumeControlFails) {
  FakeMixerSystem system({CardWithMicLineCd()});
  Recording(system).sources[2].volume.reset();
  // Unlike a listing, which passes over a missing volume control, setting one reports failure.
  EXPECT_EQ(SetRecordingVolume(system, 2, 100), 0);
  EXPECT_FALSE(Recording(system).sources[2].volume.has_value());
}

TEST(PlaybackLines, ListsMasterFirstThenTheSources) {
  FakeMixerSystem system({CardWithMicLineCd()});
  Listing out;
  EXPECT_EQ(ListPlayback(system, out), 1);
  EXPECT_EQ(out.count, 3);
  EXPECT_THAT(out.Names(3), ElementsAre("Volume Control", "Wave", "CD Audio"));
  // These are the mute states: only CD Audio, the second source, starts muted.
  EXPECT_THAT(std::vector<int32_t>(out.values1.begin(), out.values1.begin() + 4),
              ElementsAre(0, 0, 1, kUntouched));
  EXPECT_THAT(std::vector<int32_t>(out.values2.begin(), out.values2.begin() + 4),
              ElementsAre(40000, 30000, 20000, kUntouched));
}

TEST(PlaybackLines, MissingControlsKeepTheCallersValues) {
  FakeMixerSystem system({CardWithMicLineCd()});
  // One control is taken from the master and another from a source, so each array has its gap at a
  // different line.
  Speakers(system).line.mute.reset();
  Speakers(system).sources[1].volume.reset();
  Listing out;
  EXPECT_EQ(ListPlayback(system, out), 1);
  EXPECT_THAT(std::vector<int32_t>(out.values1.begin(), out.values1.begin() + 3),
              ElementsAre(kUntouched, 0, 1));
  EXPECT_THAT(std::vector<int32_t>(out.values2.begin(), out.values2.begin() + 3),
              ElementsAre(40000, 30000, kUntouched));
}

TEST(PlaybackLines, SettingALineChangesOnlyWhatIsNotMinusOne) {
  struct Case {
    int32_t line, volume, mute;
    int32_t result;
    // master, source 0, source 1 after the call; nothing is muted before it
    std::vector<uint32_t> volumes, mutes;
  };
  // A line out of range is refused here, not limited as a recording source is: with three lines,
  // both 3 and -1 return 0 and leave the card as it was.
  const Case cases[] = {
      {.line = 0,
       .volume = 30000,
       .mute = -1,
       .result = 1,
       .volumes = {30000, 30000, 20000},
       .mutes = {0, 0, 0}},
      {.line = 2,
       .volume = -1,
       .mute = 1,
       .result = 1,
       .volumes = {40000, 30000, 20000},
       .mutes = {0, 0, 1}},
      {.line = 1,
       .volume = 100,
       .mute = 1,
       .result = 1,
       .volumes = {40000, 100, 20000},
       .mutes = {0, 1, 0}},
      // The volume is passed on as given.
      {.line = 1,
       .volume = 70000,
       .mute = -1,
       .result = 1,
       .volumes = {40000, 70000, 20000},
       .mutes = {0, 0, 0}},
      {.line = 3,
       .volume = 5,
       .mute = 1,
       .result = 0,
       .volumes = {40000, 30000, 20000},
       .mutes = {0, 0, 0}},
      {.line = -1,
       .volume = 5,
       .mute = 1,
       .result = 0,
       .volumes = {40000, 30000, 20000},
       .mutes = {0, 0, 0}},
  };
  for (const Case& c : cases) {
    FakeMixerSystem system({CardWithMicLineCd()});
    // The card comes with this source muted; without the reset the expected mutes {0, 0, 0} would
    // read {0, 0, 1}.
    Speakers(system).sources[1].mute = 0;  // nothing muted before the call
    EXPECT_EQ(SetPlaybackLine(system, c.line, c.volume, c.mute), c.result) << c.line;
    const FakeDestination& speakers = Speakers(system);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ((std::vector<uint32_t>{*speakers.line.volume, *speakers.sources[0].volume,
                                     *speakers.sources[1].volume}),
              c.volumes)
        << c.line;
    EXPECT_EQ((std::vector<uint32_t>{*speakers.line.mute, *speakers.sources[0].mute,
                                     *speakers.sources[1].mute}),
              c.mutes)
        << c.line;
  }
}

TEST(PlaybackLines, MissingControlIsSkipped) {
  FakeMixerSystem system({CardWithMicLineCd()});
  Speakers(system).sources[0].mute.reset();
  // The call succeeds although the mute could not be set; the volume is still written.
  EXPECT_EQ(SetPlaybackLine(system, 1, 1234, 1), 1);
  EXPECT_EQ(Speakers(system).sources[0].volume, 1234u);
  EXPECT_FALSE(Speakers(system).sources[0].mute.has_value());
}

// Every call, each with the caller's buffers; 1 or 0 per call in this order.
std::vector<int32_t> CallEveryService(FakeMixerSystem& system) {
  Listing recording, playback;
  // Items of a braced list are evaluated from left to right, so the calls run in the order written
  // and the setters change the card for the calls after them.
  return {ListRecording(system, recording), SelectRecordingSource(system, 0),
          SetRecordingVolume(system, 0, 100), ListPlayback(system, playback),
          SetPlaybackLine(system, 0, 100, 0)};
}

TEST(MixerDevices, NoUsableMixerFailsEveryCall) {
  FakeCard silent;  // a card with neither destination
  FakeCard closed_card = CardWithMicLineCd();
  closed_card.opens = false;
  struct Case {
    const char* what;
    std::vector<FakeCard> cards;
  };
  const Case cases[] = {
      {.what = "no device", .cards = {}},
      {.what = "no destination", .cards = {silent}},
      // The first device that cannot be opened ends the search.
      {.what = "unopenable first", .cards = {closed_card, CardWithMicLineCd()}},
  };
  for (const Case& c : cases) {
    FakeMixerSystem system(c.cards);
    // In the last case the second card would do, but it is never reached.
    EXPECT_THAT(CallEveryService(system), ElementsAre(0, 0, 0, 0, 0)) << c.what;
    EXPECT_EQ(system.opened, system.closed) << c.what;
  }
}

TEST(MixerDevices, SearchGoesOnToTheFirstDeviceWithTheWantedDestination) {
  FakeCard speakers_only = CardWithMicLineCd();
  speakers_only.recording.reset();
  // The value 11 differs from both the 100 written later and the other card's 40000, so the checks
  // below can tell which card was changed.
  speakers_only.speakers->line.volume = 11;
  FakeMixerSystem system({speakers_only, CardWithMicLineCd()});
  // The recording calls pass over card 0 and use card 1, while the playback calls stop at card 0.
  EXPECT_THAT(CallEveryService(system), ElementsAre(1, 1, 1, 1, 1));
  EXPECT_EQ(system.cards[0].speakers->line.volume, 100u);
  EXPECT_EQ(system.cards[1].speakers->line.volume, 40000u);
  EXPECT_EQ(system.cards[1].recording->sources[0].volume, 100u);
  EXPECT_EQ(system.opened, system.closed);
}

TEST(MixerDevices, WritesStayWithinTheCallersRoom) {
  FakeCard big = CardWithMicLineCd();
  const std::string long_name(200, 'n');
  // Both limits are exceeded at once: 60 sources against 50 lines, and names of 200 characters
  // against 64 bytes.
  big.recording->sources.assign(60, FakeLine{.name = long_name, .volume = 5});
  // The selection needs one item per source, so it grows to 60 with them.
  big.recording->selection = std::vector<int32_t>(60, 0);
  big.speakers->line.name = long_name;
  big.speakers->sources.assign(60, FakeLine{.name = long_name, .volume = 5, .mute = 0});
  FakeMixerSystem system({big});

  Listing recording, playback;  // exactly 50 values and 50 names of 64 bytes each
  EXPECT_EQ(ListRecording(system, recording), 1);
  EXPECT_EQ(recording.count, kMaxLines);
  // The name is cut to 63 characters, which leaves the 64th byte for its zero.
  EXPECT_EQ(recording.Names(1)[0], std::string(kMaxNameBytes - 1, 'n'));
  EXPECT_EQ(ListPlayback(system, playback), 1);
  EXPECT_EQ(playback.count, kMaxLines);
  // Fifty names of 64 bytes fill the 3200 bytes exactly, so the last byte must be the zero of the
  // last name.
  EXPECT_EQ(playback.names.back(), '\0');
  EXPECT_EQ(SetPlaybackLine(system, kMaxLines, 1, 1), 0);
}

}  // namespace
}  // namespace soundhatch6

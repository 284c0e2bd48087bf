// Every load of the file class on a file larger than the memory there is: "Out of memory" under
// the load's own title, the load failed and the documents as they were, so a run over many
// files goes on with the next one.
#include <gtest/gtest.h>

#include <functional>

#include "decoder/files/loaded_instruments.h"
#include "decoder/files/open_save_class.h"
#include "decoder/files/open_save_class_old.h"
#include "tests/common/allocation_limit.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/recording_progress_view.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/standard_instruments.h"
#include "tests/decoder/files/old_file_writer.h"
#include "tests/decoder/files/test_files.h"

namespace {

// Larger than the limit below, which stands for the memory there is.
constexpr std::size_t kLargeText = 3 << 20;
constexpr std::size_t kMemoryLimit = 1 << 20;

class LoadOutOfMemoryTest : public ::testing::Test {
 protected:
  // An old music file of one instrument with one source and a long text.
  std::string OldFile(const std::string& text) {
    const std::string path = dir_.File("large.mus");
    OpenSaveClassOld writer(progress_);
    writer.MusDb_WriteHeader(path);
    writer.MusDb_PutEntry("General", "File Version", "1.1");
    writer.MusDb_PutEntry("General", "No of Mix Beats", "1");
    writer.MusDb_PutEntry("Mix1-G", "No of Beats", "1");
    PutOldSoundSource(writer, 1, 1, StandardInstrument("graph").SoundSources[1], OldKeySet::V11);
    writer.MusDb_PutEntry("Misc", "Nm", text);
    writer.MusDb_Close(1);
    return path;
  }

  // The documents a failed load must leave as they were.
  static void SetDocuments() {
    Music = MusicOf({"sine"}, "", "Music before");
    TransferMusic = MusicOf({"noise"}, "", "TransferMusic before");
    LoadedInstruments = LoadedInstrumentsType{};
    LoadedInstruments.InstrumentCount = 1;
    LoadedInstruments.Instruments.Redim(1);
    LoadedInstruments.Instruments[1].Name = "earlier";
  }

  ScopedTempDir dir_;
  RecordingMessageSink sink_;
  RecordingProgressView progress_;
};

TEST_F(LoadOutOfMemoryTest, EveryLoadSaysOutOfMemoryAndKeepsTheDocuments) {
  const std::string text(kLargeText, 'x');
  Music = MusicOf({"graph"}, "", text);
  const std::string generator = dir_.File("large.QvGen");
  ASSERT_TRUE(OpenSaveClass(progress_).Save_Music(generator));
  const std::string old = OldFile(text);
  const std::string user = dir_.File("large.qvins");
  WriteTextFile(user, InstrumentFileOf({StandardInstrument("graph")}, "", text, ""));

  const struct {
    const char* Load;
    std::function<Outcome(OpenSaveClass&)> Run;
    const char* Title;
  } cases[] = {
      {.Load = "Load_Music, old file",
       .Run = [&](OpenSaveClass& files) { return files.Load_Music(old); },
       .Title = "Error Opening File"},
      {.Load = "Load_Music",
       .Run = [&](OpenSaveClass& files) { return files.Load_Music(generator); },
       .Title = "Error Opening File"},
      {.Load = "LoadAndMerge_Instrument",
       .Run = [&](OpenSaveClass& files) { return files.LoadAndMerge_Instrument(generator); },
       .Title = "Error Merging File"},
      {.Load = "Load_MixBeat",
       .Run = [&](OpenSaveClass& files) { return files.Load_MixBeat(generator); },
       .Title = "Error Loading Generator file"},
      {.Load = "Load_OneBeat",
       .Run = [&](OpenSaveClass& files) { return files.Load_OneBeat(generator); },
       .Title = "Error Loading Sound Source"},
      {.Load = "Load_User",
       .Run = [&](OpenSaveClass& files) { return files.Load_User(user); },
       .Title = "Error Loading File"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Load);
    SetDocuments();
    sink_.Messages.clear();
    Outcome loaded = Outcome::Success();
    {
      const ScopedAllocationLimit no_memory(kMemoryLimit);
      OpenSaveClass files(progress_);
      loaded = c.Run(files);
    }
    EXPECT_FALSE(loaded);
    ASSERT_EQ(sink_.Messages.size(), 1u);
    EXPECT_EQ(sink_.Messages[0].Text, "Out of memory");
    EXPECT_EQ(sink_.Messages[0].Title, c.Title);
    EXPECT_EQ(Music.Description, "Music before");
    EXPECT_EQ(Music.InstrumentCount, 1);
    EXPECT_EQ(TransferMusic.Description, "TransferMusic before");
    EXPECT_EQ(LoadedInstruments.Instruments[1].Name, "earlier");

    // With the memory there, the same file loads: only the memory stopped it.
    OpenSaveClass files(progress_);
    EXPECT_TRUE(c.Run(files));
  }
}

}  // namespace

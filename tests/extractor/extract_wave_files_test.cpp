// The run over the list: progress texts, messages and going on after a failed entry.
#include "extractor/extract_wave_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "tests/common/recording_message_sink.h"
#include "tests/common/recording_progress_view.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/extractor/fake_ogg_decoder.h"

using namespace platform;
using namespace decantor;

namespace {

// Runs ExtractWaveFiles over hand-made work lists with a fake decoder, then checks the files on
// disk, the recorded messages and the exact sequence of progress calls. An entry that fails adds
// one message and makes the final result false, but the entries after it are still handled. The
// helpers build the entries and the list that counts from 1. No real Ogg file is needed, because
// the fake only records the path it is asked to open.
ExtractEntry Entry(const std::string& folder, const std::string& title) {
  return ExtractEntry{.SrcFileName = folder + "/src.ogg",
                      .DestFile = folder + "/" + title,
                      .DesFileTitle = title,
                      .TargetFolder = folder};
}

ExtractWork Work(std::vector<ExtractEntry> entries) {
  ExtractWork work;
  work.ExtractCount = static_cast<int32_t>(entries.size());
  // The list must get its size before the loop fills it. Its elements start at 1 and the vector's
  // at 0, hence the i - 1 below.
  work.ExtractList.Redim(work.ExtractCount);
  for (int32_t i = 1; i <= work.ExtractCount; ++i) work.ExtractList[i] = entries[i - 1];
  return work;
}

TEST(ExtractWaveFiles, ShowsEachEntryAndGoesOnAfterAFailure) {
  ScopedTempDir dir;
  RecordingMessageSink messages;
  RecordingProgressView progress;
  // A plain file named "file" makes it impossible to create the folder "file/sub", which is how
  // the second entry fails.
  WriteTextFile(dir.File("file"), "");
  FakeOggDecoder decoder;
  const ExtractWork work = Work({Entry(dir.File("new/deeper"), "a.wav"),
                                 Entry(dir.File("file/sub"), "b.wav"), Entry(dir.Path(), "c.wav")});
  EXPECT_FALSE(ExtractWaveFiles(work, decoder, progress));

  // The fake has no chunks, so its first data call reports 0 bytes; the wave file is created all
  // the same. The missing folders "new/deeper" are created on the way.
  EXPECT_TRUE(IsRegularFile(dir.File("new/deeper/a.wav")));
  EXPECT_TRUE(IsRegularFile(dir.File("c.wav")));
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text, "Can not create folder\n" + dir.File("file/sub"));
  EXPECT_EQ(messages.Messages[0].Title, "");
  // The failed second entry shows its info and status texts too, so both come before the folder's
  // failure ends that entry. "show" and "hide" come once around the whole run, not per entry.
  const std::vector<std::string> expected = {
      "show",
      "info: Decantor is extracting audio wave files",
      "info: Decantor is extracting wave files\nNow writing to '" + dir.File("new/deeper") + "/'",
      "status:  File 01/03, File name: a.wav",
      "info: Decantor is extracting wave files\nNow writing to '" + dir.File("file/sub") + "/'",
      "status:  File 02/03, File name: b.wav",
      "info: Decantor is extracting wave files\nNow writing to '" + dir.Path() + "/'",
      "status:  File 03/03, File name: c.wav",
      "hide",
  };
  EXPECT_EQ(progress.Calls, expected);
}

TEST(ExtractWaveFiles, ASourceThatFailsIsNamedByItsTarget) {
  ScopedTempDir dir;
  RecordingMessageSink messages;
  RecordingProgressView progress;
  FakeOggDecoder decoder;
  // The fake counts only -1 as a successful open, so with 0 each of the 123 sources fails.
  decoder.open_result = 0;
  std::vector<ExtractEntry> entries;
  for (int i = 1; i <= 123; ++i) entries.push_back(Entry(dir.Path(), std::to_string(i) + ".wav"));
  EXPECT_FALSE(ExtractWaveFiles(Work(entries), decoder, progress));
  ASSERT_EQ(messages.Messages.size(), 123u);
  EXPECT_EQ(messages.Messages[0].Text, "Failed to write wave file\n" + dir.File("1.wav"));
  // Counters have at least two digits.
  EXPECT_EQ(progress.Calls[progress.Calls.size() - 2], "status:  File 123/123, File name: 123.wav");
}

TEST(ExtractWaveFiles, ATitleThatNamesAnotherFolderWritesNothingAndTheRunGoesOn) {
  ScopedTempDir dir;
  RecordingMessageSink messages;
  RecordingProgressView progress;
  FakeOggDecoder decoder;
  // Two levels deep, so that "../../escape.wav" would land directly in the test's folder, where
  // its absence can be checked.
  const std::string out = dir.File("list/out");
  // The system ends a name at a NUL: "..", NUL, "x.wav" would name the folder above.
  const std::vector<std::string> bad_titles = {
      "../../escape.wav",         "sub/inner.wav", "..\\back.wav", "/abs.wav", "..", ".",
      std::string("..\0x.wav", 8)};
  std::vector<ExtractEntry> entries;
  for (const std::string& title : bad_titles) entries.push_back(Entry(out, title));
  // The good title comes last, so its file proves that the run outlived each refusal.
  entries.push_back(Entry(out, "kept.wav"));

  EXPECT_FALSE(ExtractWaveFiles(Work(entries), decoder, progress));

  ASSERT_EQ(messages.Messages.size(), bad_titles.size());
  for (std::size_t i = 0; i < bad_titles.size(); ++i) {
    EXPECT_EQ(messages.Messages[i].Text, "Failed to write wave file\n" + out + "/" + bad_titles[i]);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("escape.wav")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("list/out/sub")));
  // This is where "..\\back.wav" would end up if its backslash were taken as a folder separator.
  EXPECT_FALSE(std::filesystem::exists(dir.File("list/back.wav")));
  EXPECT_TRUE(IsRegularFile(dir.File("list/out/kept.wav")));
}

TEST(ExtractWaveFiles, EveryEntryWrittenIsSuccess) {
  ScopedTempDir dir;
  RecordingMessageSink messages;
  RecordingProgressView progress;
  FakeOggDecoder decoder;
  EXPECT_TRUE(ExtractWaveFiles(Work({Entry(dir.Path(), "only.wav")}), decoder, progress));
  EXPECT_TRUE(messages.Messages.empty());
}

}  // namespace

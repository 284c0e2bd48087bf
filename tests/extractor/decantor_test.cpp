// The decantor program from the outside: Ogg files made by oggenc, lists in a fresh folder,
// and the written WAVE files compared with oggdec's decoding of the same files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/files.h"
#include "tests/common/byte_fields.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"
#include "tests/common/wait_until.h"
#include "tests/common/window_captions.h"
#include "tests/companions/vorbhatch/ogg_test_files.h"

using namespace platform;

namespace {

std::string BinDir() {
  return SuiteVariable("SUITE_BIN_DIR");
}

struct WaveFile {
  uint32_t channels = 0;
  uint32_t sample_rate = 0;
  uint32_t bits = 0;
  uint32_t riff_size = 0;
  uint32_t data_size = 0;
  std::vector<int16_t> samples;
};

WaveFile ReadWave(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
  WaveFile wave;
  if (bytes.size() < 44) return wave;
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(bytes.substr(36, 4), "data");
  wave.riff_size = LittleEndianField(bytes, 4, 4);
  wave.channels = LittleEndianField(bytes, 22, 2);
  wave.sample_rate = LittleEndianField(bytes, 24, 4);
  wave.bits = LittleEndianField(bytes, 34, 2);
  wave.data_size = LittleEndianField(bytes, 40, 4);
  for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
    wave.samples.push_back(static_cast<int16_t>(LittleEndianField(bytes, at, 2)));
  }
  return wave;
}

// Runs decantor with no display: its messages and progress go to the output file.
int RunDecantor(const std::string& program, const std::vector<std::string>& args,
                const std::string& output_path, long* peak_kilobytes = nullptr) {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  std::vector<std::string> command = {program};
  command.insert(command.end(), args.begin(), args.end());
  return RunProgram(command, output_path, peak_kilobytes);
}

class Decantor : public ::testing::Test {
 protected:
  std::string Output() { return ReadTextFile(dir_.File("output.txt")); }
  ScopedTempDir dir_;
};

struct FormatCase {
  int sample_rate;
  int channels;
};

TEST_F(Decantor, WritesWhatOggdecDecodesAndOneFrameOfZeros) {
  const FormatCase cases[] = {
      {.sample_rate = 11025, .channels = 1}, {.sample_rate = 11025, .channels = 2},
      {.sample_rate = 22050, .channels = 1}, {.sample_rate = 22050, .channels = 2},
      {.sample_rate = 44100, .channels = 1}, {.sample_rate = 44100, .channels = 2},
  };
  std::string list;
  int k = 0;
  for (const FormatCase& c : cases) {
    const std::string name = "t" + std::to_string(c.sample_rate) + "_" + std::to_string(c.channels);
    MakeOggFile(dir_.Path(), name, c.sample_rate, c.channels, 1.7);
    list += "[File" + std::to_string(++k) + "]\nSrcFileName=" + name +
            ".ogg\nTargetFolder=out\\waves\\\n";
  }
  WriteTextFile(dir_.File("list.ini"), list);
  // Without QT_QPA_PLATFORM and without a display there is no window.
  ::unsetenv("QT_QPA_PLATFORM");
  EXPECT_EQ(RunDecantor(BinDir() + "/decantor", {"filelistini=" + dir_.File("list.ini")},
                        dir_.File("output.txt")),
            0)
      << Output();
  EXPECT_NE(Output().find(" File 06/06, File name: t44100_2.wav"), std::string::npos) << Output();

  for (const FormatCase& c : cases) {
    const std::string name = "t" + std::to_string(c.sample_rate) + "_" + std::to_string(c.channels);
    SCOPED_TRACE(name);
    const WaveFile wave = ReadWave(dir_.File("out/waves/" + name + ".wav"));
    EXPECT_EQ(wave.channels, static_cast<uint32_t>(c.channels));
    EXPECT_EQ(wave.sample_rate, static_cast<uint32_t>(c.sample_rate));
    EXPECT_EQ(wave.bits, 16u);
    std::vector<int16_t> expected = OggdecSamples(dir_.File(name + ".ogg"));
    expected.insert(expected.end(), c.channels, 0);
    EXPECT_EQ(wave.data_size, expected.size() * 2);
    EXPECT_EQ(wave.riff_size, wave.data_size + 36);
    EXPECT_TRUE(wave.samples == expected);
  }
}

TEST_F(Decantor, ReportsEachBadEntryAndGoesOn) {
  const std::string good = MakeOggFile(dir_.Path(), "good", 22050, 2, 2.0);
  WriteTextFile(dir_.File("text.ogg"), "no Ogg data in here");
  WriteFilePrefix(good, dir_.File("cut.ogg"), 6000);
  WriteTextFile(dir_.File("blocker"), "a file where a folder should be");
  WriteTextFile(dir_.File("cut.wav"), "old");
  // A chained file whose second link has another rate and channel count.
  const std::string other = MakeOggFile(dir_.Path(), "other", 44100, 1, 0.5);
  WriteTextFile(dir_.File("chain.ogg"), ReadTextFile(good) + ReadTextFile(other));
  WriteTextFile(dir_.File("chain.wav"), "old chain");
  // Sources that are no regular files: reading them would wait for a writer, or never end.
  ASSERT_EQ(::mkfifo(dir_.File("pipe.ogg").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir_.File("zero.ogg"));
  WriteTextFile(dir_.File("list.ini"),
                "[File1]\nSrcFileName=missing.ogg\n"
                "[File2]\nSrcFileName=text.ogg\n"
                "[File3]\nSrcFileName=cut.ogg\n"
                "[File4]\nSrcFileName=good.ogg\nTargetFolder=blocker\\sub\n"
                "[File5]\nSrcFileName=pipe.ogg\n"
                "[File6]\nSrcFileName=zero.ogg\n"
                "[File7]\nSrcFileName=good.ogg\nDesFileTitle=kept.wav\n"
                "[File8]\nSrcFileName=chain.ogg\n");
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  EXPECT_EQ(RunDecantor(BinDir() + "/decantor", {"filelistini=" + dir_.File("list.ini")},
                        dir_.File("output.txt")),
            1);
  const std::string output = Output();
  for (const std::string& message :
       {"Failed to write wave file\n" + dir_.File("missing.wav"),
        "Failed to write wave file\n" + dir_.File("text.wav"),
        "Failed to write wave file\n" + dir_.File("pipe.wav"),
        "Failed to write wave file\n" + dir_.File("zero.wav"),
        "The sound stream of this file is damaged\n" + dir_.File("cut.ogg"),
        "Can not create folder\n" + dir_.File("blocker/sub"),
        "The sound format changes within this file\n" + dir_.File("chain.ogg")}) {
    EXPECT_NE(output.find(message), std::string::npos) << message << "\n---\n" << output;
  }
  EXPECT_FALSE(IsRegularFile(dir_.File("missing.wav")));
  EXPECT_FALSE(IsRegularFile(dir_.File("text.wav")));
  EXPECT_FALSE(IsRegularFile(dir_.File("pipe.wav")));
  EXPECT_FALSE(IsRegularFile(dir_.File("zero.wav")));
  EXPECT_EQ(ReadTextFile(dir_.File("cut.wav")), "old");
  EXPECT_EQ(ReadTextFile(dir_.File("chain.wav")), "old chain");
  EXPECT_EQ(ReadWave(dir_.File("kept.wav")).samples.size(), OggdecSamples(good).size() + 2);
}

// An output that is no regular file (a named pipe, a device, a link to one) is reported with
// why nothing was written and stays as it was, and the run goes on with the next entry. Nothing
// waits for a reader of the pipe.
TEST_F(Decantor, AnOutputThatIsNoFileIsReportedAndLeftAsItWas) {
  const std::string good = MakeOggFile(dir_.Path(), "good", 22050, 1, 0.5);
  const std::string out = dir_.File("out");
  std::filesystem::create_directory(out);
  ASSERT_EQ(::mkfifo((out + "/pipe.wav").c_str(), 0600), 0);
  std::filesystem::create_symlink("pipe.wav", out + "/link.wav");
  // The same device as /dev/null, where the test may make one.
  const bool device = ::mknod((out + "/device.wav").c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
  std::string list;
  int n = 0;
  for (const char* title : {"pipe.wav", "link.wav", "device.wav", "kept.wav"}) {
    list += "[File" + std::to_string(++n) +
            "]\nSrcFileName=good.ogg\nTargetFolder=out\nDesFileTitle=" + title + "\n";
  }
  WriteTextFile(dir_.File("list.ini"), list);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  EXPECT_EQ(RunDecantor(BinDir() + "/decantor", {"filelistini=" + dir_.File("list.ini")},
                        dir_.File("output.txt")),
            1);
  const std::string output = Output();
  std::vector<std::string> reasons = {"Cannot write " + out + "/pipe.wav: it is a named pipe",
                                      "Cannot write " + out + "/link.wav: it is a named pipe"};
  if (device) reasons.push_back("Cannot write " + out + "/device.wav: it is a device");
  for (const std::string& reason : reasons) {
    EXPECT_NE(output.find(reason), std::string::npos) << reason << "\n---\n" << output;
  }
  struct stat info {};
  ASSERT_EQ(::lstat((out + "/pipe.wav").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_TRUE(std::filesystem::is_symlink(out + "/link.wav"));
  if (device) {
    ASSERT_EQ(::lstat((out + "/device.wav").c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(info.st_rdev, ::makedev(1, 3));
  }
  EXPECT_EQ(ReadWave(out + "/kept.wav").samples.size(), OggdecSamples(good).size() + 1);
  // Nothing was left beside the outputs.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(out)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {"kept.wav", "link.wav", "pipe.wav"};
  if (device) expected.insert(expected.begin(), "device.wav");
  EXPECT_EQ(names, expected);
}

// With a display, each message box reads the title its message names, or the program's own,
// and nothing else: the window system shows the caption as the program set it.
TEST_F(Decantor, MessageBoxesShowTheirOwnCaptions) {
  MakeOggFile(dir_.Path(), "good", 22050, 1, 0.5);
  std::filesystem::create_directory(dir_.File("folder.wav"));
  const struct {
    const char* Entry;
    const char* Caption;
  } cases[] = {
      {.Entry = "SrcFileName=missing.ogg", .Caption = "Decantor"},
      {.Entry = "SrcFileName=good.ogg\nDesFileTitle=folder.wav", .Caption = "Wav file Write error"},
  };
  VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  int n = 0;
  for (const auto& c : cases) {
    const std::string list = dir_.File("list" + std::to_string(++n) + ".ini");
    WriteTextFile(list, std::string("[File1]\n") + c.Entry + "\n");
    const std::string log = dir_.File("log" + std::to_string(n) + ".txt");
    ASSERT_TRUE(display.Start({BinDir() + "/decantor", "filelistini=" + list}, {}, log));
    EXPECT_TRUE(display.WaitForCaption(c.Caption))
        << c.Caption << "\nshown: " << testing::PrintToString(display.Captions()) << "\n"
        << ReadTextFile(log);
  }
}

// The decoded sound goes to the file as it comes: four times the sound takes no more memory.
// The long source is the short one chained four times over.
TEST_F(Decantor, PeakMemoryDoesNotGrowWithTheSourceLength) {
  const std::string three = MakeOggFile(dir_.Path(), "three", 11025, 1, 180.0);
  const std::string link = ReadTextFile(three);
  WriteTextFile(dir_.File("twelve.ogg"), link + link + link + link);
  std::vector<long> peaks;
  for (const char* name : {"three", "twelve"}) {
    WriteTextFile(dir_.File("list.ini"), std::string("[File1]\nSrcFileName=") + name + ".ogg\n");
    long peak = 0;
    ASSERT_EQ(RunDecantor(BinDir() + "/decantor", {"filelistini=" + dir_.File("list.ini")},
                          dir_.File("output.txt"), &peak),
              0)
        << Output();
    peaks.push_back(peak);
  }
  const std::size_t frames = (std::filesystem::file_size(dir_.File("twelve.wav")) - 44) / 2;
  EXPECT_EQ(frames, OggdecSamples(dir_.File("twelve.ogg")).size() + 1);
  EXPECT_LE(peaks[1], peaks[0] + peaks[0] / 10) << peaks[0] << " KB for 3 minutes";
}

// Whether the folder holds a file whose name starts with `prefix`.
bool HoldsNameStartingWith(const std::string& folder, const std::string& prefix) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// Ended while it writes, by kill, Ctrl-C or a closed terminal: the old wave file stays as it
// was and the new one being written goes with the program. Its Ogg library (a stream that never
// ends) holds it in the middle of the file until the signal comes.
TEST_F(Decantor, AnEndingSignalKeepsTheOldFileAndLeavesNoTemporaryFile) {
  namespace fs = std::filesystem;
  fs::copy_file(BinDir() + "/decantor", dir_.File("decantor"));
  fs::copy_file(STALLING_VORBHATCH, dir_.File("libvorbhatch.so"));
  WriteTextFile(dir_.File("long.ogg"), "the library reads nothing of it");
  WriteTextFile(dir_.File("list.ini"),
                "[File1]\nSrcFileName=long.ogg\nTargetFolder=out\nDesFileTitle=long.wav\n");
  fs::create_directory(dir_.File("out"));
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("QT_QPA_PLATFORM");
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal_number));
    WriteTextFile(dir_.File("out/long.wav"), "old wave");
    const std::string program = dir_.File("decantor");
    const std::string list = "filelistini=" + dir_.File("list.ini");
    const pid_t child = ::fork();
    if (child == 0) {
      // As a shell starts a program in the foreground: each signal's action at its default.
      for (const int reset : {SIGTERM, SIGINT, SIGHUP}) std::signal(reset, SIG_DFL);
      const int out = ::open(dir_.File("output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(out, 2);
      ::execl(program.c_str(), program.c_str(), list.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ASSERT_GT(child, 0);
    // The new file appears beside the old one once the writing has begun.
    bool writing = false;
    int status = 0;
    ASSERT_TRUE(WaitUntil([&] {
      writing = HoldsNameStartingWith(dir_.File("out"), "long.wav.");
      return writing || ::waitpid(child, &status, WNOHANG) != 0;
    }));
    ASSERT_TRUE(writing) << "decantor ended before writing: " << status << "\n" << Output();
    ASSERT_EQ(::kill(child, signal_number), 0);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status << "\n" << Output();
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_EQ(ReadTextFile(dir_.File("out/long.wav")), "old wave");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.File("out"))) {
      names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"long.wav"});
  }
}

TEST_F(Decantor, ABadListEndsTheRunQuietly) {
  WriteTextFile(dir_.File("bad.ini"), "[File1]\nTargetFolder=out\n[File2]\nSrcFileName=x.ogg\n");
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  for (const std::string& args :
       {"filelistini=" + dir_.File("bad.ini"), "filelistini=" + dir_.File("missing.ini"),
        std::string("other=1")}) {
    EXPECT_EQ(RunDecantor(BinDir() + "/decantor", {args}, dir_.File("output.txt")), 0) << args;
    EXPECT_EQ(Output(), "") << args;
  }
  EXPECT_FALSE(IsFolder(dir_.File("out")));
}

TEST_F(Decantor, ReadsTheListNamedAfterItselfBesideIt) {
  // A copy of the program and its library in the test's folder, with its default list.
  namespace fs = std::filesystem;
  fs::copy_file(BinDir() + "/decantor", dir_.File("decantor"));
  fs::copy_file(BinDir() + "/libvorbhatch.so", dir_.File("libvorbhatch.so"));
  MakeOggFile(dir_.Path(), "tune", 44100, 1, 0.5);
  WriteTextFile(dir_.File("decantor.ini"),
                "[File1]\nSrcFileName=tune.ogg\nDesFileTitle=tune.wav\n");
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  EXPECT_EQ(RunDecantor(dir_.File("decantor"), {}, dir_.File("output.txt")), 0) << Output();
  EXPECT_EQ(ReadWave(dir_.File("tune.wav")).samples.size(),
            OggdecSamples(dir_.File("tune.ogg")).size() + 1);
}

}  // namespace

// Running sox, oggenc and oggdec for the Ogg tests.
#include "tests/companions/vorbhatch/ogg_test_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>

#include "platform/files.h"

using namespace platform;

// Starts the sound tools as child processes and turns their files into paths and samples the Ogg
// tests can compare. RunProgram does the starting and waiting; MakeOggFile chains sox and oggenc
// through a WAV file left beside the result, and OggdecSamples reads back the raw file oggdec
// writes. Tool failures are recorded as test failures while the helpers still return.
extern char** environ;

int RunProgram(const std::vector<std::string>& args, const std::string& output_path,
               long* peak_kilobytes) {
  // The pointers lead into the strings of args, which must hold at least the program's name.
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!output_path.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Must follow the open: descriptor 2 copies what 1 is at that moment. Sharing one open file
    // also keeps the two outputs from overwriting each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  rusage usage{};
  // A program ended by a signal gives -1 too, and peak_kilobytes is then left untouched. wait4 is
  // used because it reports the usage of this one child.
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return -1;
  if (peak_kilobytes) *peak_kilobytes = usage.ru_maxrss;
  return WEXITSTATUS(status);
}

std::string MakeOggFile(const std::string& folder, const std::string& name, int sample_rate,
                        int channels, double seconds) {
  const std::string wav = folder + "/" + name + ".source.wav";
  const std::string ogg = folder + "/" + name + ".ogg";
  std::vector<std::string> sox = {"sox",
                                  "-n",
                                  "-r",
                                  std::to_string(sample_rate),
                                  "-c",
                                  std::to_string(channels),
                                  "-b",
                                  "16",
                                  wav,
                                  "synth",
                                  std::to_string(seconds),
                                  "sine",
                                  "440"};
  // One sine for each channel: 440 Hz in the first and 660 in the second, so swapped channels
  // would show.
  if (channels == 2) sox.push_back("sine"), sox.push_back("660");
  sox.insert(sox.end(), {"vol", "0.5"});
  // EXPECT rather than ASSERT, since ASSERT can only return from a void function.
  EXPECT_EQ(RunProgram(sox), 0) << "sox could not make " << wav;
  EXPECT_EQ(RunProgram({"oggenc", "-Q", "-o", ogg, wav}), 0) << "oggenc could not make " << ogg;
  return ogg;
}

std::vector<int16_t> OggdecSamples(const std::string& ogg_path) {
  const std::string raw = ogg_path + ".oggdec.raw";
  EXPECT_EQ(
      RunProgram({"oggdec", "-Q", "-R", "-b", "16", "-e", "0", "-s", "1", "-o", raw, ogg_path}), 0);
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(raw, bytes)) << raw;
  std::vector<int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Joins the low byte first, whatever the host's byte order: 0x34 0x12 gives 0x1234. Without
    // the unsigned casts a low byte of 0xFF would extend its sign over the high byte.
    samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                      static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  }
  return samples;
}

void WriteFilePrefix(const std::string& from, const std::string& to, std::size_t bytes) {
  std::string whole;
  ASSERT_TRUE(ReadWholeFile(from, whole)) << from;
  // The prefix must be truly shorter than the file. A failed ASSERT leaves only this helper; the
  // calling test goes on.
  ASSERT_LT(bytes, whole.size());
  std::ofstream(to, std::ios::binary).write(whole.data(), static_cast<std::streamsize>(bytes));
}

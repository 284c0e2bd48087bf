// The spindrel program from the outside, with no display: the real servers registered in the
// test's own registry, the demonstration instrument files, and every wave file read by sox.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "instrument_maker/instrument_maker_interface.h"
#include "platform/files.h"
#include "platform/localserver/server_registry.h"
#include "platform/run_program.h"
#include "player_server/player_interface.h"
#include "tests/common/byte_fields.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/server_processes.h"
#include "tests/common/suite_variable.h"
#include "tests/common/window_captions.h"

using namespace platform;

namespace {

using namespace std::chrono_literals;

// Runs the built program as a child process on demonstration files made anew for each test, and
// judges it by its exit status, its output and the wave files it leaves. Run sends the output to
// one file that Output and InOrder read, so a second run replaces the text of the first. The
// registry folder belongs to the test, and after each test both servers must be gone.
std::string BinDir() {
  return SuiteVariable("SUITE_BIN_DIR");
}

// Runs the program with its standard output and error in output_path; its exit status.
int RunWithOutput(const std::vector<std::string>& args, const std::string& output_path) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(out, 2);
    // execv needs an array that ends in a null pointer, and it does not search PATH, so the first
    // argument has to be a path.
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A status of 127 also stands for a program that could not be started, and -1 for one that did
  // not exit normally, such as one ended by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FileBytes(const std::string& path) {
  std::string bytes;
  ReadWholeFile(path, bytes);
  return bytes;
}

class SpindrelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");
    // The demonstration files are written into dir_; if that fails, the test body does not run.
    ASSERT_EQ(RunProgram({INSFILETOOL, "demo", dir_.Path()}, 60s), 0);
  }
  // The servers may take up to ten seconds to end. This runs before the members are destroyed, so
  // the configuration folder still exists while they do.
  void TearDown() override {
    EXPECT_TRUE(NoServerWithin(BinDir() + "/warpwheel", config_.Path(), 10s));
    EXPECT_TRUE(NoServerWithin(BinDir() + "/playwick", config_.Path(), 10s));
  }

  int Run(const std::string& program, const std::string& arguments) {
    return RunWithOutput({program, arguments}, dir_.File("output.txt"));
  }
  std::string Output() const { return FileBytes(dir_.File("output.txt")); }
  // True when the texts come in this order in the output.
  ::testing::AssertionResult InOrder(const std::vector<std::string>& texts) const {
    // Each search starts where the last match ended, so a text listed twice must also occur twice.
    const std::string output = Output();
    std::size_t at = 0;
    for (const std::string& text : texts) {
      at = output.find(text, at);
      if (at == std::string::npos) {
        return ::testing::AssertionFailure() << "\"" << text << "\" not in order in\n" << output;
      }
      at += text.size();
    }
    return ::testing::AssertionSuccess();
  }

  ScopedTempDir config_;
  ScopedTempDir dir_;
};

TEST_F(SpindrelTest, WritesEveryInstrumentThatWasMadeAndReportsTheRest) {
  const std::string list = dir_.File("list.ini");
  // The relative names are taken from the list's own folder, as the full paths in the messages
  // show. The fourth and fifth entries use the same file with a wrong and a right password, and
  // the prefix * puts that file's name, locked, before each instrument's name.
  WriteTextFile(list,
                "[File1]\nInstrumentFile=demo.qvins\nTargetFolder=out\n"
                "[File2]\nInstrumentFile=missing.qvins\nTargetFolder=out\n"
                "[File3]\nInstrumentFile=faulty.qvins\nTargetFolder=out\n"
                "[File4]\nInstrumentFile=locked.qvins\nTargetFolder=wrong\nPassword=Wrong1\n"
                "[File5]\nInstrumentFile=locked.qvins\nTargetFolder=right\nPassword=Tansy4\n"
                "PrefixName=*\n");
  // The run carries on past each failure to the last entry, but ends with status 1.
  ASSERT_EQ(Run(BinDir() + "/spindrel", "filelistini=" + list), 1) << Output();
  const std::string d = dir_.Path();
  EXPECT_TRUE(InOrder({" Sample 01/04 (Set 1/5), File name: graph.wav",
                       "Instrument file not found\n" + d + "/missing.qvins",
                       "Failed to load instrument file\n" + d + "/missing.qvins",
                       "Error saving the wav file\n" + d + "/out/all-inactive.wav\n",
                       "Error saving the wav file\n" + d + "/wrong/graph.wav\n",
                       "Error saving the wav file\n" + d + "/wrong/two-sources.wav\n",
                       " Sample 04/04 (Set 5/5), File name: lockedtwo-sources.wav"}));

  std::vector<std::string> written;
  // The whole tree is searched, so a wave file left by a failed save, for example under wrong,
  // would show up too.
  for (const auto& file : std::filesystem::recursive_directory_iterator(d)) {
    if (file.path().extension() == ".wav") written.push_back(file.path().string());
  }
  // Directory order is unspecified, so the paths are sorted. The expected list is in the same
  // order, with graph-morph before graph because '-' sorts before '.'.
  std::sort(written.begin(), written.end());
  const std::vector<std::string> expected = {
      d + "/out/graph-morph.wav",   d + "/out/graph.wav",
      d + "/out/kind-6.wav",        d + "/out/two-sources.wav",
      d + "/out/volpan.wav",        d + "/right/lockedgraph-morph.wav",
      d + "/right/lockedgraph.wav", d + "/right/lockedtwo-sources.wav",
      d + "/right/lockedvolpan.wav"};
  EXPECT_EQ(written, expected);

  std::map<std::string, std::string> first_run;
  for (const std::string& path : written) {
    SCOPED_TRACE(path);
    const std::string bytes = FileBytes(path);
    ASSERT_GT(bytes.size(), 44u);
    // The size field at offset 4 leaves out the first 8 bytes, so adding them gives the length of
    // the RIFF image. One to four zero bytes must follow it, up to a multiple of 4: an image of
    // 88244 bytes makes a file of 88248.
    const std::size_t image = LittleEndianField(bytes, 4) + 8;
    EXPECT_EQ(bytes.size() % 4, 0u);
    EXPECT_GE(bytes.size() - image, 1u);
    EXPECT_LE(bytes.size() - image, 4u);
    EXPECT_EQ(bytes.find_first_not_of('\0', image), std::string::npos);
    first_run[path] = bytes;

    EXPECT_EQ(bytes[22], 1) << "channels";
    EXPECT_EQ(LittleEndianField(bytes, 24), 44100u);
    EXPECT_EQ(bytes[34], 16) << "bits";
    // The data size is in bytes: 22050 samples a channel for half a second, at 2 bytes each in
    // mono, make 44100.
    EXPECT_GE(LittleEndianField(bytes, 40), 44100u) << "at least 0.5 s";
    const int sox = RunWithOutput({"/usr/bin/sox", path, "-n", "stat"}, dir_.File("sox.txt"));
    // A status of 127 means that sox could not be started, so its check is left out where it is
    // not installed.
    if (sox != 127) {
      EXPECT_EQ(sox, 0) << FileBytes(dir_.File("sox.txt"));
    }
  }
  EXPECT_EQ(localserver::RegisteredServerPath(warpwheel::kInstrMakClassId), "");
  EXPECT_EQ(localserver::RegisteredServerPath(playwick::kPlayDllClassId), "");

  // A second run replaces every file with the same bytes.
  ASSERT_EQ(Run(BinDir() + "/spindrel", "filelistini=" + list), 1) << Output();
  // The comparison sits inside EXPECT_TRUE so that a failure prints the path and not two whole
  // wave files.
  for (const std::string& path : written) EXPECT_TRUE(FileBytes(path) == first_run[path]) << path;
}

// With a display, the message boxes read the program's own title and nothing else: the window
// system shows the caption as the program set it.
TEST_F(SpindrelTest, MessageBoxesShowTheProgramsTitle) {
  const std::string list = dir_.File("list.ini");
  // The missing instrument file is what makes the program show a message box.
  WriteTextFile(list, "[File1]\nInstrumentFile=missing.qvins\nTargetFolder=out\n");
  VirtualDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  // The configuration folder is passed along explicitly, so this run also uses the test's own
  // registry.
  ASSERT_TRUE(display.Start({BinDir() + "/spindrel", "filelistini=" + list},
                            {{"XDG_CONFIG_HOME", config_.Path()}}, dir_.File("output.txt")));
  EXPECT_TRUE(display.WaitForCaption("Spindrel"))
      << "shown: " << testing::PrintToString(display.Captions()) << "\n"
      << Output();
}

TEST_F(SpindrelTest, WithoutItsServersEveryInstrumentFails) {
  const std::string alone = dir_.File("alone/spindrel");
  std::filesystem::create_directories(dir_.File("alone"));
  // Only the program is copied, so the servers are not beside it in the new folder.
  std::filesystem::copy_file(BinDir() + "/spindrel", alone);
  std::filesystem::permissions(alone, std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
  // File and folder are given as arguments here instead of through a list, and the wave names
  // begin with demo, the instrument file's name.
  EXPECT_EQ(RunWithOutput({alone, "InstrumentFile=" + dir_.File("demo.qvins"),
                           "TargetFolder=" + dir_.File("out")},
                          dir_.File("output.txt")),
            1);
  const std::string failed = "Error saving the wav file\n" + dir_.File("out/");
  // Registration is reported as failed twice, before the first instrument and again after the
  // last. InOrder finds the second report only after the failed saves.
  EXPECT_TRUE(InOrder({"Error registering decoder Dll",
                       "ActiveX component can't create object\nError loading Dll Class\n"
                       "Please reinstall",
                       failed + "demograph.wav\nObject required", failed + "demograph-morph.wav",
                       failed + "demovolpan.wav", failed + "demotwo-sources.wav",
                       "Error registering decoder Dll"}));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("out/demograph.wav")));
}

}  // namespace

// The companion e-mail library as programs use it, with a recording xdg-email first on PATH.
#include "companions/soundhatch0/soundhatch0.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/shared_library.h"
#include "tests/common/scoped_temp_dir.h"
#include "tests/common/suite_variable.h"

using namespace platform;

namespace {

class Soundhatch0 : public ::testing::Test {
 protected:
  Soundhatch0() : library_(SuiteVariable("SUITE_BIN_DIR") + "/libsoundhatch0.so") {
    // The test's folder comes first, so a script made there is found before an installed
    // xdg-email; the old PATH stays behind it for the tests that need the real one.
    // TestFolderListener puts PATH back after the test.
    setenv("PATH", (dir_.Path() + ":" + SuiteVariable("PATH")).c_str(), 1);
  }

  // An xdg-email that writes each argument on a line of its own and exits with status.
  void FakeMailer(int status) {
    const std::string path = dir_.Path() + "/xdg-email";
    // Each run writes the file anew, so Arguments() shows the latest mail only. The quoted "$@"
    // keeps an argument with spaces, such as My Song, on one line; an argument that holds line
    // feeds takes several.
    std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << Recorded()
                        << "'\nexit " << status << "\n";
    chmod(path.c_str(), 0755);
  }
  std::string Recorded() const { return dir_.Path() + "/arguments"; }
  // Gives an empty string when no mailer has written the file.
  std::string Arguments() const {
    std::ifstream in(Recorded());
    return {std::istreambuf_iterator<char>(in), {}};
  }
  int32_t Mail(const char* recipient, const char* subject, const char* body = "Listen!",
               const char* attachment = "/songs/My Song.wma") {
    return library_.Bind<Qv0Service02Fn>("Qv0Service02")(0, recipient, subject, body, attachment);
  }

  ScopedTempDir dir_;
  SharedLibrary library_;
};

// An empty recipient leaves --to out altogether; a given one comes last, after the attachment.
TEST_F(Soundhatch0, HandsTheMailToXdgEmailArgumentByArgument) {
  FakeMailer(0);
  EXPECT_EQ(Mail("", "My Song"), 1);
  EXPECT_EQ(Arguments(), "--subject\nMy Song\n--body\nListen!\n--attach\n/songs/My Song.wma\n");
  EXPECT_EQ(Mail("kim@example.org", "My Song"), 1);
  EXPECT_EQ(Arguments(),
            "--subject\nMy Song\n--body\nListen!\n--attach\n/songs/My Song.wma\n--to\n"
            "kim@example.org\n");
}

TEST_F(Soundhatch0, ASubjectIsNeverRunAsACommand) {
  FakeMailer(0);
  // A shell that expanded this text would create the file x. The test therefore checks both that
  // the subject arrives letter for letter and that no such file appears.
  const std::string subject = "$(touch " + dir_.Path() + "/x);";
  EXPECT_EQ(Mail("", subject.c_str()), 1);
  EXPECT_NE(Arguments().find(subject), std::string::npos);
  EXPECT_NE(access((dir_.Path() + "/x").c_str(), F_OK), 0);
}

// The song's mail body, its line breaks as the program writes them.
constexpr char kBody[] = "Hi \r\n\r\nListen\r\nTalk to you later\r\nKim";

// A CR LF pair counts as one break, and so does a lone CR: "Hi \r\n\r\nListen" arrives as "Hi
// \n\nListen", with its one empty line kept.
TEST_F(Soundhatch0, EachLineBreakReachesXdgEmailAsOneLine) {
  FakeMailer(0);
  EXPECT_EQ(Mail("", "S", kBody), 1);
  EXPECT_EQ(Arguments(),
            "--subject\nS\n--body\nHi \n\nListen\nTalk to you later\nKim\n--attach\n"
            "/songs/My Song.wma\n");
  EXPECT_EQ(Mail("", "S", "one\rtwo"), 1);
  EXPECT_NE(Arguments().find("--body\none\ntwo\n"), std::string::npos);
}

TEST_F(Soundhatch0, TheMailLinkHoldsOneCrLfForEachLineBreak) {
  // The real xdg-email hands its mail link to a hook first on PATH, which records it.
  if (access("/usr/bin/xdg-email", X_OK) != 0) GTEST_SKIP() << "xdg-email is not installed";
  const std::string hook = dir_.Path() + "/xdg-email-hook.sh";
  std::ofstream(hook) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << Recorded() << "'\n";
  chmod(hook.c_str(), 0755);
  // FakeMailer is not called here, so the installed xdg-email runs, and that one wants an
  // attachment that exists.
  const std::string song = dir_.Path() + "/song.wma";
  std::ofstream(song) << "wma";
  EXPECT_EQ(Mail("", "S", kBody, song.c_str()), 1);
  const std::string link = Arguments();
  // Each break has to appear as %0D%0A exactly once; the two in a row after "Hi " are the body's
  // empty line.
  EXPECT_NE(link.find("body=Hi%20%0D%0A%0D%0AListen%0D%0ATalk%20to%20you%20later%0D%0AKim"),
            std::string::npos)
      << link;
}

TEST_F(Soundhatch0, AFailingOrMissingMailerGivesZero) {
  FakeMailer(3);
  EXPECT_EQ(Mail("", "My Song"), 0);
  // With PATH cut down to the test's folder, removing the script leaves no xdg-email to be found,
  // not even an installed one.
  setenv("PATH", dir_.Path().c_str(), 1);
  unlink((dir_.Path() + "/xdg-email").c_str());
  EXPECT_EQ(Mail("", "My Song"), 0);
}

}  // namespace

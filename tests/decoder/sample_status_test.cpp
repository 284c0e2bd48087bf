// The decoder's step texts in the progress window, on the offscreen platform.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include "decoder/batch_run.h"
#include "shared_windows/status_frm.h"
#include "tests/platform/ui/qt_test_app.h"

using namespace shared_windows;
using namespace spindrel;

namespace {

// Checks the progress line and the wave file names as plain text, then shows one such line in the
// real progress window. Counters of samples are padded to two digits and grow beyond that when
// needed, while the set numbers are not padded.
TEST(SampleStatus, CountersOfTwoDigitsAtLeast) {
  EXPECT_EQ(SampleStatus(3, 12, 1, 2, "Drums.wav"),
            " Sample 03/12 (Set 1/2), File name: Drums.wav");
  EXPECT_EQ(SampleStatus(100, 123, 12, 13, "x.wav"),
            " Sample 100/123 (Set 12/13), File name: x.wav");
}

TEST(SampleStatus, NamesFromTheFileStayInTheTargetFolder) {
  // Slashes become underscores, so the dots that remain cannot lead to another folder.
  EXPECT_EQ(WaveFileName("set_", "../up/Bass"), "set_.._up_Bass.wav");
  // The length is given because a plain literal would end at the zero byte.
  EXPECT_EQ(WaveFileName("", std::string("a\0b", 3)), "a_b.wav");
}

TEST(SampleStatus, ShowsInTheProgressWindow) {
  QtTestApp app;
  Status_Frm& window = Status_Frm::Instance();
  window.SetInfo("Ostinex is generating audio wave files\nNow writing to '/home/me/waves/'");
  window.Show();
  window.SetStatus(SampleStatus(3, 12, 1, 2, "Drums.wav"));
  EXPECT_EQ(window.Status_Txt->text().toStdString(),
            " Sample 03/12 (Set 1/2), File name: Drums.wav");
  window.grab().save(QDir::temp().filePath("spindrel_status.png"));
}

}  // namespace

// Long texts broken into lines of a width.
#include "platform/ui/text_wrap.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QStringList>

#include "tests/platform/ui/qt_test_app.h"

using namespace platform::ui;

namespace {

// Checks where WrapToWidth breaks a text and that no resulting line is wider than asked, measuring
// with the same font that it wraps with.
struct WrapCase {
  const char* text;
  int width_in_chars;  // the width, in widths of "x" (and a little more)
  const char* lines;   // the expected lines, joined by "|"
};

TEST(WrapToWidth, BetweenWordsWhereItCanInsideAWordWhereItMust) {
  QtTestApp app;
  const QFont font("DejaVu Sans Mono", 10);
  const QFontMetrics metrics(font);
  const WrapCase cases[] = {
      {.text = "short", .width_in_chars = 20, .lines = "short"},
      {.text = "one two three four", .width_in_chars = 10, .lines = "one two|three four"},
      {.text = "abcdefghijklmnop", .width_in_chars = 6, .lines = "abcdef|ghijkl|mnop"},
      {.text = "kept\nbreaks  ", .width_in_chars = 20, .lines = "kept|breaks  "},
      {.text = "a\n\nb", .width_in_chars = 5, .lines = "a||b"},
  };
  for (const WrapCase& c : cases) {
    // The 2 extra pixels are slack, too little for another letter: at 6 characters "abcdef" fills
    // a line and "g" starts the next.
    const int width = metrics.horizontalAdvance(QString(c.width_in_chars, 'x')) + 2;
    const QString wrapped = WrapToWidth(c.text, font, width);
    // split keeps empty parts, so the blank line in "a\n\nb" shows up as "a||b".
    EXPECT_EQ(wrapped.split('\n').join('|').toStdString(), c.lines) << c.text;
    for (const QString& line : wrapped.split('\n')) {
      EXPECT_LE(metrics.horizontalAdvance(line), width) << c.text;
    }
  }
}

}  // namespace

// Draws the music-cycle editor's design pictures, our own artwork, as
// <folder>/<name>.png: the icons of the pattern rows and buttons, the marker sprite, the kind
// pictures and the pictures that the pattern grid is drawn from.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Painter = std::function<void(QPainter&, int width, int height)>;

// One entry of the table that main works through. The background is filled in before paint runs,
// so a painter only has to draw what differs from it, and it receives the same width and height
// that are stored here.
struct Picture {
  const char* name;
  int width;
  int height;
  QColor background;
  Painter paint;
};

const QColor kButtonFace(0xD8, 0xD8, 0xD8);
const QColor kDark(0x40, 0x40, 0x40);

// Gives a raised look with a one-pixel edge, light at the top and left, grey at the bottom and
// right. The grey lines come second and so own the two corners that both pairs share. The pen is
// left grey, so a caller must set its own before drawing more, and must fill the face before this
// call or the edge is painted over.
void Bevel(QPainter& p, int w, int h) {
  p.setPen(Qt::white);
  p.drawLine(0, 0, w - 1, 0);
  p.drawLine(0, 0, 0, h - 1);
  p.setPen(QColor(0x80, 0x80, 0x80));
  p.drawLine(0, h - 1, w - 1, h - 1);
  p.drawLine(w - 1, 0, w - 1, h - 1);
}

// Like the other factories here, this returns a closure that runs later from main, so the colour
// is captured by value; a reference would dangle by then. The arms keep a margin of 3 pixels: at
// 14 x 14 they run from 3,3 to 10,10 and back across.
Painter Cross(QColor colour) {
  return [colour](QPainter& p, int w, int h) {
    p.setPen(QPen(colour, 2));
    p.drawLine(3, 3, w - 4, h - 4);
    p.drawLine(w - 4, 3, 3, h - 4);
  };
}

Painter Triangle(QColor colour) {
  return [colour](QPainter& p, int w, int h) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // At 14 x 14 the corners are 3,2 and 11,7 and 3,11. The outline is switched off so that the
    // pen does not widen the shape.
    p.drawPolygon(QPolygon({QPoint(3, 2), QPoint(w - 3, h / 2), QPoint(3, h - 3)}));
  };
}

Painter Square(QColor colour) {
  // fillRect takes the colour directly and needs neither pen nor brush. A margin of 3 on both
  // sides leaves 8 x 8 pixels of a 14 x 14 picture.
  return [colour](QPainter& p, int w, int h) { p.fillRect(3, 3, w - 6, h - 6, colour); };
}

// The columns are fixed numbers and the width is ignored, so this fits the 14-pixel-wide pictures
// it is used for; only the lower edge follows the height. The separate line at column 11 stands
// for the sound.
Painter Speaker(QColor colour) {
  return [colour](QPainter& p, int, int h) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygon({QPoint(2, 5), QPoint(5, 5), QPoint(9, 2), QPoint(9, h - 3),
                            QPoint(5, h - 6), QPoint(2, h - 6)}));
    p.setPen(QPen(colour, 1));
    p.drawLine(11, 4, 11, h - 5);
  };
}

Painter EffectIcon(QColor colour) {
  return [colour](QPainter& p, int w, int h) {
    p.setPen(QPen(colour, 2));
    // The step of 3 makes x alternate between even and odd, which puts the start of the stroke
    // below or above the middle in turn. With a height of 14, x = 2 gives 2,10 to 4,7 and x = 5
    // gives 5,4 to 7,7.
    for (int x = 2; x < w - 2; x += 3) p.drawLine(x, h / 2 - (x % 2 ? 3 : -3), x + 2, h / 2);
  };
}

Painter EffectButton(QColor colour) {
  return [colour](QPainter& p, int w, int h) {
    Bevel(p, w, h);
    p.setPen(QPen(colour, 2));
    const int mid = h / 2;
    // A pass draws one stroke down and one up, and ends where the next pass starts, so the zigzag
    // is unbroken. At a width of 40, x runs from 6 to 30 and the last stroke ends at column 34,
    // which keeps the wave clear of the bevel.
    for (int x = 6; x < w - 8; x += 4) {
      p.drawLine(x, mid - 4, x + 2, mid + 4);
      p.drawLine(x + 2, mid + 4, x + 4, mid - 4);
    }
  };
}

// A note cell: raised, with a dot when on.
Painter Cell(QColor face, bool dot) {
  // The fill covers the background from the table, so the face given here is what shows. It has to
  // come before the bevel.
  return [face, dot](QPainter& p, int w, int h) {
    p.fillRect(0, 0, w, h, face);
    Bevel(p, w, h);
    if (dot) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x20, 0x60, 0x20));
      p.drawEllipse(QPoint(w / 2, h / 2), 4, 4);
    }
  };
}

Painter FileIcon(bool chosen) {
  return [chosen](QPainter& p, int w, int h) {
    p.fillRect(0, 0, w, h, kButtonFace);
    Bevel(p, w, h);
    const QColor ink = chosen ? QColor(0x10, 0x50, 0xC0) : QColor(0x90, 0x90, 0x90);
    p.setPen(QPen(ink, 1));
    const int mid = h / 2;
    for (int x = 5; x < w - 5; ++x) {
      const int a = ((x * 7) % 11) - 5;
      // The icon that is not chosen gets half the height by integer division, which rounds toward
      // zero: -3 becomes -1, a line of three pixels instead of seven.
      p.drawLine(x, mid - a / (chosen ? 1 : 2), x, mid + a / (chosen ? 1 : 2));
    }
  };
}

Painter MoreProperties() {
  return [](QPainter& p, int w, int h) {
    p.fillRect(0, 0, w, h, kButtonFace);
    Bevel(p, w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(kDark);
    // The offsets -6, 0 and 6 keep the three dots centred; at a width of 30 they sit at columns 9,
    // 15 and 21.
    for (int i = -1; i <= 1; ++i) p.drawEllipse(QPoint(w / 2 + 6 * i, h / 2), 2, 2);
  };
}

Painter DeleteButton() {
  return [](QPainter& p, int w, int h) {
    p.fillRect(0, 0, w, h, kButtonFace);
    Bevel(p, w, h);
    p.setPen(QPen(QColor(0xC0, 0x10, 0x10), 2));
    // The arms are measured from the centre rather than from the edges as in Cross, so the mark
    // stays square on a button that is wider than high.
    p.drawLine(w / 2 - 5, h / 2 - 5, w / 2 + 5, h / 2 + 5);
    p.drawLine(w / 2 + 5, h / 2 - 5, w / 2 - 5, h / 2 + 5);
  };
}

// One vertical octave, C at the bottom: seven white keys over the height, the black keys on
// the left, each where the marker of its key falls.
Painter VerticalOctave() {
  return [](QPainter& p, int w, int h) {
    p.fillRect(0, 0, w, h, Qt::white);
    p.setPen(QColor(0x80, 0x80, 0x80));
    // First row of the key, listed from the bottom key upwards. The keys are 10 or 11 rows high
    // because 73 rows do not divide evenly by seven. KeyHitMap holds the same numbers, and both
    // tables must change together or clicks and drawing drift apart.
    const int white_tops[] = {63, 52, 42, 31, 21, 11, 0};  // C D E F G A B
    for (int top : white_tops) p.drawLine(0, top, w - 1, top);
    // No brush is set, so this draws only the outline. The pen covers one pixel more than the
    // given size, hence the minus one.
    p.drawRect(0, 0, w - 1, h - 1);
    const int black_marks[] = {60, 48, 30, 18, 6};  // C# D# F# G# A#
    // Drawn last so that the black keys cover the separating lines. C# takes rows 59 to 67 and so
    // lies across the line at row 63 between C and D.
    for (int mark : black_marks) p.fillRect(0, mark - 1, 19, 9, QColor(0x20, 0x20, 0x20));
  };
}

// The keys' hit map of one octave: every pixel of key k (1 C .. 12 B) has the red value 20 x k,
// where VerticalOctave draws that key; row 73, where two drawn octaves meet, is no key.
Painter KeyHitMap() {
  // The height is not used: the key areas end at row 72, and the row below keeps the black
  // background, so its red value is 0. fillRect without smoothing writes the exact colours, which
  // matters because the red value is the key number in code.
  return [](QPainter& p, int w, int) {
    p.setPen(Qt::NoPen);
    const int white_keys[] = {1, 3, 5, 6, 8, 10, 12};
    const int white_tops[] = {63, 52, 42, 31, 21, 11, 0};
    // The first row below the current key, not part of it. C fills rows 63 to 72 with red 20, then
    // bottom becomes 63 and D fills rows 52 to 62 with red 60.
    int bottom = 73;
    for (int i = 0; i < 7; ++i) {
      p.fillRect(0, white_tops[i], w, bottom - white_tops[i], QColor(20 * white_keys[i], 0, 0));
      bottom = white_tops[i];
    }
    const int black_keys[] = {2, 4, 7, 9, 11};
    const int black_marks[] = {60, 48, 30, 18, 6};
    // The black keys must follow the white ones, since they overwrite part of them: rows 59 to 67
    // become red 40 for C# in columns 0 to 18, while the columns to the right still belong to C or
    // D. The largest value, 240 for B, fits in a colour component.
    for (int i = 0; i < 5; ++i) {
      p.fillRect(0, black_marks[i] - 1, 19, 9, QColor(20 * black_keys[i], 0, 0));
    }
  };
}

// Expects the numbering 1 to 12. The separator 0 and the border -1 also give false, so a caller
// has to sort those out first or they would pass for white keys.
bool IsBlackKey(int key) {
  return key == 2 || key == 4 || key == 7 || key == 9 || key == 11;
}

// The piano roll's octave, 73 x 46, as its keys' map lays it out: columns and rows from 0, both
// ends included. Key k is 1 C .. 12 B; 0 a separator, -1 the border.
int PianoKeyAt(int column, int row) {
  struct Span {
    int key, first, last;
  };
  // Rows 1 to 28: all twelve keys; row 29 only the white ones at these columns.
  static constexpr Span kUpper[] = {{1, 1, 4},   {2, 6, 11},   {3, 13, 16},  {4, 18, 23},
                                    {5, 25, 29}, {6, 31, 34},  {7, 36, 41},  {8, 43, 46},
                                    {9, 48, 53}, {10, 55, 58}, {11, 60, 65}, {12, 67, 71}};
  // Rows 30 to 44: the white keys at their full width.
  static constexpr Span kLower[] = {{1, 1, 8},   {3, 10, 20},  {5, 22, 29}, {6, 31, 38},
                                    {8, 40, 50}, {10, 52, 62}, {12, 64, 71}};
  // The border is the outermost ring of the 73 x 46 picture; positions beyond it give -1 too.
  // Testing it first means that the spans need to cover only columns 1 to 71.
  if (row <= 0 || row >= 45 || column <= 0 || column >= 72) return -1;
  if (row <= 29) {
    for (const Span& span : kUpper) {
      // Skipping the black keys in row 29 leaves their columns without a match, which draws the
      // separator under their lower ends. Column 8 shows all three cases: key 2 in row 20,
      // separator in row 29, key 1 in row 35.
      if (row == 29 && IsBlackKey(span.key)) continue;
      if (column >= span.first && column <= span.last) return span.key;
    }
    // A column between two spans is a separator, for example column 5 between C and C#.
    return 0;
  }
  for (const Span& span : kLower) {
    if (column >= span.first && column <= span.last) return span.key;
  }
  // Below the black keys the gaps are those between the white ones, such as column 9 between C and
  // D.
  return 0;
}

// An octave of keys drawn pixel by pixel from the map; the white keys in their own tint.
Painter PianoOctave(QColor white) {
  // The picture has to be 73 x 46, as the map has fixed measures and does not scale.
  return [white](QPainter& p, int w, int h) {
    for (int row = 0; row < h; ++row) {
      for (int column = 0; column < w; ++column) {
        const int key = PianoKeyAt(column, row);
        // The order of the tests counts: border and separator are taken out before IsBlackKey is
        // asked, and what remains is a white key.
        p.setPen(key < 0           ? QColor(0x40, 0x40, 0x40)
                 : key == 0        ? QColor(0x90, 0x90, 0x90)
                 : IsBlackKey(key) ? QColor(0x20, 0x20, 0x24)
                                   : white);
        p.drawPoint(column, row);
      }
    }
  };
}

// The keys' hit map: key k grey with every component 20 x k; separators and border pure red.
Painter PianoKeyMap() {
  // It asks the same PianoKeyAt as PianoOctave, so the map matches the drawn keys pixel for pixel.
  // Grey has three equal components and pure red has not, so a key cannot be confused with a
  // separator: key 12 is 240, 240, 240 against 255, 0, 0.
  return [](QPainter& p, int w, int h) {
    for (int row = 0; row < h; ++row) {
      for (int column = 0; column < w; ++column) {
        const int key = PianoKeyAt(column, row);
        p.setPen(key > 0 ? QColor(20 * key, 20 * key, 20 * key) : QColor(255, 0, 0));
        p.drawPoint(column, row);
      }
    }
  };
}

// An arrow pointing left or right.
Painter PianoArrow(bool right) {
  return [right](QPainter& p, int w, int h) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC0, 0x20, 0x20));
    // The two directions mirror each other by swapping the columns of tip and base. At a width of
    // 14 the right arrow has its tip at 12 and its base at 1, the left one the reverse.
    const int tip = right ? w - 2 : 1;
    const int back = right ? 1 : w - 2;
    p.drawPolygon(QPolygon({QPoint(tip, h / 2), QPoint(back, 0), QPoint(back, h - 1)}));
  };
}

// The source box's corner: three diagonal grip lines.
Painter SizeGrip() {
  return [](QPainter& p, int w, int h) {
    for (int i = 0; i < 3; ++i) {
      // Distance of the line from the corner: 3, 6 and 9. The white line lies one pixel further
      // from the corner than the grey one, which makes each pair look like a groove. For d = 3 at
      // 12 x 12, white runs from 8,11 to 11,8 and grey from 9,11 to 11,9.
      const int d = 3 + 3 * i;
      p.setPen(Qt::white);
      p.drawLine(w - d - 1, h - 1, w - 1, h - d - 1);
      p.setPen(QColor(0x80, 0x80, 0x80));
      p.drawLine(w - d, h - 1, w - 1, h - d);
    }
  };
}

// The property box's buttons: play the note; duplicate its properties (one sheet over another).
Painter BoxButton(bool play) {
  // The face is not filled here, so the button shows the background from the table.
  return [play](QPainter& p, int w, int h) {
    Bevel(p, w, h);
    if (play) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x10, 0x80, 0x10));
      p.drawPolygon(
          QPolygon({QPoint(w / 2 - 5, 4), QPoint(w / 2 + 6, h / 2), QPoint(w / 2 - 5, h - 5)}));
      return;
    }
    p.setPen(QPen(kDark, 1));
    p.setBrush(QColor(0xFC, 0xFC, 0xF8));
    // The order of the two sheets matters: the second has an opaque brush and hides the part of
    // the first that it overlaps.
    p.drawRect(w / 2 - 9, 3, 10, 11);
    p.setBrush(QColor(0xE8, 0xB8, 0x3C));
    p.drawRect(w / 2 - 3, 6, 10, 11);
  };
}

// A pattern button: a small pattern in the kind's look, with a plus for the adding buttons.
Painter PatternButton(int look) {
  // Looks 0 to 3 combine two choices: odd numbers draw bars instead of upright cells, and 2 and 3
  // show all three marks where 0 and 1 show only the first. Looks 4 and 5 draw sheets without a
  // plus.
  return [look](QPainter& p, int w, int h) {
    p.fillRect(0, 0, w, h, kButtonFace);
    Bevel(p, w, h);
    const QColor ink(0x30, 0x34, 0x3A);
    const QColor green(0x20, 0x70, 0x20);
    if (look <= 3) {
      const bool bar = look % 2 == 1;
      const bool filled = look >= 2;
      p.setPen(QPen(ink, 1));
      p.drawRect(3, 6, 16, 12);
      for (int i = 0; i < 3; ++i) {
        // Upright cells stand side by side at row 9. Bars also move down two rows at a time, to
        // rows 9, 11 and 13, so they form a staircase.
        const QRect cell(5 + 5 * i, 9 + (bar ? i * 2 : 0), bar ? 6 : 3, bar ? 3 : 6);
        if (filled || i == 0) p.fillRect(cell, bar ? QColor(0x50, 0x70, 0xD0) : green);
      }
      p.setPen(QPen(green, 2));
      // The plus is placed from the right edge, clear of the frame that ends at column 19: at 32 x
      // 24 its centre is 26,12 with arms of 3 pixels.
      p.drawLine(w - 9, h / 2, w - 3, h / 2);
      p.drawLine(w - 6, h / 2 - 3, w - 6, h / 2 + 3);
    } else {
      p.setPen(QPen(ink, 1));
      p.setBrush(QColor(0xFC, 0xFC, 0xF8));
      p.drawRect(7, 4, 12, 14);
      // The light brush set above is still in force, so the second sheet covers part of the first.
      if (look == 4) p.drawRect(12, 8, 12, 14);
      if (look == 5) {
        p.setBrush(QColor(0xE8, 0xB8, 0x3C));
        p.drawRect(13, 9, 12, 12);
      }
    }
  };
}

// The zoom box's buttons: a magnifier with plus or minus, "1:1", and a frame around a wave.
Painter ZoomPicture(int index) {
  return [index](QPainter& p, int w, int h) {
    Bevel(p, w, h);
    // Smoothing is needed for the pens of 1.5 pixels and the fractional positions below. It is set
    // after the bevel, whose lines should stay sharp.
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(0x20, 0x50, 0xB0);
    if (index <= 1) {
      p.setPen(QPen(blue, 1.5));
      p.drawEllipse(QRectF(3, 3, 9, 9));
      p.drawLine(QPointF(11, 11), QPointF(w - 3, h - 3));
      p.drawLine(QPointF(5, 7.5), QPointF(10, 7.5));
      // Plus and minus share the lens, the handle and the level stroke; only index 0 adds the
      // upright one.
      if (index == 0) p.drawLine(QPointF(7.5, 5), QPointF(7.5, 10));
    } else if (index == 2) {
      // "1:1" drawn from strokes: the generator has no fonts.
      p.setPen(QPen(blue, 1.5));
      p.drawLine(QPointF(4.5, 4), QPointF(4.5, h - 4));
      p.drawLine(QPointF(w - 5.5, 4), QPointF(w - 5.5, h - 4));
      p.drawPoint(QPointF(w / 2.0, 7));
      p.drawPoint(QPointF(w / 2.0, h - 7));
    } else {
      p.setPen(QPen(blue, 1));
      p.drawRect(3, 3, w - 7, h - 7);
      for (int x = 5; x < w - 5; ++x) {
        // The same trick as in FileIcon with heights from -2 to 2, which repeat after five
        // columns.
        const int a = ((x * 3) % 5) - 2;
        p.drawLine(x, h / 2 - a, x, h / 2 + a);
      }
    }
  };
}

// Pause bars, and the continue mark: a bar before a triangle.
Painter PauseBars(QColor colour) {
  return [colour](QPainter& p, int w, int h) {
    // At a width of 26 the bars take columns 8 to 10 and 15 to 17, so eight columns stay free on
    // either side.
    p.fillRect(w / 2 - 5, 4, 3, h - 8, colour);
    p.fillRect(w / 2 + 2, 4, 3, h - 8, colour);
  };
}

Painter ContinueMark(QColor colour) {
  return [colour](QPainter& p, int w, int h) {
    // The bar ends two columns before the triangle begins, so the two shapes stay apart: columns 7
    // and 8 against a triangle from column 11 at a width of 26.
    p.fillRect(w / 2 - 6, 4, 2, h - 8, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(
        QPolygon({QPoint(w / 2 - 2, 4), QPoint(w / 2 + 6, h / 2), QPoint(w / 2 - 2, h - 5)}));
  };
}

// Kind 0 draws a waveform, kind 1 three staggered bars, and any other value a row of alternating
// cells. The positions inside are chosen for 24 x 24 pixels.
Painter KindPicture(int kind) {
  return [kind](QPainter& p, int w, int h) {
    p.fillRect(0, 0, w, h, QColor(0xF0, 0xF0, 0xE8));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(0, 0, w - 1, h - 1);
    if (kind == 0) {
      p.setPen(QPen(QColor(0x10, 0x50, 0xC0), 1));
      for (int x = 3; x < w - 3; ++x) {
        // Heights from -4 to 4 from a remainder, as in FileIcon; x = 3 gives 15 % 9 - 4 = 2.
        const int a = ((x * 5) % 9) - 4;
        p.drawLine(x, h / 2 - a, x, h / 2 + a);
      }
    } else if (kind == 1) {
      const QColor colours[] = {QColor(0xE0, 0x60, 0x40), QColor(0x40, 0xA0, 0x60),
                                QColor(0x50, 0x70, 0xD0)};
      for (int i = 0; i < 3; ++i) p.fillRect(3 + 6 * i, 4 + 6 * i, 9, 5, colours[i]);
    } else {
      for (int i = 0; i < 4; ++i) {
        // Even cells are green and odd ones grey, with one free column between neighbours.
        p.fillRect(3 + 5 * i, 9, 4, 6, i % 2 ? QColor(0xB0, 0xB0, 0xB0) : QColor(0x20, 0x70, 0x20));
      }
    }
  };
}

// Builds the table of all pictures. The name becomes the file name, so it must be unique or a
// later picture overwrites an earlier one. The sizes belong to the painters: the KeysPic entries
// must stay 73 x 46, and VKeysPic2 is one row higher than VKeysPic0 for the row that is no key.
std::vector<Picture> Pictures() {
  const QColor face = kButtonFace;
  return {
      {"SourcePic0", 7, 7, Qt::black,
       [](QPainter& p, int, int) {
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0xFF, 0x20, 0x20));
         p.drawEllipse(0, 0, 6, 6);
       }},
      {"TunDeleteBtn", 14, 14, face, Cross(QColor(0xC0, 0x10, 0x10))},
      {"TunEffImg0", 14, 14, face, EffectIcon(QColor(0x90, 0x90, 0x90))},
      {"TunEffImg1", 14, 14, face, EffectIcon(QColor(0xD0, 0x60, 0x00))},
      {"TunStopBtn0", 14, 14, face, Square(kDark)},
      {"TunPlayBtn0", 14, 14, face, Triangle(QColor(0x10, 0x80, 0x10))},
      {"TunBlkEffBtn", 40, 20, face, EffectButton(QColor(0xD0, 0x60, 0x00))},
      {"TunBlkEff2Btn", 40, 20, face, EffectButton(QColor(0x90, 0x90, 0x90))},
      {"MuteRedPic", 14, 14, face, Speaker(QColor(0xD0, 0x10, 0x10))},
      {"MuteGreenPic", 14, 14, face, Speaker(QColor(0x10, 0x90, 0x10))},
      {"CloseBtnImg", 12, 12, face, Cross(kDark)},
      {"CycTypeImg0", 24, 24, face, KindPicture(0)},
      {"CycTypeImg1", 24, 24, face, KindPicture(1)},
      {"CycTypeImg2", 24, 24, face, KindPicture(2)},
      {"StpOnPic", 30, 15, face, Cell(QColor(0xA0, 0xE0, 0xA0), true)},
      {"StpOffPic", 30, 15, face, Cell(QColor(0xE8, 0xE8, 0xE8), false)},
      {"SingleFileDefPic", 30, 15, face, Cell(QColor(0xC0, 0xD0, 0xF0), true)},
      {"FileOnPic", 30, 20, face, FileIcon(true)},
      {"FileOffPic", 30, 20, face, FileIcon(false)},
      {"StepMorePropPic", 30, 20, face, MoreProperties()},
      {"DeleteBtnPic", 30, 20, face, DeleteButton()},
      {"VKeysPic0", 30, 73, Qt::white, VerticalOctave()},
      {"VKeysPic2", 30, 74, Qt::black, KeyHitMap()},
      {"KeysPic0", 73, 46, Qt::white, PianoOctave(Qt::white)},
      {"KeysPic1", 73, 46, Qt::white, PianoOctave(QColor(0xFF, 0xF4, 0xC8))},
      {"KeysPic2", 73, 46, Qt::red, PianoKeyMap()},
      {"PianoArrow0", 14, 9, face, PianoArrow(false)},
      {"PianoArrow1", 14, 9, face, PianoArrow(true)},
      {"SrcFramSizeImg", 12, 12, face, SizeGrip()},
      {"TunBlkPlayBtn", 40, 20, face, BoxButton(true)},
      {"TunBlkCpyBtn", 40, 20, face, BoxButton(false)},
      {"PatternBtnPic0", 32, 24, face, PatternButton(0)},
      {"PatternBtnPic1", 32, 24, face, PatternButton(1)},
      {"PatternBtnPic2", 32, 24, face, PatternButton(2)},
      {"PatternBtnPic3", 32, 24, face, PatternButton(3)},
      {"PatternBtnPic4", 32, 24, face, PatternButton(4)},
      {"PatternBtnPic5", 32, 24, face, PatternButton(5)},
      {"ZoomBtn0", 18, 18, face, ZoomPicture(0)},
      {"ZoomBtn1", 18, 18, face, ZoomPicture(1)},
      {"ZoomBtn2", 18, 18, face, ZoomPicture(2)},
      {"ZoomBtn3", 18, 18, face, ZoomPicture(3)},
      {"FilePlayBtn1", 26, 22, face, Triangle(QColor(0x10, 0x80, 0x10))},
      {"FilePlayBtn2", 26, 22, face, Square(kDark)},
      {"FilePlayBtn3", 26, 22, face, ContinueMark(QColor(0x20, 0x50, 0xB0))},
      {"PauseImg", 26, 22, face, PauseBars(QColor(0x20, 0x50, 0xB0))},
      {"ContinueImg", 26, 22, face, ContinueMark(QColor(0x20, 0x50, 0xB0))},
  };
}

}  // namespace

// Returns 2 for a wrong call and 1 when the folder or a picture cannot be written. It stops at the
// first failure, and the pictures written before that stay in the folder.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_cycle_editor_pictures FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // mkpath also creates missing parent folders and succeeds when the folder is already there, so
  // the program can be run again.
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  for (const Picture& picture : Pictures()) {
    // A format without transparency, and PNG loses nothing, so the key values in the hit maps
    // reach the file unchanged.
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    // A new QImage has undefined contents, and several painters leave much of it untouched.
    image.fill(picture.background);
    QPainter painter(&image);
    picture.paint(painter, picture.width, picture.height);
    // Finishes the drawing before the image is saved; the painter itself would otherwise stay
    // active until the end of the loop body.
    painter.end();
    const QString path = folder + "/" + picture.name + ".png";
    // The file format follows from the ending of the path.
    if (!image.save(path)) {
      std::fprintf(stderr, "cannot write %s\n", path.toLocal8Bit().constData());
      return 1;
    }
  }
  return 0;
}

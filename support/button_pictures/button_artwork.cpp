// The button artwork: a pale raised face with a small coloured symbol, lit from the top left.
#include "support/button_pictures/button_artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace support {

namespace {

// Paints the small pictures in memory and returns them as a list of keyed images. A table pairs
// each button key with a drawing function; the main loop makes a raised face, runs that function
// on it and stores the result, then adds the fold arrows, status lights and guide note. The
// drawing functions are built from shared shape helpers working in the face's own pixel
// coordinates. Helpers leave their pen, brush and font set on the painter, so whatever draws next
// must set its own.
constexpr int kWidth = 32;
constexpr int kHeight = 24;
constexpr int kFoldWidth = 8;
constexpr int kFoldHeight = 26;

// The base shade for more than the faces: edges, gradients, the disk's lower plate and the grey
// loop are all derived from it with lighter() and darker(), so changing it shifts them together.
const QColor kFace(0xE4, 0xE1, 0xD8);
const QColor kInk(0x30, 0x34, 0x3A);
const QColor kPaper(0xFC, 0xFC, 0xF8);
const QColor kFolder(0xE8, 0xB8, 0x3C);
const QColor kDisk(0x3A, 0x5E, 0xA8);
const QColor kRed(0xC8, 0x3A, 0x32);
const QColor kGreen(0x3C, 0x9C, 0x4A);
const QColor kBlue(0x2E, 0x6C, 0xC8);

// The raised face every button picture stands on.
QImage Face(int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  // This painter has no antialiasing, so the whole-number edge lines below come out as crisp
  // single pixels. The symbols are drawn later by a second painter that does smooth its edges.
  QPainter p(&picture);
  QLinearGradient fill(0, 0, 0, height);
  fill.setColorAt(0, kFace.lighter(108));
  fill.setColorAt(1, kFace.darker(108));
  p.fillRect(picture.rect(), fill);
  // Lightening by 125 takes the largest component, 228, past 255; Qt then lowers the saturation
  // instead, which makes these top and left edges plain white.
  p.setPen(kFace.lighter(125));
  p.drawLine(0, 0, width - 1, 0);
  p.drawLine(0, 0, 0, height - 1);
  // The dark edges come after the light ones, so the top right and bottom left corner pixels,
  // which both pairs cover, end up dark.
  p.setPen(kFace.darker(150));
  p.drawLine(0, height - 1, width - 1, height - 1);
  p.drawLine(width - 1, 0, width - 1, height - 1);
  return picture;
}

// Draws a sheet whose top right corner is cut off by 4 pixels, then adds two short lines for the
// folded flap. For the rectangle (10.5, 3.5, 11, 16) the cut runs from (17.5, 3.5) to (21.5, 7.5).
// Rectangles start on half pixels so that a 1-pixel outline fills whole pixels rather than
// smearing over two.
void Page(QPainter& p, QRectF r) {
  QPainterPath page;
  page.moveTo(r.left(), r.top());
  page.lineTo(r.right() - 4, r.top());
  page.lineTo(r.right(), r.top() + 4);
  page.lineTo(r.right(), r.bottom());
  page.lineTo(r.left(), r.bottom());
  page.closeSubpath();
  p.setPen(QPen(kInk, 1));
  p.setBrush(kPaper);
  p.drawPath(page);
  p.drawLine(QPointF(r.right() - 4, r.top()), QPointF(r.right() - 4, r.top() + 4));
  p.drawLine(QPointF(r.right() - 4, r.top() + 4), QPointF(r.right(), r.top() + 4));
}

// Draws a floppy disk as a body with a pale label at the top and a darker plate at the bottom. The
// label is inset 3 pixels a side and the plate 4, so the rectangle must be wider than 8. At 13 x
// 16 the label is 7 x 6.4 and the plate 5 x 5.6.
void Disk(QPainter& p, QRectF r) {
  p.setPen(QPen(kDisk.darker(150), 1));
  p.setBrush(kDisk);
  p.drawRoundedRect(r, 1.5, 1.5);
  p.setBrush(kPaper);
  p.drawRect(QRectF(r.left() + 3, r.top(), r.width() - 6, r.height() * 0.4));
  p.setBrush(kFace.darker(130));
  p.drawRect(
      QRectF(r.left() + 4, r.bottom() - r.height() * 0.35, r.width() - 8, r.height() * 0.35));
}

void Circle(QPainter& p, QPointF centre, double radius, const QColor& colour) {
  p.setPen(QPen(colour.darker(140), 1));
  p.setBrush(colour);
  p.drawEllipse(centre, radius, radius);
}

void Letter(QPainter& p, QRectF box, const QString& text, const QColor& colour, int size) {
  QFont font("DejaVu Sans");
  // A pixel size, unlike a point size, does not depend on the screen's resolution, so the letters
  // keep their proportion to the fixed-size face.
  font.setPixelSize(size);
  font.setBold(true);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(box, Qt::AlignCenter, text);
}

// half is the reach from the centre to each line's end along both axes; the round caps add about
// 1.1 pixels beyond that.
void Cross(QPainter& p, QPointF c, double half) {
  p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
  p.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
}

void Plus(QPainter& p, QPointF c, double half) {
  p.setPen(QPen(kGreen, 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c + QPointF(-half, 0), c + QPointF(half, 0));
  p.drawLine(c + QPointF(0, -half), c + QPointF(0, half));
}

// Joins eight quadratic curves of equal width along the middle of r: even ones bulge up, odd ones
// down, and each pair of full height is followed by a pair at 0.55. A quadratic curve reaches half
// way to its control point, so with a height of 10 the control points lie 5 pixels off the middle
// but the peaks only 2.5, and the smaller ones 1.375.
void Wave(QPainter& p, QRectF r, const QColor& colour) {
  QPainterPath wave;
  wave.moveTo(r.left(), r.center().y());
  const double step = r.width() / 8;
  for (int i = 0; i < 8; ++i) {
    const double amp = (i % 2 ? -1 : 1) * r.height() / 2 * (i % 4 < 2 ? 1.0 : 0.55);
    wave.quadTo(r.left() + step * (i + 0.5), r.center().y() - amp, r.left() + step * (i + 1),
                r.center().y());
  }
  p.setPen(QPen(colour, 1.6));
  // drawPath also fills open paths, so without this a brush left by an earlier shape, such as the
  // pale band in ViewBtnPic2, would colour the humps.
  p.setBrush(Qt::NoBrush);
  p.drawPath(wave);
}

// A play triangle whose left edge is at x.
void Triangle(QPainter& p, double x, const QColor& colour) {
  p.setPen(QPen(colour.darker(140), 1));
  p.setBrush(colour);
  // The height is fixed and centred on y = 12, the middle of the 24-pixel face; only x moves. The
  // tip lies 9 pixels to the right of x.
  p.drawPolygon(QPolygonF({{x, 5.5}, {x + 9, 12}, {x, 18.5}}));
}

// Two pause bars whose left edge is at x.
void Bars(QPainter& p, double x, const QColor& colour) {
  p.setPen(QPen(colour.darker(140), 1));
  p.setBrush(colour);
  p.drawRect(QRectF(x, 6.5, 2.5, 11));
  // The pair is 7 pixels wide in all. In PlayBtnPic1 the triangle ends at 18.5 and the bars run
  // from 20.5 to 27.5, which leaves a 2-pixel gap and stays on the face.
  p.drawRect(QRectF(x + 4.5, 6.5, 2.5, 11));
}

// Two arrows chasing each other round a circle.
void Loop(QPainter& p, const QColor& colour) {
  p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  const QRectF ring(9.5, 5.5, 13, 13);
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The arcs
  // cover 30 to 180 and 210 to 360 degrees, leaving two 30-degree gaps for the arrowheads.
  p.drawArc(ring, 30 * 16, 150 * 16);
  p.drawArc(ring, 210 * 16, 150 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(QPolygonF({{21, 5}, {24.5, 10.5}, {18, 10}}));
  // This head is the first one turned half a turn about the ring's centre (16, 12): (21, 5)
  // becomes (11, 19). Moving the ring or one head means moving the others to match.
  p.drawPolygon(QPolygonF({{11, 19}, {7.5, 13.5}, {14, 14}}));
}

// A magnifying glass with room for a sign in its lens.
void Lens(QPainter& p) {
  p.setPen(QPen(kInk, 1.4));
  p.setBrush(kPaper);
  p.drawEllipse(QPointF(14, 10), 6, 6);
  p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(18.5, 14.5), QPointF(23, 19));
}

using Symbol = void (*)(QPainter&);

// One table row: the key under which the picture is returned, and the function that draws its
// symbol on a finished face.
struct ButtonDesign {
  const char* Key;
  Symbol Draw;
};

// Rows can be added or reordered freely here, since the loop in DrawButtonPictures takes them one
// by one and finds nothing by position. Within a row the drawing order matters, as later shapes
// cover earlier ones.
const ButtonDesign kButtons[] = {
    {.Key = "FileBtnPic0", .Draw = [](QPainter& p) { Page(p, QRectF(10.5, 3.5, 11, 16)); }},
    {.Key = "FileBtnPic1",
     .Draw =
         [](QPainter& p) {
           // The darker back of the folder goes first; the lighter slanted front then covers its
           // lower part, which makes the folder look open.
           p.setPen(QPen(kFolder.darker(160), 1));
           p.setBrush(kFolder.darker(115));
           p.drawRect(QRectF(7.5, 6.5, 16, 12));
           p.setBrush(kFolder);
           p.drawPolygon(QPolygonF({{7.5, 18.5}, {11.5, 10.5}, {26.5, 10.5}, {22.5, 18.5}}));
         }},
    {.Key = "FileBtnPic2",
     .Draw =
         [](QPainter& p) {
           Page(p, QRectF(7.5, 3.5, 10, 13));
           // The second page overlaps the first, and its paper fill hides the lines beneath it, so
           // it appears to lie in front.
           Page(p, QRectF(13.5, 7.5, 10, 13));
           Plus(p, QPointF(22.5, 6.5), 3);
         }},
    {.Key = "FileBtnPic3", .Draw = [](QPainter& p) { Disk(p, QRectF(9.5, 3.5, 13, 16)); }},
    {.Key = "FileBtnPic4",
     .Draw =
         [](QPainter& p) {
           Disk(p, QRectF(6.5, 3.5, 13, 16));
           p.setPen(QPen(kInk, 1.2));
           p.setBrush(kFolder);
           p.drawPolygon(QPolygonF({{19, 19}, {26, 8}, {28, 9.5}, {21, 20.5}, {18.5, 21}}));
         }},
    {.Key = "FileBtnPic5",
     .Draw =
         [](QPainter& p) {
           Disk(p, QRectF(5.5, 3.5, 12, 15));
           // A paper patch over the disk's lower right corner gives the blue wave a light ground;
           // on the blue disk it would hardly show.
           p.fillRect(QRectF(15.5, 11.5, 13, 9), kPaper);
           Wave(p, QRectF(16, 12.5, 12, 7), kBlue);
         }},
    {.Key = "FileBtnPic6",
     .Draw =
         [](QPainter& p) {
           Page(p, QRectF(8.5, 3.5, 11, 16));
           Cross(p, QPointF(21.5, 15.5), 3.5);
         }},
    {.Key = "ToolsBtnPic0",
     .Draw =
         [](QPainter& p) {
           Circle(p, QPointF(16, 12), 8, kBlue);
           // The 16 x 16 box has the same centre, (16, 12), as the circle, so the centred letter
           // sits in the middle of the disc.
           Letter(p, QRectF(8, 4, 16, 16), "i", kPaper, 13);
         }},
    {.Key = "ToolsBtnPic1",
     .Draw =
         [](QPainter& p) {
           Circle(p, QPointF(16, 12), 8.5, kPaper);
           p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
           p.drawLine(QPointF(16, 12), QPointF(16, 6));
           p.drawLine(QPointF(16, 12), QPointF(20, 14));
           p.setPen(QPen(kRed, 1));
           p.drawLine(QPointF(16, 12), QPointF(11, 16));
         }},
    {.Key = "ToolsBtnPic2",
     .Draw =
         [](QPainter& p) {
           p.setPen(Qt::NoPen);
           for (int row = 0; row < 4; ++row) {
             p.setBrush(kGreen);
             p.drawRect(QRectF(7, 5 + row * 4, 3, 2.5));
             p.setBrush(kInk);
             // The bar starts half a pixel lower than the square and is one pixel thinner, so both
             // share a middle line: 6.25 in the first row.
             p.drawRect(QRectF(12, 5.5 + row * 4, 9, 1.5));
           }
           p.setBrush(kInk);
           p.drawEllipse(QPointF(23, 18), 2.2, 1.7);
           p.setPen(QPen(kInk, 1.2));
           // The stem starts at the right side of the oval note head, which reaches to x = 25.2,
           // so the two join.
           p.drawLine(QPointF(25, 18), QPointF(25, 8));
           p.drawLine(QPointF(25, 8), QPointF(27.5, 10));
         }},
    {.Key = "ToolsBtnPic3",
     .Draw =
         [](QPainter& p) {
           for (int row = 0; row < 3; ++row) {
             const double y = 6.5 + row * 5.5;
             p.setPen(QPen(kInk, 1.4));
             p.drawLine(QPointF(8, y), QPointF(24, y));
             // Spreads the slider knobs unevenly: rows 0, 1 and 2 give 11, 18 and 14. The
             // remainder is at most 10, so a knob's box ends by x = 23, inside the track's end at
             // 24.
             const double knob = 11 + ((row * 7) % 11);
             p.setPen(QPen(kInk.darker(120), 1));
             p.setBrush(row == 1 ? kRed : kBlue);
             p.drawRect(QRectF(knob - 2, y - 2.5, 4, 5));
           }
         }},
    {.Key = "ToolsBtnPic4",
     .Draw =
         [](QPainter& p) {
           Circle(p, QPointF(16, 12), 8, kGreen);
           Letter(p, QRectF(8, 4, 16, 16), "?", kPaper, 13);
         }},
    {.Key = "PlayBtnPic0", .Draw = [](QPainter& p) { Triangle(p, 12.5, kGreen); }},
    {.Key = "PlayBtnPic1",
     .Draw =
         [](QPainter& p) {
           Triangle(p, 9.5, kGreen);
           Bars(p, 20.5, kBlue);
         }},
    {.Key = "PlayBtnPic2",
     .Draw =
         [](QPainter& p) {
           p.setPen(QPen(kRed.darker(140), 1));
           p.setBrush(kRed);
           p.drawRect(QRectF(11.5, 6.5, 9, 11));
         }},
    {.Key = "PlayBtnPic3", .Draw = [](QPainter& p) { Loop(p, kFace.darker(160)); }},
    {.Key = "PlayBtnPic4", .Draw = [](QPainter& p) { Bars(p, 13.5, kBlue); }},
    {.Key = "PlayBtnPic5", .Draw = [](QPainter& p) { Loop(p, kGreen); }},
    {.Key = "PlayBtnPic6",
     .Draw =
         [](QPainter& p) {
           Triangle(p, 9.5, kBlue);
           p.setPen(QPen(kInk, 1.2));
           p.drawLine(QPointF(22.5, 6), QPointF(22.5, 18));
           p.drawLine(QPointF(25.5, 9), QPointF(25.5, 15));
         }},
    {.Key = "PlayBtnPic7",
     .Draw =
         [](QPainter& p) {
           p.setPen(Qt::NoPen);
           for (int b = 0; b < 3; ++b) {
             p.setBrush(b == 1 ? kGreen : kBlue);
             // Blocks start at 6.5, 13.5 and 20.5, so each 5-pixel block is followed by a 2-pixel
             // gap and the last ends at 25.5.
             p.drawRect(QRectF(6.5 + b * 7, 8.5, 5, 7));
           }
           p.setPen(QPen(kRed, 1.4));
           p.drawLine(QPointF(5, 19.5), QPointF(27, 19.5));
         }},
    {.Key = "ViewBtnPic0",
     .Draw =
         [](QPainter& p) {
           Lens(p);
           Plus(p, QPointF(14, 10), 3);
         }},
    {.Key = "ViewBtnPic1",
     .Draw =
         [](QPainter& p) {
           Lens(p);
           p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
           // A minus with the same centre and 6-pixel span as the plus in ViewBtnPic0, so the two
           // lenses read as a pair.
           p.drawLine(QPointF(11, 10), QPointF(17, 10));
         }},
    {.Key = "ViewBtnPic2",
     .Draw =
         [](QPainter& p) {
           p.setPen(Qt::NoPen);
           p.setBrush(kBlue.lighter(150));
           p.drawRect(QRectF(5.5, 6.5, 21, 11));
           // The wave comes after the pale band, whose fill would otherwise hide it.
           Wave(p, QRectF(6, 7, 20, 10), kInk);
         }},
    {.Key = "ViewBtnPic3",
     .Draw =
         [](QPainter& p) {
           Wave(p, QRectF(6, 7, 20, 10), kInk);
           Cross(p, QPointF(23, 17), 3);
         }},
    {.Key = "ViewBtnPic4",
     .Draw = [](QPainter& p) { Letter(p, QRectF(4, 4, 24, 16), "1:1", kInk, 11); }},
    {.Key = "ViewBtnPic5",
     .Draw =
         [](QPainter& p) {
           Wave(p, QRectF(9, 7, 14, 10), kBlue);
           p.setPen(QPen(kInk, 1.4));
           // The two upright lines stand 9.5 pixels either side of the face's middle, x = 16, and
           // clear of the wave, which spans 9 to 23.
           p.drawLine(QPointF(6.5, 5), QPointF(6.5, 19));
           p.drawLine(QPointF(25.5, 5), QPointF(25.5, 19));
         }},
    {.Key = "TrackBtnPic0",
     .Draw =
         [](QPainter& p) {
           // The letter's box is centred on x = 12 instead of 16 to make room for the plus on the
           // right. The next two buttons keep this layout and change only the letter.
           Letter(p, QRectF(3, 4, 18, 16), "S", kInk, 13);
           Plus(p, QPointF(23, 12), 3.5);
         }},
    {.Key = "TrackBtnPic1",
     .Draw =
         [](QPainter& p) {
           Letter(p, QRectF(3, 4, 18, 16), "B", kInk, 13);
           Plus(p, QPointF(23, 12), 3.5);
         }},
    {.Key = "TrackBtnPic2",
     .Draw =
         [](QPainter& p) {
           Letter(p, QRectF(3, 4, 18, 16), "F", kInk, 13);
           Plus(p, QPointF(23, 12), 3.5);
         }},
    {.Key = "TrackBtnPic3",
     .Draw =
         [](QPainter& p) {
           Page(p, QRectF(7.5, 3.5, 10, 13));
           Page(p, QRectF(13.5, 7.5, 10, 13));
         }},
    {.Key = "TrackBtnPic4",
     .Draw =
         [](QPainter& p) {
           p.setPen(QPen(kFolder.darker(170), 1));
           p.setBrush(kFolder);
           p.drawRect(QRectF(8.5, 5.5, 14, 15));
           // The page sits lower and further right than the yellow board, so the board stays
           // visible along the top and left.
           Page(p, QRectF(12.5, 8.5, 11, 13));
         }},
    {.Key = "TrackBtnPic5",
     .Draw =
         [](QPainter& p) {
           Page(p, QRectF(9.5, 3.5, 11, 16));
           Cross(p, QPointF(21, 15), 4);
         }},
    {.Key = "TrackBtnPic6",
     .Draw =
         [](QPainter& p) {
           Wave(p, QRectF(5, 6, 16, 12), kBlue);
           p.setPen(QPen(kRed, 2.4, Qt::SolidLine, Qt::RoundCap));
           // The slash runs from 19 to 26 while the wave ends at 21, so it crosses just the tail
           // of the wave.
           p.drawLine(QPointF(19, 18), QPointF(26, 8));
         }},
    {.Key = "TrackBtnPic7",
     .Draw =
         [](QPainter& p) {
           Wave(p, QRectF(5, 6, 16, 12), kGreen);
           p.setPen(QPen(kRed, 2.4, Qt::SolidLine, Qt::RoundCap));
           p.drawLine(QPointF(19, 18), QPointF(26, 8));
         }},
    {.Key = "HelpBtnPic0",
     .Draw =
         [](QPainter& p) {
           Circle(p, QPointF(16, 12), 8, kBlue);
           Letter(p, QRectF(8, 4, 16, 16), "?", kPaper, 13);
         }},
};

// The fold arrow: a narrow raised strip with a small triangle pointing the way it folds.
QImage FoldArrow(bool to_left) {
  QImage picture = Face(kFoldWidth, kFoldHeight);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  const double mid = kFoldHeight / 2.0;
  if (to_left) {
    // With mid at 13 the points are (5.5, 9), (1.5, 13) and (5.5, 17). The other branch mirrors
    // them about x = 4, the middle of the 8-pixel strip, so the two arrows match.
    p.drawPolygon(QPolygonF({{5.5, mid - 4}, {1.5, mid}, {5.5, mid + 4}}));
  } else {
    p.drawPolygon(QPolygonF({{2.5, mid - 4}, {6.5, mid}, {2.5, mid + 4}}));
  }
  return picture;
}

// A sound-driver status light: a shaded ball on the dialog's face.
QImage StatusLight(const QColor& colour) {
  QImage picture = Face(18, 18);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing, true);
  // Paints over the gradient and raised edges that Face drew, leaving a flat ground around the
  // ball.
  p.fillRect(picture.rect(), kFace);
  // The highlight's centre lies up and left of the ball's centre (9, 9). Beyond 9 pixels the
  // gradient holds its last colour, and the ball's far edge is about 11 away, so the lower right
  // shows the full colour.
  QRadialGradient shade(QPointF(6.5, 6.5), 9);
  shade.setColorAt(0, Qt::white);
  shade.setColorAt(1, colour);
  p.setPen(QPen(colour.darker(170), 1));
  p.setBrush(shade);
  p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
  return picture;
}

// The guide example: a small yellow note with a few written lines.
QImage GuideNote() {
  QImage picture(120, 92, QImage::Format_RGB32);
  picture.fill(kFace);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QColor note(0xFF, 0xF4, 0x9C);
  p.setPen(QPen(note.darker(160), 1));
  p.setBrush(note);
  p.drawRoundedRect(QRectF(4.5, 4.5, 110, 82), 6, 6);
  p.setBrush(kBlue);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(18, 18), 7, 7);
  Letter(p, QRectF(11, 11, 14, 14), "i", kPaper, 11);
  // Letter left the pen in the paper colour, so it has to be set again before the text lines are
  // drawn.
  p.setPen(QPen(kInk.lighter(150), 2, Qt::SolidLine, Qt::RoundCap));
  for (int line = 0; line < 4; ++line) {
    const double y = 36 + line * 11;
    // Lines fall at y = 36, 47, 58 and 69; the last stops at x = 70, like the short end of a
    // paragraph.
    p.drawLine(QPointF(14, y), QPointF(line == 3 ? 70 : 104, y));
  }
  p.setPen(QPen(kInk.lighter(150), 2, Qt::SolidLine, Qt::RoundCap));
  // A heading line level with the badge's centre, y = 18, starting 7 pixels to the right of the
  // badge's edge at x = 25.
  p.drawLine(QPointF(32, 18), QPointF(98, 18));
  return picture;
}

}  // namespace

// Returns the table's buttons in table order, followed by the six pictures that have their own
// sizes and drawing functions. Nothing is cached, so each call draws the whole set again.
std::vector<ButtonArtwork> DrawButtonPictures() {
  std::vector<ButtonArtwork> pictures;
  for (const ButtonDesign& design : kButtons) {
    QImage picture = Face(kWidth, kHeight);
    // A new painter for each button means that no pen, brush or font carries over from the
    // previous symbol.
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, true);
    design.Draw(p);
    // Ends painting before the image is copied into the list, so the stored copy can share the
    // finished pixels; Qt makes a full copy of an image that is still being painted on.
    p.end();
    pictures.push_back({.Key = design.Key, .Picture = picture});
  }
  pictures.push_back({.Key = "BtnFrmFoldLeftImg", .Picture = FoldArrow(true)});
  pictures.push_back({.Key = "BtnFrmFoldRightImg", .Picture = FoldArrow(false)});
  pictures.push_back({.Key = "DSoundOnImg0", .Picture = StatusLight(kRed)});
  pictures.push_back({.Key = "DSoundOnImg1", .Picture = StatusLight(kGreen)});
  pictures.push_back({.Key = "DSoundOnImg2", .Picture = StatusLight(QColor(0x90, 0x90, 0x90))});
  pictures.push_back({.Key = "GuideImg", .Picture = GuideNote()});
  return pictures;
}

}  // namespace support

// Artwork of the children's window pictures.
#include "support/kids_pictures/kids_artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <array>
#include <map>

#include "kids/ui/kids_font.h"

namespace support {

namespace {

// Paints pictures in code from a key and a size and hands each back as a QImage. DrawKidsPicture
// first reads the key as a button name plus a state word, then offers it to the audio and tune
// editor drawers, and last to Stored; a null image means that a drawer does not know the key.
// Shape helpers such as Triangle and Note draw into a box on the caller's painter and leave their
// own pen and brush set, so code after them must not count on the earlier ones. Nothing but
// constant tables is kept between calls.
enum class State { Normal, Raised, Pressed, PressedOn };

// The face colour of each button.
const std::map<QString, QColor>& FaceColours() {
  // The table is also the list of button names: DrawKidsPicture takes a key for a button only if
  // its name is here, and ButtonPicture reads the colour with at(), which throws for a missing
  // name. A new button needs an entry here before anything else.
  static const std::map<QString, QColor> colours = {
      {"PlayAllBtn", QColor(40, 170, 70)},       {"PlayStopBtn", QColor(210, 60, 50)},
      {"BrushBtn", QColor(60, 120, 220)},        {"EraserBtn", QColor(230, 110, 160)},
      {"PlayToolBtn", QColor(250, 160, 30)},     {"NewBtn", QColor(70, 150, 230)},
      {"OpenBtn", QColor(70, 150, 230)},         {"SaveBtn", QColor(70, 150, 230)},
      {"SongTitleChgBtn", QColor(120, 90, 200)}, {"EmailBtn", QColor(70, 150, 230)},
      {"HelpBtn", QColor(70, 150, 230)},         {"AboutBtn", QColor(70, 150, 230)},
      {"TrackPlayBtn", QColor(40, 170, 70)},     {"TrackAudioBtn", QColor(210, 60, 50)},
      {"TrackAddRecBtn", QColor(220, 80, 70)},   {"TrackAddBtn", QColor(60, 140, 220)},
      {"TrackDeleteBtn", QColor(210, 50, 50)},
  };
  return colours;
}

// Buttons that show a word instead of an icon. None of these names has a branch in ButtonIcon, so
// a name added here that has one would get its word drawn over the icon.
const std::map<QString, QString>& Words() {
  static const std::map<QString, QString> words = {
      {"NewBtn", "New"},
      {"OpenBtn", "Open"},
      {"SaveBtn", "Save"},
      {"EmailBtn", "Email"},
      {"HelpBtn", "Help"},
      {"AboutBtn", "About"},
      {"SongTitleChgBtn", "Change"},
  };
  return words;
}

// The size is in pixels, not points, so a word keeps its proportion to the button whatever the
// screen's resolution.
QFont WordFont(int pixels, bool bold = true) {
  QFont font(totloom::KidsFontFamily());
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Points right: the upright side is the box's left edge and the tip is the middle of its right
// edge. Without an outline the shape stays within the box.
void Triangle(QPainter& p, QRectF box, QColor colour) {
  QPolygonF shape;
  shape << box.topLeft() << QPointF(box.right(), box.center().y()) << box.bottomLeft();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(shape);
}

// Ten corners, 36 degrees apart, take the outer and inner radius in turn, which gives five points.
// The first angle is -90 degrees, and as y grows downwards that puts the first point straight up.
void Star(QPainter& p, QPointF centre, double outer, double inner, QColor colour) {
  QPolygonF shape;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    const double a = -M_PI / 2 + i * M_PI / 5;
    shape << centre + QPointF(r * std::cos(a), r * std::sin(a));
  }
  p.setPen(QPen(colour.darker(160), 1));
  p.setBrush(colour);
  p.drawPolygon(shape);
}

// Sizes are fractions of the box, so a note scales with it. The head reaches from 20% to 66% of
// the width and so overlaps the stem at 62%, leaving no gap between them.
void Note(QPainter& p, QRectF box, QColor colour) {
  p.setPen(QPen(colour, box.width() * 0.12, Qt::SolidLine, Qt::RoundCap));
  const QPointF stem_top(box.left() + box.width() * 0.62, box.top() + box.height() * 0.08);
  const QPointF stem_foot(box.left() + box.width() * 0.62, box.top() + box.height() * 0.72);
  p.drawLine(stem_top, stem_foot);
  p.drawLine(stem_top, stem_top + QPointF(box.width() * 0.3, box.height() * 0.18));
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(QRectF(box.left() + box.width() * 0.2, box.top() + box.height() * 0.6,
                       box.width() * 0.46, box.height() * 0.34));
}

void Microphone(QPainter& p, QRectF box, QColor colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  const double w = box.width();
  const double h = box.height();
  p.drawRoundedRect(QRectF(box.left() + w * 0.34, box.top() + h * 0.05, w * 0.32, h * 0.52),
                    w * 0.16, w * 0.16);
  p.setPen(QPen(colour, w * 0.08, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting at
  // 180 and going on for 180 degrees draws the lower half, a cradle whose lowest point is at 0.2 +
  // 0.5 = 0.7 of the height, just where the stem begins.
  p.drawArc(QRectF(box.left() + w * 0.22, box.top() + h * 0.2, w * 0.56, h * 0.5), 180 * 16,
            180 * 16);
  p.drawLine(QPointF(box.center().x(), box.top() + h * 0.7),
             QPointF(box.center().x(), box.top() + h * 0.88));
  p.drawLine(QPointF(box.left() + w * 0.32, box.top() + h * 0.9),
             QPointF(box.left() + w * 0.68, box.top() + h * 0.9));
}

// Both directions are measured in box widths, so the height of the box is ignored and the picture
// fills a square at its top left. Handle, metal band and tip are painted in that order, each
// covering the end of the one before.
void Brush(QPainter& p, QRectF box) {
  const double w = box.width();
  p.setPen(QPen(QColor(150, 90, 40), w * 0.16, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(box.topLeft() + QPointF(w * 0.85, w * 0.12),
             box.topLeft() + QPointF(w * 0.45, w * 0.55));
  p.setPen(QPen(QColor(200, 200, 210), w * 0.2, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(box.topLeft() + QPointF(w * 0.47, w * 0.53),
             box.topLeft() + QPointF(w * 0.38, w * 0.62));
  QPainterPath tip;
  tip.moveTo(box.topLeft() + QPointF(w * 0.3, w * 0.55));
  tip.quadTo(box.topLeft() + QPointF(w * 0.5, w * 0.75),
             box.topLeft() + QPointF(w * 0.08, w * 0.92));
  // The second curve ends where the path began, which closes the tip before it is filled.
  tip.quadTo(box.topLeft() + QPointF(w * 0.2, w * 0.6), box.topLeft() + QPointF(w * 0.3, w * 0.55));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 220, 0));
  p.drawPath(tip);
}

void Eraser(QPainter& p, QRectF box) {
  const double w = box.width();
  p.save();
  // With the origin at the middle of the box, the turn is about that middle and the two halves can
  // be given as plain upright rectangles. They meet at 0.08 of the width and together reach from
  // -0.42 to 0.42. The restore at the end undoes the move and turn for whatever the caller draws
  // next.
  p.translate(box.center());
  p.rotate(-35);
  p.setPen(QPen(QColor(90, 40, 60), 1.5));
  p.setBrush(QColor(255, 150, 190));
  p.drawRoundedRect(QRectF(-w * 0.42, -w * 0.2, w * 0.5, w * 0.4), 3, 3);
  p.setBrush(QColor(120, 170, 255));
  p.drawRoundedRect(QRectF(w * 0.08, -w * 0.2, w * 0.34, w * 0.4), 3, 3);
  p.restore();
}

void Pointer(QPainter& p, QRectF box) {
  const double w = box.width();
  QPolygonF arrow;
  arrow << QPointF(0.1, 0.05) << QPointF(0.1, 0.75) << QPointF(0.28, 0.58) << QPointF(0.42, 0.9)
        << QPointF(0.52, 0.85) << QPointF(0.38, 0.53) << QPointF(0.6, 0.53);
  // The corners above are fractions of a square; the loop changes them in place into pixels. For a
  // box 32 wide at the origin, the tip (0.1, 0.05) becomes (3.2, 1.6).
  for (QPointF& point : arrow) point = box.topLeft() + point * w;
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::white);
  p.drawPolygon(arrow);
  Triangle(p, QRectF(box.left() + w * 0.6, box.top() + w * 0.5, w * 0.35, w * 0.42),
           QColor(20, 150, 40));
}

// The icon of a button drawn into its face.
void ButtonIcon(QPainter& p, const QString& name, QRectF face) {
  // Icons are fitted to the largest centred square, so a wide button does not stretch them. A face
  // of 100 x 40 gives s = 40, a square from x = 30 to 70, and an inner box 40 - 2 x 8.8 = 22.4 on
  // a side.
  const double s = std::min(face.width(), face.height());
  const QRectF square(face.center().x() - s / 2, face.center().y() - s / 2, s, s);
  const QRectF inner = square.adjusted(s * 0.22, s * 0.22, -s * 0.22, -s * 0.22);
  if (name == "PlayAllBtn" || name == "TrackPlayBtn") {
    // A triangle's weight lies towards its upright side, so the box is moved a little right for
    // the shape to look centred.
    Triangle(p, inner.adjusted(s * 0.06, 0, s * 0.04, 0), Qt::white);
  } else if (name == "PlayStopBtn") {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(inner, 2, 2);
  } else if (name == "BrushBtn") {
    Brush(p, square.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1));
  } else if (name == "EraserBtn") {
    Eraser(p, square.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1));
  } else if (name == "PlayToolBtn") {
    Pointer(p, square.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1));
  } else if (name == "TrackAudioBtn") {
    Microphone(p, square.adjusted(s * 0.15, s * 0.12, -s * 0.15, -s * 0.1), Qt::white);
  } else if (name == "TrackDeleteBtn") {
    p.setPen(QPen(Qt::white, s * 0.16, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(inner.topLeft(), inner.bottomRight());
    p.drawLine(inner.topRight(), inner.bottomLeft());
  } else if (name == "TrackAddBtn" || name == "TrackAddRecBtn") {
    // A big plus, then a note or a microphone.
    const double h = face.height();
    p.setPen(QPen(Qt::white, h * 0.14, Qt::SolidLine, Qt::RoundCap));
    // Everything here is placed in face heights from the left edge, not centred. At a height of 30
    // the plus spans x = 12 to 30, the first picture 39 to 63 and the second 66 to 90, so the face
    // has to be at least about three times as wide as it is high.
    const QPointF plus(face.left() + h * 0.7, face.center().y());
    p.drawLine(plus - QPointF(h * 0.3, 0), plus + QPointF(h * 0.3, 0));
    p.drawLine(plus - QPointF(0, h * 0.3), plus + QPointF(0, h * 0.3));
    const QRectF picture(face.left() + h * 1.3, face.top() + h * 0.1, h * 0.8, h * 0.8);
    if (name == "TrackAddBtn") {
      Note(p, picture, Qt::white);
      Note(p, picture.translated(h * 0.9, 0), QColor(255, 230, 120));
    } else {
      Microphone(p, picture, Qt::white);
      Note(p, picture.translated(h * 0.9, 0), QColor(255, 230, 120));
    }
  }
  // A button without an entry keeps just its icon. The word is centred in the same face rectangle
  // as an icon, so it moves with a pressed button too.
  const auto word = Words().find(name);
  if (word != Words().end()) {
    p.setPen(Qt::white);
    p.setFont(WordFont(int(face.height() * 0.62)));
    p.drawText(face, Qt::AlignCenter, word->second);
  }
}

QImage ButtonPicture(const QString& name, State state, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  // The ground fills the corners outside the rounded face; they are opaque, so this colour has to
  // match what the button stands on.
  image.fill(QColor(157, 198, 224));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QColor face = FaceColours().at(name);
  // The colour is changed before the gradient and the outline are made from it, so these follow
  // the state as well. Normal uses the table's colour as it is.
  if (state == State::Raised) face = face.lighter(125);
  if (state == State::Pressed || state == State::PressedOn) face = face.darker(125);
  const QRectF outer(0.5, 0.5, width - 1.0, height - 1.0);
  const double radius = std::min(width, height) * 0.28;
  QLinearGradient shade(0, 0, 0, height);
  shade.setColorAt(0, face.lighter(135));
  shade.setColorAt(1, face.darker(115));
  p.setPen(QPen(state == State::Raised ? QColor(255, 255, 255) : face.darker(170),
                state == State::Raised ? 2 : 1));
  p.setBrush(shade);
  // The outline runs one pixel inside the picture's edge, so even the two-pixel white line of a
  // raised button, covering 0 to 2, is not cut off.
  p.drawRoundedRect(outer.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  if (state == State::PressedOn) {
    p.setPen(QPen(QColor(255, 230, 0), 3));
    p.setBrush(Qt::NoBrush);
    // The yellow ring is what tells PressedOn from Pressed. Its line runs 2.5 pixels in and is 3
    // wide, so it covers 1 to 4 pixels from the edge, and its smaller radius follows the rounding
    // of the face.
    p.drawRoundedRect(outer.adjusted(2, 2, -2, -2), radius * 0.8, radius * 0.8);
  }
  // A pressed button's icon or word moves one pixel right and down, as if pushed in.
  const double sink = state == State::Pressed || state == State::PressedOn ? 1 : 0;
  ButtonIcon(p, name, outer.translated(sink, sink));
  return image;
}

QImage Banner(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, QColor(255, 200, 60));
  sky.setColorAt(1, QColor(255, 150, 0));
  // A new QImage has undefined pixels. The gradient covers them all, so it has to come before the
  // shapes and the words.
  p.fillRect(image.rect(), sky);
  const std::array<QColor, 5> colours = {QColor(230, 60, 60), QColor(60, 160, 230),
                                         QColor(80, 190, 80), QColor(160, 90, 220),
                                         QColor(255, 255, 255)};
  // Places come from arithmetic, not chance, so each run draws the same banner. Shapes stand 38
  // pixels apart from x = 290 to 1240, and those beyond the width are cut off. The remainder by 44
  // scatters the heights from 14 to 57: the first three are 14, 51 and 44.
  for (int i = 0; i < 26; ++i) {
    const double x = 290 + i * 38.0;
    const double y = 14 + (i * 37 % 44);
    if (i % 3 == 0) {
      Star(p, QPointF(x, y), 9, 4, colours[size_t(i % 5)]);
    } else {
      Note(p, QRectF(x - 8, y - 8, 18, 22), colours[size_t(i % 5)]);
    }
  }
  p.setFont(WordFont(44));
  p.setPen(QColor(120, 50, 0));
  // The brown word is drawn first, three pixels right of and below the white one, and shows as its
  // shadow. In the other order it would cover the white.
  p.drawText(QRectF(20, 2, 300, height), Qt::AlignVCenter | Qt::AlignLeft, "Totloom");
  p.setPen(Qt::white);
  p.drawText(QRectF(17, -1, 300, height), Qt::AlignVCenter | Qt::AlignLeft, "Totloom");
  return image;
}

// A lane tile: a band darker at its upper and lower edges.
QImage Lane(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_ARGB32);
  QPainter p(&image);
  QLinearGradient band(0, 0, 0, height);
  band.setColorAt(0, colour.darker(135));
  // The plain colour holds from 18% to 82% of the height. In a tile 50 high, the upper and lower 9
  // pixels shade off to the darker edge.
  band.setColorAt(0.18, colour);
  band.setColorAt(0.82, colour);
  band.setColorAt(1, colour.darker(135));
  p.fillRect(image.rect(), band);
  return image;
}

// A paint texture: stripes, dots or waves in two bright colours, never black.
QImage Texture(int index, int width, int height) {
  static const std::array<std::pair<QColor, QColor>, 11> colours = {{
      {QColor(120, 200, 120), QColor(80, 170, 80)},    // audio
      {QColor(255, 110, 110), QColor(255, 170, 150)},  // 1
      {QColor(255, 170, 40), QColor(255, 215, 110)},   // 2
      {QColor(250, 230, 60), QColor(255, 245, 150)},   // 3
      {QColor(110, 210, 90), QColor(170, 235, 140)},   // 4
      {QColor(60, 200, 200), QColor(140, 230, 230)},   // 5
      {QColor(90, 150, 255), QColor(160, 195, 255)},   // 6
      {QColor(170, 110, 240), QColor(210, 170, 250)},  // 7
      {QColor(240, 110, 200), QColor(250, 170, 225)},  // 8
      {QColor(200, 160, 110), QColor(230, 200, 160)},  // 9
      {QColor(150, 220, 60), QColor(200, 240, 130)},   // 10
  }};
  // The index must be 0 to 10, as the array access does not check it. The first colour of a pair
  // is the ground and the second the pattern on it.
  const auto [base, light] = colours[size_t(index)];
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(base);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(light);
  // Neighbouring indexes get different patterns as well as different colours: 0, 3, 6 and 9 are
  // striped, 1, 4, 7 and 10 dotted, 2, 5 and 8 waved.
  switch (index % 3) {
    case 0:
      // Each stripe leans right by the full height on its way up, so the first ones start that far
      // left of the picture; starting at 0 would leave the upper left corner bare.
      for (int x = -height; x < width; x += 12) {
        QPolygonF stripe;
        stripe << QPointF(x, height) << QPointF(x + height, 0) << QPointF(x + height + 5, 0)
               << QPointF(x + 5, height);
        p.drawPolygon(stripe);
      }
      break;
    case 1:
      for (int x = 4; x < width; x += 10) {
        // Every other column starts five pixels lower, which staggers the dots: x = 4 starts at y
        // = 4, x = 14 at y = 9, x = 24 at 4 again.
        for (int y = 4 + (x / 10 % 2) * 5; y < height; y += 10) p.drawEllipse(QPointF(x, y), 3, 3);
      }
      break;
    default:
      p.setPen(QPen(light, 4));
      // Without this the painter would fill the area under each wave, not just draw its line.
      p.setBrush(Qt::NoBrush);
      for (int y = 6; y < height; y += 10) {
        QPainterPath wave;
        wave.moveTo(0, y);
        for (int x = 0; x < width; x += 12) wave.quadTo(x + 6, y - 5, x + 12, y);
        p.drawPath(wave);
      }
  }
  return image;
}

QImage Cursor(const QString& key) {
  // The size is fixed and the caller's width and height are not used, so a cursor's key has to be
  // listed as 32 x 32 for a caller that compares sizes.
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(0, 0, 32, 32);
  if (key == "BrushCursor") Brush(p, box);
  if (key == "EraserCursor") Eraser(p, box);
  // Two pixels to the left bring the arrow's tip to about (1.2, 1.6), close to the corner of the
  // picture.
  if (key == "PlayToolCursor") Pointer(p, box.translated(-2, 0));
  return image;
}

// The selection frame: a ring round the picture, whose middle stays clear.
QImage Frame(int index, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  const QColor ring = index == 10  ? QColor(0, 90, 200)
                      : index == 0 ? QColor(255, 200, 0)
                                   : QColor(230, 40, 40);
  p.setPen(QPen(ring, 4));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(2, 2, width - 4, height - 4));
  return image;
}

// The test play button: 0 pressed, 1 normal, 2 hovered.
QImage TestPlay(int index, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(QColor(196, 220, 236));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QColor face(40, 170, 70);
  if (index == 0) face = face.darker(130);
  if (index == 2) face = face.lighter(125);
  p.setPen(QPen(face.darker(150), 1));
  p.setBrush(face);
  p.drawEllipse(QRectF(1, 1, width - 2, height - 2));
  const double sink = index == 0 ? 1 : 0;
  // The triangle has fixed pixel places while the disc follows the size. It spans 12 to 24 across
  // and 9 to 23 down, which suits a button of about 32 x 32; another size needs new numbers.
  Triangle(p, QRectF(12 + sink, 9 + sink, 12, 14), Qt::white);
  return image;
}

QImage Filled(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

QImage Stored(const QString& key, int width, int height) {
  if (key == "MainTitlePic") return Banner(width, height);
  if (key == "TrackBlankPic0") return Lane(width, height, QColor(205, 225, 245));
  if (key == "TrackBlankPic1") return Lane(width, height, QColor(215, 240, 215));
  // The number after a prefix picks the variant, and the argument of mid() is the length of that
  // prefix: 13 letters here, 17 and 14 for the two further down. A renamed key needs its count
  // changed too.
  if (key.startsWith("TrackDrawnPic")) return Texture(key.mid(13).toInt(), width, height);
  if (key == "TrackDrawnTopPic0") return Filled(width, height, QColor(255, 140, 60));
  if (key == "TrackDrawnTopPic1") return Filled(width, height, QColor(60, 140, 255));
  if (key.endsWith("Cursor")) return Cursor(key);
  if (key == "PlayPosImg0") return Filled(width, height, QColor(255, 0, 0));
  if (key == "PlayPosImg1") return Filled(width, height, QColor(255, 0, 255));
  if (key.startsWith("BlinkSelectBakImg")) return Frame(key.mid(17).toInt(), width, height);
  if (key.startsWith("TestPlayBakBtn")) return TestPlay(key.mid(14).toInt(), width, height);
  QImage image(width, height, QImage::Format_ARGB32);
  // White is the ground for keys that set no other. A branch that wants another colour fills again
  // before it draws, since a fill wipes out all that was painted.
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(0, 0, width, height);
  if (key == "LineImg") {
    image.fill(QColor(40, 90, 160));
    p.fillRect(QRectF(0, 0, width, 1), QColor(110, 160, 220));
  } else if (key == "WaitStatusBackPic") {
    image.fill(QColor(192, 0, 0));
    p.setPen(QPen(QColor(220, 40, 40), 8));
    // As with the striped texture, the lines start one height to the left so that the slant covers
    // the upper left corner.
    for (int x = -height; x < width; x += 22) p.drawLine(x, height, x + height, 0);
  } else if (key == "DefaultTunePic") {
    image.fill(QColor(255, 250, 210));
    Star(p, box.center(), 14, 6, QColor(255, 200, 0));
  } else if (key == "BlankNewPic") {
    p.setPen(QPen(QColor(150, 170, 190), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 8), QPointF(16, 24));
    p.drawLine(QPointF(8, 16), QPointF(24, 16));
  } else if (key == "PlayPic") {
    image.fill(QColor(157, 198, 224));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 170, 70));
    p.drawEllipse(box.adjusted(1, 1, -1, -1));
    Triangle(p, QRectF(12, 9, 12, 14), Qt::white);
  } else if (key == "RecordButtonPic") {
    image.fill(QColor(255, 235, 235));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 40, 40));
    p.drawEllipse(box.adjusted(2, 2, -2, -2));
    Microphone(p, box.adjusted(6, 5, -6, -4), Qt::white);
  } else if (key == "DeleteButtonPic") {
    image.fill(QColor(157, 198, 224));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 50, 50));
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 5), QPointF(14, 14));
    p.drawLine(QPointF(14, 5), QPointF(5, 14));
  } else if (key == "TotloomIcon") {
    // The fill replaces the white ground with clear pixels; painting a transparent colour over it
    // would leave it white.
    image.fill(Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 169, 0));
    p.drawRoundedRect(box.adjusted(2, 2, -2, -2), 14, 14);
    Brush(p, box.adjusted(24, 6, -6, -24));
    Note(p, QRectF(6, 18, 36, 40), Qt::white);
  } else if (key == "TempoSliderImg") {
    image.fill(QColor(157, 198, 224));
    QLinearGradient groove(0, 0, width, 0);
    groove.setColorAt(0, QColor(120, 200, 120));
    groove.setColorAt(1, QColor(240, 90, 60));
    p.setPen(QPen(QColor(40, 70, 110), 1));
    p.setBrush(groove);
    p.drawRoundedRect(QRectF(1, 4, width - 2, height - 8), 4, 4);
  } else if (key == "TempoPrtImg") {
    image.fill(QColor(157, 198, 224));
    QPolygonF pointer;
    // A flat top with a point below: the sides end 7 pixels above the bottom and run to the tip in
    // the middle. Dividing by 2.0 keeps the tip centred at odd widths, 7.5 for a width of 15.
    pointer << QPointF(1, 1) << QPointF(width - 1, 1) << QPointF(width - 1, height - 7)
            << QPointF(width / 2.0, height - 1) << QPointF(1, height - 7);
    p.setPen(QPen(QColor(90, 60, 0), 1));
    p.setBrush(QColor(255, 215, 0));
    p.drawPolygon(pointer);
  } else if (key != "BlankPic") {
    // Reached by a key that no branch knows. BlankPic is let through and stays the plain white of
    // the fill above.
    return {};
  }
  return image;
}

}  // namespace

QImage DrawKidsPicture(const QString& key, int width, int height) {
  static const std::array<std::pair<const char*, State>, 4> states = {{
      {"PressedOn", State::PressedOn},
      {"Pressed", State::Pressed},
      {"Raised", State::Raised},
      {"Normal", State::Normal},
  }};
  for (const auto& [word, state] : states) {
    if (!key.endsWith(word)) continue;
    // Cutting the state word off leaves the button's name: PlayAllBtnRaised, 16 letters less 6,
    // gives PlayAllBtn. No state word is the ending of another, so one at most fits a key. If the
    // rest is not a known button, the key goes on to the other drawers whole.
    const QString name = key.left(key.size() - int(std::strlen(word)));
    if (FaceColours().count(name) != 0) return ButtonPicture(name, state, width, height);
  }
  if (QImage audio = DrawAudioPicture(key, width, height); !audio.isNull()) return audio;
  if (QImage tune = DrawTuneEditPicture(key, width, height); !tune.isNull()) return tune;
  return Stored(key, width, height);
}

}  // namespace support

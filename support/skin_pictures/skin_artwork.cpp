// The skin artwork: a cool steel-grey look with red and green accents, lit from the top left.
#include "support/skin_pictures/skin_artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <iterator>

namespace support {

namespace {

// What the mask leaves out.
const QColor kSeeThrough(0, 0, 0);
// Base tones. The draw functions make their highlights and shadows from a row's tone with
// lighter() and darker(), so a change here carries through the shading of each picture that uses
// it.
const QColor kSteel(0x6E, 0x7C, 0x8A);
const QColor kRed(0xC8, 0x3A, 0x32);
const QColor kGreen(0x3C, 0xB0, 0x50);
const QColor kWhite(0xEE, 0xEE, 0xEA);
const QColor kGlyph(0xF4, 0xF6, 0xF8);
// Dark enough for an outline but not pure black, which the mask would leave out.
const QColor kEdgeDark(0x24, 0x28, 0x2E);

// None is the default of a table row, so a picture without a mark needs no Mark field.
enum class Glyph { None, Right, Left, Down, Up, Cross, Wave, Bars, Steps };

// One row of kArtworks: the key it answers to, the function that draws it and the settings that
// function reads. Several keys can share a function, since their differences sit in the row.
struct Artwork {
  const char* Key;
  // Gets its own row back as art, and takes area as the whole picture to paint.
  void (*Draw)(QPainter& painter, const QRect& area, const Artwork& art);
  QColor Tone;
  bool Pressed = false;  // the "-Dn" pictures: sunken, darker, glyph shifted
  // Read by DrawLever, DrawGlyphButton and DrawBadge; the other draw functions ignore it.
  Glyph Mark = Glyph::None;
};

// A bevelled plate filling the area: raised, or sunken when pressed.
void Plate(QPainter& p, const QRect& r, const QColor& tone, bool sunken) {
  // Sunken turns the light round. With a tone of brightness 100, a raised plate runs from 125 at
  // the top to about 83 at the bottom, while a sunken one has a base of 80 and runs from about 73
  // to 84.
  const QColor base = sunken ? tone.darker(125) : tone;
  QLinearGradient fill(r.topLeft(), r.bottomLeft());
  fill.setColorAt(0, sunken ? base.darker(110) : base.lighter(125));
  fill.setColorAt(1, sunken ? base.lighter(105) : base.darker(120));
  p.fillRect(r, fill);
  const QColor light = base.lighter(160);
  const QColor dark = base.darker(200);
  // A raised plate is lit along the top and left and shaded along the bottom and right. QRect's
  // corners are pixels inside the area, so all four edges stay within the picture.
  p.setPen(sunken ? dark : light);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(sunken ? light : dark);
  // Drawn last, these two edges own the corners they share with the first two, at bottom left and
  // top right.
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

// The mark is scaled to box, so callers set its size and place through box alone. Bars and Steps
// need a box wider than 6, because each column is a quarter of the width less a gap of 1.5.
void DrawGlyph(QPainter& p, const QRectF& box, Glyph mark, const QColor& colour) {
  // Paired with restore() below, so the caller's pen, brush and antialiasing setting survive the
  // call.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // With no pen, the triangles and columns are just as large as their fill; Cross and Wave set a
  // pen of their own.
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  const double l = box.left(), t = box.top(), w = box.width(), h = box.height();
  const double cx = box.center().x(), cy = box.center().y();
  switch (mark) {
    case Glyph::Right:
      p.drawPolygon(QPolygonF({{l, t}, {l + w, cy}, {l, t + h}}));
      break;
    case Glyph::Left:
      p.drawPolygon(QPolygonF({{l + w, t}, {l, cy}, {l + w, t + h}}));
      break;
    case Glyph::Down:
      p.drawPolygon(QPolygonF({{l, t}, {l + w, t}, {cx, t + h}}));
      break;
    case Glyph::Up:
      p.drawPolygon(QPolygonF({{l, t + h}, {l + w, t + h}, {cx, t}}));
      break;
    case Glyph::Cross:
      // The arms thicken with the box: 20 wide gives a pen of 4, and below 7.5 the floor of 1.5
      // holds. The round caps reach half a pen width past the corners of the box.
      p.setPen(QPen(colour, std::max(1.5, w / 5), Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(l, t), QPointF(l + w, t + h));
      p.drawLine(QPointF(l + w, t), QPointF(l, t + h));
      break;
    case Glyph::Wave: {
      QPainterPath wave(QPointF(l, cy));
      // Six zigzags of four steps: the line crosses the centre at even i, touches the top of the
      // box at i = 1, 5, 9 and so on, and the bottom at i = 3, 7, 11 and so on.
      for (int i = 0; i <= 24; ++i) {
        const double x = l + w * i / 24;
        const double y = cy - (h / 2) * ((i % 4 == 1) ? 1 : (i % 4 == 3) ? -1 : 0);
        wave.lineTo(x, y);
      }
      p.setPen(QPen(colour, 1.4));
      // The brush set above would otherwise fill the areas between the zigzag and its centre line.
      p.setBrush(Qt::NoBrush);
      p.drawPath(wave);
      break;
    }
    case Glyph::Bars:
      for (int i = 0; i < 4; ++i) {
        // (i * 3) % 4 gives 0, 3, 2, 1, so the bars stand 0.4, 1.0, 0.8 and 0.6 of the height,
        // measured up from the bottom.
        const double bar = h * (0.4 + 0.2 * ((i * 3) % 4));
        p.drawRect(QRectF(l + i * w / 4, t + h - bar, w / 4 - 1.5, bar));
      }
      break;
    case Glyph::Steps:
      for (int i = 0; i < 4; ++i) {
        p.setBrush(i % 2 ? colour.darker(140) : colour);
        p.drawRect(QRectF(l + i * w / 4, t, w / 4 - 1.5, h));
      }
      break;
    case Glyph::None:
      break;
  }
  p.restore();
}

// A flat-topped plate with its picture: backgrounds, panels and the text field.
void DrawPanel(QPainter& p, const QRect& r, const Artwork& art) {
  // Pressed is passed on because a panel may be sunken too, as the Txt_Lbl row asks.
  Plate(p, r, art.Tone, art.Pressed);
}

// A grey box with a red head band: the effect boxes' background.
void DrawBoxWithBand(QPainter& p, const QRect& r, const Artwork& art) {
  Plate(p, r, art.Tone, false);
  // The inset of 2 keeps the box's own bevel visible around the band. A height of 120 gives a band
  // of 10; under 60 the band is 4 high.
  const QRect band(r.left() + 2, r.top() + 2, r.width() - 4, std::max(4, r.height() / 12));
  Plate(p, band, kRed, false);
}

// A round ball on the see-through ground.
void DrawBall(QPainter& p, const QRect& r, const Artwork& art) {
  p.fillRect(r, kSeeThrough);
  // Edge pixels are blended with the black ground, so the rim fades into a dark fringe instead of
  // ending in steps.
  p.setRenderHint(QPainter::Antialiasing, true);
  // One pixel of margin leaves room for the outline, half of which falls outside the ellipse.
  const QRectF ball = QRectF(r).adjusted(1, 1, -1, -1);
  // The centre, 35% across and 30% down, puts the highlight at the upper left, in line with the
  // lit edges of the plates. Beyond the radius the gradient holds its last, darkest colour.
  QRadialGradient shine(ball.left() + ball.width() * 0.35, ball.top() + ball.height() * 0.3,
                        ball.width() * 0.7);
  shine.setColorAt(0, art.Tone.lighter(170));
  shine.setColorAt(0.5, art.Tone);
  shine.setColorAt(1, art.Tone.darker(170));
  p.setPen(QPen(art.Tone.darker(260), 1));
  p.setBrush(shine);
  p.drawEllipse(ball);
}

// A lever knob with its arrow, on the see-through ground: the fold levers.
void DrawLever(QPainter& p, const QRect& r, const Artwork& art) {
  p.fillRect(r, kSeeThrough);
  p.setRenderHint(QPainter::Antialiasing, true);
  // The margin of 6 here and the 14 more for the arrow take 40 pixels off each dimension: a 64 x
  // 64 picture gets a 52 x 52 knob and a 24 x 24 arrow. A picture of 40 or less leaves the arrow
  // no room.
  const QRectF knob = QRectF(r).adjusted(6, 6, -6, -6);
  QLinearGradient fill(knob.topLeft(), knob.bottomRight());
  fill.setColorAt(0, art.Tone.lighter(140));
  fill.setColorAt(1, art.Tone.darker(150));
  p.setPen(QPen(kEdgeDark, 2));
  p.setBrush(fill);
  p.drawRoundedRect(knob, 10, 10);
  DrawGlyph(p, knob.adjusted(14, 14, -14, -14), art.Mark, kGlyph);
}

// A small plate with an arrow or a cross: spin buttons and the effect boxes' buttons.
void DrawGlyphButton(QPainter& p, const QRect& r, const Artwork& art) {
  Plate(p, r, art.Tone, art.Pressed);
  const double side = std::min(r.width(), r.height()) * 0.5;
  // The glyph is half the shorter side high, and widens on broad buttons: 40 x 16 gives 18 x 8,
  // while 16 x 16 gives 8 x 8.
  QRectF glyph(0, 0, std::max(side, r.width() * 0.45), side);
  // QRectF gives the true centre; QRect's own center() would round it to a whole pixel.
  glyph.moveCenter(QRectF(r).center());
  // Moves the mark with the plate, so it seems to sink with the button.
  if (art.Pressed) glyph.translate(1, 1);
  DrawGlyph(p, glyph, art.Mark, art.Pressed ? kGlyph.darker(115) : kGlyph);
}

// A rounded push button with black corners.
void DrawRoundButton(QPainter& p, const QRect& r, const Artwork& art) {
  p.fillRect(r, kSeeThrough);
  p.setRenderHint(QPainter::Antialiasing, true);
  // A one-pixel pen is centred on its path, so the half-pixel inset lays the straight edges on
  // whole pixels; without it they would blur over two and be cut at the border.
  const QRectF body = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
  const QColor base = art.Pressed ? art.Tone.darker(125) : art.Tone;
  QLinearGradient fill(body.topLeft(), body.bottomLeft());
  // Pressed swaps the light and dark ends, as Plate does for a sunken plate.
  fill.setColorAt(0, art.Pressed ? base.darker(115) : base.lighter(130));
  fill.setColorAt(1, art.Pressed ? base.lighter(105) : base.darker(125));
  p.setPen(QPen(kEdgeDark, 1));
  p.setBrush(fill);
  p.drawRoundedRect(body, 5, 5);
}

// A pill-shaped badge with the track kind's glyph.
void DrawBadge(QPainter& p, const QRect& r, const Artwork& art) {
  p.fillRect(r, kSeeThrough);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QRectF body = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
  QLinearGradient fill(body.topLeft(), body.bottomLeft());
  fill.setColorAt(0, art.Tone.lighter(130));
  fill.setColorAt(1, art.Tone.darker(130));
  p.setPen(QPen(art.Tone.darker(220), 1));
  p.setBrush(fill);
  // A radius of half the height turns the short ends into half circles when the badge is wider
  // than tall.
  p.drawRoundedRect(body, r.height() / 2.0, r.height() / 2.0);
  // The wider side margins keep the glyph clear of the round ends: a 40 x 20 badge leaves it 24 x
  // 14.
  DrawGlyph(p, QRectF(r.left() + 8, r.top() + 3, r.width() - 16, r.height() - 6), art.Mark, kGlyph);
}

// A slider's groove: a sunken track from edge to edge. A slider stretches it over its whole
// inner size, across or along, and its thumb travels from end to end: a see-through border
// would leave the thumb off the groove at the ends of a long slider.
void DrawGroove(QPainter& p, const QRect& r, const Artwork& art) {
  // Sunken whatever the row's Pressed says.
  Plate(p, r, art.Tone, true);
}

// A slider thumb filling its picture: a rounded grip with a notch along its middle.
void DrawThumb(QPainter& p, const QRect& r, const Artwork& art) {
  p.fillRect(r, kSeeThrough);
  p.setRenderHint(QPainter::Antialiasing, true);
  const QRectF body = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
  QLinearGradient fill(body.topLeft(), body.bottomRight());
  fill.setColorAt(0, art.Tone.lighter(150));
  fill.setColorAt(1, art.Tone.darker(140));
  p.setPen(QPen(kEdgeDark, 1));
  p.setBrush(fill);
  p.drawRoundedRect(body, 2, 2);
  p.setPen(QPen(art.Tone.darker(200), 1));
  const QPointF c = body.center();
  // The notch follows the longer side, so one function serves upright and lying thumbs; a square
  // one gets a level notch.
  if (r.width() < r.height()) {
    p.drawLine(QPointF(c.x(), body.top() + 3), QPointF(c.x(), body.bottom() - 3));
  } else {
    p.drawLine(QPointF(body.left() + 3, c.y()), QPointF(body.right() - 3, c.y()));
  }
}

// The red slider pointer: a ball on the see-through ground, pointing down.
void DrawPointer(QPainter& p, const QRect& r, const Artwork& art) {
  p.fillRect(r, kSeeThrough);
  p.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath drop;
  const QRectF body = QRectF(r).adjusted(1, 0.5, -1, -0.5);
  // As with the badge, half the height as radius rounds the short ends fully.
  drop.addRoundedRect(body, body.height() / 2, body.height() / 2);
  QRadialGradient shine(body.left() + body.width() * 0.3, body.top() + body.height() * 0.3,
                        body.width() * 0.6);
  shine.setColorAt(0, art.Tone.lighter(170));
  shine.setColorAt(1, art.Tone.darker(150));
  p.setPen(QPen(art.Tone.darker(260), 1));
  p.setBrush(shine);
  p.drawPath(drop);
}

// Must stand below the tones and draw functions it uses. Keys are matched exactly, case included,
// and the first match wins, so a repeated key would never be reached. A key in a skin set but not
// here makes make_skin_pictures stop with an error.
const Artwork kArtworks[] = {
    {.Key = "None", .Draw = DrawPanel, .Tone = QColor(0x8A, 0x92, 0x9A)},
    {.Key = "Gray_Small", .Draw = DrawPanel, .Tone = QColor(0x80, 0x86, 0x8C)},
    {.Key = "Gray_Red", .Draw = DrawBoxWithBand, .Tone = QColor(0x7A, 0x80, 0x86)},
    {.Key = "GrayPinkBack", .Draw = DrawPanel, .Tone = QColor(0x9A, 0x84, 0x8A)},
    {.Key = "LeverHor", .Draw = DrawLever, .Tone = kSteel, .Mark = Glyph::Right},
    {.Key = "LeverVer", .Draw = DrawLever, .Tone = kSteel, .Mark = Glyph::Down},
    {.Key = "LeverHorL", .Draw = DrawLever, .Tone = kSteel.lighter(130), .Mark = Glyph::Right},
    {.Key = "LeverVerL", .Draw = DrawLever, .Tone = kSteel.lighter(130), .Mark = Glyph::Down},
    {.Key = "Ball_Red", .Draw = DrawBall, .Tone = kRed},
    {.Key = "Ball_Green", .Draw = DrawBall, .Tone = kGreen},
    {.Key = "Ball_White", .Draw = DrawBall, .Tone = kWhite},
    {.Key = "Txt_Lbl", .Draw = DrawPanel, .Tone = QColor(0xDA, 0xE2, 0xE8), .Pressed = true},
    {.Key = "UserGuide", .Draw = DrawBall, .Tone = QColor(0xF0, 0xC8, 0x30)},
    {.Key = "BallPointer_Red", .Draw = DrawPointer, .Tone = kRed},
    {.Key = "BallPointer_Back", .Draw = DrawGroove, .Tone = QColor(0x50, 0x58, 0x60)},
    {.Key = "SuperLblRed", .Draw = DrawPanel, .Tone = QColor(0xD0, 0x70, 0x68)},
    {.Key = "Arrow-Right-Up", .Draw = DrawGlyphButton, .Tone = kSteel, .Mark = Glyph::Right},
    {.Key = "Arrow-Right-Dn",
     .Draw = DrawGlyphButton,
     .Tone = kSteel,
     .Pressed = true,
     .Mark = Glyph::Right},
    {.Key = "Arrow-Left-Up", .Draw = DrawGlyphButton, .Tone = kSteel, .Mark = Glyph::Left},
    {.Key = "Arrow-Left-Dn",
     .Draw = DrawGlyphButton,
     .Tone = kSteel,
     .Pressed = true,
     .Mark = Glyph::Left},
    {.Key = "Arrow-DOWN-Up", .Draw = DrawGlyphButton, .Tone = kSteel, .Mark = Glyph::Down},
    {.Key = "Arrow-DOWN-Dn",
     .Draw = DrawGlyphButton,
     .Tone = kSteel,
     .Pressed = true,
     .Mark = Glyph::Down},
    {.Key = "Arrow-UP-Up", .Draw = DrawGlyphButton, .Tone = kSteel, .Mark = Glyph::Up},
    {.Key = "Arrow-UP-Dn",
     .Draw = DrawGlyphButton,
     .Tone = kSteel,
     .Pressed = true,
     .Mark = Glyph::Up},
    {.Key = "Button_Up", .Draw = DrawRoundButton, .Tone = kSteel},
    {.Key = "Button_Dn", .Draw = DrawRoundButton, .Tone = kSteel, .Pressed = true},
    {.Key = "TrackTypSingle",
     .Draw = DrawBadge,
     .Tone = QColor(0x3A, 0x78, 0xB8),
     .Mark = Glyph::Wave},
    {.Key = "TrackTypBar",
     .Draw = DrawBadge,
     .Tone = QColor(0x3A, 0x98, 0x70),
     .Mark = Glyph::Bars},
    {.Key = "TrackTypStep",
     .Draw = DrawBadge,
     .Tone = QColor(0xB0, 0x78, 0x30),
     .Mark = Glyph::Steps},
    {.Key = "Effects_BallGreen", .Draw = DrawBall, .Tone = kGreen},
    {.Key = "Effects_BallRed", .Draw = DrawBall, .Tone = kRed},
    {.Key = "Effects_Delete", .Draw = DrawGlyphButton, .Tone = kSteel, .Mark = Glyph::Cross},
    {.Key = "Effects_DeleteDn",
     .Draw = DrawGlyphButton,
     .Tone = kSteel,
     .Pressed = true,
     .Mark = Glyph::Cross},
    {.Key = "Effects_MoveDown", .Draw = DrawGlyphButton, .Tone = kSteel, .Mark = Glyph::Down},
    {.Key = "Effects_MoveDownDn",
     .Draw = DrawGlyphButton,
     .Tone = kSteel,
     .Pressed = true,
     .Mark = Glyph::Down},
    {.Key = "Effects_MoveUp", .Draw = DrawGlyphButton, .Tone = kSteel, .Mark = Glyph::Up},
    {.Key = "Effects_MoveUpDn",
     .Draw = DrawGlyphButton,
     .Tone = kSteel,
     .Pressed = true,
     .Mark = Glyph::Up},
    {.Key = "SliderPointer_Piano", .Draw = DrawThumb, .Tone = QColor(0xE8, 0xE8, 0xE0)},
    {.Key = "SliderPointer_Pan", .Draw = DrawThumb, .Tone = QColor(0xD8, 0x90, 0x40)},
    {.Key = "SliderPointer_Pan_Gray", .Draw = DrawThumb, .Tone = QColor(0x90, 0x94, 0x98)},
    {.Key = "SliderPointer_Vol", .Draw = DrawThumb, .Tone = QColor(0x50, 0xA0, 0xD8)},
    {.Key = "SliderPointer_Vol_Gray", .Draw = DrawThumb, .Tone = QColor(0x90, 0x94, 0x98)},
};

}  // namespace

// Finds the row, then lets its function paint the whole image. A width or height of zero or less
// also ends in a null image, which WriteSet reports as missing artwork.
QImage DrawSkinPicture(const std::string& key, int width, int height) {
  const auto art = std::find_if(std::begin(kArtworks), std::end(kArtworks),
                                [&](const Artwork& a) { return key == a.Key; });
  if (art == std::end(kArtworks)) return {};
  // RGB32 has no usable alpha, which is why see-through parts are marked by colour.
  QImage image(width, height, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so whatever a draw function leaves unpainted must be set
  // first.
  image.fill(kSeeThrough);
  QPainter painter(&image);
  art->Draw(painter, image.rect(), *art);
  // The painter has to let go of the image before it is returned; its destructor would run only
  // after the image had been handed over.
  painter.end();
  return image;
}

}  // namespace support

// Artwork of the recording dialog and the recorded-audio editor: the bird's two frames, the
// volume slider and pointer, and the editor's picture buttons (0 pressed, 1 normal, 2 hovered).
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "support/kids_pictures/kids_artwork.h"

namespace support {

namespace {

// The bird: a round yellow body, an orange beak and a wing up (frame 0) or down (frame 1), with
// a note coming out of its beak while it sings.
QImage Bird(int frame, int width, int height) {
  // The image has an alpha channel and starts out transparent, so what lies behind the bird shows
  // around it.
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Places and most sizes are fractions of the picture, so the bird scales with it; pen widths,
  // the eye and the note's head are in plain pixels.
  const QPointF body(width * 0.42, height * 0.58);
  p.setPen(QPen(QColor(190, 140, 0), 1.5));
  p.setBrush(QColor(255, 210, 40));
  p.drawEllipse(body, height * 0.3, height * 0.26);
  p.drawEllipse(QPointF(width * 0.6, height * 0.36), height * 0.17, height * 0.17);
  p.setBrush(QColor(240, 120, 20));
  QPolygonF beak;
  // Half the gap at the tip of the beak. At a height of 100 the tip spans 29 to 43 in frame 0 and
  // 34 to 38 in frame 1.
  const double open = frame == 0 ? height * 0.07 : height * 0.02;
  beak << QPointF(width * 0.68, height * 0.33) << QPointF(width * 0.8, height * 0.36 - open)
       << QPointF(width * 0.8, height * 0.36 + open) << QPointF(width * 0.68, height * 0.41);
  p.drawPolygon(beak);
  p.setBrush(Qt::black);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(width * 0.62, height * 0.32), 2.2, 2.2);
  p.setPen(QPen(QColor(190, 140, 0), 1.5));
  p.setBrush(QColor(250, 180, 20));
  QPainterPath wing;
  // This is the control point of the curve, which pulls the wing toward it without being reached.
  // At a height of 100 the values 18 and 86 put the middle of the curve at about 38 and 72, above
  // and below the shoulder.
  const double tip = frame == 0 ? height * 0.18 : height * 0.86;
  wing.moveTo(width * 0.3, height * 0.55);
  wing.quadTo(width * 0.2, tip, width * 0.44, height * 0.6);
  wing.closeSubpath();
  p.drawPath(wing);
  p.setPen(QPen(QColor(240, 120, 20), 2));
  p.drawLine(QPointF(width * 0.38, height * 0.82), QPointF(width * 0.36, height * 0.95));
  p.drawLine(QPointF(width * 0.48, height * 0.82), QPointF(width * 0.5, height * 0.95));
  // The note belongs to the frame with the open beak, so alternating the frames makes it appear
  // and vanish.
  if (frame == 0) {
    p.setPen(QPen(QColor(0, 0, 192), 2));
    p.setBrush(QColor(0, 0, 192));
    p.drawEllipse(QPointF(width * 0.86, height * 0.3), 3.5, 2.8);
    p.drawLine(QPointF(width * 0.86 + 3.2, height * 0.3),
               QPointF(width * 0.86 + 3.2, height * 0.08));
    p.drawLine(QPointF(width * 0.86 + 3.2, height * 0.08),
               QPointF(width * 0.86 + 8, height * 0.14));
  }
  return image;
}

QImage Slider(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(QColor(60, 90, 150));
  // The unnamed painter ends with this statement, so the drawing is finished before the image is
  // returned.
  QPainter(&image).fillRect(QRectF(0, 0, width, 1), QColor(140, 170, 220));
  return image;
}

// Five corners: a flat top, straight sides down to 60 percent of the height, then a point at the
// bottom centre. The half-pixel inset keeps the smoothed one-pixel outline inside the image and
// its straight edges sharp.
QImage Pointer(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPolygonF shape;
  shape << QPointF(0.5, 0.5) << QPointF(width - 0.5, 0.5) << QPointF(width - 0.5, height * 0.6)
        << QPointF(width / 2.0, height - 0.5) << QPointF(0.5, height * 0.6);
  p.setPen(QPen(QColor(120, 0, 0), 1));
  p.setBrush(QColor(220, 40, 40));
  p.drawPolygon(shape);
  return image;
}

// What each editor button shows on its face.
enum class Face { ZoomIn, ZoomOut, VolumeUp, VolumeDown, Delete };

// Draws in fixed pixel distances from the centre of the box, so moving the box moves the symbol,
// but a larger box does not enlarge it.
void DrawFace(QPainter& p, Face face, QRectF box) {
  const QPointF c = box.center();
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  switch (face) {
    case Face::ZoomIn:
    case Face::ZoomOut:
      p.drawEllipse(c + QPointF(-2, -2), 7, 7);
      // The lens has radius 7 around -2,-2, so its rim crosses the diagonal at about 3,3, where
      // the handle starts.
      p.drawLine(c + QPointF(3, 3), c + QPointF(9, 9));
      p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(c + QPointF(-6, -2), c + QPointF(2, -2));
      if (face == Face::ZoomIn) p.drawLine(c + QPointF(-2, -6), c + QPointF(-2, 2));
      break;
    case Face::VolumeUp:
    case Face::VolumeDown: {
      // The arrow is described pointing down and d mirrors it. As y grows downward, -1 puts the
      // tip 10 pixels above the centre for louder.
      const double d = face == Face::VolumeUp ? -1 : 1;
      QPolygonF arrow;
      arrow << c + QPointF(0, 10 * d) << c + QPointF(-9, -1 * d) << c + QPointF(-4, -1 * d)
            << c + QPointF(-4, -10 * d) << c + QPointF(4, -10 * d) << c + QPointF(4, -1 * d)
            << c + QPointF(9, -1 * d);
      // Without this the thick white pen set at the top would widen the filled arrow.
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawPolygon(arrow);
      break;
    }
    case Face::Delete:
      p.drawLine(c + QPointF(-7, -7), c + QPointF(7, 7));
      p.drawLine(c + QPointF(7, -7), c + QPointF(-7, 7));
      break;
  }
}

// The image is filled with an opaque colour, so that colour shows outside the rounded corners. The
// button takes its whole state from index: 0 and 2 change the colour, and any other value leaves
// it as given.
QImage EditorButton(Face face, QColor colour, int index, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(QColor(196, 220, 236));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The state must be applied before the border is derived from the colour below, so that the rim
  // darkens and lightens along with the face. A factor of 130 divides the brightness by 1.3, which
  // takes a blue of 220 to about 169.
  if (index == 0) colour = colour.darker(130);
  if (index == 2) colour = colour.lighter(125);
  p.setPen(QPen(colour.darker(150), 1));
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(1, 1, width - 2, height - 2), 7, 7);
  // Shifts the symbol one pixel right and down while pressed; the button's outline stays in place.
  const double sink = index == 0 ? 1 : 0;
  DrawFace(p, face, QRectF(sink, sink, width, height));
  return image;
}

}  // namespace

// Finds the picture by its key and draws it at the size asked for. A key that matches nothing
// gives a null image, which the caller can test for.
QImage DrawAudioPicture(const QString& key, int width, int height) {
  struct Button {
    const char* Key;
    Face Shows;
    QColor Colour;
  };
  const Button buttons[] = {
      {.Key = "ZoomInBakBtn", .Shows = Face::ZoomIn, .Colour = QColor(60, 120, 220)},
      {.Key = "ZoomOutBakBtn", .Shows = Face::ZoomOut, .Colour = QColor(60, 120, 220)},
      {.Key = "VolumeUpBakBtn", .Shows = Face::VolumeUp, .Colour = QColor(40, 170, 70)},
      {.Key = "VolumeDnBakBtn", .Shows = Face::VolumeDown, .Colour = QColor(250, 150, 30)},
      {.Key = "DeleteBakBtn", .Shows = Face::Delete, .Colour = QColor(210, 50, 50)},
  };
  for (const Button& button : buttons) {
    const QString name(button.Key);
    // Exactly one character may follow the name: "ZoomInBakBtn2" matches and is drawn as hovered,
    // while the bare name or one with two digits does not. A last character that is no digit turns
    // into 0 and so gives the pressed look.
    if (key.startsWith(name) && key.size() == name.size() + 1) {
      return EditorButton(button.Shows, button.Colour, key.right(1).toInt(), width, height);
    }
  }
  if (key == "AnimImg0") return Bird(0, width, height);
  if (key == "AnimImg1") return Bird(1, width, height);
  if (key == "VolumeSliderImg") return Slider(width, height);
  if (key == "VolumePrtImg") return Pointer(width, height);
  return {};
}

}  // namespace support

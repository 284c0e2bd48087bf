// The raised tune picture, in the passes' fixed order.
#include "kids/ui/raised_tune_picture.h"

#include "kids/ui/kids_pictures.h"
#include "platform/numbers.h"

namespace totloom {

namespace {

enum class Change { Darken, Lighten };

// One pass: pixels from (x, y) stepping by (dx, dy), count of them, one change.
struct EdgePass {
  int X;
  int Y;
  int Dx;
  int Dy;
  int Count;
  Change How;
  float Factor;
};

// Pixels in two passes change twice, in this order.
constexpr EdgePass kPasses[] = {
    {.X = 1, .Y = 30, .Dx = 1, .Dy = 0, .Count = 30, .How = Change::Darken, .Factor = 0.7f},
    {.X = 30, .Y = 1, .Dx = 0, .Dy = 1, .Count = 30, .How = Change::Darken, .Factor = 0.7f},
    {.X = 0, .Y = 31, .Dx = 1, .Dy = 0, .Count = 32, .How = Change::Darken, .Factor = 0.4f},
    {.X = 31, .Y = 0, .Dx = 0, .Dy = 1, .Count = 32, .How = Change::Darken, .Factor = 0.4f},
    {.X = 1, .Y = 1, .Dx = 1, .Dy = 0, .Count = 30, .How = Change::Lighten, .Factor = 0.4f},
    {.X = 1, .Y = 1, .Dx = 0, .Dy = 1, .Count = 30, .How = Change::Lighten, .Factor = 0.4f},
    {.X = 0, .Y = 0, .Dx = 1, .Dy = 0, .Count = 32, .How = Change::Lighten, .Factor = 0.8f},
    {.X = 0, .Y = 0, .Dx = 0, .Dy = 1, .Count = 32, .How = Change::Lighten, .Factor = 0.8f},
};

// The factor is single precision, the arithmetic double: 5 x 0.7 gives 3.
int Changed(int component, Change how, float factor) {
  const double f = factor;
  const double value = how == Change::Darken ? component * f : component + f * (255 - component);
  return int(platform::RoundEven(value));
}

}  // namespace

QImage MakeRaisedTunePicture(const KidsTuneType& tune) {
  QImage surface = ToImage(tune.Picture);
  for (const EdgePass& pass : kPasses) {
    for (int i = 0; i < pass.Count; ++i) {
      const int x = pass.X + i * pass.Dx;
      const int y = pass.Y + i * pass.Dy;
      const QRgb colour = surface.pixel(x, y);
      surface.setPixel(x, y,
                       qRgb(Changed(qRed(colour), pass.How, pass.Factor),
                            Changed(qGreen(colour), pass.How, pass.Factor),
                            Changed(qBlue(colour), pass.How, pass.Factor)));
    }
  }
  return surface;
}

}  // namespace totloom

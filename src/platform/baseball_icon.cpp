#include "platform/baseball_icon.h"

#include <cmath>

#include "platform/screen.h"

namespace korvex {

namespace {

constexpr double kCentre = kIconSize / 2.0;
constexpr double kRadius = 58;

// One seam: an arc of a circle whose centre lies off the ball to one side,
// so the arc bows into the ball, with stitches across it.
struct Seam {
  double centreX;
  double firstAngle, lastAngle;  // the arc, radians counter-clockwise
};
// Arcs run counter-clockwise from the first angle to the last, through 0 if
// need be (a negative angle would draw a radius line).
constexpr double kPi = 3.14159265358979;
constexpr double kSeamRadius = 62;
constexpr double kSeamHalf = 0.75;
constexpr Seam kSeams[] = {
    {kCentre - 84, 2 * kPi - kSeamHalf, kSeamHalf},  // the left seam bows right
    {kCentre + 84, kPi - kSeamHalf, kPi + kSeamHalf},  // the right seam bows left
};
constexpr int kStitchesPerSeam = 7;
constexpr double kStitchSpread = 0.56;  // angle from the seam's middle to its last stitch

void DrawSeam(Screen& screen, const Seam& seam) {
  screen.Circle(seam.centreX, kCentre, kSeamRadius, 12, seam.firstAngle, seam.lastAngle, 1.0);
  const double middle = seam.firstAngle < seam.lastAngle ? (seam.firstAngle + seam.lastAngle) / 2
                                                        : (seam.firstAngle + seam.lastAngle) / 2 - kPi;
  for (int i = 0; i < kStitchesPerSeam; ++i) {
    const double a = middle - kStitchSpread + 2 * kStitchSpread * i / (kStitchesPerSeam - 1);
    // A point of the seam, the way across it and the way along it.
    const double x = seam.centreX + kSeamRadius * std::cos(a);
    const double y = kCentre - kSeamRadius * std::sin(a);
    const double acrossX = std::cos(a), acrossY = -std::sin(a);
    const double alongX = -acrossY, alongY = acrossX;
    // A little V across the seam, as the red thread lies on a real ball.
    screen.Line(x + 5 * acrossX - 3 * alongX, y + 5 * acrossY - 3 * alongY, x, y, 4);
    screen.Line(x - 5 * acrossX - 3 * alongX, y - 5 * acrossY - 3 * alongY, x, y, 4);
  }
}

}  // namespace

std::vector<std::uint8_t> DrawBaseballIcon(Screen& screen) {
  screen.SetMode(Mode::Graphics480);
  screen.Line(0, 0, kIconSize - 1, kIconSize - 1, kIconClearColour, LineKind::FilledBox);
  // A dark rim, then the white leather inside it.
  screen.Circle(kCentre, kCentre, kRadius, 8, 1.0);
  screen.Fill(kCentre, kCentre, 8, 8);
  screen.Circle(kCentre, kCentre, kRadius - 2, 15, 1.0);
  screen.Fill(kCentre, kCentre, 15, 15);
  // The shade on the side away from the light.
  screen.Circle(kCentre, kCentre, kRadius - 3, 7, 4.1, 6.0, 1.0);
  screen.Circle(kCentre, kCentre, kRadius - 4, 7, 4.4, 5.7, 1.0);
  for (const Seam& seam : kSeams) DrawSeam(screen, seam);

  std::vector<std::uint8_t> square;
  square.reserve(static_cast<std::size_t>(kIconSize) * kIconSize);
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) square.push_back(static_cast<std::uint8_t>(screen.PixelAt(x, y)));
  }
  return square;
}

}  // namespace korvex

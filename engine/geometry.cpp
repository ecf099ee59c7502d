/*
 * Box, point and angle arithmetic with no mutable shared state. The two angle lookups answer four
 * exact diagonals themselves and send every other angle through one index function, so both read
 * the same entry of their parallel tables.
 */
#include "engine/geometry.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace vqx {

int Trunc(double value) {
  // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  if (value <= lo) return std::numeric_limits<int>::min();
  if (value >= hi) return std::numeric_limits<int>::max();
  return static_cast<int>(value);  // truncates toward zero
}

bool RectIsSet(const TRect& box) {
  return box.Left != 0 || box.Top != 0 || box.Right != 0 || box.Bottom != 0;
}

// A box of four zeros still contains the single point (ox, oy), so absence has to be tested
// separately with RectIsSet.
bool PointInBox(int px, int py, int ox, int oy, const TRect& box) {
  return ox + box.Left <= px && px <= ox + box.Right && oy + box.Top <= py && py <= oy + box.Bottom;
}

void MirrorBoxX(TRect& box, int width) {
  // Saved because Left is overwritten before Right needs it. In width 10, columns 2 to 4 become 5
  // (10 - 4 - 1) to 7 (10 - 2 - 1).
  const int left = box.Left;
  box.Left = width - box.Right - 1;
  box.Right = width - left - 1;
}

void MirrorBoxY(TRect& box, int height) {
  const int top = box.Top;
  box.Top = height - box.Bottom - 1;
  box.Bottom = height - top - 1;
}

double PointDistance(TPoint p1, TPoint p2) {
  // Widening before the subtraction keeps far-apart points from overflowing int.
  const double dx = static_cast<double>(p1.X) - p2.X;
  const double dy = static_cast<double>(p1.Y) - p2.Y;
  return std::sqrt(dx * dx + dy * dy);
}

int CentreDelta(int a, int aw, int c, int cw, bool abs) {
  // Each half truncates on its own: widths 5 and 8 from the same left edge give 4 - 2 = 2.
  const int d = (c + cw / 2) - (a + aw / 2);
  return abs ? std::abs(d) : d;
}

namespace {

// cos and sin of 0, 10, ..., 350 degrees, rounded to four decimals.
constexpr double kCos[36] = {
    1,       0.9848,  0.9397,  0.866,   0.766,   0.6428,  0.5,     0.342,   0.1736,
    0,       -0.1736, -0.342,  -0.5,    -0.6428, -0.766,  -0.866,  -0.9397, -0.9848,
    -1,      -0.9848, -0.9397, -0.866,  -0.766,  -0.6428, -0.5,    -0.342,  -0.1736,
    0,       0.1736,  0.342,   0.5,     0.6428,  0.766,   0.866,   0.9397,  0.9848,
};
constexpr double kSin[36] = {
    0,       0.1736,  0.342,   0.5,     0.6428,  0.766,   0.866,   0.9397,  0.9848,
    1,       0.9848,  0.9397,  0.866,   0.766,   0.6428,  0.5,     0.342,   0.1736,
    0,       -0.1736, -0.342,  -0.5,    -0.6428, -0.766,  -0.866,  -0.9397, -0.9848,
    -1,      -0.9848, -0.9397, -0.866,  -0.766,  -0.6428, -0.5,    -0.342,  -0.1736,
};

// (angle mod 360) div 10, both truncating: -9 to -1 fall on entry 0 like 0 to 9. A remainder
// below -9 would index before the table; it is taken as the same angle plus 360 instead.
int TableIndex(int angle) {
  // The remainder keeps the angle's sign: -370 leaves -10, which becomes 350 and entry 35.
  int r = angle % 360;
  if (r < -9) r += 360;
  return r < 0 ? 0 : r / 10;
}

}  // namespace

double TableCos(int angle) {
  // Only these literal values match; 405 goes to the table and reads entry 4, 0.766.
  if (angle == 45 || angle == 315) return 0.7071;
  if (angle == 135 || angle == 225) return -0.7071;
  return kCos[TableIndex(angle)];
}

double TableNegSin(int angle) {
  if (angle == 45 || angle == 135) return -0.7071;
  if (angle == 225 || angle == 315) return 0.7071;
  return -kSin[TableIndex(angle)];
}

}  // namespace vqx

// Geometry shared by every object: boxes, points, the 10-degree angle tables and distances.
#pragma once

#include <cstdint>

namespace vqx {

// A box relative to an object's position: left, top, right, bottom, all inclusive.
// All four coordinates 0 means the box is absent.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TRect&) const = default;
};

struct TPoint {
  int X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};

// Trunc toward zero of a position; a value beyond the integer range (or not a number) is
// held at the nearest end instead of being undefined.
int Trunc(double value);

// Any of the four coordinates is non-zero.
bool RectIsSet(const TRect& box);
// The point (px, py) lies in the box placed at (ox, oy), edges included.
bool PointInBox(int px, int py, int ox, int oy, const TRect& box);
// Mirrors a box inside a cell of the given width (horizontally) or height (vertically).
void MirrorBoxX(TRect& box, int width);
void MirrorBoxY(TRect& box, int height);

double PointDistance(TPoint p1, TPoint p2);
// (c + cw div 2) - (a + aw div 2): how far the centre of c lies right of the centre of a;
// its absolute value when abs is set.
int CentreDelta(int a, int aw, int c, int cw, bool abs);

// Cosine and minus the sine of an angle in degrees (0 right, 90 up; y grows downwards, so
// TableNegSin(90) is -1). 45, 135, 225 and 315 give +-0.7071; any other angle takes the
// multiple of 10 below it, from tables rounded to four decimals.
double TableCos(int angle);
double TableNegSin(int angle);

}  // namespace vqx

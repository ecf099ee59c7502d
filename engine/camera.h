// The camera: the top-left corner of the 256 x 224 view in stage pixels, with four scroll
// limits. The hero's moves scroll it, the map drawing clamps it to the limits, and section
// changes set the limits and centre it.
#pragma once

namespace vqx {

class TCamera {
 public:
  TCamera() { Reset(); }

  // Position (0, 0); limits 0, 0, 256, 224.
  void Reset();
  // Exact coordinate := value, integer coordinate := its truncation.
  void SetX(double value);
  void SetY(double value);
  void SetLeft(int value) { Left = value; }
  void SetTop(int value) { Top = value; }
  void SetRight(int value) { Right = value; }
  void SetBottom(int value) { Bottom = value; }
  int GetX() const { return X; }
  int GetY() const { return Y; }
  int GetLeft() const { return Left; }
  int GetTop() const { return Top; }
  int GetRight() const { return Right; }
  int GetBottom() const { return Bottom; }

  // The point sits 112 pixels from the view's left edge; vertically the view snaps to the
  // 224-pixel screen row that holds y.
  void CenterOn(int x, int y);
  // Keeps the view inside [Left, Right - 256] x [Top, Bottom - 224], the left and top limits
  // first.
  void Clamp();
  // The hero-following scrolls (the hero's centre is his X + 16). Neither clamps.
  void ScrollX(int heroX, double speed, double heroExactX);
  void ScrollY(int heroY, double speed);

  int X = 0, Y = 0;             // view position, Trunc of the exact position
  double ExactX = 0, ExactY = 0;
  int Left = 0, Top = 0, Right = 256, Bottom = 224;  // the view ranges over [Left, Right] x [Top, Bottom]
};

}  // namespace vqx

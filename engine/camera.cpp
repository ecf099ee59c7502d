#include "engine/camera.h"

#include <cstdlib>

#include "engine/geometry.h"

namespace vqx {

void TCamera::Reset() {
  SetX(0);
  SetY(0);
  Left = 0;
  Top = 0;
  Right = 256;
  Bottom = 224;
}

void TCamera::SetX(double value) {
  ExactX = value;
  X = Trunc(value);
}

void TCamera::SetY(double value) {
  ExactY = value;
  Y = Trunc(value);
}

void TCamera::CenterOn(int x, int y) {
  SetX(x - 112);
  SetY((y / 224) * 224);
}

void TCamera::Clamp() {
  if (X < Left)
    SetX(Left);
  else if (X > Right - 256)
    SetX(Right - 256);
  if (Y < Top)
    SetY(Top);
  else if (Y > Bottom - 224)
    SetY(Bottom - 224);
}

void TCamera::ScrollX(int heroX, double speed, double heroExactX) {
  const int centre = heroX + 16;
  if (speed < 0) {
    // Moving left: while the hero's centre is right of the view's middle the camera keeps
    // its whole-pixel position and takes the hero's fraction.
    if (centre - X > 128)
      ExactX = X + (heroExactX - heroX);
    else
      ExactX += speed;
    X = Trunc(ExactX);
  } else if (speed > 0) {
    if ((X + 256) - centre > 128)
      ExactX = X + (heroExactX - heroX);
    else
      ExactX += speed;
    X = Trunc(ExactX);
  }
  // The hero's centre exactly in the middle locks the camera to his exact position.
  if (centre - 128 == X) {
    ExactX = heroExactX + 16 - 128;
    X = Trunc(ExactX);
  }
}

void TCamera::ScrollY(int heroY, double speed) {
  if (std::abs(static_cast<long long>(Bottom) - Top) <= 224) {
    // A room one screen high.
    ExactY = Top;
    Y = Top;
    return;
  }
  const long long d = std::abs(static_cast<long long>(heroY) - Y);
  if ((d > 0 && d <= 64 && speed < 0) || (d >= 160 && d < 224 && speed > 0)) {
    ExactY += speed;
    Y = Trunc(ExactY);
  }
}

}  // namespace vqx

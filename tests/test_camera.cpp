// The camera: centring, clamping to the scroll limits and the hero-following scrolls.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera.h"

namespace vqx {
namespace {

TEST(Camera, CenterOnPutsThePoint112FromTheLeftAndSnapsToTheScreenRow) {
  struct Case { int x, y, camX, camY; };
  // X is the point's x minus 112, and Y is y divided by 224 as integers, times 224: for (300,
  // 230), 300 - 112 = 188 and 230 / 224 = 1, giving 224. No limit is applied here, so X may come
  // out negative.
  const Case cases[] = {
      {300, 230, 188, 224}, {50, 100, -62, 0}, {112, 448, 0, 448},
      {0, -10, -112, 0},     // -10 div 224 is 0 (toward zero)
      {10, -300, -102, -224},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    TCamera cam;
    cam.CenterOn(c.x, c.y);
    EXPECT_EQ(cam.X, c.camX);
    EXPECT_EQ(cam.Y, c.camY);
    // ScrollX and ScrollY add the speed to the exact position, so CenterOn has to set it along
    // with the integer one.
    EXPECT_EQ(cam.ExactX, c.camX);
    EXPECT_EQ(cam.ExactY, c.camY);
  }
}

TEST(Camera, ClampKeepsTheViewInsideTheLimits) {
  struct Case { int left, top, right, bottom; double x, y; int camX, camY; };
  // The view is 256 by 224, so the far limits are right - 256 and bottom - 224: 512 gives 256,
  // 1000 gives 776. A call corrects each axis at most once: with right at 200, -10 stops at 0 and
  // is not then pulled on to -56.
  const Case cases[] = {
      {0, 0, 512, 224, 300, 0, 256, 0},    {0, 0, 512, 224, -4, 0, 0, 0},
      {0, 0, 512, 224, 100, 5, 100, 0},    {0, 0, 512, 224, 50, -3, 50, 0},
      {0, 0, 200, 224, -10, 0, 0, 0},      // narrower than the view: the left limit first
      {0, 0, 200, 224, 10, 0, -56, 0},     {0, 224, 256, 1000, 0, 100, 0, 224},
      {0, 224, 256, 1000, 0, 800, 0, 776},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    TCamera cam;
    cam.SetLeft(c.left);
    cam.SetTop(c.top);
    cam.SetRight(c.right);
    cam.SetBottom(c.bottom);
    cam.SetX(c.x);
    cam.SetY(c.y);
    cam.Clamp();
    EXPECT_EQ(cam.GetX(), c.camX);
    EXPECT_EQ(cam.GetY(), c.camY);
  }
  // The tests use the integer position: a fraction past the limit stays.
  TCamera cam;
  // 256.5 has the integer position 256, exactly 512 - 256, so nothing is corrected.
  cam.SetRight(512);
  cam.SetX(256.5);
  cam.Clamp();
  EXPECT_EQ(cam.ExactX, 256.5);

  // After CenterOn (50, 100) the next clamp moves the view to the left limit.
  cam.Reset();
  cam.SetRight(1024);
  cam.CenterOn(50, 100);
  cam.Clamp();
  EXPECT_EQ(cam.X, 0);
}

TEST(Camera, ScrollX) {
  struct Case { const char* what; double camExact; int heroX; double heroExact, speed; double exact; int x; };
  // The hero's centre in the view is heroX + 16 - X, and the middle is 128. Locking sets the exact
  // position to heroExact - 112. In the last row the centre is at 129, the move gives 11.2, the
  // centre is then 123 + 16 - 11 = 128, and the lock makes it 123.3 - 112 = 11.3.
  const Case cases[] = {
      {"right, centre at view 120: keeps its pixel, takes the fraction", 0, 104, 104.25, 1.5, 0.25, 0},
      {"right, centre at view 140: moves", 0, 124, 124.25, 1.5, 1.5, 1},
      {"left, centre at view 140: takes the fraction", 100, 224, 224.75, -1.5, 100.75, 100},
      {"left, centre at view 120: moves", 100, 204, 204.5, -1.5, 98.5, 98},
      {"left, centre exactly 128 from the left edge: moves", 0, 112, 112, -1, -1, -1},
      {"left past 0 truncates toward zero", 0.5, 100, 100, -1, -0.5, 0},
      {"standing in the middle locks to the hero", 10, 122, 122.4, 0, 10.4, 10},
      {"standing elsewhere: no change", 10.3, 150, 150, 0, 10.3, 10},
      {"a move that brings the centre to the middle locks", 10.7, 123, 123.3, 0.5, 11.3, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCamera cam;
    cam.SetX(c.camExact);
    cam.ScrollX(c.heroX, c.speed, c.heroExact);
    EXPECT_NEAR(cam.ExactX, c.exact, 1e-9);
    EXPECT_EQ(cam.X, c.x);
  }
}

TEST(Camera, ScrollY) {
  struct Case { int top, bottom; double camExact; int heroY; double speed; double exact; };
  // With d = heroY - Y, moving up scrolls for d up to 64 except 0, negative d included; moving
  // down scrolls for d from 160 to 223. Hence 164 scrolls from 100 and 165 does not.
  const Case cases[] = {
      {448, 672, 100, 500, 5, 448},    // one screen high: pinned to the top, whatever the speed
      {448, 672, 100, 500, 0, 448},    {500, 300, 0, 0, 0, 500},
      {0, 1000, 100, 100, -2, 100},    // d = 0: no scroll even when moving up
      {0, 1000, 100, 140, -2, 98},     {0, 1000, 100, 164, -2, 98},   {0, 1000, 100, 165, -2, 100},
      {0, 1000, 100, 40, -2, 98},      {0, 1000, 100, 140, 2, 100},   // moving down near the top
      {0, 1000, 100, 260, 3, 103},     {0, 1000, 100, 259, 3, 100},   {0, 1000, 100, 323, 3, 103},
      {0, 1000, 100, 324, 3, 100},     {0, 1000, 100, 260, -3, 100},
      {0, 1000, 100.5, 140, -0.75, 99.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.heroY) + " at " + std::to_string(c.speed));
    TCamera cam;
    cam.SetTop(c.top);
    cam.SetBottom(c.bottom);
    cam.SetY(c.camExact);
    cam.ScrollY(c.heroY, c.speed);
    EXPECT_DOUBLE_EQ(cam.ExactY, c.exact);
    EXPECT_EQ(cam.Y, static_cast<int>(c.exact));
  }
}

}  // namespace
}  // namespace vqx

// The weapon-get screen's two pictures, in the upper palette entries (128-254) that the
// screen fades out before the demonstration, so that only the hero and the captions stay.
#include <string>

#include "tools/content/canvas.h"
#include "tools/content/screens.h"

namespace vqx::content {

namespace {

// Pose cells of "wpget_v": 158 x 143, five a row, two rows.
constexpr int kPoseW = 158, kPoseH = 143;

uint8_t Upper(int row, int hue) { return static_cast<uint8_t>(128 + 16 * row + hue); }

// The backdrop: a framed field with stripes.
CBitmap8 Backdrop() {
  Canvas c(256, 224, Upper(1, 9));
  for (int y = 8; y < 224; y += 24) c.Fill(0, y, 256, 4, Upper(2, 9));
  c.Frame(0, 0, 256, 224, Upper(3, 9));
  c.LargeText(16, 30, "WEAPON", Upper(3, 12));
  return c.bitmap();
}

// The poses: cell (column, row) of each boss's weapon, and the plain pose at column 632.
CBitmap8 Poses() {
  static const char* const kNames[2][5] = {{"ZIBO", "KLAXO", "ELEKRON", "SCRAPO", "POSE"},
                                           {"GLACIO", "CINDREL", "HAZARO", "RENDO", ""}};
  Canvas c(5 * kPoseW, 2 * kPoseH, kTransparent);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 5; ++col) {
      const int x = col * kPoseW, y = row * kPoseH, hue = 1 + (row * 5 + col) % 14;
      c.Frame(x, y, kPoseW, kPoseH, Upper(3, hue));
      c.Fill(x + 54, y + 30, 50, 90, Upper(2, hue));  // the figure
      c.Fill(x + 66, y + 12, 26, 22, Upper(3, hue));  // its head
      c.Small(x + 6, y + kPoseH - 10, kNames[row][col], Upper(3, hue));
    }
  return c.bitmap();
}

}  // namespace

bool WeaponGetSheet(const std::string& key, CBitmap8& out) {
  if (key == "wpget_back")
    out = Backdrop();
  else if (key == "wpget_v")
    out = Poses();
  else
    return false;
  return true;
}

}  // namespace vqx::content

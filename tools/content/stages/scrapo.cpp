// The placeholder "scrapo": seventeen sections of one screen, and the backdrop its elevator
// shaft shows behind the map ("elevator", 256 x 224).
#include "tools/content/canvas.h"
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {
bool Sheet(const std::string& key, CBitmap8& out) {
  if (key != "elevator") return false;
  Canvas c(256, 224, 16 + 9);
  for (int x = 0; x < 256; x += 32) c.Fill(x, 0, 4, 224, 32 + 9);
  for (int y = 0; y < 224; y += 56) c.Fill(0, y, 256, 2, 48 + 9);
  out = c.bitmap();
  return true;
}
}  // namespace

StageContent ScrapoStage() {
  StageContent s;
  s.Layout = {.Key = "scrapo", .Screens = Screens(17), .ContinueScene = 2, .BossScene = 3};
  s.Sheet = Sheet;
  return s;
}

}  // namespace vqx::content

// The placeholder "demo", the weapon-get demonstration: two plain one-screen sections
// (walls and floor only). Section 0 has its walls inside the view (columns 0 and 15), so
// that a shot bouncing back meets the hero again; the hero's start is tile (2, 10), his
// floor row 12.
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {
void InnerWall(writers::StageMap& m, const StageLayout&) {
  for (int row = 0; row < 12; ++row) m.SetTile(15, row, kWall, kSolid);
}
}  // namespace

StageContent DemoStage() {
  StageContent s;
  s.Layout = {.Key = "demo", .Screens = {1, 1}, .ContinueScene = 0, .BossScene = 1, .Plain = true};
  s.AddTiles = InnerWall;
  return s;
}

}  // namespace vqx::content

// The placeholder "nimbo": twelve sections of one screen on a map at least 404 tiles wide,
// the cells its scripts rewrite. Section 3, where its spotlight pass shows front chips only
// near the hero, has railings; section 2 holds the storm chips 138-143, which its storm swaps
// for 154-159.
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {
void PassTiles(writers::StageMap& m, const StageLayout& l) {
  AddRailings(m, l, 3);
  const int x0 = FirstColumn(l, 2);
  for (int i = 0; i < 6; ++i) m.SetFront(x0 + 5 + i, 4, static_cast<uint16_t>(138 + i));
}
}  // namespace

StageContent NimboStage() {
  StageContent s;
  s.Layout = {.Key = "nimbo", .Screens = Screens(12), .MinColumns = 404, .MinRows = 14, .ContinueScene = 2,
              .BossScene = 3};
  s.AddTiles = PassTiles;
  return s;
}

}  // namespace vqx::content

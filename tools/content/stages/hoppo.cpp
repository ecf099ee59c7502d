// The placeholder "hoppo": eleven sections of one screen on a map at least 240 tiles wide,
// the cells its scripts rewrite. The common enemies are met on the way through it: the
// cannon in section 1, the flyers in section 2, the walkers and hoppers in sections 3 and
// 4, the bomb and the block trio in section 5.
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {
// Columns from the section's left end.
std::vector<std::string> Spawns(const StageLayout& l, size_t n) {
  std::vector<std::string> lines;
  switch (n) {
    case 1: lines = {"dcanon,9,10"}; break;
    case 2: lines = {"tpropellern,6,3,cdLeft", "ondulo,14,3,cdLeft", "cfn24,3,6"}; break;
    case 3: lines = {"pforce,14,9", "bufoli,6,10+1", "capulo,3,10"}; break;
    case 4: lines = {"stribulo,14,11", "btank,2,9+4,cdRight"}; break;
    case 5: lines = {"cbomb,13,10,cbLeft", "bblock,3,9,5,8,7,7,0,0"}; break;
    default: break;
  }
  return PlaceInSection(l, n, lines);
}
}  // namespace

StageContent HoppoStage() {
  StageContent s;
  s.Layout = {.Key = "hoppo", .Screens = Screens(11), .MinColumns = 240, .ContinueScene = 2, .BossScene = 3};
  s.Spawns = Spawns;
  return s;
}

}  // namespace vqx::content

// The placeholder "morbek3": sixteen sections of one screen on a map of at least 175 x 100
// tiles, the cells its scripts rewrite. Sections 1-3, where its spotlight pass shows front
// chips only near the hero, have railings.
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {
void PassTiles(writers::StageMap& m, const StageLayout& l) {
  for (size_t section = 1; section <= 3; ++section) AddRailings(m, l, section);
}
}  // namespace

StageContent Morbek3Stage() {
  StageContent s;
  s.Layout = {.Key = "morbek3", .Screens = Screens(16), .MinColumns = 175, .MinRows = 100, .ContinueScene = 2,
              .BossScene = 3};
  s.AddTiles = PassTiles;
  return s;
}

}  // namespace vqx::content

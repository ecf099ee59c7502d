// The placeholder "duskel": twenty-one sections of one screen on a map of at least 260 x 111 tiles, the cells its scripts rewrite.
#include "tools/content/stages/stages.h"

namespace vqx::content {

StageContent DuskelStage() {
  StageContent s;
  s.Layout = {.Key = "duskel", .Screens = Screens(21), .MinColumns = 260, .MinRows = 111, .ContinueScene = 2,
              .BossScene = 3};
  return s;
}

}  // namespace vqx::content

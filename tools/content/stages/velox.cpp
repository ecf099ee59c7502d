// The placeholder "velox": sixteen sections of one screen (its scripts make the road in sections 13 to 15).
#include "tools/content/stages/stages.h"

namespace vqx::content {

StageContent VeloxStage() {
  StageContent s;
  s.Layout = {.Key = "velox", .Screens = Screens(16), .ContinueScene = 2, .BossScene = 3};
  return s;
}

}  // namespace vqx::content

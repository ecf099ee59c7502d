// The placeholder "rendo": nine sections of one screen on a map at least 304 tiles wide, the cells its scripts rewrite.
#include "tools/content/stages/stages.h"

namespace vqx::content {

StageContent RendoStage() {
  StageContent s;
  s.Layout = {.Key = "rendo", .Screens = Screens(9), .MinColumns = 304, .ContinueScene = 2, .BossScene = 3};
  return s;
}

}  // namespace vqx::content

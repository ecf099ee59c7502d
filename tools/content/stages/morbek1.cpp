// The placeholder "morbek1": nine sections of one screen on a map at least 351 tiles wide, the cells its scripts rewrite.
#include "tools/content/stages/stages.h"

namespace vqx::content {

StageContent Morbek1Stage() {
  StageContent s;
  s.Layout = {.Key = "morbek1", .Screens = Screens(9), .MinColumns = 351, .MinRows = 14, .ContinueScene = 2,
              .BossScene = 3};
  return s;
}

}  // namespace vqx::content

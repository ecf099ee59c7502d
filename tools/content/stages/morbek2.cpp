// The placeholder "morbek2": nine sections of one screen.
#include "tools/content/stages/stages.h"

namespace vqx::content {

StageContent Morbek2Stage() {
  StageContent s;
  s.Layout = {.Key = "morbek2", .Screens = Screens(9), .ContinueScene = 2, .BossScene = 3};
  return s;
}

}  // namespace vqx::content

// The placeholder "glacio": four sections of one screen.
#include "tools/content/stages/stages.h"

namespace vqx::content {

StageContent GlacioStage() {
  StageContent s;
  s.Layout = {.Key = "glacio", .Screens = Screens(4), .ContinueScene = 2, .BossScene = 3};
  return s;
}

}  // namespace vqx::content

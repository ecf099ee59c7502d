// The placeholder "demo", the weapon-get demonstration: two plain one-screen sections
// (walls and floor only).
#include "tools/content/stages/stages.h"

namespace vqx::content {

StageContent DemoStage() {
  StageContent s;
  s.Layout = {.Key = "demo", .Screens = {1, 1}, .ContinueScene = 0, .BossScene = 1, .Plain = true};
  return s;
}

}  // namespace vqx::content

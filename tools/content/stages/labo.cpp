// The placeholder "labo", the laboratory scene: two plain one-screen sections (walls and
// floor only).
#include "tools/content/stages/stages.h"

namespace vqx::content {

StageContent LaboStage() {
  StageContent s;
  s.Layout = {.Key = "labo", .Screens = {1, 1}, .ContinueScene = 0, .BossScene = 1, .Plain = true};
  return s;
}

}  // namespace vqx::content

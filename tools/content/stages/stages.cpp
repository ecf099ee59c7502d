// The list of the placeholder stages.
#include "tools/content/stages/stages.h"

namespace vqx::content {

// Builds every stage on the first call, in the order listed; later calls return the same vector,
// so references to it stay valid.
const std::vector<StageContent>& Stages() {
  static const std::vector<StageContent> stages = {
      KabloStage(),   NimboStage(),  ScrapoStage(),  GlacioStage(),  DemoStage(),
      VeloxStage(),   DuskelStage(), HoppoStage(),   Morbek4Stage(), RendoStage(),
      Morbek1Stage(), Morbek2Stage(), Morbek3Stage(), LaboStage(),
  };
  return stages;
}

}  // namespace vqx::content

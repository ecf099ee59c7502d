// Creation, step 7: the stage-wide part of every stage in the scene data gives the stage its
// continue section, its boss section and its chip animations.
#include <string>

#include "engine/assets.h"
#include "engine/fatal.h"
#include "engine/game.h"
#include "engine/stagedata.h"

namespace vqx {

namespace {
// The line after a header of the section, as a number (an absent line reads as empty, which
// is not a number either).
int NumberAfter(const TSceneDataList& data, const std::string& key, int section, const TSceneLines& lines,
                std::string_view header) {
  const size_t at = data.FindHeader(key, section, header) + 1;
  const TContentPlace place(data.Path(), data.LineOf(lines, at));
  return StrToInt(at < lines.size() ? std::string_view(lines[at]) : std::string_view());
}
}  // namespace

void TGame::ApplySceneData() {
  if (!FSceneData || !FStages) return;
  for (const std::string& key : FSceneData->Keys()) {
    TStageData* stage = FStages->TryFind(key);
    if (!stage) continue;
    // The stage-wide part is the block's last section.
    const int section = FSceneData->SectionCount(key) - 1;
    const TSceneLines& lines = FSceneData->GetScene(key, section);
    stage->ContinueScene = NumberAfter(*FSceneData, key, section, lines, "[Continue]");
    stage->BossScene = NumberAfter(*FSceneData, key, section, lines, "[Boss]");
    ClearChipAnims(*stage);
    for (size_t i = FSceneData->FindHeader(key, section, "[ChipAnim]") + 1; i < lines.size(); ++i) {
      const TContentPlace place(FSceneData->Path(), FSceneData->LineOf(lines, i));
      AddChipAnim(*stage, lines[i]);
    }
  }
}

}  // namespace vqx

// The stage table: one row of constant facts per stage key, with the maker of the stage's
// unit, and the stage entry's one lookup in it.
#pragma once

#include <string>
#include <string_view>

#include "engine/stage_unit.h"

namespace vqx {

class TGame;

// The row of a stage key, compared exactly (case counts); any other key, the empty one too,
// gives kPlainStage.
const TStageInfo& StageInfoOf(std::string_view key);

// Makes `key` the current stage: FStageKey, its row as FStageInfo and a fresh unit made by
// the row's maker as FStageUnit (the plain unit when the row has none). Stage play's entry
// calls it with the key it is asked to enter.
void SelectStage(TGame& game, std::string key);

// The stage boss that the entry sets: the row's boss number, or `current` for a stage
// without one.
int StageBossOf(const TStageInfo& info, int current);

}  // namespace vqx

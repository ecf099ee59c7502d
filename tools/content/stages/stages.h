// The stages of the placeholder set, one file each (tools/content/stages/<key>.cpp), in the
// order the generator writes them.
#pragma once

#include <vector>

#include "tools/content/stage_content.h"

namespace vqx::content {

StageContent KabloStage();
StageContent NimboStage();
StageContent ScrapoStage();
StageContent GlacioStage();
StageContent DemoStage();
StageContent VeloxStage();
StageContent DuskelStage();
StageContent HoppoStage();
StageContent Morbek4Stage();
StageContent RendoStage();
StageContent Morbek1Stage();
StageContent Morbek2Stage();
StageContent Morbek3Stage();
StageContent LaboStage();

const std::vector<StageContent>& Stages();

}  // namespace vqx::content

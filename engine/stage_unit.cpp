// The plain stage unit: a stage with nothing special does nothing more.
#include "engine/stage_unit.h"

namespace vqx {

TStageUnit::~TStageUnit() = default;

void TStageUnit::SectionScript(TGame&, int, int, uint8_t) {}
void TStageUnit::StageFrameHooks(TGame&) {}
void TStageUnit::RestartFixups(TGame&) {}
void TStageUnit::TransitionHooks(TGame&, uint8_t) {}
void TStageUnit::StartGale(TGame&) {}

// False lets TGame::DrawStageBack go on to the backdrop, the back chips and the later hooks.
bool TStageUnit::DrawBackPass(TGame&, const TTileRange&) { return false; }
void TStageUnit::DrawBackdrop(TGame&, const TTileRange&) {}
void TStageUnit::DrawOverBackLayer(TGame&, const TTileRange&) {}
void TStageUnit::DrawFrontBehindObjects(TGame&, const TTileRange&) {}
// While this and FrontLayerDrawnBehind are both false, TGame::DrawStageFront draws the front
// layer; either one being true makes it leave the layer out.
bool TStageUnit::IsSpotlightSection(const TGame&) const { return false; }
bool TStageUnit::FrontLayerDrawnBehind(const TGame&) const { return false; }
void TStageUnit::DrawLiquidSurface(TGame&, int, int) {}

}  // namespace vqx

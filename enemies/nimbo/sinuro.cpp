// The sine flier.
#include "enemies/nimbo/sinuro.h"

#include <cmath>
#include <numbers>

#include "enemies/nimbo/nimbo_common.h"
#include "engine/assets.h"
#include "engine/game.h"

namespace vqx {

namespace {

// Its bitmap: "sinuro_a" in sections 14 and 16 of the velox stage and section 4 of the first
// fortress stage, "sinuro_b" in section 2 of the rendo stage.
const char* SinuroBitmap(const TGame& g) {
  const TStageId id = g.StageId();
  const int s = g.FSceneNo;
  if ((id == TStageId::Velox && (s == 14 || s == 16)) || (id == TStageId::Morbek1 && s == 4)) return "sinuro_a";
  if (id == TStageId::Rendo && s == 2) return "sinuro_b";
  return nullptr;
}

}  // namespace

TSinuro::TSinuro(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "sinuro") {
  if (const char* key = SinuroBitmap(*game)) FBitmap = game->FBitmaps->Find(key);
  FDir = FacingHero(x, hero);
  FPhase = 180;
}

void TSinuro::Respawn() {
  TEnemy::Respawn();
  FPhase = 180;
}

void TSinuro::Action() {
  AddX(FDir == 0 ? 0.75 : -0.75);
  // A positive sine takes it down.
  SetY(FSpawnY + std::sin(FPhase * std::numbers::pi / 180.0) * 24);
  FPhase += 2;
  if (FPhase >= 360) FPhase = 0;
}

}  // namespace vqx

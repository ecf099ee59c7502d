// The last fortress stage's rows of the spawn table's makers.
#include "enemies/morbek4/morbek4_makers.h"

#include "enemies/morbek4/morbek4_gimmicks.h"
#include "engine/game.h"
#include "stage/spawn_makers.h"

namespace vqx {

namespace {

// (Game, X, Y, destination section, Hero).
void MakeCapsule(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new TCapsule(&game, a.X, a.Y, a.IntArg(0), game.FVoltaro));
}

// clang-format off
constexpr TSpawnMakerRow kMorbek4Makers[] = {
  {"countjet", MakeEnemy<TCountJet>},
  {"capsule",  MakeCapsule},
};
// clang-format on

}  // namespace

TSpawnMakerRows Morbek4SpawnMakers() { return kMorbek4Makers; }

}  // namespace vqx

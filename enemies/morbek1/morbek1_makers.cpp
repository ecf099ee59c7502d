// The first fortress stage's rows of the spawn table's makers.
#include "enemies/morbek1/morbek1_makers.h"

#include "enemies/morbek1/morbek1_platforms.h"
#include "engine/game.h"
#include "stage/spawn_makers.h"

namespace vqx {

namespace {

// (Game, X, Y, path number, start step, Hero).
void MakeKaiten(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new TKaiten(&game, a.X, a.Y, a.IntArg(0), a.IntArg(1), game.FVoltaro));
}

// (Game, X, Y, width in tiles, Hero).
void MakePanel(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new TPanel(&game, a.X, a.Y, a.IntArg(0), game.FVoltaro));
}

// clang-format off
constexpr TSpawnMakerRow kMorbek1Makers[] = {
  {"kaiten", MakeKaiten},
  {"panel",  MakePanel},
};
// clang-format on

}  // namespace

TSpawnMakerRows Morbek1SpawnMakers() { return kMorbek1Makers; }

}  // namespace vqx

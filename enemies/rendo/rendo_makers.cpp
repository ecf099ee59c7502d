// The jungle stage's rows of the spawn table's makers.
#include "enemies/rendo/rendo_makers.h"

#include "enemies/rendo/dorsaplax.h"
#include "enemies/rendo/king.h"
#include "enemies/rendo/ovulor.h"
#include "enemies/rendo/rendo_platforms.h"
#include "enemies/rendo/rendo_trees.h"
#include "stage/spawn_makers.h"

namespace vqx {

namespace {

// The log: its phase is the row's integer; it has no direction.
void MakeMaruta(TGame& game, const TSpawnArgs& a) {
  const int phase = a.IntArg(0);
  game.AddEnemy(new TMaruta(&game, a.X, a.Y, game.FVoltaro, phase));
}

// A tree region: its width and height in tiles are the row's two integers.
void MakeTree(TGame& game, const TSpawnArgs& a) {
  const int w = a.IntArg(0), h = a.IntArg(1);
  game.AddEnemy(new TTree(&game, a.X, a.Y, game.FVoltaro, w, h));
}

// clang-format off
constexpr TSpawnMakerRow kRendoMakers[] = {
  {"dorsaplax", MakeEnemy<TDorsaplax>},
  {"maruta",    MakeMaruta},
  {"saddlor",   MakeEnemy<TSaddlor>},
  {"ovulor",    MakeEnemy<TOvulor>},
  {"king",      MakeEnemy<TKing>},
  {"tree",      MakeTree},
  {"hive",      MakeEnemy<THive>},
  {"jail",      MakeEnemy<TJail>},
};
constexpr TObjectMakerRow kRendoObjects[] = {
  {"TKingBack", MakeObject<TKingBack>},
};
// clang-format on

}  // namespace

TSpawnMakerRows RendoSpawnMakers() { return kRendoMakers; }
TObjectMakerRows RendoObjectMakers() { return kRendoObjects; }

}  // namespace vqx

// The jungle stage's rows of the spawn table's makers.
#include "enemies/rendo/rendo_makers.h"

#include "enemies/rendo/dorsaplax.h"
#include "enemies/rendo/ovulor.h"
#include "enemies/rendo/rendo_platforms.h"
#include "stage/spawn_makers.h"

namespace vqx {

namespace {

// The log: its phase is the row's integer; it has no direction.
void MakeMaruta(TGame& game, const TSpawnArgs& a) {
  const int phase = a.IntArg(0);
  game.AddEnemy(new TMaruta(&game, a.X, a.Y, game.FVoltaro, phase));
}

// clang-format off
constexpr TSpawnMakerRow kRendoMakers[] = {
  {"dorsaplax", MakeEnemy<TDorsaplax>},
  {"maruta",    MakeMaruta},
  {"saddlor",   MakeEnemy<TSaddlor>},
  {"ovulor",    MakeEnemy<TOvulor>},
};
// clang-format on

}  // namespace

TSpawnMakerRows RendoSpawnMakers() { return kRendoMakers; }

}  // namespace vqx

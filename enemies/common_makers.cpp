// The common enemies' rows of the spawn table's makers.
#include "enemies/common_makers.h"

#include <array>

#include "enemies/common_blocks.h"
#include "enemies/common_flyers.h"
#include "enemies/common_turrets.h"
#include "enemies/common_walkers.h"
#include "stage/spawn_makers.h"

namespace vqx {

namespace {

// The appearing-block trio: three points, phase and delay; no spawn point of its own.
void MakeBBlock(TGame& game, const TSpawnArgs& a) {
  const std::array<TPoint, 3> at = {a.PointArg(0), a.PointArg(1), a.PointArg(2)};
  const int phase = a.IntArg(0), delay = a.IntArg(1);
  game.AddEnemy(new TBBlock(&game, at, phase, delay, game.FVoltaro));
}

// clang-format off
constexpr TSpawnMakerRow kCommonMakers[] = {
  {"btank",       MakeEnemy<TBTank>},
  {"cbomb",       MakeEnemy<TCBomb>},
  {"dcanon",      MakeFixedEnemy<TDCanon>},
  {"stribulo",    MakeEnemy<TSTribulo>},
  {"tpropellern", MakeEnemy<TTPropellern>},
  {"cfn24",       MakeEnemy<TCfn24>},
  {"ondulo",      MakeEnemy<TOndulo>},
  {"capulo",      MakeEnemy<TCapulo>},
  {"bblock",      MakeBBlock},
  {"bufoli",      MakeEnemy<TBufoli>},
  {"pforce",      MakeEnemy<TPForce>},
};
// clang-format on

}  // namespace

TSpawnMakerRows CommonEnemySpawnMakers() { return kCommonMakers; }

}  // namespace vqx

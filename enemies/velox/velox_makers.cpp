// The car stage's rows of the spawn table's makers.
#include "enemies/velox/velox_makers.h"

#include <type_traits>

#include "enemies/velox/velox_fire.h"
#include "enemies/velox/velox_gimmicks.h"
#include "enemies/velox/velox_lion.h"
#include "enemies/velox/velox_road.h"
#include "enemies/velox/velox_scarlo.h"
#include "stage/spawn_makers.h"

namespace vqx {

namespace {

// The truck: a line of exactly five fields is the chase variant.
void MakeTruckGardo(TGame& game, const TSpawnArgs& a) {
  const uint8_t variant = a.IntArg(0) != 0 ? 1 : 0;
  game.AddEnemy(new TTruckGardo(&game, a.X, a.Y, a.DirArg(), game.FVoltaro, variant));
}

// The wheel loop: eight wheels at their own places; the line's position is not read.
void MakeWheelLoop(TGame& game, const TSpawnArgs&) { CreateWheelLoop(game); }

// A fire block: the row puts the bar's direction in the direction's place; the periods,
// hold flags, start counter and picture set are its integers.
template <class T>
void MakeFireBlock(TGame& game, const TSpawnArgs& a) {
  const uint8_t barDir = a.DirArg();
  const int p1 = a.IntArg(0), p2 = a.IntArg(1), h1 = a.IntArg(2), h2 = a.IntArg(3), start = a.IntArg(4);
  if constexpr (std::is_same_v<T, TFireBlockW>) {
    game.AddEnemy(new TFireBlockW(&game, a.X, a.Y, barDir, game.FVoltaro, p1, p2, h1, h2, start));
  } else {
    const int pictureSet = a.IntArg(5);
    game.AddEnemy(new TFireBlock(&game, a.X, a.Y, barDir, game.FVoltaro, p1, p2, h1, h2, start, pictureSet));
  }
}

// The spreading fire: its delay is the row's integer.
void MakeDeathFire(TGame& game, const TSpawnArgs& a) {
  const uint8_t dir = a.DirArg();
  const int delay = a.IntArg(0);
  game.AddEnemy(new TDeathFire(&game, a.X, a.Y, dir, game.FVoltaro, delay));
}

// The road's camera setter: no position.
void MakeCSV1(TGame& game, const TSpawnArgs&) { game.AddEnemy(new TCSV1(&game, game.FVoltaro)); }

// clang-format off
constexpr TSpawnMakerRow kVeloxMakers[] = {
  {"truckgardo",   MakeTruckGardo},
  {"veloxtirono",  MakeEnemy<TVeloxTirono>},
  {"trisko",       MakeEnemy<TTrisko>},
  {"wheel",        MakeWheelLoop},
  {"twheel",       MakeEnemy<TTWheel>},
  {"signal",       MakeEnemy<TNormalSignal>},
  {"spsignal",     MakeEnemy<TSpecialSignal>},
  {"fireblock_w1", MakeFireBlock<TFireBlock>},
  {"fireblock_w2", MakeFireBlock<TFireBlock>},
  {"fireblock_g1", MakeFireBlock<TFireBlock>},
  {"fireblock_g2", MakeFireBlock<TFireBlock>},
  {"fireblock_g3", MakeFireBlock<TFireBlockW>},
  {"fireblock_g4", MakeFireBlock<TFireBlockW>},
  {"csv1",         MakeCSV1},
  {"deathfire",    MakeDeathFire},
  {"sisitruck",    MakeEnemy<TSisiTruck>},
  {"sisi_wheel1",  MakeEnemy<TSisiWheel>},
  {"veloxscarlo",  MakeEnemy<TVeloxScarlo>},
};

// The road behind the lion truck, made by the section script.
TRealObj* MakeRoad(TGame& game, int, int, uint8_t, TVoltaro* hero) { return new TSisiScroll(&game, hero); }

constexpr TObjectMakerRow kVeloxObjects[] = {
  {"TSisiScroll",  MakeRoad},
};
// clang-format on

}  // namespace

TSpawnMakerRows VeloxEnemySpawnMakers() { return kVeloxMakers; }
TObjectMakerRows VeloxObjectMakers() { return kVeloxObjects; }

}  // namespace vqx

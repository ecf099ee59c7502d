// The coil stage's rows of the spawn table's makers.
#include "enemies/hoppo/hoppo_makers.h"

#include "enemies/hoppo/hoppo_hoppers.h"
#include "enemies/hoppo/hoppo_pads.h"
#include "stage/spawn_makers.h"

namespace vqx {

namespace {

// "coil1" and "coil2": the word decides the class, the integer the count.
void MakeCoilRow(TGame& game, const TSpawnArgs& a) {
  CreateCoilRow(game, a.X, a.Y, a.WordArg(), a.IntArg(0), game.FVoltaro);
}

void MakeBobbaroo(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new TBobbaroo(&game, a.X, a.Y, a.DirArg(), game.FVoltaro, a.WordArg()));
}

void MakePBlock(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new TPBlock(&game, a.X, a.Y, game.FVoltaro, a.WordArg(), a.IntArg(0)));
}

// clang-format off
constexpr TSpawnMakerRow kHoppoMakers[] = {
  {"coil1",      MakeCoilRow},
  {"coil2",      MakeCoilRow},
  {"coiln",      MakeEnemy<TCoiln>},
  {"bobba_roo",  MakeBobbaroo},
  {"byon_block", MakeEnemy<TByonBlock>},
  {"pblock",     MakePBlock},
};
// clang-format on

}  // namespace

TSpawnMakerRows HoppoSpawnMakers() { return kHoppoMakers; }

}  // namespace vqx

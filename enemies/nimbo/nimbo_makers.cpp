// The nimbo stage's rows of the spawn table's makers.
#include "enemies/nimbo/nimbo_makers.h"

#include "enemies/nimbo/avinno.h"
#include "enemies/nimbo/bohuu.h"
#include "enemies/nimbo/gardo.h"
#include "enemies/nimbo/hennobo.h"
#include "enemies/nimbo/nimbo_scarlo.h"
#include "enemies/nimbo/nubelo.h"
#include "enemies/nimbo/sinuro.h"
#include "enemies/nimbo/sky_platforms.h"
#include "enemies/nimbo/teruteru.h"
#include "stage/spawn_makers.h"

namespace vqx {

namespace {

// The storm robot: its one integer says whether it is the thunder variant.
void MakeNubelo(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new TNubelo(&game, a.X, a.Y, game.FVoltaro, static_cast<uint8_t>(a.IntArg(0))));
}

// The charm: "Normal" or "Rain" in the direction's place.
void MakeTeruteru(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new TTeruteru(&game, a.X, a.Y, game.FVoltaro, a.DirArg()));
}

// The cloud: radii and start phase.
void MakeKumo(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new TKumo(&game, a.X, a.Y, game.FVoltaro, a.IntArg(0), a.IntArg(1), a.IntArg(2)));
}

// The spark goes to the effects.
void MakeBiriBiri(TGame& game, const TSpawnArgs& a) { game.AddEffect(new TBiriBiri(&game, a.X, a.Y, a.DirArg())); }

// clang-format off
constexpr TSpawnMakerRow kNimboMakers[] = {
  {"avinno",      MakeEnemy<TAvinnoA>},
  {"nubelo",      MakeNubelo},
  {"teruteru",    MakeTeruteru},
  {"kumo",        MakeKumo},
  {"sinuro",      MakeEnemy<TSinuro>},
  {"hennobo",     MakeEnemy<THennobo>},
  {"gardo",       MakeEnemy<TGardo>},
  {"nimboscarlo", MakeEnemy<TNimboScarlo>},
  {"bohuu",       MakeEnemy<TBohuu>},
  {"nimboasiba",  MakeEnemy<TNimboAsiba>},
  {"biribiri",    MakeBiriBiri},
};
// clang-format on

}  // namespace

TSpawnMakerRows NimboSpawnMakers() { return kNimboMakers; }

}  // namespace vqx

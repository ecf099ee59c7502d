// The scrap yard's rows of the spawn table's makers.
#include "enemies/scrapo/scrapo_makers.h"

#include "enemies/scrapo/scrapo_crasher.h"
#include "enemies/scrapo/scrapo_enemies.h"
#include "enemies/scrapo/scrapo_lava.h"
#include "enemies/scrapo/scrapo_machines.h"
#include "enemies/scrapo/scrapo_rides.h"
#include "stage/spawn_makers.h"

namespace vqx {

namespace {

// (Game, X, Y, Hero, the row's integer).
template <class T>
void MakeWithInt(TGame& game, const TSpawnArgs& a) {
  // For the pool and the falls the integer is their length.
  game.AddEnemy(new T(&game, a.X, a.Y, game.FVoltaro, a.IntArg(0)));
}

// (Game, Hero): the room's invisible controllers.
template <class T>
void MakeController(TGame& game, const TSpawnArgs&) {
  // The row's position is ignored, since these constructors take none.
  game.AddEnemy(new T(&game, game.FVoltaro));
}

// The row's integer is passed on, but the elevator's constructor ignores it.
void MakeElevator(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new TElevatorController(&game, a.X, a.Y, a.DirArg(), game.FVoltaro, a.IntArg(0)));
}

void MakeRoach(TGame& game, const TSpawnArgs& a) {
  // The cast keeps the low eight bits, so a row value of 256 would arrive as 0.
  game.AddEnemy(new TBlattomo(&game, a.X, a.Y, a.DirArg(), game.FVoltaro, static_cast<uint8_t>(a.IntArg(0))));
}

// The nest, then the hidden roach it lets out first, right after it in the list.
void MakeNest(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new TBlattoden(&game, a.X, a.Y, a.DirArg(), game.FVoltaro));
  auto* roach = new TBlattomo(&game, a.X, a.Y, 1, game.FVoltaro, 0);
  // Set before the roach is added, so that it enters the list already inactive and hidden, at the
  // nest's own position.
  roach->FActive = 0;
  roach->FSpawnState = 0;
  roach->FHidden = 1;
  game.AddEnemy(roach);
}

// The integer is the lift's first direction: 0 for up, anything else for down.
void MakeSmallLift(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new TLiftSmall(&game, a.X, a.Y, game.FVoltaro, static_cast<uint8_t>(a.IntArg(0))));
}

void MakePropelleride(TGame& game, const TSpawnArgs& a) {
  // The integer is the platform's angle and stands before the hero in the constructor, so
  // MakeWithInt does not fit.
  game.AddEnemy(new TPropelleride(&game, a.X, a.Y, a.IntArg(0), game.FVoltaro));
}

// clang-format off
constexpr TSpawnMakerRow kScrapoMakers[] = {
  {"elevator",     MakeElevator},
  {"capulo_run",   MakeEnemy<TCapuloRun>},
  {"hlava",        MakeWithInt<THLava>},
  {"vlava1",       MakeWithInt<TVLava1>},
  {"vlava2",       MakeWithInt<TVLava2>},
  {"capulo_heli",  MakeWithInt<TCapuloHeli>},
  {"lobbito",      MakeEnemy<TLobbito>},
  {"blatto-mo",    MakeRoach},
  {"blattoden",    MakeNest},
  {"scrapolava",   MakeEnemy<TScrapoLava>},
  {"dynamo",       MakeFixedEnemy<TDynamo>},
  {"lift_small",   MakeSmallLift},
  {"lift_big",     MakeFixedEnemy<TLiftBig>},
  {"dcrasher",     MakeFixedEnemy<TDCrasher>},
  {"chain",        MakeFixedEnemy<TChain>},
  {"magnet",       MakeEnemy<TMagnet>},
  {"propelleride", MakePropelleride},
  {"propdustgen",  MakeController<TPropDustGen>},
  {"css",          MakeController<TCameraSetterS>},
};
// clang-format on

}  // namespace

// The table has static storage, so the rows stay valid after the call.
TSpawnMakerRows ScrapoSpawnMakers() { return kScrapoMakers; }

}  // namespace vqx

// The haunted castle's rows of the spawn table's makers.
#include "enemies/duskel/duskel_makers.h"

#include "enemies/duskel/castle_enemies.h"
#include "enemies/duskel/elevator.h"
#include "enemies/duskel/light.h"
#include "enemies/duskel/van.h"
#include "enemies/duskel/zombies.h"
#include "stage/spawn_makers.h"

namespace vqx {

namespace {

// A zombie: its appearance is the row's word; it has no direction.
void MakeZombie(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new TZombie(&game, a.X, a.Y, game.FVoltaro, a.WordArg()));
}

// The setter takes nothing from its line.
void MakeZombieSetter(TGame& game, const TSpawnArgs&) { game.AddEnemy(new TZombieSetter(&game, game.FVoltaro)); }

// A moon: the word says which; the camera limits place it.
void MakeMoon(TGame& game, const TSpawnArgs& a) { game.AddEnemy(new TMoon(&game, game.FVoltaro, a.WordArg())); }

// A hunzel: a line with a fifth field makes the wolf variant.
void MakeHunzel(TGame& game, const TSpawnArgs& a) {
  const uint8_t wolf = static_cast<uint8_t>(a.IntArg(0));
  game.AddEnemy(new THunzel(&game, a.X, a.Y, a.DirArg(), game.FVoltaro, wolf));
}

// The lift takes its place from the line, and no direction.
void MakeLift(TGame& game, const TSpawnArgs& a) { game.AddEnemy(new TEvDuskel(&game, a.X, a.Y, game.FVoltaro)); }

// clang-format off
constexpr TSpawnMakerRow kDuskelMakers[] = {
  {"zankro",       MakeEnemy<TZankro>},
  {"zombiesetter", MakeZombieSetter},
  {"zombie",       MakeZombie},
  {"boomel",       MakeEnemy<TBoomel>},
  {"moon",         MakeMoon},
  {"noctilo",      MakeEnemy<TNoctilo>},
  {"press",        MakeEnemy<TPress>},
  {"hunzel",       MakeHunzel},
  {"candle",       MakeEnemy<TCandle>},
  {"candlemaster", MakeEnemy<TCandleMaster>},
  {"van",          MakeEnemy<TVan>},
  {"ev_duskel",    MakeLift},
  {"duskelkresh",  MakeEnemy<TDuskelKresh>},
};
// clang-format on

}  // namespace

TSpawnMakerRows DuskelSpawnMakers() { return kDuskelMakers; }

}  // namespace vqx

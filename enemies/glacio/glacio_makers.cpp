// The ice stage's rows of the spawn table's makers.
#include "enemies/glacio/glacio_makers.h"

#include "enemies/glacio/glacio_enemies.h"
#include "enemies/glacio/glacio_terrain.h"
#include "stage/spawn_makers.h"

namespace vqx {

namespace {

// A bear; a line of exactly five fields makes the one that calls icicles too.
void MakeBear(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new TSirokuma(&game, a.X, a.Y, a.DirArg(), game.FVoltaro, static_cast<uint8_t>(a.IntArg(0))));
}

// A skater between its two bounds (tiles passed as pixels).
void MakeSkater(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new TSAttacker(&game, a.X, a.Y, a.DirArg(), game.FVoltaro, a.IntArg(0), a.IntArg(1)));
}

void MakeMeltIce(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new TMeltIce(&game, a.X, a.Y, 0, game.FVoltaro, a.IntArg(0)));
}

void MakeFoothold(TGame& game, const TSpawnArgs& a) {
  game.AddEnemyAttack(new TIceAsiba(&game, a.X, a.Y, 0, game.FVoltaro));
}

void MakeCameraSetter(TGame& game, const TSpawnArgs&) { game.AddEnemy(new TCameraSetterG2(&game, game.FVoltaro)); }

// clang-format off
constexpr TSpawnMakerRow kGlacioMakers[] = {
  {"sirokuma",   MakeBear},
  {"sattacker",  MakeSkater},
  {"csg2",       MakeCameraSetter},
  {"meltice",    MakeMeltIce},
  {"iceasiba",   MakeFoothold},
  {"turarateku", MakeEnemy<TTuraraTeku>},
  {"bombsleigh", MakeEnemy<TBombSleigh>},
};
// clang-format on

}  // namespace

TSpawnMakerRows GlacioSpawnMakers() { return kGlacioMakers; }

}  // namespace vqx

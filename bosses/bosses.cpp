// The bosses' rows of the spawn makers and of the makers by class name.
#include "bosses/bosses.h"

#include "bosses/brumoman/brumoman.h"
#include "bosses/duskel/duskelman.h"
#include "bosses/duskel/scarlo.h"
#include "bosses/glacio/glacioman.h"
#include "bosses/hoppo/hoppoman.h"
#include "bosses/hovra2/hovra2.h"
#include "bosses/kablo/kabloman.h"
#include "bosses/kame/kame.h"
#include "bosses/kresh/morbek1_kresh.h"
#include "bosses/mcapsule/mcapsule.h"
#include "bosses/mmachine/mmachine.h"
#include "bosses/nimbo/nimboman.h"
#include "bosses/rendo/rendoman.h"
#include "bosses/scrapo/scrapoman.h"
#include "bosses/superkresh/superkresh.h"
#include "bosses/velox/veloxman.h"
#include "stage/spawn_makers.h"

namespace vqx {

namespace {

// clang-format off
constexpr TSpawnMakerRow kBossMakers[] = {
  {"kabloman", MakeEnemy<TKabloMan>},
  {"hoppoman", MakeEnemy<THoppoMan>},
  {"glacioman", MakeEnemy<TGlacioMan>},
  {"morbek1kresh", MakeEnemy<TMorbek1Kresh>},
  {"brumoman", MakeEnemy<TBrumoman>},
  {"superkresh", MakeEnemy<TSuperKresh>},
  {"kame", MakeEnemy<TKame>},
  {"hovra2", MakeEnemy<THovra2>},
  {"nimboman", MakeEnemy<TNimboMan>},
  {"rendoman", MakeEnemy<TRendoMan>},
  {"scrapoman", MakeEnemy<TScrapoMan>},
  {"veloxman", MakeEnemy<TVeloxMan>},
  {"duskelman", MakeEnemy<TDuskelMan>},
  {"scarlo", MakeEnemy<TScarlo>},
  {"mmachine", MakeEnemy<TMMachine>},
  {"mcapsule", MakeEnemy<TMCapsule>},
};
// Each key is the class name spelled out as a string. The compiler does not tie it to the template
// argument, so renaming the class leaves the string as it is, and the two must be kept in step by
// hand.
constexpr TObjectMakerRow kBossObjects[] = {
  {"TBetoBroken", MakeObject<TBetoBroken>},
};
// clang-format on

}  // namespace

// The array converts to the row type declared in the header. It has static storage, so what is
// handed out here refers to rows that last for the whole run.
TSpawnMakerRows BossSpawnMakers() { return kBossMakers; }
// Kept apart from the spawn rows because the makers differ in type: MakeObject here, MakeEnemy
// there.
TObjectMakerRows BossObjectMakers() { return kBossObjects; }

}  // namespace vqx

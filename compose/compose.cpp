// The scene table and the binding of the spawn makers, handed down at start-up.
#include "compose/compose.h"

#include <array>
#include <memory>

#include "bosses/bosses.h"
#include "enemies/common_makers.h"
#include "enemies/duskel/duskel_makers.h"
#include "enemies/glacio/glacio_makers.h"
#include "enemies/hoppo/hoppo_makers.h"
#include "enemies/kablo/kablo_makers.h"
#include "enemies/morbek1/morbek1_makers.h"
#include "enemies/morbek4/morbek4_makers.h"
#include "enemies/nimbo/nimbo_makers.h"
#include "enemies/rendo/rendo_makers.h"
#include "enemies/scrapo/scrapo_makers.h"
#include "enemies/velox/velox_makers.h"
#include "screens/scenes.h"
#include "stage/hero.h"
#include "stage/spawn_makers.h"
#include "stage/stage_scene.h"

namespace vqx {

namespace {

// Scenes 0 to 9.
constexpr std::array<TSceneRoutines, kSceneCount> kScenes = {{
    {"opening", EnterOpening, RunOpening, LeaveOpening},
    {"stage select", EnterStageSelect, RunStageSelect, LeaveStageSelect},
    {"stage play", EnterStageScene, RunStageScene, LeaveStageScene},
    {"password entry", EnterPasswordEntry, RunPasswordEntry, LeavePasswordEntry},
    {"game over", EnterGameOverScreen, RunGameOverScreen, LeaveGameOverScreen},
    {"weapon get", EnterWeaponGet, RunWeaponGet, LeaveWeaponGet},
    {"fortress map", EnterFortressMap, RunFortressMap, LeaveFortressMap},
    {"laboratory", EnterFortressIntro, RunFortressIntro, LeaveFortressIntro},
    {"ending", EnterEnding, RunEnding, LeaveEnding},
    {"saucer flight", EnterFortressFlight, RunFortressFlight, LeaveFortressFlight},
}};

}  // namespace

// The array is static because the returned span merely points into it; a plain local would be gone
// when the caller reads it. A new group of spawn makers has to be added here to be bound by
// GameParts.
std::span<const TSpawnMakerRows> SpawnMakerGroups() {
  // One group a line: the stage layer's, the common enemies', each stage's, the bosses'.
  static const TSpawnMakerRows groups[] = {
      StageSpawnMakers(),
      CommonEnemySpawnMakers(),
      KabloSpawnMakers(),
      NimboSpawnMakers(),
      ScrapoSpawnMakers(),
      HoppoSpawnMakers(),
      GlacioSpawnMakers(),
      Morbek1SpawnMakers(),
      Morbek4SpawnMakers(),
      DuskelSpawnMakers(),
      RendoSpawnMakers(),
      VeloxEnemySpawnMakers(),
      BossSpawnMakers(),
  };
  return groups;
}

// Handed out like the spawn groups: a span over a static array that is filled on the first call
// and reused afterwards.
std::span<const TObjectMakerRows> ObjectMakerGroups() {
  static const TObjectMakerRows groups[] = {
      BossObjectMakers(),
      RendoObjectMakers(),
      VeloxObjectMakers(),
  };
  return groups;
}

// Two local statics built in order on the first call: the bound stage first, then the parts that
// point to it. Later calls return the same object without binding again.
const TGameParts& GameParts() {
  // Keeps ownership of the bound stage. It is declared before the parts, so at program end it is
  // destroyed after them and their pointer does not outlive it.
  static const std::unique_ptr<TStageParts> stage = BindStageParts(SpawnTable(), SpawnMakerGroups(), ObjectMakerGroups());
  static const TGameParts parts = [] {
    TGameParts p;
    p.Scenes = kScenes;
    // A borrowed pointer; the unique_ptr above still owns the stage.
    p.Stage = stage.get();
    return p;
  }();
  return parts;
}

}  // namespace vqx

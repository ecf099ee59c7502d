// The stage-object factory: every object that a section places comes from one spawn line of
// its "[Enemy]" block, and the big background objects that section scripts make.
#include <memory>
#include <string_view>

#include "engine/game.h"
#include "engine/object.h"
#include "stage/stage_scene.h"

namespace vqx {

void TGame::SpawnObject(std::string_view line) {
  // The key table lives here: the first field picks the class, ParseCoord gives X and Y,
  // ParseDir the direction, and the object joins its list (enemies, enemy attacks and
  // items, or effects). No class of the table exists yet, so every line creates nothing,
  // as an unknown key does.
  (void)line;
}

std::unique_ptr<TRealObj> MakeSisiScroll(TGame& game) {
  // The velox lion-truck road (TSisiScroll) is made here once its class exists.
  (void)game;
  return nullptr;
}

std::unique_ptr<TRealObj> MakeKingBack(TGame& game, int x, int y, uint8_t dir) {
  // The rendo tyrant lizard in the background (TKingBack) is made here once its class exists.
  (void)game, (void)x, (void)y, (void)dir;
  return nullptr;
}

}  // namespace vqx

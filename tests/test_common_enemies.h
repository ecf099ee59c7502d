// Shared by the tests of the common enemies: stage play in the engine test room with the view
// at (0, 0), objects placed by spawn lines through the factory, and a still fixture shot of a
// weapon kind.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/object.h"
#include "stage/enemy.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "tests/stage_play.h"

namespace vqx::test {

// "morbek4" section 0, faded in, the hero standing at the room's left, the view at (0, 0),
// the room's own items cleared away.
struct CommonPlay : StagePlay {
  CommonPlay() {
    EnterPlaying("morbek4", 0);
    Stand(40);
    cam().SetX(0);
    cam().SetY(0);
    g().FEnemies->Clear();
    g().FEnemyAttacks->Clear();
  }
};

// A still shot of a weapon kind over (x, y); the stage tick tests it against every enemy.
class TStillShot : public TVAObj {
 public:
  TStillShot(TGame* g, int x, int y, uint8_t kind, int size = 8) : TVAObj(g, x, y, 0, g->FVoltaro) {
    FWeaponKind = kind;
    FWidth = FHeight = size;
    FTouchBox = {0, 0, size - 1, size - 1};
  }
  void Action() override {}
  void Reflect() override { ++Reflected; }
  int Reflected = 0;
};

}  // namespace vqx::test

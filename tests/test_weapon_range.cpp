// The weapon range of the test room ("morbek4" section 13, behind the exit of section 0): a
// wall hanging from a ceiling over the way to the door, a pool on the floor and a floating
// mine, where the weapons show what they do.
#include <gtest/gtest.h>

#include "enemies/common_flyers.h"
#include "engine/camera.h"
#include "stage/effect.h"
#include "stage/weapons/cracker_strike.h"
#include "stage/weapons/shield_wheel.h"
#include "stage/weapons/support_fist_bird.h"
#include "tests/stage_play.h"
#include "tests/test_weapons.h"

namespace vqx {
namespace {

using test::AttacksOf;
using test::EffectsOf;
using test::FirstAttack;

struct Range : test::StagePlay {
  Range() {
    EnterPlaying("morbek4", 13);
    for (int i = 0; i < 400 && !hero().FReady; ++i) Pass();
  }
  void Arm(int weapon, int x, uint8_t dir) {
    Stand(x);
    hero().FDir = dir;
    hero().FWeapon = weapon;
    g().FHeroAttacks->Clear(kClearAll);
    Pass();
  }
};

TEST(WeaponRange, HoldsAHangingWallACeilingAPoolAndATarget) {
  Range r;
  TGame& g = r.g();
  ASSERT_EQ(g.FSceneNo, 13);
  for (int row = 5; row <= 9; ++row) EXPECT_TRUE(g.IsTileBlocked(36 * 16, row * 16)) << row;
  EXPECT_FALSE(g.IsTileBlocked(36 * 16, 10 * 16));  // the way along the floor is open
  for (int col = 32; col <= 35; ++col) EXPECT_TRUE(g.IsTileBlocked(col * 16, 5 * 16)) << col;
  for (int col = 38; col <= 39; ++col)
    for (int row = 10; row <= 11; ++row) EXPECT_TRUE(g.IsWaterTile(col * 16, row * 16));
  int mines = 0;
  for (TCfn24* m : g.FEnemies->OfType<TCfn24>()) {
    ++mines;
    EXPECT_EQ(m->FSpawnX, 38 * 16);
    EXPECT_EQ(m->FSpawnY, 4 * 16);
  }
  EXPECT_EQ(mines, 1);
}

TEST(WeaponRange, TheWheelFizzlesInThePoolAndTheCrackerBreaksOnTheWall) {
  Range r;
  TGame& g = r.g();
  // The wheel, held 90 ticks, rolls right into the pool.
  r.Arm(4, 560, 0);
  r.rig.Key(test::VK_ATTACK, true);
  r.Pass(91);
  r.rig.Key(test::VK_ATTACK, false);
  TRef<TCindrelWheel> wheel(FirstAttack<TCindrelWheel>(g));
  ASSERT_TRUE(wheel);
  for (int t = 0; t < 40 && wheel; ++t) r.Pass();
  EXPECT_FALSE(wheel);
  EXPECT_GE(EffectsOf<TAwa>(g), 1);
  // Aimed up from below the ceiling's edge, the cracker breaks on the hanging wall.
  r.Arm(1, 530, 0);
  r.rig.Key(VK_UP, true);
  r.Tap(test::VK_ATTACK);
  r.rig.Key(VK_UP, false);
  TRef<TVGCracker> cracker(FirstAttack<TVGCracker>(g));
  ASSERT_TRUE(cracker);
  for (int t = 0; t < 40 && cracker; ++t) r.Pass();
  EXPECT_FALSE(cracker);
  EXPECT_EQ(AttacksOf<TVGMini>(g).size(), 6u);
}

TEST(WeaponRange, TheBirdGoesForTheMine) {
  Range r;
  TGame& g = r.g();
  r.Arm(12, 520, 0);
  r.Tap(test::VK_ATTACK);
  TRef<TPipo> bird(FirstAttack<TPipo>(g));
  ASSERT_TRUE(bird);
  TRef<TCfn24> mine;
  for (TCfn24* m : g.FEnemies->OfType<TCfn24>()) mine = m;
  ASSERT_TRUE(mine);
  ASSERT_EQ(mine->FActive, 1);
  const int hp = mine->FHP;
  for (int t = 0; t < 400 && mine->FActive == 1; ++t) r.Pass();
  EXPECT_EQ(mine->FActive, 0);  // destroyed
  EXPECT_EQ(r.hero().FEnergy[12], kHeroMaxHP - hp);
}

}  // namespace
}  // namespace vqx

// Which enemies the support bird may take, through the stage tick in the engine test room:
// each object placed by its spawn line and, tick by tick, kept as easy a target as there is
// (active, weak, targetable, its damage box in the view in front of the perch). The bosses and
// the big set pieces are never taken; every other enemy is.
#include <gtest/gtest.h>

#include <string>

#include "bosses/duskel/scarlo.h"
#include "enemies/duskel/van.h"
#include "enemies/kablo/chelaro.h"
#include "enemies/morbek1/morbek1_platforms.h"
#include "enemies/morbek4/morbek4_gimmicks.h"
#include "enemies/rendo/king.h"
#include "enemies/rendo/rendo_trees.h"
#include "enemies/velox/velox_lion.h"
#include "enemies/velox/velox_road.h"
#include "stage/boss.h"
#include "stage/weapons/support_fist_bird.h"
#include "tests/test_common_enemies.h"
#include "tests/test_weapons.h"

namespace vqx {
namespace {

template <class T>
TEnemy* LastOf(TGame& g) {
  TEnemy* last = nullptr;
  for (T* e : g.FEnemies->OfType<T>()) last = e;
  return last;
}

struct Case {
  const char* Line;
  TEnemy* (*Find)(TGame&);
  bool Taken;
};

// Whether the bird, called with the object in front of it, takes it as its target.
bool BirdTakes(const Case& c) {
  test::CommonPlay p;
  TGame& g = p.g();
  // The bird first: a boss's intro takes the hero's control.
  p.hero().FWeapon = 12;
  p.Tap(test::VK_ATTACK);
  const TRef<TPipo> bird(test::FirstAttack<TPipo>(g));
  EXPECT_TRUE(bird) << c.Line;
  g.SpawnObject(c.Line);
  const TRef<TEnemy> target(c.Find(g));
  EXPECT_TRUE(target) << c.Line;
  if (!target) return false;
  for (int t = 0; t < 240 && bird && target; ++t) {
    TEnemy& e = *target;
    e.FActive = 1;
    e.FHP = 50;
    e.FTargetable = 1;
    e.SetX(140);
    e.SetY(100);
    e.FDamageBox = TRect{0, 0, 15, 15};
    e.FGuardBox = TRect{};
    p.Pass();
    if (bird && bird->FMode == TPipo::Attacking && bird->FTarget.Get() == target.Get()) return true;
  }
  return false;
}

TEST(BirdTargets, NeitherTheBossesNorTheBigSetPiecesButEveryOtherEnemy) {
  const Case cases[] = {
      // Every boss.
      {"kabloman,10,8", LastOf<TBoss>, false},
      {"hoppoman,10,8", LastOf<TBoss>, false},
      {"glacioman,10,8", LastOf<TBoss>, false},
      {"nimboman,10,8", LastOf<TBoss>, false},
      {"rendoman,10,8", LastOf<TBoss>, false},
      {"scrapoman,10,8", LastOf<TBoss>, false},
      {"veloxman,10,8", LastOf<TBoss>, false},
      {"duskelman,10,8", LastOf<TBoss>, false},
      {"morbek1kresh,10,8", LastOf<TBoss>, false},
      {"brumoman,10,8", LastOf<TBoss>, false},
      {"superkresh,10,8", LastOf<TBoss>, false},
      {"kame,10,8", LastOf<TBoss>, false},
      {"hovra2,10,8", LastOf<TBoss>, false},
      {"mmachine,10,8", LastOf<TBoss>, false},
      {"mcapsule,10,8", LastOf<TBoss>, false},
      // The big set pieces.
      {"van,10,8", LastOf<TVan>, false},
      {"truckgardo,10,8", LastOf<TTruckGardo>, false},
      {"sisitruck,10,8", LastOf<TSisiTruck>, false},
      {"chelaro,10,8", LastOf<TChelaro>, false},
      {"king,10,8", LastOf<TKing>, false},
      {"scarlo,10,8", LastOf<TScarlo>, false},
      // Any other enemy, the platforms, the cage, the truck's wheel and the capsule too (in
      // play they have no damage box, so the bird passes them over all the same).
      {"pforce,10,8", LastOf<TEnemy>, true},
      {"sisi_wheel1,10,8", LastOf<TSisiWheel>, true},
      {"jail,10,8", LastOf<TJail>, true},
      {"kaiten,10,8,2,2", LastOf<TKaiten>, true},
      {"panel,10,8,2", LastOf<TPanel>, true},
      {"capsule,10,8,2", LastOf<TCapsule>, true},
  };
  for (const Case& c : cases) EXPECT_EQ(BirdTakes(c), c.Taken) << c.Line;
}

// In play the platforms, the cage and the capsule never show a damage box: the bird called
// beside them perches and stays.
TEST(BirdTargets, PassesOverTheObjectsWithoutADamageBox) {
  const char* lines[] = {"jail,10,8", "kaiten,10,8,2,2", "panel,10,8,2", "capsule,10,8,2", "sisi_wheel1,10,8"};
  for (const char* line : lines) {
    test::CommonPlay p;
    TGame& g = p.g();
    g.SpawnObject(line);
    p.hero().FWeapon = 12;
    p.Tap(test::VK_ATTACK);
    const TRef<TPipo> bird(test::FirstAttack<TPipo>(g));
    ASSERT_TRUE(bird) << line;
    bool perched = false, attacked = false;
    for (int t = 0; t < 240 && bird; ++t) {
      p.Pass();
      perched = perched || bird->FMode == TPipo::Perched;
      attacked = attacked || bird->FMode == TPipo::Attacking;
    }
    EXPECT_TRUE(perched) << line;
    EXPECT_FALSE(attacked) << line;
    EXPECT_EQ(p.hero().FEnergy[12], kHeroMaxHP) << line;
  }
}

}  // namespace
}  // namespace vqx

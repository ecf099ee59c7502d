// The hero's damage setting (VoltaroATK) on the bosses and mid-bosses whose hit has its own
// steps, in their own rooms of the placeholder set: a buster's 10 takes what it always took at
// 100 % and 400 %, and at the largest setting takes everything (the rivals keep their last 10)
// instead of wrapping, in 32 bits, to a hit that takes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "bosses/duskel/scarlo.h"
#include "bosses/hovra2/hovra2.h"
#include "bosses/kame/kame.h"
#include "bosses/kresh/morbek1_kresh.h"
#include "bosses/mcapsule/mcapsule.h"
#include "bosses/mmachine/mmachine.h"
#include "bosses/superkresh/superkresh.h"
#include "enemies/duskel/van.h"
#include "engine/game.h"
#include "stage/boss.h"
#include "tests/stage_play.h"

namespace vqx {
namespace {

// One boss of a room: how it is found and readied for a hit, and the HP the hit goes to.
struct Room {
  const char* what;
  const char* stage;
  int section;
  TEnemy* (*find)(TGame&);
  void (*ready)(TEnemy&);
  int (*hp)(TEnemy&);
  int least;  // what the boss keeps however hard he is hit (0: nothing)
};

template <class T>
TEnemy* First(TGame& g) {
  for (T* e : g.FEnemies->OfType<T>()) return e;
  return nullptr;
}

int Hp(TEnemy& e) { return e.FHP; }
void Full(TEnemy& e) { e.FHP = kBossFullHP; }
template <class T>
void FullAndOpen(TEnemy& e) {
  Full(e);
  static_cast<T&>(e).FInvulTimer = 0;
}

const Room kRooms[] = {
    {"the turtle machine", "morbek2", 8, First<TKame>, FullAndOpen<TKame>, Hp, 0},
    {"the flying machine", "morbek3", 13, First<THovra2>, FullAndOpen<THovra2>, Hp, 0},
    {"the walking machine", "morbek4", 11, First<TMMachine>,
     [](TEnemy& e) {
       FullAndOpen<TMMachine>(e);
       static_cast<TMMachine&>(e).FState = TMMachine::msWalk;  // its gauge is full
     },
     Hp, 0},
    {"the villain's capsule", "morbek4", 12, First<TMCapsule>, FullAndOpen<TMCapsule>, Hp, 0},
    {"the elder brother", "duskel", 9, First<TScarlo>, FullAndOpen<TScarlo>, Hp, 0},
    {"the haunted van", "duskel", 7, First<TVan>, [](TEnemy&) {},
     [](TEnemy& e) { return std::min(e.FHP, static_cast<TVan&>(e).FEyeHP); },  // its body or its eyes
     0},
    {"the rival before his first duel", "morbek1", 6, First<TMorbek1Kresh>, FullAndOpen<TMorbek1Kresh>, Hp, 10},
    {"the rival before his second duel", "morbek2", 6, First<TSuperKresh>,
     [](TEnemy& e) {
       FullAndOpen<TSuperKresh>(e);
       static_cast<TSuperKresh&>(e).FState = TSuperKresh::ssDropIn;  // his own steps
     },
     Hp, 10},
    {"the rival fighting", "morbek2", 6, First<TSuperKresh>,
     [](TEnemy& e) {
       FullAndOpen<TSuperKresh>(e);
       static_cast<TSuperKresh&>(e).FState = TSuperKresh::ssHop;  // the boss base's steps
     },
     Hp, 10},  // beaten, he keeps 10
};

TEST(HeroDamageSetting, EveryBossOwnHitScalesTheBusterAndTheLargestSettingTakesEverything) {
  struct Setting {
    int percent;
    int loss;  // of the buster's 10; -1: all there is
  };
  const Setting settings[] = {{100, 10}, {400, 40}, {75, 7}, {0, 0}, {214748365, -1}, {INT_MAX, -1}};
  for (const Room& room : kRooms) {
    for (const Setting& s : settings) {
      SCOPED_TRACE(std::string(room.what) + " at " + std::to_string(s.percent) + " %");
      test::StagePlay p;
      p.EnterPlaying(room.stage, room.section);
      TEnemy* e = room.find(p.g());
      ASSERT_NE(e, nullptr);
      room.ready(*e);
      p.g().FHeroDamage = s.percent;
      const int before = room.hp(*e);
      ASSERT_GT(before, 40);
      e->TakeDamage(10);
      if (s.loss >= 0)
        EXPECT_EQ(room.hp(*e), before - s.loss);
      else if (room.least > 0)
        EXPECT_EQ(room.hp(*e), room.least);
      else
        EXPECT_LE(room.hp(*e), 0);
    }
  }
}

}  // namespace
}  // namespace vqx

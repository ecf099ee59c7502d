// The tank, the helmet, the frog, the step walker and the spiked crawler, placed by their
// spawn lines in the engine test room and driven through the stage tick. The room: floor top
// at 192, a two-tile pit at its left end, a ledge (row 8, columns 8-11) and a ladder (column
// 12, rows 8-11).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/common_walkers.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/enemy_attack.h"
#include "tests/test_common_enemies.h"

namespace vqx {
namespace {

using test::CommonPlay;
using test::TStillShot;

bool ChannelPlayed(TGame& g, const std::string& key) {
  for (const std::string& k : g.FSE->FChannelKeys)
    if (k == key) return true;
  return false;
}

// ---- The step walker ----

TEST(PForce, StepsTwentyEightPixelsEveryFortyTicksAndTurnsAtThePit) {
  CommonPlay p;
  auto* w = p.Spawn<TPForce>("pforce,8,9");
  p.Pass();
  EXPECT_EQ(w->FY, 145) << "dropped onto the floor";
  std::vector<int> xs, at;
  int x = w->FX;
  for (int i = 1; i <= 360; ++i) {
    p.Pass();
    if (w->FX != x) xs.push_back(w->FX), at.push_back(i), x = w->FX;
  }
  ASSERT_GE(xs.size(), 7u);
  // Over the pit (X + 17 open at body and floor height) it turns and restarts at entry 1.
  const std::vector<int> expect = {100, 72, 44, 16, -12, 16, 44};
  EXPECT_EQ(std::vector<int>(xs.begin(), xs.begin() + 7), expect);
  // A turn restarts at entry 1: the next step comes after entries 1 and 2 only.
  const int gaps[] = {40, 40, 40, 40, 20, 40};
  for (size_t i = 1; i < 7; ++i) EXPECT_EQ(at[i] - at[i - 1], gaps[i - 1]) << i;
  EXPECT_TRUE(ChannelPlayed(p.g(), "etyakuti"));
}

// ---- The spiked crawler ----

TEST(STribulo, DashesAtAHeroOnItsLevelAndTurnsAtOnceAtTheLadder) {
  CommonPlay p;
  auto* c = p.Spawn<TSTribulo>("stribulo,14,11");  // X 224, Y 176, facing left
  p.Pass();
  p.Pass();
  EXPECT_EQ(c->FSpeed, 2.0);
  EXPECT_EQ(c->FX, 222);
  EXPECT_EQ(p.CountOf<TKemuri>(*p.g().FEffects), 1);
  // The ladder (column 12) under X + 9 stops it at 198; at the dash the turn is at once.
  int turnedAt = 0;
  for (int i = 0; i < 20 && !turnedAt; ++i) {
    p.Pass();
    if (c->FDir == 0) turnedAt = c->FX;
  }
  EXPECT_EQ(turnedAt, 198);
  p.Pass();
  EXPECT_EQ(c->FX, 200);
}

TEST(STribulo, TheBusterIsReflectedButStopsItSixtyTicksOnlyTheBubbleBombHurts) {
  CommonPlay p;
  auto* c = p.Spawn<TSTribulo>("stribulo,14,11");
  p.Pass(2);
  auto* shot = new TStillShot(&p.g(), c->FX + 8, c->FY + 4, 0);
  p.g().FHeroAttacks->Add(shot);
  p.Pass();
  EXPECT_EQ(shot->Reflected, 1);
  EXPECT_EQ(c->FHP, 40);
  p.g().FHeroAttacks->Remove(shot);
  const int x = c->FX;
  p.Pass(59);
  EXPECT_EQ(c->FX, x) << "stopped";
  EXPECT_EQ(c->FAnimIndex, 5);
  p.Pass();
  EXPECT_EQ(c->FX, x);
  EXPECT_EQ(c->FAnimIndex, 0) << "the stop ended";
  p.Pass();
  EXPECT_LT(c->FX, x);
  p.g().FHeroAttacks->Add(new TStillShot(&p.g(), c->FX + 8, c->FY + 4, 12));
  p.Pass();
  EXPECT_EQ(c->FActive, 0);
  EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1);
}

TEST(STribulo, NeverActivatesAgainOnceSpawningIsCleared) {
  CommonPlay p;
  auto* c = p.Spawn<TSTribulo>("stribulo,14,11");
  c->FSpawnAllowed = 0;
  p.Pass(3);
  EXPECT_EQ(c->FActive, 0);
}

// ---- The frog ----

TEST(Bufoli, AfterTwoLoopsItJumpsAtTheHeroAndLandsOnTheFloor) {
  CommonPlay p;
  auto* f = p.Spawn<TBufoli>("bufoli,14,10+1");  // X 224, Y 161
  int jumped = 0;
  for (int i = 1; i <= 200 && !jumped; ++i) {
    p.Pass();
    if (f->FAnimIndex == 4) jumped = i;
  }
  ASSERT_NE(jumped, 0);
  EXPECT_GE(jumped, 60);
  EXPECT_EQ(f->FDir, 1) << "the hero is to the left";
  EXPECT_EQ(f->FTouchBox, (TRect{4, 4, 28, 31}));
  int top = f->FY, ticks = 0;
  const int x = f->FX;
  while (f->FAnimIndex == 4 && ticks < 200) {
    p.Pass();
    ++ticks;
    top = std::min(top, f->FY);
  }
  EXPECT_NEAR(top, 161 - 60, 1);
  EXPECT_EQ(f->FY, 161);
  EXPECT_EQ(f->FAnimIndex, 0);
  // Flying left it met the ledge's side (column 11) and turned right.
  EXPECT_EQ(f->FDir, 0);
  EXPECT_GT(f->FX, 189);
  EXPECT_LT(f->FX, x);
  EXPECT_EQ(f->FTouchBox, f->FSavedBoxes.Touch);
  EXPECT_TRUE(ChannelPlayed(p.g(), "etyakuti"));
}

TEST(Bufoli, ConveyorChipsCarryItOnlyInMorbek2) {
  for (const char* stage : {"morbek2", "morbek4"}) {
    test::StagePlay p;
    p.EnterPlaying(stage, 0);
    p.Stand(200);
    p.cam().SetX(0);
    p.g().FEnemies->Clear();
    for (int col : {6, 7}) p.g().SetFrontChip(col, 12, 718);  // a left-going belt under it
    p.g().SpawnObject("bufoli,6,10+1");  // X 96
    TBufoli* f = nullptr;
    for (TBufoli* e : p.g().FEnemies->OfType<TBufoli>()) f = e;
    ASSERT_NE(f, nullptr);
    p.Pass(11);  // eleven ticks of 0.4 px (it acts on the tick it wakes): 91.6
    EXPECT_EQ(f->FX, std::string(stage) == "morbek2" ? 91 : 96) << stage;
  }
}

// ---- The helmet ----

TEST(Capulo, HidesGuardedOpensNearTheHeroFiresOnceAndClosesAfterTwoHops) {
  CommonPlay p;
  p.Stand(150);
  auto* h = p.Spawn<TCapulo>("capulo,14,10");
  EXPECT_EQ(h->FY, 166);
  p.Pass(3);
  // Hidden: a shot meets the guard box.
  auto* shot = new TStillShot(&p.g(), h->FX + 12, h->FY + 12, 0);
  p.g().FHeroAttacks->Add(shot);
  p.Pass();
  EXPECT_EQ(shot->Reflected, 1);
  EXPECT_EQ(h->FHP, 30);
  p.g().FHeroAttacks->Remove(shot);
  int opened = 0, fired = 0, closed = 0;
  for (int i = 4; i <= 400 && !closed; ++i) {
    p.Pass();
    p.Stand(150);
    if (!opened && h->FAnimIndex == 1) opened = i;
    if (!fired && p.CountOf<TGeneralEA>(*p.g().FEnemyAttacks) > 0) {
      fired = i;
      for (TGeneralEA* b : p.g().FEnemyAttacks->OfType<TGeneralEA>()) EXPECT_EQ(b->FAngle, 180);
    }
    if (opened && h->FAnimIndex == 0) closed = i;
  }
  EXPECT_EQ(opened, 61) << "on its 61st tick hidden on the ground";
  EXPECT_GT(fired, opened);
  EXPECT_GT(closed, fired);
  EXPECT_EQ(p.CountOf<TGeneralEA>(*p.g().FEnemyAttacks), 1) << "one shot an opening";
  EXPECT_EQ(h->FY, 166) << "back on the floor";
  EXPECT_EQ(h->FGuardBox, h->FSavedBoxes.Guard);
}

TEST(Capulo, AtTheLiquidSurfaceItNeitherHopsWalksNorFires) {
  CommonPlay p;
  p.Stand(150);
  p.g().StartLiquid(180);  // the surface at or below its Y (166): "at the surface"
  auto* h = p.Spawn<TCapulo>("capulo,14,10");
  bool opened = false;
  int top = 166;
  for (int i = 0; i < 400 && !(opened && h->FAnimIndex == 0); ++i) {
    p.Pass();
    p.Stand(150);
    opened = opened || h->FAnimIndex == 1;
    top = std::min(top, h->FY);
  }
  EXPECT_TRUE(opened);
  EXPECT_EQ(h->FX, 224);
  EXPECT_EQ(top, 166);
  EXPECT_EQ(p.CountOf<TGeneralEA>(*p.g().FEnemyAttacks), 0);
}

TEST(Capulo, OpenItTakesDamage) {
  CommonPlay p;
  p.Stand(150);
  auto* h = p.Spawn<TCapulo>("capulo,14,10");
  while (h->FAnimIndex != 1) p.Pass();
  p.g().FHeroAttacks->Add(new TStillShot(&p.g(), h->FX + 12, h->FY + 12, 0));
  p.Pass();
  EXPECT_EQ(h->FHP, 20);
}

// ---- The tank ----

struct TankPlay : CommonPlay {
  TankPlay() { cam().SetRight(300); }
};

TEST(BTank, DrivesToThirtyEightInsideTheRightLimitPausesThirtyTicksAndTurns) {
  TankPlay p;
  auto* t = p.Spawn<TBTank>("btank,12+8,9+4,cdRight");  // X 200, Y 148
  p.Pass();
  struct Row {
    int tick, x;
    uint8_t dir;
  };
  // It moves while the limit (300) is at least X + 38: the last step goes from 262 to 263.
  // Then 30 ticks of pause (the reverse on the last), then left.
  const Row table[] = {{1, 201, 0}, {63, 263, 0}, {70, 263, 0}, {93, 263, 0}, {94, 263, 1}, {95, 262, 1}};
  int tick = 0;
  for (const Row& r : table) {
    p.Pass(r.tick - tick);
    tick = r.tick;
    EXPECT_EQ(t->FX, r.x) << "tick " << r.tick;
    EXPECT_EQ(t->FDir, r.dir) << "tick " << r.tick;
  }
}

TEST(BTank, TheLowerBodyGoesFirstThenTheRiderRisesWithHalfTheRecordHP) {
  TankPlay p;
  auto* t = p.Spawn<TBTank>("btank,12+8,9+4,cdRight");
  p.Pass();
  auto shoot = [&](int dx, int dy, int size = 8) {
    p.g().FHeroAttacks->Add(new TStillShot(&p.g(), t->FX + dx, t->FY + dy, 0, size));
    p.Pass();
  };
  // A shot over the rider box and the lower-body box at once damages only the rider.
  shoot(18, 10, 30);
  EXPECT_EQ(t->FHP, 30);
  EXPECT_EQ(t->FBaseHP, 40);
  for (int hit = 1; hit <= 3; ++hit) {
    shoot(18, 34);
    EXPECT_EQ(t->FBaseHP, 40 - 10 * hit);
    EXPECT_EQ(t->FPhase, 0);
  }
  shoot(18, 34);
  EXPECT_EQ(t->FPhase, 1);
  EXPECT_EQ(t->FHP, 20) << "half the record's HP, whatever the rider took";
  EXPECT_EQ(t->FAnimIndex, 3);
  EXPECT_EQ(t->FTouchBox, t->FDamageBox);
  // The rider rises until 49 px above the spawn point.
  const int y = t->FY;
  p.Pass(10);
  EXPECT_EQ(t->FY, y - 10);
  p.Pass(60);
  EXPECT_EQ(t->FY, 148 - 49);
  // Two buster hits destroy the rider.
  shoot(18, 10);
  shoot(18, 10);
  EXPECT_EQ(t->FActive, 0);
}

TEST(BTank, TheRiderSwoopsAUOf73TicksBackToItsHeight) {
  TankPlay p;
  auto* t = p.Spawn<TBTank>("btank,12+8,9+4,cdRight");
  p.Pass();
  t->FBaseHP = 1;
  p.g().FHeroAttacks->Add(new TStillShot(&p.g(), t->FX + 18, t->FY + 34, 0));
  p.Pass();
  ASSERT_EQ(t->FPhase, 1);
  while (t->FCounter < 61) p.Pass();
  const int y = t->FY, x = t->FX;
  int low = y, ticks = 0;
  while (t->FCounter != 0 && ticks < 200) {
    p.Pass();
    ++ticks;
    low = std::max(low, t->FY);
  }
  EXPECT_EQ(ticks, 73);
  EXPECT_NEAR(t->FY, y, 1);
  EXPECT_GT(low, y + 60);
  EXPECT_LT(t->FX, x) << "towards the hero at the left";
}

}  // namespace
}  // namespace vqx

// The plated walker, its cutters and its missiles, placed by spawn lines (or thrown) in the
// engine test room and driven through the stage tick. The room: floor top at 192, a
// two-tile pit at its left end, a ledge (row 8, columns 8-11) and a ladder (column 12,
// rows 8-11). Pass numbers count from the pass that brings the object to life: its drawing
// steps the animation on that pass already, so the first entry seen is one tick short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "enemies/rendo/dorsaplax.h"
#include "engine/geometry.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/item.h"
#include "tests/test_common_enemies.h"

namespace vqx {
namespace {

using test::CommonPlay;
using test::TStillShot;

// The test room with an invincible hero standing at heroX.
struct WalkerPlay : CommonPlay {
  explicit WalkerPlay(int heroX = 40) {
    Stand(heroX);
    hero().FScriptInvincible = 1;
  }
  std::vector<TDorsaCutter*> Cutters() {
    std::vector<TDorsaCutter*> v;
    for (TDorsaCutter* c : g().FEnemyAttacks->OfType<TDorsaCutter>()) v.push_back(c);
    return v;
  }
  std::vector<TDorsaMissile*> Missiles() {
    std::vector<TDorsaMissile*> v;
    for (TDorsaMissile* m : g().FEnemyAttacks->OfType<TDorsaMissile>()) v.push_back(m);
    return v;
  }
};

// A walker placed at (224, 128) and brought to life by one pass.
TDorsaplax* SpawnWalker(WalkerPlay& p) {
  auto* w = p.Spawn<TDorsaplax>("dorsaplax,14,8");
  p.Pass();
  return w;
}

TEST(Dorsaplax, FacesTheHeroAtItsSpawnWithMirroredBoxesAndTheTurnShift) {
  struct Case {
    int heroX;
    uint8_t dir;
    int x;
    TRect touch, damage, guard;
  };
  // The record, facing right: touch (8, 8)-(88, 63), damage (60, 24)-(90, 52), guard
  // (16, 0)-(56, 24); facing left mirrored inside the 96-px width, 27 px further right.
  const Case cases[] = {
      {40, 1, 224 + 27, {7, 8, 87, 63}, {5, 24, 35, 52}, {39, 0, 79, 24}},
      {400, 0, 224, {8, 8, 88, 63}, {60, 24, 90, 52}, {16, 0, 56, 24}},
  };
  for (const Case& c : cases) {
    WalkerPlay p(c.heroX);
    TDorsaplax* w = SpawnWalker(p);
    EXPECT_EQ(w->FActive, 1);
    EXPECT_EQ(w->FDir, c.dir) << c.heroX;
    EXPECT_EQ(w->FX, c.x) << c.heroX;
    EXPECT_EQ(w->FTouchBox, c.touch) << c.heroX;
    EXPECT_EQ(w->FDamageBox, c.damage) << c.heroX;
    EXPECT_EQ(w->FGuardBox, c.guard) << c.heroX;
    EXPECT_EQ(w->FAnimLoops, 2) << "the first attack after two more strides";
  }
}

TEST(Dorsaplax, ABoxItsRecordLacksStaysAbsentWhenMirrored) {
  WalkerPlay p;       // the hero to its left: it faces left
  p.cam().SetX(100);  // the shot below stays in view
  auto* w = p.Spawn<TDorsaplax>("dorsaplax,14,8");
  w->FSavedBoxes.Guard = TRect{};  // a walker without plates that turn shots away
  p.Pass();
  ASSERT_EQ(w->FDir, 1);
  EXPECT_FALSE(RectIsSet(w->FGuardBox)) << "no 1-px box at the far edge of the cell";
  EXPECT_EQ(w->FTouchBox, (TRect{7, 8, 87, 63}));
  // A shot where that phantom box would stand (the cell's last column, top row) passes.
  auto* shot = new TStillShot(&p.g(), w->FX + 92, w->FY - 4, 0);
  p.g().FHeroAttacks->Add(shot);
  p.Pass();
  EXPECT_EQ(shot->Reflected, 0);
}

TEST(Dorsaplax, StridesTwelvePixelsALoopWithAQuakeAndAttacksAfterTwoLoops) {
  WalkerPlay p;
  TDorsaplax* w = SpawnWalker(p);
  ASSERT_EQ(w->FX, 251);
  std::vector<int> stepAt, stepX, quakeAt;
  int attackAt = 0, x = w->FX;
  for (int pass = 1; pass <= 120 && attackAt == 0; ++pass) {
    const int eq = p.Events("se play\t7\teq");
    p.Pass();
    if (w->FX != x) stepAt.push_back(pass), stepX.push_back(w->FX), x = w->FX;
    if (p.Events("se play\t7\teq") > eq) {
      quakeAt.push_back(pass);
      EXPECT_EQ(p.g().FShakeAmp, 1);
      EXPECT_EQ(p.g().FShakeDir, 0) << "vertical";
      EXPECT_EQ(p.g().FShakeCount, 15) << "16 passes, one of them shown";
    }
    if (!p.Cutters().empty()) attackAt = pass;
  }
  // Entry 0 (12 ticks), entries 1-4 (8 ticks, a 3-px step at the end of each), entry 5
  // (8 ticks, the quake on its tick 1).
  EXPECT_EQ(stepAt, (std::vector<int>{19, 27, 35, 43, 71, 79, 87, 95}));
  EXPECT_EQ(stepX, (std::vector<int>{248, 245, 242, 239, 236, 233, 230, 227}));
  EXPECT_EQ(quakeAt, (std::vector<int>{45, 97}));
  // At the end of entry 0 of the fourth loop: the hero is ahead, so the cutters.
  EXPECT_EQ(attackAt, 115);
  EXPECT_EQ(w->FAnimIndex, TDorsaplax::eCutter1);
  EXPECT_EQ(w->FTurnAfter, 1);
}

TEST(Dorsaplax, TheHeroAheadGetsCuttersTheHeroBehindOrCloseGetsMissiles) {
  struct Case {
    int heroX;    // where the hero stands while the walker takes its facing
    int attackX;  // where he stands when it attacks, from the walker's X
    bool cutters;
  };
  // Facing right: cutters when X + 48 < hero X; facing left: when hero X < X + 48.
  const Case cases[] = {
      {400, 49, true}, {400, 48, false}, {400, -40, false}, {40, 47, true}, {40, 48, false}, {40, -100, true},
  };
  for (const Case& c : cases) {
    WalkerPlay p(c.heroX);
    p.cam().SetX(100);  // what it throws stays in view
    TDorsaplax* w = SpawnWalker(p);
    p.Pass(114);
    p.Stand(w->FX + c.attackX);
    p.Pass();
    ASSERT_EQ(p.Cutters().size() + p.Missiles().size(), 1u) << c.heroX << " " << c.attackX;
    EXPECT_EQ(p.Cutters().size(), c.cutters ? 1u : 0u) << c.heroX << " " << c.attackX;
    EXPECT_EQ(w->FAnimIndex, c.cutters ? TDorsaplax::eCutter1 : TDorsaplax::eMissile);
  }
}

TEST(Dorsaplax, AttacksTurnsAttacksAgainWithoutATurnAndWalksOn) {
  WalkerPlay p;
  p.cam().SetX(100);  // the view over the walker, so that what it fires stays in view
  TDorsaplax* w = SpawnWalker(p);
  p.Pass(114);
  const int a = 115;                       // the first attack (see above); the walker stands at X 227
  std::map<int, std::vector<int>> thrown;  // pass -> kind, x, y of a new cutter
  std::vector<TDorsaCutter*> seen;
  int flipAt = 0, missileAt[2] = {0, 0}, missiles = 0, missileX[2] = {0, 0}, walkStepAt = 0;
  for (int pass = a; pass <= a + 460; ++pass) {
    const uint8_t dir = w->FDir;
    const int x = w->FX;
    p.Pass();
    for (TDorsaCutter* c : p.Cutters())
      if (std::find(seen.begin(), seen.end(), c) == seen.end()) {
        seen.push_back(c);
        thrown[pass] = {c->FKind, c->FX, c->FY};
      }
    for (TDorsaMissile* m : p.Missiles())
      if (m->FCounter == 1 && missiles < 2) {
        missileAt[missiles] = pass;
        missileX[missiles] = m->FX;
        ++missiles;
      }
    if (w->FDir != dir) {
      flipAt = pass;
      EXPECT_EQ(w->FX, x - 27) << "facing left it stood 27 px further right";
      EXPECT_EQ(w->FTouchBox, w->FSavedBoxes.Touch) << "facing right: the record's boxes";
      EXPECT_EQ(w->FGuardBox, w->FSavedBoxes.Guard);
    }
    if (missiles == 2 && walkStepAt == 0 && w->FX > x) walkStepAt = pass;
  }
  // The volley: kind 1 at once, kind 2 at the end of entry 14, kind 3 at the end of 19, at
  // their offsets for a walker facing left at (227, 128).
  const std::map<int, std::vector<int>> expect = {{a, {1, 227, 137}}, {a + 39, {2, 231, 132}}, {a + 79, {3, 237, 124}}};
  EXPECT_EQ(thrown, expect);
  // The volley lasts 160 ticks; the turn flips the walker on tick 1 of entry 37.
  EXPECT_EQ(flipAt, a + 233);
  EXPECT_EQ(w->FDir, 0);
  // At the end of the turn it attacks again: facing right with the hero behind it, the
  // missiles, 49 ticks apart, at X + 65 (the walker now at X 200).
  EXPECT_EQ(missileAt[0], a + 357);
  EXPECT_EQ(missileAt[1], a + 357 + 49);
  EXPECT_EQ(missileX[0], 200 + 65 + 1) << "with its first 2-px step along 45 degrees";
  // No turn follows the second attack: it walks on to the right.
  EXPECT_EQ(walkStepAt, a + 357 + 71 + 19);
  EXPECT_EQ(w->FTurnAfter, 0);
  EXPECT_EQ(w->FDir, 0);
}

TEST(Dorsaplax, TheHeadIsHurtThePlatesTurnShotsAwayItDiesInABigBurstAndDrops) {
  WalkerPlay p;
  p.cam().SetX(100);               // the shots below stay in view
  TDorsaplax* w = SpawnWalker(p);  // facing left at (251, 128): head x 256-286, y 152-180
  auto* head = new TStillShot(&p.g(), 265, 160, 0);
  p.g().FHeroAttacks->Add(head);
  p.Pass();
  EXPECT_EQ(w->FHP, 110) << "the buster's 10";
  EXPECT_EQ(p.g().FHeroAttacks->Count(), 0) << "used up";
  auto* plates = new TStillShot(&p.g(), 300, 135, 0);
  p.g().FHeroAttacks->Add(plates);
  p.Pass();
  EXPECT_EQ(plates->Reflected, 1);
  EXPECT_EQ(w->FHP, 110);
  p.g().FHeroAttacks->Clear();
  auto* body = new TStillShot(&p.g(), 320, 170, 0);  // the body only: touch box, no damage box
  p.g().FHeroAttacks->Add(body);
  p.Pass();
  EXPECT_EQ(w->FHP, 110);
  EXPECT_EQ(body->Reflected, 0);
  p.g().FHeroAttacks->Clear();

  w->FHP = 5;
  const int x = w->FX, y = w->FY;
  // A seed whose next draw of Random(128) is 49: a big weapon capsule.
  uint32_t seed = 1;
  for (;; ++seed) {
    RandSeed(seed);
    if (Random(128) == 49) break;
  }
  p.g().FEnemyAttacks->Clear();
  RandSeed(seed);
  p.g().FHeroAttacks->Add(new TStillShot(&p.g(), x + 14, 160, 0));
  p.Pass();
  EXPECT_EQ(w->FActive, 0);
  EXPECT_EQ(w->FSpawnState, 0);
  EXPECT_GE(p.Events("\td6s2\t"), 1);
  // The burst centred on the mirrored touch box (7, 8)-(87, 63).
  int bursts = 0;
  for (TD6S2* e : p.g().FEffects->OfType<TD6S2>()) {
    ++bursts;
    EXPECT_EQ(e->FX, x + 7 + (80 - 64) / 2);
    EXPECT_EQ(e->FY, y + 8 + (55 - 64) / 2);
  }
  EXPECT_EQ(bursts, 1);
  EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 0) << "not the small burst of the base";
  // The drop at the centre of that touch box, less 8.
  ASSERT_EQ(p.CountOf<TWPBig>(*p.g().FEnemyAttacks), 1);
  for (TWPBig* item : p.g().FEnemyAttacks->OfType<TWPBig>()) {
    EXPECT_EQ(item->FX, x + 7 + (80 - 16) / 2);
    EXPECT_EQ(item->FY, y + 8 + (55 - 16) / 2);
  }
}

// ---- The cutters ----

TDorsaCutter* Throw(WalkerPlay& p, int x, int y, uint8_t dir, int kind) {
  auto* c = new TDorsaCutter(&p.g(), x, y, dir, p.g().FVoltaro, kind);
  p.g().AddEnemyAttack(c);
  return c;
}

TEST(DorsaCutter, HeldTwentyOneTicksThenArcsAgainstAWallSticksThereAndBurstsOnItsFirstRoll) {
  WalkerPlay p;
  for (int row = 6; row < 12; ++row) p.g().SetTileAttr(14, row, 15);  // a wall at x 224-239
  TDorsaCutter* c = Throw(p, 196, 140, 0, 1);                         // box (10, 10)-(22, 22)
  EXPECT_EQ(p.Events("se play\t4\tspin"), 1);
  const TRef<TDorsaCutter> live(c);
  // Held: entries 0-4, no movement.
  for (int t = 1; t <= 21; ++t) {
    p.Pass();
    ASSERT_EQ(c->FX, 196) << t;
    ASSERT_EQ(c->FY, 140) << t;
  }
  EXPECT_GE(c->FAnimIndex, TDorsaCutter::eFly);
  // The arc: 2.4 px a tick forward, up 12 quarter pixels, one less every tick. Its right
  // edge meets the wall: put back onto the wall's first column (224 - 22), its bottom corner
  // there is in the wall too, so it comes to rest on the row edge above (144 - 22).
  const int xs[] = {198, 200, 202}, ys[] = {137, 134, 144 - 22};
  for (int t = 0; t < 3; ++t) {
    p.Pass();
    EXPECT_EQ(c->FX, xs[t]) << t;
    EXPECT_EQ(c->FY, ys[t]) << t;
  }
  EXPECT_EQ(c->FLanded, 1);
  // The 20-tick pause, then its first roll meets the wall: the burst.
  p.Pass(20);
  ASSERT_TRUE(live);
  EXPECT_EQ(c->FX, 202);
  EXPECT_EQ(c->FY, 122);
  p.Pass();
  EXPECT_FALSE(live);
  EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1);
  EXPECT_GE(p.Events("\texplosion\t"), 1);
}

TEST(DorsaCutter, FlyingLeftAgainstAWallItSlidesDownToTheFloorAndBurstsAsItRollsIn) {
  WalkerPlay p;
  for (int row = 6; row < 12; ++row) p.g().SetTileAttr(14, row, 15);  // a wall at x 224-239
  TDorsaCutter* c = Throw(p, 240, 140, 1, 1);
  const TRef<TDorsaCutter> live(c);
  int landedAt = 0;
  for (int t = 1; t <= 120 && !landedAt; ++t) {
    p.Pass();
    ASSERT_GE(c->FX, 230) << t;
    if (c->FLanded == 1) landedAt = t;
  }
  ASSERT_NE(landedAt, 0);
  // Put back one pixel clear of the wall (its left edge, 10, at 240), on the floor.
  EXPECT_EQ(c->FX, 230);
  EXPECT_EQ(c->FY, 192 - 22);
  // The pause, a roll of speed 0, then an eighth of a pixel takes its edge into the wall.
  p.Pass(21);
  ASSERT_TRUE(live);
  EXPECT_EQ(c->FX, 230);
  p.Pass();
  EXPECT_FALSE(live);
  EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1);
}

TEST(DorsaCutter, TheBigOneStopsItsSpinSoundOnLandingAndRollsFasterAndFaster) {
  WalkerPlay p;
  const int stops = p.Events("se stop\t4");
  TDorsaCutter* c = Throw(p, 240, 150, 1, 3);  // box (7, 7)-(25, 25)
  int landedAt = 0;
  for (int t = 1; t <= 120 && !landedAt; ++t) {
    p.Pass();
    if (c->FLanded == 1) landedAt = t;
  }
  ASSERT_NE(landedAt, 0);
  EXPECT_EQ(c->FY, 192 - 25);
  EXPECT_EQ(p.Events("se stop\t4") - stops, 1);
  const int x = c->FX;
  p.Pass(20);
  EXPECT_EQ(c->FX, x) << "the pause";
  // Rolling left: FSpeedX / 8 px a tick, the speed rising by one up to 32 (4 px a tick).
  double exact = c->FExactX;
  for (int t = 0; t < 40; ++t) {
    p.Pass();
    const double expected = exact - std::min(t, 32) / 8.0;
    EXPECT_DOUBLE_EQ(c->FExactX, expected) << t;
    exact = expected;
  }
}

TEST(DorsaCutter, ShotsAreTurnedAwayAndItCannotBeDestroyed) {
  WalkerPlay p;
  TDorsaCutter* c = Throw(p, 150, 140, 0, 2);
  auto* shot = new TStillShot(&p.g(), 160, 150, 8);  // the strongest default damage
  p.g().FHeroAttacks->Add(shot);
  p.Pass();
  EXPECT_EQ(shot->Reflected, 1);
  EXPECT_TRUE(p.g().FEnemyAttacks->Contains(c));
  EXPECT_EQ(c->FPower, 3);
}

// A still shot that bursts when it is turned away, as the hero's shots do.
class TBurstingShot : public TVAObj {
 public:
  TBurstingShot(TGame* g, int x, int y) : TVAObj(g, x, y, 0, g->FVoltaro) {
    FWeaponKind = wkBuster;
    FWidth = FHeight = 8;
    FTouchBox = {0, 0, 7, 7};
  }
  void Action() override {}
};

TEST(DorsaCutter, AShotItTurnsAwayHitsNothingBehindItThatTick) {
  struct Case {
    const char* name;
    bool cutterFirst;  // the cutter before the missile in the enemy attacks
  };
  for (const Case& c : {Case{"cutter, then missile", true}, Case{"missile, then cutter", false}}) {
    WalkerPlay p;
    TDorsaCutter* cutter = nullptr;
    TDorsaMissile* missile = nullptr;
    auto addCutter = [&] { cutter = Throw(p, 150, 140, 0, 1); };
    auto addMissile = [&] {
      missile = new TDorsaMissile(&p.g(), 150, 140, 0, p.g().FVoltaro);
      p.g().AddEnemyAttack(missile);
    };
    if (c.cutterFirst) {
      addCutter();
      addMissile();
    } else {
      addMissile();
      addCutter();
    }
    p.Pass();  // both act once: the missile moves on a little, still under the cutter's box
    const TRef<TDorsaMissile> liveMissile(missile);
    auto* shot = new TBurstingShot(&p.g(), cutter->FX + 12, cutter->FY + 12);
    const TRef<TVAObj> liveShot(shot);
    p.g().FHeroAttacks->Add(shot);
    p.Pass();
    EXPECT_FALSE(liveShot) << c.name << ": turned away, it burst";
    if (c.cutterFirst) {
      ASSERT_TRUE(liveMissile) << c.name << ": the missile behind the guard is not hit";
      EXPECT_EQ(missile->FHP, 10) << c.name;
    } else {
      EXPECT_FALSE(liveMissile) << c.name << ": the missile met first takes the shot";
    }
    if (c.cutterFirst) {
      EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1) << "the shot's burst only";
    }
  }
}

// ---- The missiles ----

TEST(DorsaMissile, TurnsTheShorterWayTowardTheHeroByTenDegreesEveryThirdTick) {
  WalkerPlay p(400);  // far right of the missile, on its level
  auto* m = new TDorsaMissile(&p.g(), 20, 160, 0, p.g().FVoltaro);
  p.g().AddEnemyAttack(m);
  EXPECT_EQ(m->FAngle, 45);
  EXPECT_EQ(m->FDir, 0);
  EXPECT_EQ(m->FAnimFrames[0], 7) << "up and to the right";
  EXPECT_EQ(m->FAnimFrames[1], 17);
  // From 45 down to 5, then across 0 the shorter way: 355, back to 5, ...
  const int expect[] = {45, 45, 35, 35, 35, 25, 25, 25, 15, 15, 15, 5};
  for (int t = 0; t < 12; ++t) {
    p.Pass();
    EXPECT_EQ(m->FAngle, expect[t]) << t;
  }
  EXPECT_EQ(m->FAnimFrames[0], 8) << "to the right";
  for (int t = 12; t < 60; ++t) {
    p.Pass();
    EXPECT_TRUE(m->FAngle == 5 || m->FAngle == 355) << t << " " << m->FAngle;
    EXPECT_EQ(m->FAnimFrames[0], 8);
  }
}

TEST(DorsaMissile, SteersAtMostTenDegreesEveryThirdTickAndNeverAfter240Ticks) {
  WalkerPlay p;
  p.Stand(112);
  auto* m = new TDorsaMissile(&p.g(), 200, 60, 1, p.g().FVoltaro);
  p.g().AddEnemyAttack(m);
  const TRef<TDorsaMissile> live(m);
  EXPECT_EQ(m->FAngle, 135);
  EXPECT_EQ(m->FAnimFrames[0], 27) << "up and to the left";
  int turns = 0;
  for (int t = 1; t <= 300 && live; ++t) {
    const int before = m->FAngle;
    p.Pass();
    if (!live) break;
    const int after = m->FAngle;
    int turn = after - before;
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    if (t % 3 == 0 && t < 240) {
      EXPECT_EQ(std::abs(turn), 10) << t;
      ++turns;
    } else {
      EXPECT_EQ(turn, 0) << t;
    }
    EXPECT_EQ(after % 10, 5) << "always 5 degrees off a multiple of 10";
  }
  EXPECT_EQ(turns, 79);
}

TEST(DorsaMissile, ItsPictureFollowsItsHeading) {
  WalkerPlay p;
  auto* m = new TDorsaMissile(&p.g(), 100, 100, 0, p.g().FVoltaro);
  p.g().AddEnemyAttack(m);
  // Heading -> the sprite cell of its first frame (the second is 10 cells on).
  const std::pair<int, int> table[] = {{355, 8},  {5, 8},    {15, 8},   {25, 7},   {65, 7},   {75, 6},   {105, 6},
                                       {115, 27}, {155, 27}, {165, 28}, {195, 28}, {205, 29}, {245, 29}, {255, 26},
                                       {285, 26}, {295, 9},  {335, 9},  {345, 8},  {-15, 8},  {365, 8}};
  for (const auto& [angle, cell] : table) {
    m->FAngle = angle;
    m->PickSprite();
    EXPECT_EQ(m->FAnimFrames[0], cell) << angle;
    EXPECT_EQ(m->FAnimFrames[1], cell + 10) << angle;
    EXPECT_GE(m->FAngle, 0);
    EXPECT_LT(m->FAngle, 360);
  }
}

TEST(DorsaMissile, OneBusterShotBringsItDown) {
  WalkerPlay p;
  auto* m = new TDorsaMissile(&p.g(), 100, 100, 0, p.g().FVoltaro);
  p.g().AddEnemyAttack(m);
  const TRef<TDorsaMissile> live(m);
  p.g().FHeroAttacks->Add(new TStillShot(&p.g(), 112, 110, 0, 4));
  p.Pass();
  EXPECT_FALSE(live);
  EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1);
  EXPECT_GE(p.Events("\texplosion\t"), 1);
}

}  // namespace
}  // namespace vqx

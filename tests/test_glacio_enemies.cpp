// The ice stage's enemies placed by their spawn lines and driven through the stage tick: the
// polar bear with its block and icicles, the skater, the icicle walker with its icicle, the
// bomb sled with its bombs. Most run in the plain room, "glacio" section 0 (see
// tests/test_glacio.h); the icicle walker hangs under the ceiling of section 3 (rows 2-3,
// x 1056-1247).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "enemies/glacio/glacio_enemies.h"
#include "engine/camera.h"
#include "engine/random.h"
#include "stage/effect.h"
#include "stage/item.h"
#include "tests/test_glacio.h"

namespace vqx {
namespace {

using test::GlacioPlay;
using test::TStillShot;

// ---- The polar bear ----

// The ticks (counted from a shout heard just before) on which a bear does what it does.
struct BearLog {
  std::vector<int> shouts, attacks, modes;  // ticks of the shouts and of each attack's start; the attacks' modes
  int block = -1, thrown = -1, roarAgain = -1;
};

BearLog WatchBear(GlacioPlay& p, TSirokuma* b, int ticks) {
  BearLog log;
  log.shouts.push_back(0);
  uint8_t mode = b->FMode;
  for (int t = 1; t <= ticks; ++t) {
    p.Pass();
    if (p.Heard("sirokuma")) log.shouts.push_back(t);
    if (b->FMode != mode) {
      if (b->FMode != TSirokuma::smRoar) {
        log.attacks.push_back(t);
        log.modes.push_back(b->FMode);
      } else if (log.roarAgain < 0) {
        log.roarAgain = t;
      }
      mode = b->FMode;
    }
    if (log.block < 0 && b->FIce) log.block = t;
    if (log.thrown < 0 && b->FIce && b->FIce->FThrown) log.thrown = t;
  }
  return log;
}

TEST(Sirokuma, RoarsSixtyTicksThrowsItsBlockAndRoarsAgain) {
  GlacioPlay p;
  TGame& g = p.g();
  p.hero().FScriptInvincible = 1;
  auto* b = p.Spawn<TSirokuma>("sirokuma,9,9,cdRight");  // X 144, Y 144
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->FIcicleVariant, 0);
  p.Pass();  // wakes up
  EXPECT_EQ(b->FDir, 1) << "the hero stands left of it";
  EXPECT_EQ(b->FLastAttack, TSirokuma::smIcicles);
  // The first shout: its sound and a vertical shake.
  while (!p.Heard("sirokuma")) p.Pass();
  EXPECT_EQ(g.FShakeAmp, 1);
  EXPECT_EQ(g.FShakeDir, 0);
  EXPECT_GE(g.FShakeCount, 34);
  EXPECT_EQ(b->FAnimIndex, TSirokuma::eShout);
  const BearLog log = WatchBear(p, b, 300);
  // The roar: 20 ticks to the shout, 60 in all (the attack 39 ticks after the shout's tick);
  // the throw: the block on the second lifting tick, thrown 18 ticks into the throw frames
  // (after 60 lifting), the roar again after 32 throw frames and 20 held. A mode set in the
  // action has its first tick stepped by that tick's drawing, so from the second roar on a
  // round takes 59 + 111 ticks. A plain bear throws again.
  EXPECT_EQ(log.attacks, (std::vector<int>{39, 39 + 170}));
  EXPECT_EQ(log.modes, (std::vector<int>{TSirokuma::smThrow, TSirokuma::smThrow}));
  EXPECT_EQ(log.block, 39 + 1);
  EXPECT_EQ(log.thrown, 39 + 60 + 18);
  EXPECT_EQ(log.roarAgain, 39 + 111);
  EXPECT_EQ(log.shouts, (std::vector<int>{0, 39 + 111 + 20}));
}

TEST(Sirokuma, TheBlockRestsFallsSlidesAndBreaksOnTheWall) {
  GlacioPlay p;
  TGame& g = p.g();
  p.hero().FScriptInvincible = 1;  // it slides through him
  auto* b = p.Spawn<TSirokuma>("sirokuma,9,9,cdRight");
  while (!b->FIce) p.Pass();
  TSirokumaIce* ice = b->FIce;
  // Made at (X - 8, Y + 20) facing left; 20 ticks still, then onto the floor (Y + 15 = 192).
  EXPECT_EQ(ice->FX, 144 - 8);
  EXPECT_EQ(ice->FY, 164);
  EXPECT_EQ(ice->FDir, 1);
  EXPECT_EQ(ice->FOwner.Get(), b);
  std::vector<int> ys;
  for (int t = 0; t < 30; ++t) p.Pass(), ys.push_back(ice->FY);
  EXPECT_EQ(std::vector<int>(ys.begin(), ys.begin() + 19), std::vector<int>(19, 164));
  EXPECT_EQ(ys.back(), 177);
  EXPECT_EQ(ice->FSpeedY, 0);
  // Shots are turned by it and do it no harm.
  auto* shot = new TStillShot(&g, ice->FX + 4, ice->FY + 4, wkCracker);
  g.FHeroAttacks->Add(shot);
  p.Pass();
  EXPECT_EQ(shot->Reflected, 1);
  EXPECT_EQ(ice->FHP, 280);
  g.FHeroAttacks->Remove(shot);
  // Thrown: 3.5 px a tick, grounded, until the wall in column 0 breaks it.
  while (!ice->FThrown) p.Pass();
  const TRef<TSirokumaIce> ref(ice);
  std::vector<double> xs;
  while (ref) {
    xs.push_back(ice->FExactX);
    p.Pass();
    ASSERT_LT(xs.size(), 100u);
  }
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_DOUBLE_EQ(xs[i - 1] - xs[i], 3.5) << i;
  EXPECT_GT(xs.back() - 3.5, 0);
  EXPECT_LE(xs.back() - 3.5, 16) << "it breaks on the tick its front meets the wall";
  EXPECT_NE(p.First<TKumoIce>(*g.FEffects), nullptr);
  EXPECT_EQ(b->FIce.Get(), nullptr);
}

TEST(Sirokuma, AVariantBearThrowsAndCallsIciclesByTurns) {
  GlacioPlay p(0, 100);
  TGame& g = p.g();
  p.hero().FScriptInvincible = 1;
  auto* b = p.Spawn<TSirokuma>("sirokuma,9,9,cdRight,0");  // five fields: the variant
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->FIcicleVariant, 1);
  p.Pass();
  std::vector<uint8_t> modes;
  uint8_t mode = b->FMode;
  std::vector<TSirokumaTurara*> icicles;
  int called = -1;
  for (int t = 0; t < 900; ++t) {
    p.Pass();
    if (b->FMode != mode && b->FMode != TSirokuma::smRoar) modes.push_back(b->FMode);
    mode = b->FMode;
    if (called < 0 && !p.All<TSirokumaTurara>(*g.FEnemyAttacks).empty()) {
      called = t;
      icicles = p.All<TSirokumaTurara>(*g.FEnemyAttacks);
      break;
    }
  }
  ASSERT_EQ(modes, (std::vector<uint8_t>{TSirokuma::smThrow, TSirokuma::smIcicles}));
  // Three icicles 30 ticks into the call, at hero X + 8 + 51 i (the hero at 100) and the top
  // of the room.
  ASSERT_EQ(icicles.size(), 3u);
  EXPECT_EQ(b->FAnimIndex, TSirokuma::eCallDrop);
  std::vector<int> xs;
  for (TSirokumaTurara* i : icicles) {
    xs.push_back(i->FX);
    EXPECT_EQ(i->FY, p.cam().GetTop());
  }
  EXPECT_EQ(xs, (std::vector<int>{57, 108, 159}));
  // They hang 30 ticks (counted from the tick they came), then fall through the floor.
  TSirokumaTurara* first = icicles[0];
  const TRef<TSirokumaTurara> ref(first);
  std::vector<int> ys;
  for (int t = 0; t < 35; ++t) p.Pass(), ys.push_back(first->FY);
  EXPECT_EQ(std::vector<int>(ys.begin(), ys.begin() + 30), std::vector<int>(30, 0));
  EXPECT_EQ(std::vector<int>(ys.begin() + 29, ys.end()), (std::vector<int>{0, 0, 0, 1, 2, 3}));
  for (int t = 0; t < 200 && ref; ++t) p.Pass();
  EXPECT_FALSE(ref) << "gone below the view";
  // The next attacks: a throw, then the icicles again.
  modes.clear();
  for (int t = 0; t < 500; ++t) {
    p.Pass();
    if (b->FMode != mode && b->FMode != TSirokuma::smRoar) modes.push_back(b->FMode);
    mode = b->FMode;
  }
  ASSERT_GE(modes.size(), 2u);
  EXPECT_EQ(std::vector<uint8_t>(modes.begin(), modes.begin() + 2),
            (std::vector<uint8_t>{TSirokuma::smThrow, TSirokuma::smIcicles}));
}

TEST(Sirokuma, ShotDownItLeavesABlastAndADropAndItsBlockBreaksOnTheNextTick) {
  GlacioPlay p;
  TGame& g = p.g();
  auto* b = p.Spawn<TSirokuma>("sirokuma,9,9,cdRight");
  while (!b->FIce) p.Pass();
  TSirokumaIce* ice = b->FIce;
  const TRef<TSirokumaIce> ref(ice);
  // A block that leaves the view meanwhile takes the bear's own block from it only if it is
  // that block.
  auto* stray = new TSirokumaIce(&g, 400, 40, 1, &p.hero(), b);
  g.AddEnemyAttack(stray);
  p.Pass();
  EXPECT_EQ(b->FIce.Get(), ice);
  // The flame wheel takes 40 (HP 60): two hits; the drop is decided by the first draw.
  EXPECT_EQ(b->FHP, 60);
  g.FHeroAttacks->Add(new TStillShot(&g, b->FX + 20, b->FY + 20, wkFlameWheel));
  p.Pass();
  EXPECT_EQ(b->FHP, 20);
  while (b->FFlashTimer > 0) p.Pass();
  GlacioPlay::NextRandom(128, 3);  // a small health capsule
  g.FHeroAttacks->Add(new TStillShot(&g, b->FX + 20, b->FY + 20, wkFlameWheel));
  p.Heard("d6s2");
  p.Pass();
  EXPECT_EQ(b->FActive, 0);
  EXPECT_TRUE(p.Heard("d6s2"));
  auto* blast = p.First<TD6S2>(*g.FEffects);
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->FX, b->FX - 8);
  EXPECT_EQ(blast->FY, b->FY);
  EXPECT_EQ(p.First<TSinglePyoon>(*g.FEffects), nullptr);
  auto* drop = p.First<THPSmall>(*g.FEnemyAttacks);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->FX, b->FX + 16);
  // The block breaks on its next tick.
  ASSERT_TRUE(ref);
  p.Pass();
  EXPECT_FALSE(ref);
  EXPECT_NE(p.First<TKumoIce>(*g.FEffects), nullptr);
}

// ---- The skater ----

TEST(SAttacker, StartsGlidesToItsBoundBrakesStandsAndTurns) {
  GlacioPlay p(0, 140, 97);                                       // on the ledge, above the skater's way
  auto* s = p.Spawn<TSAttacker>("sattacker,10,10,cdRight,3,12");  // X 160, bounds 48 and 192
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->FLeftBound, 48);
  EXPECT_EQ(s->FRightBound, 192);
  p.Pass();
  EXPECT_EQ(s->FDir, 1) << "X >= hero X: it faces left";
  EXPECT_EQ(s->FGuardBox, (TRect{0, 0, 15, 31}));
  // By entry, the run of ticks and what X did: start (held still), glide (-2.5 a tick to
  // X <= 48), brake 20, stand 10 and the turn; then the same to the right.
  struct Run {
    int entryFrom, entryTo, ticks;
    double dx;
  };
  std::vector<Run> runs;
  auto phase = [](int e) { return e == 0 ? 0 : e <= 4 ? 1 : e <= 6 ? 2 : 3; };
  double x = s->FExactX;
  int ticks = 0, current = phase(s->FAnimIndex), from = s->FAnimIndex;
  double moved = 0;
  for (int t = 0; t < 300; ++t) {
    p.Pass();
    ++ticks;
    moved += s->FExactX - x;
    x = s->FExactX;
    const int next = phase(s->FAnimIndex);
    if (next != current) {
      runs.push_back({from, s->FAnimIndex, ticks, moved});
      ticks = 0;
      moved = 0;
      current = next;
      from = s->FAnimIndex;
    }
  }
  ASSERT_GE(runs.size(), 6u);
  // The first start was cut by the tick it woke on.
  EXPECT_EQ(runs[0].ticks, 9);
  EXPECT_EQ(runs[1].ticks, 45);  // 160 - 45 x 2.5 = 47.5 <= 48
  EXPECT_DOUBLE_EQ(runs[1].dx, -45 * 2.5);
  // An entry set in the action has its first tick stepped by that tick's drawing: the brake
  // and the start after the turn show 19 and 9 ticks.
  EXPECT_EQ(runs[2].ticks, 19);
  EXPECT_EQ(runs[3].ticks, 10);
  EXPECT_EQ(runs[3].entryTo, TSAttacker::eStart);
  EXPECT_EQ(runs[4].ticks, 9);
  EXPECT_EQ(runs[5].ticks, 58);  // 47.5 + 58 x 2.5 = 192.5 >= 192
  EXPECT_DOUBLE_EQ(runs[5].dx, 58 * 2.5);
  for (const Run& r : {runs[0], runs[2], runs[3], runs[4]}) EXPECT_DOUBLE_EQ(r.dx, 0);
}

TEST(SAttacker, ItsShieldFacesItsWayAShotFromBehindHurtsIt) {
  GlacioPlay p(0, 140, 97);
  TGame& g = p.g();
  auto* s = p.Spawn<TSAttacker>("sattacker,10,10,cdRight,3,12");
  p.Pass();
  // Standing at its start, facing left: the front (left half) turns shots.
  auto* front = new TStillShot(&g, s->FX + 2, s->FY + 12, wkBuster);
  g.FHeroAttacks->Add(front);
  p.Pass();
  EXPECT_EQ(front->Reflected, 1);
  EXPECT_EQ(s->FHP, 30);
  g.FHeroAttacks->Remove(front);
  const TRef<TStillShot> back(new TStillShot(&g, s->FX + 22, s->FY + 12, wkBuster));
  g.FHeroAttacks->Add(back.Get());
  p.Pass();
  EXPECT_FALSE(back) << "used up";
  EXPECT_EQ(s->FHP, 20);
  // After the turn the shield is on the right.
  while (s->FDir == 1) p.Pass();
  EXPECT_EQ(s->FGuardBox, (TRect{16, 0, 31, 31}));
}

TEST(SAttacker, ItSleepsOnlyFarOutsideTheView) {
  GlacioPlay p(0, 140, 97);
  auto* s = p.Spawn<TSAttacker>("sattacker,10,10,cdRight,-20,40");
  p.Pass();
  struct Case {
    double x;
    bool awake;
  };
  // View at 0, cell 32: awake from -128 to 352, where an ordinary enemy sleeps outside -64
  // to 288.
  for (const Case c :
       {Case{-100, true}, Case{-125, true}, Case{-131, false}, Case{300, true}, Case{348, true}, Case{356, false}}) {
    SCOPED_TRACE(c.x);
    s->FActive = 1;
    s->FSpawnState = 1;
    s->FAnimIndex = TSAttacker::eStart;  // standing still
    s->FAnimTick = 0;
    s->SetX(c.x);
    p.Pass();
    EXPECT_EQ(s->FActive == 1, c.awake);
  }
}

// ---- The icicle walker ----

// Section 3 with the view over the ceiling (x 1024).
struct CeilingPlay : GlacioPlay {
  explicit CeilingPlay(double heroX) : GlacioPlay(3, heroX) { cam().SetX(1024); }
};

TEST(TuraraTeku, StandsThirtyOneTicksWalksTwelvePixelsAndTurnsAtTheEndOfItsCeiling) {
  CeilingPlay p(800);                                         // far to the left
  auto* w = p.Spawn<TTuraraTeku>("turarateku,67,4,cdRight");  // X 1072, under the ceiling from 1056
  ASSERT_NE(w, nullptr);
  p.Pass();
  EXPECT_EQ(w->FDir, 1);
  EXPECT_EQ(w->FAnimIndex, TTuraraTeku::eStand);
  EXPECT_EQ(w->FIcicleHP, 30);
  // Each decision: the tick, X and the facing of the walk it starts.
  struct Walk {
    int tick, x;
    uint8_t dir;
  };
  std::vector<Walk> walks;
  std::vector<std::pair<int, int>> steps;  // (tick, dx) within the first walk
  int last = w->FAnimIndex, x = w->FX;
  for (int t = 1; t <= 600; ++t) {
    p.Pass();
    if (last == TTuraraTeku::eStand && w->FAnimIndex != last) walks.push_back({t, w->FX, w->FDir});
    if (walks.size() == 1 && w->FX != x) steps.push_back({t - walks[0].tick, w->FX - x});
    last = w->FAnimIndex;
    x = w->FX;
  }
  ASSERT_GE(walks.size(), 4u);
  EXPECT_EQ(walks[0].tick, 31);
  // The 88 ticks of a walk count the tick of the decision, which is the standing's last.
  for (size_t i = 1; i < walks.size(); ++i) EXPECT_EQ(walks[i].tick - walks[i - 1].tick, 87 + 31) << i;
  // 12 px a walk: 4 and 2 at the first ticks of entries 3 and 4, 2 and 4 of entries 7 and 8.
  EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{24, -4}, {32, -2}, {56, -2}, {64, -4}}));
  // From 1072 the point ahead (X, Y - 8) lies under the ceiling at 1060, not at 1048: it
  // turns there at the start of its walk.
  EXPECT_EQ(walks[0].x, 1072);
  EXPECT_EQ(walks[0].dir, 1);
  EXPECT_EQ(walks[1].x, 1060);
  EXPECT_EQ(walks[1].dir, 1);
  EXPECT_EQ(walks[2].x, 1048);
  EXPECT_EQ(walks[2].dir, 0);
  EXPECT_EQ(walks[3].x, 1060);
  EXPECT_EQ(walks[3].dir, 0);
}

TEST(TuraraTeku, AWallAheadTurnsItAtTheStartOfItsWalk) {
  CeilingPlay p(800);
  TGame& g = p.g();
  auto* w = p.Spawn<TTuraraTeku>("turarateku,70,4,cdRight");  // X 1120, facing left
  g.SetTileAttr(69, 4, 15);  // a block in row 4 at x 1104-1119, the point ahead at 1120 is clear
  p.Pass();
  while (w->FAnimIndex == TTuraraTeku::eStand) p.Pass();
  EXPECT_EQ(w->FDir, 1) << "clear ahead, the ceiling above";
  while (w->FAnimIndex != TTuraraTeku::eStand) p.Pass();
  EXPECT_EQ(w->FX, 1108);
  while (w->FAnimIndex == TTuraraTeku::eStand) p.Pass();
  EXPECT_EQ(w->FDir, 0) << "(1108, 64) is in the block: it turns";
}

TEST(TuraraTeku, NearTheHeroItDropsItsIcicleStandsBareAndGrowsItAgain) {
  CeilingPlay p(1120);
  TGame& g = p.g();
  auto* w = p.Spawn<TTuraraTeku>("turarateku,70,4,cdRight");  // X 1120: centre distance 8
  p.Pass();
  // By entry group, the ticks spent: standing (31), the drop's shaking (50), the icicle
  // falling on the held entry's first tick and 10 ticks there, bare (91), regrowing (50,
  // then 10 on the held entry), and 11 to the next decision.
  auto group = [](int e) {
    return e == TTuraraTeku::eStand                                ? 0
           : e < TTuraraTeku::eDropHold && e >= TTuraraTeku::eDrop ? 1
           : e == TTuraraTeku::eDropHold                           ? 2
           : e == TTuraraTeku::eBare                               ? 3
           : e < TTuraraTeku::eRegrowHold                          ? 4
                                                                   : 5;
  };
  std::vector<std::pair<int, int>> runs;
  int current = group(w->FAnimIndex), ticks = 0, fell = -1, t = 0;
  TRect touchBare{}, touchBack{};
  while (runs.size() < 7 && t < 600) {
    p.Pass(), ++t, ++ticks;
    if (fell < 0 && p.First<TTuraraAttack>(*g.FEnemyAttacks)) {
      fell = t;
      touchBare = w->FTouchBox;
      p.Stand(1180);  // out of its way
    }
    if (group(w->FAnimIndex) != current) {
      runs.push_back({current, ticks});
      current = group(w->FAnimIndex);
      ticks = 0;
      if (current == 0) touchBack = w->FTouchBox;
    }
  }
  // (The shaking and the regrowing begin in the action, so their first tick is the decision's
  // or the bare standing's last.) The icicle falls 50 ticks after the decision.
  EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{0, 31}, {1, 49}, {2, 10}, {3, 91}, {4, 49}, {5, 10}, {0, 11}}));
  EXPECT_EQ(fell, 31 + 50);
  EXPECT_TRUE(p.ChannelOf("fall") >= 2);
  EXPECT_EQ(touchBare, w->FSavedBoxes.Damage);
  EXPECT_EQ(touchBack, w->FSavedBoxes.Touch);
  EXPECT_EQ(w->FHasIcicle, 1);
  EXPECT_EQ(w->FIcicleHP, 30);
}

TEST(TuraraTeku, TheIcicleHasItsOwnHitPointsAndShotOffDuringTheDropNothingFalls) {
  CeilingPlay p(1120);
  TGame& g = p.g();
  auto* w = p.Spawn<TTuraraTeku>("turarateku,70,4,cdRight");
  p.Pass();
  // The body's damage table: the buster hurts it, a kind without damage is turned.
  auto* body = new TStillShot(&g, w->FX + 20, w->FY + 6, wkBuster);
  g.FHeroAttacks->Add(body);
  const TRef<TStillShot> bodyRef(body);
  p.Pass();
  EXPECT_FALSE(bodyRef);
  EXPECT_EQ(w->FHP, 20);
  EXPECT_EQ(w->FIcicleHP, 30);
  auto* turned = new TStillShot(&g, w->FX + 20, w->FY + 6, 20);
  g.FHeroAttacks->Add(turned);
  p.Pass();
  EXPECT_EQ(turned->Reflected, 1);
  EXPECT_EQ(w->FHP, 20);
  g.FHeroAttacks->Remove(turned);
  // Into the drop; three buster hits on the icicle break it: bare at once.
  while (w->FAnimIndex == TTuraraTeku::eStand) p.Pass();
  ASSERT_EQ(w->FAnimIndex, TTuraraTeku::eDrop);
  for (int hit = 1; hit <= 3; ++hit) {
    SCOPED_TRACE(hit);
    ASSERT_LT(w->FAnimIndex, TTuraraTeku::eDropHold);
    g.FHeroAttacks->Add(new TStillShot(&g, w->FX + 20, w->FY + 30, wkBuster));
    p.Pass();
    EXPECT_EQ(w->FIcicleHP, 30 - 10 * hit);
    EXPECT_EQ(w->FHP, 20);
  }
  EXPECT_EQ(w->FHasIcicle, 0);
  EXPECT_EQ(w->FAnimIndex, TTuraraTeku::eBare);
  EXPECT_EQ(w->FTouchBox, w->FDamageBox);
  EXPECT_NE(p.First<TSinglePyoon>(*g.FEffects), nullptr);
  for (int i = 0; i < 80; ++i) p.Pass();
  EXPECT_EQ(p.First<TTuraraAttack>(*g.FEnemyAttacks), nullptr);
  // A walk goes on bare in the same phase.
  p.Stand(800);
  while (w->FAnimIndex != TTuraraTeku::eStand) p.Pass();
  while (w->FAnimIndex != 5 || w->FAnimTick != 0) p.Pass();
  // Three shots in one tick: each takes its 10.
  for (int hit = 0; hit < 3; ++hit) g.FHeroAttacks->Add(new TStillShot(&g, w->FX + 20 + hit, w->FY + 30, wkBuster));
  p.Pass();
  EXPECT_EQ(w->FIcicleHP, 0);
  EXPECT_EQ(w->FHasIcicle, 0);
  EXPECT_EQ(w->FAnimIndex, 5 + 11);
  EXPECT_EQ(w->FAnimTick, 1);
  p.Pass();
  p.Pass();
  EXPECT_EQ(w->FAnimIndex, 5 + 11);
  EXPECT_EQ(w->FAnimTick, 3);
}

TEST(TuraraAttack, HurtsOnlyWhileFallingThenLiesAsABlockAndBlinksAway) {
  CeilingPlay p(1120);
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  auto* w = p.Spawn<TTuraraTeku>("turarateku,70,4,cdRight");
  p.Pass();
  while (!p.First<TTuraraAttack>(*g.FEnemyAttacks)) p.Pass();
  TTuraraAttack* i = p.First<TTuraraAttack>(*g.FEnemyAttacks);
  EXPECT_EQ(i->FX, w->FX + 16);
  EXPECT_EQ(i->FY, w->FY + 25);
  // Falling onto the hero below: 3 notches, and it breaks.
  const TRef<TTuraraAttack> ref(i);
  for (int t = 0; t < 40 && ref; ++t) p.Pass();
  EXPECT_FALSE(ref);
  EXPECT_EQ(hero.FHP, 280 - 3 * g.FEnemyDamage);
  // The next one lands beside him: "gcracker", a solid block, harmless and not to be shot.
  p.Stand(1180);
  hero.FScriptInvincible = 1;
  while (!p.First<TTuraraAttack>(*g.FEnemyAttacks)) p.Pass();
  i = p.First<TTuraraAttack>(*g.FEnemyAttacks);
  const TRef<TTuraraAttack> lying(i);
  p.Heard("gcracker");
  while (i->FAnimIndex == TTuraraAttack::eFall) p.Pass();
  EXPECT_TRUE(p.Heard("gcracker"));
  EXPECT_EQ(i->FY, 192 - 12);
  EXPECT_EQ(i->FSolidBox, (TRect{1, 0, 14, 15}));
  EXPECT_FALSE(RectIsSet(i->FTouchBox));
  EXPECT_FALSE(RectIsSet(i->FDamageBox));
  auto* shot = new TStillShot(&g, i->FX + 4, i->FY + 4, wkBuster);
  g.FHeroAttacks->Add(shot);
  const TRef<TStillShot> shotRef(shot);
  p.Pass();
  EXPECT_TRUE(shotRef);
  g.FHeroAttacks->Remove(shot);
  // The hero lands on it.
  hero.FScriptInvincible = 0;
  hero.SetState(hsAir, 0);
  hero.SetX(i->FX - 10);
  hero.SetY(i->FY - 60);
  for (int t = 0; t < 30; ++t) p.Pass();
  EXPECT_EQ(hero.FState, hsStand);
  EXPECT_EQ(hero.FY, i->FY - 31);
  // 161 ticks from the landing in all, the last 30 blinking (drawn two ticks of four).
  int lay = 2 + 30, blinkedOff = 0;
  while (lying) {
    if (i->FAnimIndex == TTuraraAttack::eLyingHold && i->FCounter > 60 && i->FCounter % 4 < 2) ++blinkedOff;
    p.Pass(), ++lay;
    ASSERT_LT(lay, 400);
  }
  EXPECT_EQ(lay, 161);
  EXPECT_GE(blinkedOff, 14);
}

TEST(TuraraAttack, ShotWhileFallingItBreaks) {
  CeilingPlay p(1120);
  TGame& g = p.g();
  p.Spawn<TTuraraTeku>("turarateku,70,4,cdRight");
  p.Pass();
  while (!p.First<TTuraraAttack>(*g.FEnemyAttacks)) p.Pass();
  TTuraraAttack* i = p.First<TTuraraAttack>(*g.FEnemyAttacks);
  const TRef<TTuraraAttack> ref(i);
  p.Stand(1180);
  EXPECT_EQ(i->FHP, 20);
  g.FHeroAttacks->Add(new TStillShot(&g, i->FX + 4, i->FY + 8, wkChargeShot));
  p.Pass();
  EXPECT_FALSE(ref);
  auto pyoons = p.All<TSinglePyoon>(*g.FEffects);
  ASSERT_FALSE(pyoons.empty());
}

// ---- The bomb sled ----

TEST(BombSleigh, SlidesTowardTheHeroAndDropsThreeBombsBackwardsThirtyFortyFiveAndSixtyTicksLater) {
  GlacioPlay p(0, 150, 97);  // on the ledge, above its way
  TGame& g = p.g();
  p.hero().FScriptInvincible = 1;                            // the bombs' bounces reach the ledge
  auto* s = p.Spawn<TBombSleigh>("bombsleigh,1,10,cdLeft");  // X 16
  ASSERT_NE(s, nullptr);
  p.Pass();
  EXPECT_EQ(s->FDir, 0) << "the hero is to its right";
  EXPECT_EQ(s->FTouchBox, s->FSavedBoxes.Touch);
  int near = -1;
  struct Bomb {
    int tick, x, y;
    uint8_t dir;
    int sx, sy;
  };
  std::vector<Bomb> bombs;
  size_t seen = 0;
  double x = s->FExactX;
  for (int t = 1; t <= 100; ++t) {
    p.Pass();
    EXPECT_DOUBLE_EQ(s->FExactX - x, 2.5);
    x = s->FExactX;
    if (near < 0 && CentreDelta(s->FX, s->FWidth, p.hero().FX, 32, true) <= 64) near = t;
    const auto all = p.All<TBombSleighAt>(*g.FEnemyAttacks);
    for (; seen < all.size(); ++seen) {
      const TBombSleighAt* b = all[seen];
      // Made in the sled's action at (X + 8 g + 16, Y + 7), each bomb takes its first step
      // on the same tick.
      bombs.push_back({t, b->FX, b->FY, b->FDir, b->FSpeedX, s->FX});
      EXPECT_NEAR(b->FExactX, s->FX + 8 * static_cast<int>(seen) + 16 - b->FSpeedX / 10.0, 1e-9);
    }
  }
  // The 30th, 45th and 60th tick, the first within 64 px counted as the first.
  ASSERT_EQ(bombs.size(), 3u);
  EXPECT_EQ(bombs[0].tick - near, 29);
  EXPECT_EQ(bombs[1].tick - near, 44);
  EXPECT_EQ(bombs[2].tick - near, 59);
  for (int g2 = 0; g2 < 3; ++g2) {
    SCOPED_TRACE(g2);
    const Bomb& b = bombs[static_cast<size_t>(g2)];
    EXPECT_EQ(b.dir, 1) << "thrown backwards";
    EXPECT_EQ(b.sx, TBombSleighAt::kSpeeds[g2].X);
  }
  EXPECT_EQ(p.ChannelOf("fall"), kSeEffectChannel);
  EXPECT_EQ(s->FAnimIndex / 4, 3);
}

TEST(BombSleigh, AWallWrecksItShotDownItReleasesItsBombsForwardAtOnce) {
  // The wall in column 0: "athit", and the three bombs go forward with the three groups'
  // speeds, 8 px apart.
  GlacioPlay p(0, 16);
  TGame& g = p.g();
  p.hero().FScriptInvincible = 1;
  auto* s = p.Spawn<TBombSleigh>("bombsleigh,7,10,cdLeft");  // X 112, facing the hero on its left
  p.Pass();
  EXPECT_EQ(s->FDir, 1);
  EXPECT_EQ(s->FTouchBox.Left, s->FSavedBoxes.Touch.Left - 16);
  EXPECT_EQ(s->FDamageBox, s->FTouchBox);
  p.Heard("athit");
  while (s->FActive == 1) p.Pass();
  EXPECT_TRUE(p.Heard("athit"));
  const auto bombs = p.All<TBombSleighAt>(*g.FEnemyAttacks);
  ASSERT_EQ(bombs.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TBombSleighAt* b = bombs[static_cast<size_t>(i)];
    EXPECT_EQ(b->FDir, 1);
    EXPECT_EQ(b->FSpeedX, TBombSleighAt::kSpeeds[i].X);
  }
  // Made at X + 32, + 24 and + 16, each has taken its first step.
  EXPECT_NEAR(bombs[0]->FExactX - bombs[1]->FExactX, 8 + 0.1, 1e-9);
  EXPECT_NEAR(bombs[1]->FExactX - bombs[2]->FExactX, 8 + 0.2, 1e-9);
  // Shot down before it dropped anything, far from the hero.
  g.FEnemyAttacks->Clear();
  p.Stand(200);
  auto* t = p.Spawn<TBombSleigh>("bombsleigh,0,10,cdLeft");
  p.Pass();
  for (int hit = 0; t->FActive == 1; ++hit) {
    ASSERT_LT(hit, 10);
    while (t->FFlashTimer > 0) p.Pass();
    g.FHeroAttacks->Add(new TStillShot(&g, t->FX + 56, t->FY + 20, wkBuster));  // ahead of the bombs
    p.Pass();
  }
  const auto released = p.All<TBombSleighAt>(*g.FEnemyAttacks);
  ASSERT_EQ(released.size(), 3u);
  std::vector<std::pair<int, int>> speeds;
  for (const TBombSleighAt* b : released) {
    EXPECT_EQ(b->FDir, 0) << "forward";
    speeds.push_back({b->FSpeedX, b->FBounces});
  }
  EXPECT_EQ(speeds, (std::vector<std::pair<int, int>>{{10, 0}, {11, 0}, {13, 0}}));
  EXPECT_NE(p.First<TSinglePyoon>(*g.FEffects), nullptr);
}

TEST(BombSleighAt, ByGroupItsSpeedsFromExtendedPrecision) {
  GlacioPlay p;
  TGame& g = p.g();
  for (int group = 0; group < 3; ++group) {
    SCOPED_TRACE(group);
    auto* b = new TBombSleighAt(&g, 100, 50, 1, &p.hero(), group);
    const int want[3][2] = {{10, -20}, {11, -21}, {13, -23}};
    EXPECT_EQ(b->FSpeedX, want[group][0]);
    EXPECT_EQ(b->FSpeedY, want[group][1]);
    delete b;
  }
}

TEST(BombSleighAt, RollsBouncesThreeTimesRestsSixtyBurnsSixtyAndExplodes) {
  GlacioPlay p(3, 800);  // a room with no ledge: it rolls all the while it rests
  TGame& g = p.g();
  p.hero().FScriptInvincible = 1;
  auto* b = new TBombSleighAt(&g, 1000, 150, 1, &p.hero(), 1);
  g.AddEnemyAttack(b);
  const TRef<TBombSleighAt> ref(b);
  std::vector<int> bounceSpeeds;
  int restTicks = 0, fuseTicks = 0, landedAt = -1, t = 0;
  double x = b->FExactX;
  p.Heard("explosion");
  while (ref && t < 400) {
    const int bounces = b->FBounces;
    const bool rolling = b->FAnimIndex < TBombSleighAt::eFuse;  // by the entry the tick begins with
    p.Pass(), ++t;
    if (!ref) break;
    if (b->FBounces != bounces) bounceSpeeds.push_back(b->FSpeedY);
    if (rolling) {
      EXPECT_NEAR(x - b->FExactX, 1.1, 1e-9) << t;
      if (b->FSpeedY == 0) ++restTicks;
      if (landedAt < 0 && b->FBounces == 3 && b->FSpeedY == 0) landedAt = t;
    } else {
      EXPECT_DOUBLE_EQ(b->FExactX, x) << "the fuse burns where it stopped";
      ++fuseTicks;
    }
    x = b->FExactX;
  }
  EXPECT_EQ(bounceSpeeds, (std::vector<int>{-16, -12, -8}));
  // 60 counted ticks at rest (the apex of each bounce counts too), then the fuse.
  EXPECT_GE(restTicks, 59);
  EXPECT_LE(restTicks, 59 + 4);
  EXPECT_EQ(fuseTicks, 59);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(p.Heard("explosion"));
  auto* blast = p.First<TBombSleighBomb>(*g.FEnemyAttacks);
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->FPower, 4);
  EXPECT_EQ(blast->FTouchBox, (TRect{4, 4, 27, 27}));
  EXPECT_FALSE(RectIsSet(blast->FDamageBox));
  // Not to be shot; gone after its five frames.
  auto* shot = new TStillShot(&g, blast->FX + 10, blast->FY + 10, wkBuster);
  g.FHeroAttacks->Add(shot);
  const TRef<TBombSleighBomb> blastRef(blast);
  int lived = 0;
  while (blastRef && lived < 40) p.Pass(), ++lived;
  EXPECT_EQ(lived, 15);
  EXPECT_EQ(shot->Reflected, 0);
}

TEST(BombSleighAt, TouchingTheHeroItExplodesAndTheBlastHurtsFourNotches) {
  GlacioPlay p(0, 100);
  TGame& g = p.g();
  auto* b = new TBombSleighAt(&g, 108, 170, 1, &p.hero(), 0);
  g.AddEnemyAttack(b);
  const TRef<TBombSleighAt> ref(b);
  p.Pass();
  EXPECT_FALSE(ref);
  EXPECT_EQ(p.hero().FHP, 280 - 4 * g.FEnemyDamage);
  EXPECT_NE(p.First<TBombSleighBomb>(*g.FEnemyAttacks), nullptr);
}

}  // namespace
}  // namespace vqx

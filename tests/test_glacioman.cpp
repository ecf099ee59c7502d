// The ice boss in his room of the placeholder "glacio" (section 11: walls in columns 192 and
// 207, a ceiling over rows 28-30, the floor top at y 640 of chips 12 and 13 whose icy looks
// are 6 and 7; the boss spawned at (3200, 592)), driven through the stage tick: the intro and
// its fill, the wait for the hero, the walk and the attack rotation, each attack with its
// ice from start to end, the floor ice and the icicles' thaw, the healing, the freeze and
// the defeat; and one driver run from section 10 through the fight to the stage select.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bosses/glacio/glacioman.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "engine/stagemap.h"
#include "stage/effect.h"
#include "stage/stage_clear.h"
#include "tests/stage_play.h"
#include "tests/test_common_enemies.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

using test::TStillShot;

constexpr int kRoomLeft = 3072, kFloorRow = 40, kStandY = 593, kHeroY = 640 - 31;
constexpr int kLeftWall = 192, kRightWall = 207;

struct GlacioRoom : test::StagePlay {
  GlacioRoom() {
    EnterPlaying("glacio", 11);
    for (TGlacioMan* b : g().FEnemies->OfType<TGlacioMan>()) boss = b;
    Stand(3120, kHeroY);
    hero().FControl = 0;
  }
  void Intro() {
    for (int i = 0; i < 2000 && boss->FState == TGlacioMan::gsIntro; ++i) Pass();
    ASSERT_EQ(boss->FState, TGlacioMan::gsWaiting);
  }
  // Runs until `done` or `limit` ticks; the ticks run.
  template <class F>
  int Until(F done, int limit = 1000) {
    int t = 0;
    while (!done() && t < limit) Pass(), ++t;
    return t;
  }
  uint8_t FloorAttr(int column) { return g().TileAttr(column * 16, kFloorRow * 16); }
  uint16_t FloorChip(int column) { return g().BackChip(column, kFloorRow); }
  TGlacioMan* boss = nullptr;
};

TEST(GlacioMan, TheIntroStopsTheHeroBreaksTheShellAndFillsTheGauge) {
  GlacioRoom p;
  TGame& g = p.g();
  TGlacioMan* b = p.boss;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(g.FCurrentBoss.Get(), b);
  // Down onto the floor by the pixel; the damage box set from the start, so he can be hit.
  EXPECT_EQ(b->FY, kStandY);
  EXPECT_EQ(b->FDir, 1);
  EXPECT_EQ(b->FLastAttack, TGlacioMan::gsUp);
  EXPECT_EQ(b->FDamageBox, b->FSavedBoxes.Damage);
  EXPECT_EQ(b->FSparkX, 12);
  EXPECT_EQ(b->FSparkY, 16);
  size_t log = p.LogSize();
  while (b->FCounter < 59) p.Pass();
  EXPECT_EQ(p.hero().FControl, 0);
  EXPECT_FALSE(p.Logged("bgm start\tboss1", log));
  p.Pass();
  EXPECT_TRUE(p.Logged("bgm start\tboss1", log));
  EXPECT_EQ(g.FSE->Component().GetChannel(0)->Volume(), -10000) << "channel 0 muted";
  // The shell breaks as frame 5 comes up (entry 9): its sound and the ice fragments.
  log = p.LogSize();
  p.Until([&] { return b->FAnimIndex == geShellBreaks; });
  EXPECT_FALSE(p.Logged("turara_break", log));
  p.Pass();
  EXPECT_TRUE(p.Logged("turara_break", log));
  EXPECT_FALSE(p.All<TKumoIce>(*g.FEffects).empty());
  // The gauge shows 45 ticks into entry 10.
  p.Until([&] { return b->FAnimIndex == geBrokenOut; });
  const int shown = p.Until([&] { return b->FBarShown == 1; });
  EXPECT_EQ(b->FAnimIndex, geBrokenOut);
  EXPECT_EQ(shown, 46) << "tick 45 of the entry is its 46th";
  // The fill: "hprecover" on channel 7 from the 45th tick of entry 19, 10 on every fourth.
  p.Until([&] { return b->FAnimIndex == geFill; });
  log = p.LogSize();
  std::vector<int> steps;
  int last = b->FHP;
  for (int t = 1; t <= 2000 && b->FState == TGlacioMan::gsIntro; ++t) {
    p.Pass();
    if (b->FHP != last) steps.push_back(t), last = b->FHP;
  }
  EXPECT_TRUE(p.Logged("se play\t7\thprecover\tloop", log));
  ASSERT_EQ(steps.size(), 27u);  // from 10 to 280
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], 4);
  EXPECT_EQ(b->FHP, 280);
  EXPECT_EQ(b->FState, TGlacioMan::gsWaiting);
  EXPECT_EQ(b->FAnimIndex, geWait);
  EXPECT_EQ(b->FDamageBox, b->FSavedBoxes.Touch);
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_FALSE(g.FSE->IsPlaying(7));
  EXPECT_EQ(g.FSE->Component().GetChannel(0)->Volume(), 0);
}

TEST(GlacioMan, AHitDuringTheFillLeavesHimOffTheStepsAndTheFillStillEndsFull) {
  GlacioRoom p;
  TGame& g = p.g();
  TGlacioMan* b = p.boss;
  p.Until([&] { return b->FAnimIndex == geFill && b->FHP >= 100; });
  g.FHeroDamage = 75;  // a buster hit takes 7
  const int hp = b->FHP;
  g.FHeroAttacks->Add(new TStillShot(&g, b->FX + 20, b->FY + 20, wkBuster));
  p.Pass();
  EXPECT_EQ(hp - b->FHP, 7);
  EXPECT_NE(b->FHP % 10, 0);
  p.Until([&] { return b->FState != TGlacioMan::gsIntro; }, 2000);
  EXPECT_EQ(b->FState, TGlacioMan::gsWaiting);
  EXPECT_EQ(b->FHP, 280);
  EXPECT_EQ(p.hero().FControl, 1);
}

TEST(GlacioMan, HeWaitsForAHeroWhoDoesNothingAShotMakesHimJumpAndShoot) {
  GlacioRoom p;
  TGame& g = p.g();
  TGlacioMan* b = p.boss;
  p.Intro();
  p.Pass(600);
  EXPECT_EQ(b->FState, TGlacioMan::gsWaiting);
  EXPECT_TRUE(p.All<TEAObj>(*g.FEnemyAttacks).empty());
  // The hero fires: the next tick the jump and shoot begins.
  p.Tap(g.FAttackKey);
  EXPECT_EQ(p.hero().FShootTimer, 15);
  EXPECT_EQ(b->FState, TGlacioMan::gsWaiting);
  p.Pass();
  EXPECT_EQ(b->FState, TGlacioMan::gsShoot);
  EXPECT_EQ(b->FLastAttack, TGlacioMan::gsShoot);
}

TEST(GlacioMan, JumpAndShootTheIceShotShattersOnTheWallIntoSixCrackersThatFreeze) {
  GlacioRoom p;
  TGame& g = p.g();
  TGlacioMan* b = p.boss;
  p.Intro();
  p.hero().FScriptInvincible = 1;
  b->Shoot();
  // The crouch, the rise to speed 0 (-27 a quarter pixel a tick), the fall and the landing.
  p.Until([&] { return b->FAnimIndex == geShootRise; });
  int top = b->FY;
  p.Until([&] {
    top = std::min(top, b->FY);
    return b->FAnimIndex == geShootLanded;
  });
  EXPECT_EQ(b->FY, kStandY);
  EXPECT_EQ(kStandY - top, 95) << "Y moved by speed / 4 over speeds -27 to -1: 94.5 px";
  auto shots = p.All<TGYokoIce>(*g.FEnemyAttacks);
  ASSERT_EQ(shots.size(), 1u);
  TGYokoIce* ice = shots[0];
  EXPECT_EQ(ice->FX, b->FX + 6 - 4) << "facing left; its first step on the tick it came";
  EXPECT_EQ(ice->FY, b->FY + 25);
  EXPECT_EQ(ice->FDir, 1);
  EXPECT_EQ(ice->FHitKind, hkFrozen);
  EXPECT_FALSE(p.All<TGYokoFlash>(*g.FEffects).empty());
  // 4 px a tick to the left wall; there six crackers at its place.
  const TRef<TGYokoIce> ref(ice);
  int x = ice->FX, flew = 0;
  while (ref && flew < 200) {
    p.Pass(), ++flew;
    if (ref) {
      EXPECT_EQ(ice->FX, x - 4);
      x = ice->FX;
    }
  }
  EXPECT_FALSE(ref);
  EXPECT_LE(x - 4 + 4, (kLeftWall + 1) * 16);
  auto crackers = p.All<TGCracker>(*g.FEnemyAttacks);
  ASSERT_EQ(crackers.size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(crackers[i]->FX, crackers[0]->FX);
  const TRef<TGCracker> piece(crackers[0]);
  int lived = 0;
  while (piece && lived < 100) p.Pass(), ++lived;
  EXPECT_EQ(lived, 20) << "it first acts on the tick after it came";
  // After the landing: 10 ticks, then the walk (Random(10) < 5) or the ice drop.
  p.Until([&] { return b->FState != TGlacioMan::gsShoot; });
  EXPECT_TRUE(b->FState == TGlacioMan::gsWalking || b->FState == TGlacioMan::gsDrop);
}

TEST(GlacioMan, TheIceShotFreezesTheHeroAndHisDefeatThawsHim) {
  GlacioRoom p;
  TGame& g = p.g();
  TGlacioMan* b = p.boss;
  p.Intro();
  auto* ice = new TGYokoIce(&g, p.hero().FX + 40, p.hero().FY + 8, 1, &p.hero());
  g.AddEnemyAttack(ice);
  const TRef<TGYokoIce> ref(ice);
  p.Until([&] { return !ref; }, 30);
  EXPECT_FALSE(ref) << "gone on touching him";
  EXPECT_GT(p.hero().FFrozenTimer, 0);
  EXPECT_EQ(p.hero().FHP, 280 - g.FEnemyDamage);
  // Beaten while the hero is frozen: he thaws; the stage clear follows.
  b->FHP = 10;
  b->FInvulTimer = 0;
  g.FHeroAttacks->Add(new TStillShot(&g, b->FX + 20, b->FY + 20, wkBuster));
  p.Pass();
  EXPECT_EQ(b->FActive, 0);
  EXPECT_EQ(p.hero().FFrozenTimer, 0);
  EXPECT_EQ(g.FLastBoss, bnGlacio);
  EXPECT_FALSE(p.All<TStageClear>(*g.FEnemyAttacks).empty());
}

TEST(GlacioMan, TheWalkStartsOnTheKeysTurnsAtTheWallAndTheAttacksRunShootDropUp) {
  GlacioRoom p;
  TGlacioMan* b = p.boss;
  p.Intro();
  p.hero().FScriptInvincible = 1;
  p.Stand(3200 - 40, kHeroY);  // under him the walk would not reach the wall at once
  // Right arrow down for a tick (read directly): the walk, 1.9 px a tick to the left wall.
  p.rig.Key(VK_RIGHT, true);
  p.Pass();
  p.rig.Key(VK_RIGHT, false);
  EXPECT_EQ(b->FState, TGlacioMan::gsWalking);
  double x = b->FExactX;
  int walked = 0;
  while (b->FState == TGlacioMan::gsWalking && walked < 200) {
    p.Pass(), ++walked;
    if (b->FState == TGlacioMan::gsWalking) {
      EXPECT_NEAR(x - b->FExactX, 1.9, 1e-9);
      x = b->FExactX;
    }
  }
  // At the wall ((X + 9) in column 192): X := 3081, the turn (X + 11) and the jump and shoot.
  EXPECT_EQ(b->FState, TGlacioMan::gsShoot);
  EXPECT_EQ(b->FDir, 0);
  EXPECT_EQ(b->FX, kRoomLeft + 9 + 11);
  EXPECT_EQ(b->FDamageBox.Left, b->FSavedBoxes.Touch.Left - 9);
  EXPECT_EQ(b->FSparkX, 4);
  // The rotation by the attack last begun, each wall turning him: shoot -> drop -> up ->
  // shoot. Whatever the random chains do, each new attack state follows the rule.
  std::vector<uint8_t> attacks{b->FState};
  uint8_t state = b->FState;
  for (int t = 0; t < 6000 && attacks.size() < 8; ++t) {
    const uint8_t lastAttack = b->FLastAttack;
    p.Pass();
    if (b->FState == state) continue;
    if (b->FState >= TGlacioMan::gsShoot) {
      attacks.push_back(b->FState);
      if (state == TGlacioMan::gsWalking) {
        const uint8_t want = lastAttack == TGlacioMan::gsShoot  ? TGlacioMan::gsDrop
                             : lastAttack == TGlacioMan::gsDrop ? TGlacioMan::gsUp
                                                                : TGlacioMan::gsShoot;
        EXPECT_EQ(b->FState, want) << "after a walk, the attack last begun being " << int{lastAttack};
      } else {
        // The chains: the shoot may go on to the drop, the drop to the upward shot.
        EXPECT_EQ(b->FState, state + 1);
      }
    }
    state = b->FState;
  }
  EXPECT_GE(attacks.size(), 8u);
  EXPECT_GE(b->FHP, 1);
}

TEST(GlacioMan, TheIceDropIcesTheFloorChipsBothWaysButNotSpikesPitsOrChipsWithoutAnIcyLook) {
  GlacioRoom p;
  TGame& g = p.g();
  TGlacioMan* b = p.boss;
  p.Intro();
  p.hero().FScriptInvincible = 1;
  // Right of him: a spike tile, a pit and a floor chip with no icy look (chip 3).
  g.SetTileAttr(203, kFloorRow, kAttrSpikes);
  g.SetTileAttr(204, kFloorRow, 0);
  g.SetBackChip(204, kFloorRow, 65535);
  g.SetBackChip(205, kFloorRow, 3);
  std::vector<uint16_t> chips;
  for (int c = kLeftWall + 1; c < kRightWall; ++c) chips.push_back(p.FloorChip(c));
  b->Drop();
  p.Until([&] { return !p.All<TGSitaIce>(*g.FEnemyAttacks).empty(); }, 400);
  auto balls = p.All<TGSitaIce>(*g.FEnemyAttacks);
  ASSERT_EQ(balls.size(), 1u);
  EXPECT_EQ(b->FAnimIndex, geDropAfter);
  EXPECT_EQ(balls[0]->FX, b->FX + 8);
  EXPECT_EQ(balls[0]->FY, b->FY + 32 + 6) << "its first step on the tick it came";
  // 6 px a tick down; on the floor "floor_glacio" and two icers just above the floor row.
  const TRef<TGSitaIce> ball(balls[0]);
  const size_t log = p.LogSize();
  int y = balls[0]->FY;
  while (ball) {
    y = balls[0]->FY;
    p.Pass();
  }
  EXPECT_TRUE(p.Logged("floor_glacio", log));
  auto icers = p.All<TFloorIce>(*g.FEnemyAttacks);
  ASSERT_EQ(icers.size(), 2u);
  EXPECT_EQ(icers[0]->FY, (y + 6) / 16 * 16 + 14);
  EXPECT_EQ(icers[0]->FHitKind, hkFootIce);
  // They slide 3 px a tick until the walls take them.
  p.Until([&] { return p.All<TFloorIce>(*g.FEnemyAttacks).empty(); }, 300);
  ASSERT_TRUE(p.All<TFloorIce>(*g.FEnemyAttacks).empty());
  for (int c = kLeftWall + 1; c < kRightWall; ++c) {
    SCOPED_TRACE(c);
    const uint16_t before = chips[static_cast<size_t>(c - kLeftWall - 1)];
    if (c == 203) {
      EXPECT_EQ(p.FloorAttr(c), kAttrSpikes);
      EXPECT_EQ(p.FloorChip(c), before);
    } else if (c == 204) {
      EXPECT_EQ(p.FloorAttr(c), 0);
    } else if (c == 205) {
      EXPECT_EQ(p.FloorAttr(c), kAttrSolid) << "no chip below 6 is iced (it would wrap)";
      EXPECT_EQ(p.FloorChip(c), 3);
    } else {
      EXPECT_EQ(p.FloorAttr(c), kAttrIce);
      EXPECT_EQ(p.FloorChip(c), before - 6);
    }
  }
  EXPECT_EQ(p.FloorAttr(kLeftWall), kAttrSolid) << "the walls stay";
  EXPECT_EQ(p.FloorAttr(kRightWall), kAttrSolid);
}

TEST(GlacioMan, FloorIceAtTheMapsBottomEdgeWritesNothingOutsideTheMap) {
  GlacioRoom p;
  TGame& g = p.g();
  p.Intro();
  // An icer whose probe (Y + 8) lies below the map's last row.
  const int rows = g.FStage->Attrs.Rows();
  auto* icer = new TFloorIce(&g, kRoomLeft + 64, rows * 16 - 4, 0, &p.hero());
  g.AddEnemyAttack(icer);
  const TRef<TFloorIce> ref(icer);
  for (int t = 0; t < 20 && ref; ++t) p.Pass();
  EXPECT_EQ(g.FStage->Attrs.Rows(), rows);
  EXPECT_EQ(g.TileAttr(kRoomLeft + 64, rows * 16 + 4), kAttrOutside);
}

TEST(GlacioMan, TheUpwardShotHangsIciclesEvery32PixelsAndAnIcicleOnIceThawsOnlyIcedCells) {
  GlacioRoom p;
  TGame& g = p.g();
  TGlacioMan* b = p.boss;
  p.Intro();
  p.hero().FScriptInvincible = 1;
  p.Stand(3300, kHeroY);
  // Under the icicle at x 3120 (column 195): column 195 iced, column 196 a floor chip 6 that
  // was never iced.
  g.SetTileAttr(195, kFloorRow, kAttrIce);
  g.SetBackChip(195, kFloorRow, 7);
  g.SetBackChip(196, kFloorRow, 6);
  b->Up();
  EXPECT_EQ(b->FDir, 0) << "turned toward the hero";
  p.Until([&] { return !p.All<TGUeIce>(*g.FEnemyAttacks).empty(); }, 200);
  EXPECT_EQ(b->FAnimIndex, geUpHold);
  auto ups = p.All<TGUeIce>(*g.FEnemyAttacks);
  ASSERT_EQ(ups.size(), 1u);
  TGUeIce* up = ups[0];
  const TRef<TGUeIce> upRef(up);
  // Up to the ceiling (rows 28-30): under it, spreading.
  p.Until([&] { return up->FSpreading == 1; }, 100);
  EXPECT_EQ(up->FY, 31 * 16);
  EXPECT_EQ(up->FX % 2, 0);
  // One icicle every 32 px, on x = 32 k + 16, each way to the walls; they form (20 ticks),
  // hang 20 more and fall. Landing, the one over column 195 thaws it (chip 7 + 6) and leaves
  // column 196 as it was. 60 ticks on the held entry: he turns to the hero and walks.
  std::vector<int> xs;
  uint8_t next = TGlacioMan::gsUp;
  for (int t = 0; t < 800 && (upRef || !p.All<TGTurara>(*g.FEnemyAttacks).empty()); ++t) {
    for (TGTurara* i : p.All<TGTurara>(*g.FEnemyAttacks))
      if (i->FY == 31 * 16 && std::find(xs.begin(), xs.end(), i->FX) == xs.end()) xs.push_back(i->FX);
    p.Pass();
    if (next == TGlacioMan::gsUp && b->FState != TGlacioMan::gsUp) next = b->FState;
  }
  EXPECT_FALSE(upRef);
  EXPECT_TRUE(p.All<TGTurara>(*g.FEnemyAttacks).empty());
  std::sort(xs.begin(), xs.end());
  std::vector<int> want;
  for (int x = kRoomLeft + 16; x < kRightWall * 16; x += 32) want.push_back(x);
  EXPECT_EQ(xs, want);
  EXPECT_EQ(p.FloorAttr(195), kAttrSolid);
  EXPECT_EQ(p.FloorChip(195), 13);
  EXPECT_EQ(p.FloorAttr(196), kAttrSolid);
  EXPECT_EQ(p.FloorChip(196), 6);
  EXPECT_EQ(next, TGlacioMan::gsWalking);
}

TEST(GlacioMan, TheCrackerHealsHimByFortyPercentOfTheDamageSettingOtherWeaponsHurt) {
  GlacioRoom p;
  TGame& g = p.g();
  TGlacioMan* b = p.boss;
  p.Intro();
  p.hero().FScriptInvincible = 1;
  struct Case {
    uint8_t kind;
    int heroDamage, hp, after;
  };
  for (const Case& c :
       {Case{wkCracker, 100, 200, 240}, Case{wkCrackerMini, 100, 200, 240}, Case{wkCracker, 150, 200, 260},
        Case{wkCracker, 100, 270, 280}, Case{wkCracker, 400, 100, 260},
        Case{wkCracker, 2147483647, 10, 280},  // the heal of 40 x 2,147,483,647 % did not wrap
        Case{wkBuster, 100, 200, 190}, Case{wkFlameWheel, 100, 200, 170}, Case{wkScrapShield, 100, 200, 160}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    while (b->FInvulTimer > 0) p.Pass();
    b->FState = TGlacioMan::gsWaiting;  // kept standing
    b->FHP = c.hp;
    g.FHeroDamage = c.heroDamage;
    auto* shot = new TStillShot(&g, b->FX + 20, b->FY + 20, c.kind);
    g.FHeroAttacks->Add(shot);
    const TRef<TStillShot> ref(shot);
    p.Pass();
    EXPECT_EQ(b->FHP, c.after);
    if (ref) g.FHeroAttacks->Remove(shot);
  }
}

TEST(GlacioMan, UnderALowCeilingTheJumpStopsBelowItAndHeLandsOnTheFloor) {
  GlacioRoom p;
  TGame& g = p.g();
  TGlacioMan* b = p.boss;
  p.Intro();
  p.hero().FScriptInvincible = 1;
  // A ceiling 64 px over his head at (X + 24).
  const int column = (b->FX + 24) / 16, row = (b->FY - 64) / 16;
  for (int c = column - 2; c <= column + 2; ++c) g.SetTileAttr(c, row, kAttrSolid);
  b->Shoot();
  int top = b->FY;
  p.Until([&] {
    top = std::min(top, b->FY);
    return b->FAnimIndex == geShootLanded;
  });
  EXPECT_FALSE(g.IsTileBlocked(b->FX + 24, top + 12)) << "never inside the ceiling";
  EXPECT_EQ(top + 12, (row + 1) * 16);
  EXPECT_EQ(b->FY, kStandY);
}

TEST(GlacioMan, AHeroWhoDiesInTheRoomFindsItsIcedFloorSolidAgainOnTheWayBack) {
  GlacioRoom p;
  TGame& g = p.g();
  TGlacioMan* b = p.boss;
  p.Intro();
  p.hero().FScriptInvincible = 1;
  b->Drop();
  p.Until([&] { return !p.All<TFloorIce>(*g.FEnemyAttacks).empty(); }, 400);
  p.Until([&] { return p.All<TFloorIce>(*g.FEnemyAttacks).empty(); }, 300);
  std::vector<uint16_t> iced;
  for (int c = kLeftWall + 1; c < kRightWall; ++c) {
    ASSERT_EQ(p.FloorAttr(c), kAttrIce) << c;
    iced.push_back(p.FloorChip(c));
  }
  // He dies; the restart puts him back before the room, the room's ice turned to floor.
  p.hero().FScriptInvincible = 0;
  p.hero().Die();
  p.Until([&] { return g.FSceneNo != 11; }, 1000);
  EXPECT_EQ(g.FSceneNo, 10);
  for (int c = kLeftWall + 1; c < kRightWall; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(p.FloorAttr(c), kAttrSolid);
    EXPECT_EQ(p.FloorChip(c), iced[static_cast<size_t>(c - kLeftWall - 1)] + 6);
  }
}

// End to end through the driver with scripted keys: from section 10 (where the O plate lies)
// into the boss room, the fight to his defeat, the stage clear, the weapon-get screen, the
// continue screen and the stage select with the boss beaten. The enemies do no damage and the
// hero's shots four times the usual, so that the fight ends the same way whatever he throws.
TEST(GlacioMan, FromSectionTenThroughTheFightTheStageClearAndTheWeaponGetToTheStageSelect) {
  test::TempDir dir;
  test::LayOutFight(dir);
  // Right held over the plate and through the scroll; then the buster every 8 passes (X,
  // virtual key 88) through the fight (his first jump answers the first shot); X once on the
  // continue screen takes its first choice, the stage select.
  std::string keys = "100 39 1\n400 39 0\n";
  for (int p = 900; p <= 2600; p += 8) keys += std::to_string(p) + " 88 1\n" + std::to_string(p + 3) + " 88 0\n";
  keys += "3700 88 1\n3703 88 0\n";
  dir.write("keys.txt", keys);
  const test::RunResult r =
      test::RunDriver("--dir " + test::ShellQuote(dir.path()) + " --passes 3900 --stage glacio,10 --keys " +
                      test::ShellQuote(dir.file("keys.txt")) + " --state " + test::ShellQuote(dir.file("s.json")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = test::ReadLines(dir.file("s.json"));
  ASSERT_EQ(states.size(), 3900u);
  std::vector<long long> scenes;
  bool plateBeforeBoss = false, bossFought = false, stageClear = false, flooriced = false;
  for (const std::string& s : states) {
    const long long scene = test::JsonInt(s, "FScene");
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    if (scene != 2) continue;
    const long long section = test::JsonInt(s, "FSceneNo");
    if (section == 11 && !bossFought) plateBeforeBoss = test::JsonRaw(s, "FItemSet") == "[3]";
    const std::string attacks = test::JsonRaw(s, "EnemyAttackObjects");
    if (section == 11 && test::JsonRaw(s, "EnemyObjects").find("TGlacioMan") != std::string::npos) bossFought = true;
    if (attacks.find("TFloorIce") != std::string::npos) flooriced = true;
    if (attacks.find("TStageClear") != std::string::npos) stageClear = true;
    EXPECT_EQ(test::JsonInt(s, "HeroHP"), 280);
  }
  EXPECT_EQ(scenes, (std::vector<long long>{2, 5, 4, 1}));
  EXPECT_TRUE(plateBeforeBoss) << "the O plate taken in section 10";
  EXPECT_TRUE(bossFought);
  EXPECT_TRUE(flooriced) << "his ice drop came";
  EXPECT_TRUE(stageClear);
  EXPECT_EQ(test::JsonRaw(states.back(), "FBossSet"), "[1]");
  EXPECT_EQ(test::JsonRaw(states.back(), "FItemSet"), "[3]");
}

}  // namespace
}  // namespace vqx

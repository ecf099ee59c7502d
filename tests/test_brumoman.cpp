// The strong-arm robot in his room of the placeholder "morbek1" (section 9: x 5376-5631, the
// wall in column 336, the ceiling in columns 337-350 rows 0-1, the floor's top at 192),
// driven through the stage tick: the intro from the stopped hero to the full gauge, the hop
// and its quake, the boulder with the ceiling it lowers, the run and the punch, the boulder
// knocked back into him, what hurts him, the dash with its push-back, the grab, the throw into
// the ceiling with its hole and repair, the boulder's own contacts, and the defeat from the
// sinking image to the hero's teleport and the fortress map.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/brumoman/brumoman.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "engine/stagedata.h"
#include "stage/effect.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "stage/stage_clear.h"
#include "tests/test_morbek1.h"

namespace vqx {
namespace {

using test::Morbek1Play;
using test::TStillShot;

constexpr int kLeft = 5376, kRight = 5632;
constexpr int kHomeX = kRight - 64;   // where he stands
constexpr int kStandY = 192 - 79;     // his Y on the floor
constexpr int kRockRestY = 192 - 47;  // a boulder's Y on the floor

// A seed whose next Random(n) is `draw`.
uint32_t SeedDrawing(int n, int draw) {
  for (uint32_t seed = 1;; ++seed) {
    RandSeed(seed);
    if (Random(n) == draw) return seed;
  }
}

struct BossRoom : Morbek1Play {
  // The room as the hero enters it: the fade-in's last tick was the intro's first.
  BossRoom() : Morbek1Play(test::kBossRoom, -1, false) {
    boss = Find<TBrumoman>(*g().FEnemies);
    controlAtEntry = hero().FControl;
  }
  // From the start to the first stand of the fight.
  void Intro() {
    While([&] { return boss->FState == TBrumoman::bsIntro; }, 1000);
    ASSERT_EQ(boss->FState, TBrumoman::bsQuake);
  }
  void UntilEntry(int entry, int limit = 2000) {
    While([&] { return boss->FAnimIndex != entry; }, limit);
    ASSERT_EQ(boss->FAnimIndex, entry);
  }
  // Runs to the tick before the arms-up counter reaches 60, seeding the boulder's draw.
  void UntilBoulder(int draw) {
    While([&] { return !(boss->FAnimIndex >= bmArmsUp && boss->FAnimIndex <= 40 && boss->FCounter == 59); });
    RandSeed(SeedDrawing(100, draw));
    Pass();
    ASSERT_NE(rock(), nullptr);
  }
  TBrumoRock* rock() { return boss->FRock; }
  // The hero out of the way, on the floor at the room's left end (no boulder falls there).
  void HeroAside() {
    Stand(kLeft - 10);
    hero().FScriptInvincible = 1;
  }
  bool CeilingRow(int row) const { return rig.window->game()->FrontChip(kCeilingFirstColumn, row) != kNoChip; }
  TBrumoman* boss = nullptr;
  uint8_t controlAtEntry = 1;
};

TEST(Brumoman, TheIntroStopsTheHeroFallsInFlexesAndFillsTheGauge) {
  BossRoom p;
  TGame& g = p.g();
  TBrumoman* b = p.boss;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->FBossNo, 10);
  EXPECT_EQ(g.FCurrentBoss.Get(), b);
  EXPECT_EQ(g.FNewWeapon, 0);
  EXPECT_EQ(b->FX, kHomeX);
  EXPECT_EQ(b->FY, -80) << "above the room's top";
  EXPECT_FALSE(RectIsSet(b->FTouchBox));
  EXPECT_FALSE(RectIsSet(b->FDamageBox));
  EXPECT_FALSE(RectIsSet(b->FGuardBox));
  // Counter 1 (the fade-in's last tick): the hero stopped, his weapon channel muted.
  EXPECT_EQ(b->FCounter, 1);
  EXPECT_EQ(p.controlAtEntry, 0);
  EXPECT_EQ(g.FSE->Component().GetChannel(0)->Volume(), -10000);
  size_t log = p.LogSize();
  while (b->FCounter < 59) p.Pass();
  EXPECT_FALSE(p.Logged("bgm stop", log));
  p.Pass();
  EXPECT_TRUE(p.Logged("bgm stop", log));
  while (b->FCounter < 89) p.Pass();
  EXPECT_FALSE(p.Logged("bgm start\tboss2", log));
  p.Pass();
  EXPECT_TRUE(p.Logged("bgm start\tboss2", log));
  EXPECT_EQ(g.FShakeCount, 120 - 1) << "the frame loop counts it down from this pass on";
  // From 240 the counter waits while he falls (the speed in quarter pixels up to 40).
  while (b->FCounter < 240) p.Pass();
  log = p.LogSize();
  const int fell = p.While([&] { return b->FCounter == 240; }, 200);
  EXPECT_EQ(fell, 40);
  EXPECT_EQ(b->FY, kStandY);
  EXPECT_EQ(b->FSpeedY, 0);
  EXPECT_TRUE(p.Logged("\teq\tonce", log));
  EXPECT_EQ(g.FShakeCount, 30 - 1);
  EXPECT_EQ(b->FBarShown, 1);
  EXPECT_EQ(b->FAnimIndex, bmFalling);
  // 300: the flexing, then the fill from the record's 10 at clock 32, 36, ..., 136.
  while (b->FCounter < 299) p.Pass();
  EXPECT_EQ(b->FAnimIndex, bmFalling);
  p.Pass();
  EXPECT_EQ(b->FAnimIndex, bmFlex);
  EXPECT_EQ(b->FCounter, 0);
  p.UntilEntry(bmFlexed);
  log = p.LogSize();
  std::vector<int> steps;
  int last = b->FHP;
  for (int t = 1; t <= 300 && b->FAnimIndex == bmFlexed; ++t) {
    p.Pass();
    if (b->FHP != last) steps.push_back(t), last = b->FHP;
  }
  EXPECT_TRUE(p.Logged("se play\t7\thprecover\tloop", log));
  ASSERT_EQ(steps.size(), 27u);
  EXPECT_EQ(steps.front(), 32);
  EXPECT_EQ(steps.back(), 136);
  EXPECT_EQ(b->FHP, 280);
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_TRUE(p.Logged("se stop\t7", log));
  EXPECT_EQ(g.FSE->Component().GetChannel(0)->Volume(), 0);
  EXPECT_EQ(b->FDamageBox.Top, 32);
  EXPECT_EQ(b->FDamageBox.Right, 31);
  EXPECT_EQ(b->FGuardBox.Top, 48);
  EXPECT_EQ(b->FTouchBox.Bottom, 79);
  EXPECT_EQ(b->FAnimIndex, bmUnflex);
  p.UntilEntry(bmStand);
  EXPECT_EQ(b->FState, TBrumoman::bsQuake);
}

TEST(Brumoman, HopsShakesTheRoomCallsABoulderRunsAtItAndPunchesItIntoTheWall) {
  BossRoom p;
  TGame& g = p.g();
  TBrumoman* b = p.boss;
  p.Intro();
  p.HeroAside();
  // The stand (30 ticks), the crouch, the take-off on its second tick.
  const int stood = p.While([&] { return b->FAnimIndex == bmStand; }, 100);
  EXPECT_EQ(stood, 30 - 1) << "the stand's first tick was drawn on the tick it began";
  p.Pass();
  EXPECT_EQ(b->FSpeedY, 0);
  size_t log = p.LogSize();
  p.Pass();
  EXPECT_EQ(b->FSpeedY, -16);
  p.UntilEntry(bmRise);
  p.Pass();
  EXPECT_TRUE(p.Logged("\tcar\tonce", log));
  EXPECT_EQ(b->FJumps, 1);
  // Up 34 px and down again; the landing's quake lasts until the boulder rests.
  int top = b->FY;
  while (b->FAnimIndex != bmQuakeLand) {
    p.Pass();
    top = std::min(top, b->FY);
  }
  EXPECT_EQ(top, kStandY - 34);
  EXPECT_EQ(b->FY, kStandY);
  EXPECT_EQ(g.FShakeCount, 360 - 1);
  // Arms up: at 60 the boulder (the draw 45-99: over the room's right part), and the
  // ceiling a row lower.
  EXPECT_TRUE(p.CeilingRow(1));
  EXPECT_FALSE(p.CeilingRow(2));
  p.UntilBoulder(70);
  TBrumoRock* rock = p.rock();
  EXPECT_EQ(rock->FX, kRight - 112);
  EXPECT_EQ(rock->FY, -48 + 0) << "just above the view; it falls from the next tick";
  EXPECT_TRUE(p.CeilingRow(2));
  EXPECT_EQ(g.TileAttr(kCeilingLastColumn * 16, 32), 15);
  EXPECT_FALSE(p.CeilingRow(3));
  // It falls through the ceiling, bounces once and rests; its rest ends the quake.
  int bounces = 0, lowest = rock->FY;
  while (rock->Falling()) {
    const int speed = rock->FSpeedY;
    p.Pass();
    if (speed > 0 && rock->FSpeedY == -12) ++bounces;
    lowest = std::max(lowest, rock->FY);
  }
  EXPECT_EQ(bounces, 1);
  EXPECT_EQ(rock->FY, kRockRestY);
  EXPECT_EQ(lowest, kRockRestY);
  EXPECT_EQ(g.FShakeCount, 0);
  // 130: the run at 4 px a tick, then the punch at 2.5 that sends it left.
  while (b->FCounter < 129) p.Pass();
  log = p.LogSize();
  p.Pass();
  EXPECT_EQ(b->FAnimIndex, bmRun);
  EXPECT_TRUE(p.Logged("\tcar\tonce", log));
  double x = b->FExactX;
  p.Pass();
  EXPECT_NEAR(b->FExactX, x - 4, 1e-9);
  p.While([&] { return b->FAnimIndex < bmPunch; }, 100);
  EXPECT_LT(b->FX + 16, rock->FX + 49);
  x = b->FExactX;
  p.Pass();
  EXPECT_NEAR(b->FExactX, x - 2.5, 1e-9);
  p.While([&] { return rock->FSpeedX == 0; }, 100);
  EXPECT_EQ(rock->FSpeedX, -13) << "-12, and a step faster on the same tick";
  // It flies left and breaks on the wall in column 336: six harmless fragments.
  log = p.LogSize();
  p.While([&] { return b->FRock != nullptr; }, 200);
  EXPECT_TRUE(p.Logged("\texplosion\tonce", log));
  std::vector<TRockBroken*> pieces = p.All<TRockBroken>(*g.FEnemyAttacks);
  ASSERT_EQ(pieces.size(), 6u);
  int left = 0;
  for (TRockBroken* r : pieces) {
    EXPECT_EQ(r->FPower, 0);
    EXPECT_FALSE(RectIsSet(r->FTouchBox));
    const int frame = r->FAnimFrames[0];
    EXPECT_TRUE(frame == 3 || frame == 4 || frame == 8 || frame == 9) << frame;
    EXPECT_LE(r->FSpeedY, -4 + 1);
    left += r->FDir;
  }
  EXPECT_EQ(left, 3);
  // Then he walks back home at 1.5 px a tick after 30 ticks and chooses: the draw 25-99
  // gives the stand with its 20 extra ticks.
  p.Pass();
  EXPECT_EQ(b->FAnimIndex, bmWalkBack);
  x = b->FExactX;
  p.Pass(30);
  EXPECT_NEAR(b->FExactX, x, 1e-9);
  p.Pass();
  EXPECT_NEAR(b->FExactX, x + 1.5, 1e-9);
  p.While([&] { return b->FExactX + 1.5 < kHomeX; }, 400);
  RandSeed(SeedDrawing(100, 60));
  p.Pass();
  EXPECT_EQ(b->FX, kHomeX);
  EXPECT_EQ(b->FAnimIndex, bmStand);
  EXPECT_EQ(b->FAnimTick, -20 + 1);
  EXPECT_EQ(b->FState, TBrumoman::bsQuake);
}

TEST(Brumoman, EveryBoulderLowersTheCeilingARowUntilRowFour) {
  BossRoom p;
  TGame& g = p.g();
  // Rows 0-1 as the stage has them; each boulder moves the lowest row down, rows above it
  // taking the chips of the rows over them, and makes the new row solid.
  for (int c = kCeilingFirstColumn; c <= kCeilingLastColumn; ++c) g.SetFrontChip(c, 0, 7);
  for (int expected = 2; expected <= 5; ++expected) {
    g.AddEnemyAttack(new TBrumoRock(&g, 0, 0, 0, &p.hero(), p.boss));
    const int lowest = std::min(expected, kCeilingLowestRow);
    for (int row = 0; row <= 5; ++row) EXPECT_EQ(p.CeilingRow(row), row <= lowest) << "row " << row;
    for (int c : {kCeilingFirstColumn, kCeilingLastColumn}) {
      EXPECT_EQ(g.TileAttr(c * 16, lowest * 16), 15);
      EXPECT_EQ(g.FrontChip(c, lowest), 2) << "the lowest row keeps the placeholder ceiling's chip";
      EXPECT_EQ(g.FrontChip(c, 0), 7);
    }
    EXPECT_EQ(g.FrontChip(kCeilingFirstColumn - 1, lowest), kNoChip) << "only columns 337-350";
    EXPECT_EQ(p.boss->LowestCeilingRow(4), lowest);
  }
}

TEST(Brumoman, ABoulderKnockedRightByTheClawBreaksOnHimAndCostsFortyUnlessHeBlinks) {
  for (bool blinking : {false, true}) {
    SCOPED_TRACE(blinking);
    BossRoom p;
    TGame& g = p.g();
    TBrumoman* b = p.boss;
    p.Intro();
    p.HeroAside();
    p.UntilBoulder(35);  // somewhere over the room's left part
    TBrumoRock* rock = p.rock();
    p.While([&] { return rock->Falling(); }, 200);
    // The noise shot aimed left only hits it; a claw aimed right starts it sliding.
    p.Shoot(rock->FX + 20, rock->FY + 20, wkNoise2, 1);
    p.Pass();
    EXPECT_EQ(rock->FSpeedX, 0);
    p.Shoot(rock->FX + 20, rock->FY + 20, wkClaw, 0);
    p.Pass();
    EXPECT_EQ(rock->FSpeedX, 1);
    if (blinking) b->FInvulTimer = 40;
    const int hp = b->FHP;
    const int ticks = p.While([&] { return b->FRock != nullptr; }, 200);
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(b->FHP, blinking ? hp : hp - 40);
    EXPECT_EQ(p.All<TRockBroken>(*g.FEnemyAttacks).size(), 6u);
  }
}

TEST(Brumoman, OnlyTheHeadTakesHitsOfTheBusterTheChargeTheClawAndTheFist) {
  struct Case {
    uint8_t Kind;
    int Damage;
  };
  const Case cases[] = {{wkBuster, 10}, {wkMiniShot, 10}, {wkChargeShot, 20}, {wkCracker, 0},
                        {wkStrike, 0},  {wkScrapShield, 0}, {wkFlameWheel, 0}, {wkClaw, 20},
                        {wkNoise1, 0},  {wkNoise2, 0},    {wkBubbleBomb, 0}, {wkCoil2, 0},
                        {wkFist, 20}};
  BossRoom p;
  TBrumoman* b = p.boss;
  p.Intro();
  p.HeroAside();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Kind));
    b->FHP = 280;
    b->FInvulTimer = 0;
    TStillShot* head = p.Shoot(b->FX + 20, b->FY + 36, c.Kind);
    p.Pass();
    EXPECT_EQ(b->FHP, 280 - c.Damage);
    if (c.Damage == 0) {
      EXPECT_EQ(head->Reflected, 1);
    }
    p.g().FHeroAttacks->Clear();
    // The body turns every shot back.
    b->FInvulTimer = 0;
    TStillShot* body = p.Shoot(b->FX + 30, b->FY + 60, c.Kind);
    p.Pass();
    EXPECT_EQ(b->FHP, 280 - c.Damage);
    EXPECT_EQ(body->Reflected, 1);
    p.g().FHeroAttacks->Clear();
  }
}

TEST(Brumoman, DashesLeftAShotOnHimStopsHimSixteenTicksAndEightPxAndAKnockedHeroIsNotCaught) {
  BossRoom p;
  TBrumoman* b = p.boss;
  p.Intro();
  p.HeroAside();
  p.hero().FKnockTimer = 0;
  // One round of the boulder; the draw below 25 at the walk's end chooses the dash.
  p.UntilBoulder(70);
  p.While([&] { return !(b->FAnimIndex >= bmWalkBack && b->FAnimIndex <= bmWalkBack + 2); }, 1000);
  p.While([&] { return b->FExactX + 1.5 < kHomeX || b->FCounter <= 30; }, 1000);
  RandSeed(SeedDrawing(100, 10));
  p.Pass();
  ASSERT_EQ(b->FState, TBrumoman::bsDash);
  EXPECT_EQ(b->FAnimIndex, bmWindUp);
  // The wind-up loops four times (80 ticks), then the dash.
  const int wound = p.While([&] { return b->FAnimIndex != bmDash; }, 200);
  EXPECT_EQ(wound, 80);
  // Faster by a quarter pixel each tick up to 4 px.
  std::vector<double> xs;
  for (int t = 0; t < 20; ++t) {
    xs.push_back(b->FExactX);
    p.Pass();
  }
  EXPECT_NEAR(xs[0] - xs[1], 0, 1e-9);
  EXPECT_NEAR(xs[1] - xs[2], 0.25, 1e-9);
  EXPECT_NEAR(xs[18] - xs[19], 4, 1e-9);
  // A shot on his head: 16 ticks of 0.5 px back, then on.
  p.Shoot(b->FX + 20, b->FY + 36, wkBuster);
  double x = b->FExactX - 4;  // this tick's step came before the hit
  p.Pass();
  EXPECT_EQ(b->FPushTimer, 16);
  for (int t = 0; t < 16; ++t) {
    p.Pass();
    x += 0.5;
    EXPECT_NEAR(b->FExactX, x, 1e-9) << t;
  }
  p.Pass();
  EXPECT_NEAR(b->FExactX, x - 4, 1e-9);
  // The hero in his way, knocked back: run past, then back home.
  p.hero().FScriptInvincible = 0;
  p.Stand(b->FX - 40);
  p.hero().FKnockTimer = 30;
  p.hero().FControl = 0;
  p.While([&] { return b->FAnimIndex == bmDash || b->FAnimIndex == bmDash + 1; }, 100);
  EXPECT_EQ(b->FState, TBrumoman::bsDash);
  EXPECT_EQ(b->FAnimIndex, bmWalkBack);
  EXPECT_LT(b->FX, p.hero().FX) << "he ran past";
  p.While([&] { return b->FState == TBrumoman::bsDash; }, 1000);
  EXPECT_EQ(b->FState, TBrumoman::bsQuake);
  EXPECT_EQ(b->FX, kHomeX);
}

TEST(Brumoman, GrabsTheHeroCarriesHimLeftAndThrowsHimIntoTheCeilingThenMendsIt) {
  BossRoom p;
  TGame& g = p.g();
  TBrumoman* b = p.boss;
  p.Intro();
  p.HeroAside();
  p.UntilBoulder(70);
  p.While([&] { return !(b->FAnimIndex >= bmWalkBack && b->FAnimIndex <= bmWalkBack + 2); }, 1000);
  p.While([&] { return b->FExactX + 1.5 < kHomeX || b->FCounter <= 30; }, 1000);
  RandSeed(SeedDrawing(100, 0));
  p.Pass();
  ASSERT_EQ(b->FState, TBrumoman::bsDash);
  // The hero standing in the middle of the room, nothing on him.
  TVoltaro& h = p.hero();
  p.Stand(kLeft + 120);
  h.FScriptInvincible = 0;
  h.FKnockTimer = h.FInvulTimer = 0;
  h.FControl = 0;
  const int hp = h.FHP;
  p.While([&] { return b->FState == TBrumoman::bsDash; }, 500);
  ASSERT_EQ(b->FState, TBrumoman::bsThrow);
  EXPECT_EQ(b->FAnimIndex, bmCarry);
  EXPECT_GE(h.FX, b->FX - 16);
  EXPECT_LE(h.FX, b->FX + 8);
  EXPECT_FALSE(RectIsSet(b->FTouchBox));
  EXPECT_FALSE(RectIsSet(b->FDamageBox));
  EXPECT_FALSE(RectIsSet(b->FGuardBox));
  EXPECT_EQ(h.FVisible, 0);
  EXPECT_EQ(h.FScriptInvincible, 1);
  EXPECT_EQ(h.FControl, 0);
  // Carried: put under his arm every tick while he walks to the room's left part (his own
  // fall in the air takes him at most 7 px lower before the next tick puts him back).
  for (int t = 0; t < 80 && b->FAnimIndex != bmThrow; ++t) {
    p.Pass();
    if (b->FAnimIndex == bmThrow) break;
    EXPECT_EQ(h.FX, b->FX - 12);
    EXPECT_GE(h.FY - b->FY, 34);
    EXPECT_LE(h.FY - b->FY, 35 + 7);
  }
  EXPECT_EQ(b->FAnimIndex, bmThrow);
  EXPECT_GE(b->FX, kLeft + 64 - 1);
  // Up 10 px a tick into the ceiling, which the one boulder has brought down to row 2: he
  // stops at Y 24, and it costs him 2 x 2 notches.
  const size_t log = p.LogSize();
  int thrown = 0;
  while (b->FCounter < 100 && thrown < 100) p.Pass(), ++thrown;
  EXPECT_EQ(thrown, 13);
  EXPECT_EQ(h.FY, 24);
  EXPECT_TRUE(p.Logged("\tathit\tonce", log));
  EXPECT_EQ(h.FVisible, 1);
  EXPECT_EQ(hp - h.FHP, 4 * g.FEnemyDamage);
  EXPECT_EQ(h.FKnockTimer, 30 - 1);
  EXPECT_TRUE(RectIsSet(b->FDamageBox));
  // The impact knocks the ceiling open over the hero (2 x 2 tiles from his tile).
  const int column = h.FX / 16;
  for (int dc = 0; dc < 2; ++dc) {
    EXPECT_EQ(g.TileAttr((column + dc) * 16, 16), 0);
    EXPECT_EQ(g.TileAttr((column + dc) * 16, 32), 0);
  }
  EXPECT_EQ(g.TileAttr((column + 2) * 16, 32), 15);
  EXPECT_EQ(g.TileAttr(column * 16, 0), 15);
  // Held up there with his knock-back and blink kept going, then let go.
  p.While([&] { return b->FAnimIndex != bmLetGo; }, 200);
  EXPECT_GE(h.FY, 24);
  EXPECT_LE(h.FY, 24 + 7);
  EXPECT_GT(h.FKnockTimer, 0);
  p.Pass();
  EXPECT_EQ(h.FScriptInvincible, 0);
  EXPECT_EQ(h.FKnockTimer, 0);
  EXPECT_GE(h.FInvulTimer, 89);
  // 20 ticks into the walk back: the hero's control and the mended ceiling.
  p.UntilEntry(bmWalkBack);
  p.Pass(19);
  EXPECT_EQ(h.FControl, 0);
  EXPECT_EQ(g.TileAttr(column * 16, 32), 0);
  p.Pass();
  EXPECT_EQ(h.FControl, 1);
  for (int c = kCeilingFirstColumn; c <= kCeilingLastColumn; ++c) {
    EXPECT_EQ(g.TileAttr(c * 16, 0), 15) << c;
    EXPECT_EQ(g.TileAttr(c * 16, 16), 15) << c;
    EXPECT_EQ(g.TileAttr(c * 16, 32), 15) << "the boulder's row " << c;
  }
  p.While([&] { return b->FState == TBrumoman::bsThrow; }, 500);
  EXPECT_EQ(b->FState, TBrumoman::bsQuake);
  EXPECT_EQ(b->FX, kHomeX);
}

TEST(Brumoman, AThrowUnderTheCeilingAtRowFourCostsEightNotches) {
  BossRoom p;
  TGame& g = p.g();
  TBrumoman* b = p.boss;
  p.Intro();
  p.HeroAside();
  for (int i = 0; i < 3; ++i) {
    auto* extra = new TBrumoRock(&g, 0, 0, 0, &p.hero(), nullptr);
    g.AddEnemyAttack(extra);
    extra->FGone = 1;  // only its ceiling drop is wanted
  }
  ASSERT_EQ(b->LowestCeilingRow(4), 4);
  p.Pass();
  // The grab itself, as the dash makes it.
  b->FState = TBrumoman::bsDash;
  b->FAnimIndex = bmDash;
  b->FAnimTick = 0;
  TVoltaro& h = p.hero();
  p.Stand(b->FX);
  h.FScriptInvincible = 0;
  h.FKnockTimer = h.FInvulTimer = 0;
  const int hp = h.FHP;
  p.Pass();
  ASSERT_EQ(b->FState, TBrumoman::bsThrow);
  p.While([&] { return b->FCounter < 100 || b->FAnimIndex == bmCarry || b->FAnimIndex == bmCarry + 1; }, 300);
  EXPECT_EQ(h.FY, 4 * 16 - 8) << "against row 4";
  EXPECT_EQ(hp - h.FHP, 8 * g.FEnemyDamage);
}

TEST(Brumoman, InARoomWithoutHisCeilingTheFightWritesNothingOffTheMapAndTheFillStillEnds) {
  // The engine test room ("morbek4" section 0): 2 screens, its map narrower than column 337.
  test::CommonPlay p;
  TGame& g = p.g();
  ASSERT_LT(g.FStage->Width / 16, kCeilingFirstColumn);
  g.SpawnObject("brumoman,10,8");
  TBrumoman* b = nullptr;
  for (TBrumoman* o : g.FEnemies->OfType<TBrumoman>()) b = o;
  ASSERT_NE(b, nullptr);
  // A record HP that the fill's steps of 10 pass over.
  b->FHP = 15;
  for (int t = 0; t < 1000 && b->FState == TBrumoman::bsIntro; ++t) p.Pass();
  ASSERT_EQ(b->FState, TBrumoman::bsQuake);
  EXPECT_EQ(b->FHP, 280);
  p.hero().FScriptInvincible = 1;
  for (int t = 0; t < 2000 && !b->FRock; ++t) p.Pass();
  ASSERT_NE(b->FRock.Get(), nullptr);
  EXPECT_EQ(b->LowestCeilingRow(4), 0) << "no ceiling: nothing lowered";
  // A throw with no ceiling over him: he meets the top of the map.
  b->FState = TBrumoman::bsDash;
  b->FAnimIndex = bmDash;
  b->FAnimTick = 0;
  TVoltaro& h = p.hero();
  p.Stand(b->FX);
  h.FScriptInvincible = 0;
  h.FKnockTimer = h.FInvulTimer = 0;
  const int hp = h.FHP;
  p.Pass();
  ASSERT_EQ(b->FState, TBrumoman::bsThrow);
  for (int t = 0; t < 300 && b->FState == TBrumoman::bsThrow; ++t) p.Pass();
  EXPECT_EQ(b->FState, TBrumoman::bsQuake);
  EXPECT_EQ(hp - h.FHP, 2 * g.FEnemyDamage) << "one row's notches when none is set";
  EXPECT_EQ(h.FControl, 1);
}

TEST(BrumoRock, FallingOnTheHerosHeadItBreaksAndHurtsHimAndItCarriesAHeroOnIt) {
  {
    BossRoom p;
    TGame& g = p.g();
    p.Intro();
    TVoltaro& h = p.hero();
    p.Stand(kLeft + 100);
    h.FControl = 0;
    p.UntilBoulder(20);  // over the hero: his X - 8
    TRef<TBrumoRock> rock = p.rock();
    EXPECT_EQ(rock->FX, kLeft + 100 - 8);
    const int hp = h.FHP;
    int lastY = rock->FY;
    for (int t = 0; t < 200 && rock; ++t) {
      lastY = rock->FY;
      p.Pass();
    }
    EXPECT_EQ(p.boss->FRock.Get(), nullptr);
    EXPECT_EQ(hp - h.FHP, 4 * g.FEnemyDamage);
    EXPECT_EQ(p.All<TRockBroken>(*g.FEnemyAttacks).size(), 6u);
    EXPECT_LT(lastY, kRockRestY) << "broken on his head, before the floor";
  }
  {
    // Resting: stood on, it holds him; punched left, it carries him with it and, breaking on
    // the wall, hurts him.
    BossRoom p;
    TGame& g = p.g();
    p.Intro();
    p.HeroAside();
    p.UntilBoulder(35);
    TBrumoRock* rock = p.rock();
    p.While([&] { return rock->Falling(); }, 200);
    TVoltaro& h = p.hero();
    p.Stand(rock->FX + 10, rock->FY - 31);
    h.FScriptInvincible = 0;
    h.FControl = 0;
    p.Pass();
    EXPECT_EQ(h.FY, rock->FY - 31);
    EXPECT_EQ(h.FState, hsStand);
    rock->FSpeedX = -12;
    double x = h.FExactX;
    p.Pass();
    EXPECT_NEAR(h.FExactX, x - 3, 1e-9) << "carried by its step";
    const int hp = h.FHP;
    p.While([&] { return p.boss->FRock != nullptr; }, 200);
    EXPECT_EQ(hp - h.FHP, 4 * g.FEnemyDamage);
  }
}

TEST(Brumoman, BeatenHeSinksAwayBlastsFlashesAndTheHeroWalksToTheMiddleAndTeleportsOut) {
  BossRoom p;
  TGame& g = p.g();
  TBrumoman* b = p.boss;
  p.Intro();
  p.HeroAside();
  p.hero().FScriptInvincible = 0;
  p.UntilBoulder(70);
  b->FHP = 10;
  b->FInvulTimer = 0;
  size_t log = p.LogSize();
  p.Shoot(b->FX + 20, b->FY + 36, wkBuster);
  p.Pass();
  ASSERT_EQ(b->FState, TBrumoman::bsDefeated);
  EXPECT_EQ(b->FHP, 0);
  EXPECT_FALSE(RectIsSet(b->FTouchBox));
  EXPECT_FALSE(RectIsSet(b->FDamageBox));
  EXPECT_FALSE(RectIsSet(b->FGuardBox));
  EXPECT_EQ(b->FAnimIndex, bmDefeated);
  EXPECT_EQ(p.hero().FScriptInvincible, 1);
  EXPECT_TRUE(p.Logged("bgm stop", log));
  EXPECT_EQ(g.FShakeCount, 600 - 1);
  EXPECT_EQ(g.FCurrentBoss.Get(), b) << "no stage clear: the gauge stays";
  EXPECT_EQ(g.FLastBoss, -1);
  EXPECT_EQ(p.All<TStageClear>(*g.FEnemyAttacks).size(), 0u);
  // The sinking image: down onto the floor, one bounce, then through it out of the view.
  std::vector<int> sink;
  while (b->FSinking && sink.size() < 300) {
    sink.push_back(Trunc(b->FSinkY));
    p.Pass();
  }
  EXPECT_EQ(b->FSinking, 0);
  EXPECT_EQ(b->FJumps, 1);
  EXPECT_EQ(sink.front(), kStandY);
  int bounceAt = -1;
  for (size_t i = 1; i < sink.size(); ++i)
    if (sink[i] < sink[i - 1] && bounceAt < 0) bounceAt = static_cast<int>(i);
  ASSERT_GT(bounceAt, 0);
  EXPECT_GE(sink[static_cast<size_t>(bounceAt - 1)] + 64, 192);
  EXPECT_GT(sink.back() + 8, 224);
  EXPECT_EQ(b->FCounter, 0) << "the script waits for the image";
  // Blasts with the gaps shrinking from 20 to 6 until 420.
  std::vector<int> blasts;
  log = p.LogSize();
  while (b->FCounter < 420) {
    const int c = b->FCounter;
    const size_t before = p.LogSize();
    p.Pass();
    if (p.Logged("se play\t4\texplosion\tonce", before)) blasts.push_back(c);
  }
  std::vector<int> expected;
  for (int c = 0; c < 420; c = c + 20 - static_cast<int>(c / 420.0 * 15)) expected.push_back(c);
  EXPECT_EQ(blasts, expected);
  EXPECT_EQ(expected[1] - expected[0], 20);
  EXPECT_EQ(expected.back() - expected[expected.size() - 2], 6);
  // 420: the flash, he is gone from the picture, the quake stops, every enemy attack goes.
  EXPECT_FALSE(g.FEnemyAttacks->IsEmpty()) << "the boulder is still there";
  p.Pass();
  EXPECT_EQ(b->FHidden, 1);
  EXPECT_EQ(g.FShakeCount, 0);
  EXPECT_GT(g.FFlash, 0);
  EXPECT_TRUE(g.FEnemyAttacks->IsEmpty());
  EXPECT_EQ(b->FRock.Get(), nullptr);
  while (b->FCounter < 480) p.Pass();
  EXPECT_FALSE(p.Logged("bgm start\tvictory", log));
  p.Pass();
  EXPECT_TRUE(p.Logged("bgm start\tvictory", log));
  // 720: the hero stopped, his weapons and every sound with him, then walked to the middle.
  TVoltaro& h = p.hero();
  p.Shoot(kLeft + 8, 8, wkBuster);  // a shot out that the end takes away
  while (b->FCounter < 720) p.Pass();
  EXPECT_EQ(h.FControl, 1);
  log = p.LogSize();
  p.Pass();
  EXPECT_EQ(h.FControl, 0);
  EXPECT_TRUE(g.FHeroAttacks->IsEmpty());
  for (int ch = 0; ch < 8; ++ch) EXPECT_FALSE(g.FSE->IsPlaying(ch)) << ch;
  EXPECT_EQ(h.FState, hsWalk);
  EXPECT_EQ(h.FAutoWalk, 1);
  EXPECT_EQ(h.FDir, 0) << "the middle is to his right";
  EXPECT_EQ(b->FCounter, 721);
  p.While([&] { return h.FState == hsWalk; }, 400);
  EXPECT_EQ(h.FState, hsTeleportOut);
  EXPECT_LE(std::abs(h.FX + 16 - (g.FCamera->X + 128)), 3);
  EXPECT_EQ(h.FScriptInvincible, 0);
  EXPECT_EQ(g.FFortressStage, 2);
  EXPECT_EQ(p.Channel(kSeHeroChannel), "teleportout");
  // The teleport leads to the fortress map.
  p.While([&] { return g.FScene == 2; }, 1000);
  EXPECT_EQ(g.FScene, 6);
}

}  // namespace
}  // namespace vqx

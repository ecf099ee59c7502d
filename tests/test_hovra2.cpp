// The flying machine in its room of the placeholder "morbek3" (section 13, its view from
// x 3328, the floor's top at 176), driven through the stage tick: the intro that walks the
// hero to the room's right end, the scrolling and the 192-px jump back that takes every list
// along, the missile volleys (ridden, and hurting by the nose), the beam stopped by the floor,
// the dash with the hatch bombs, what hurts it, and the defeat to the hero's teleport.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "bosses/hovra2/hovra2.h"
#include "enemies/common_walkers.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "tests/test_fortress23.h"

namespace vqx {
namespace {

using test::FortressPlay;

constexpr int kRoomLeft = 3328;
constexpr int kFloorTop = 176;

struct HovraRoom : FortressPlay {
  HovraRoom() : FortressPlay("morbek3", 13) { boss = Find<THovra2>(*g().FEnemies); }
  // From the entry to the first tick of the missiles.
  void Intro() {
    While([&] { return boss->FState == THovra2::hvIntro; }, 1500);
    ASSERT_EQ(boss->FState, THovra2::hvMissiles);
  }
  int Missiles() { return CountOf<THovra2Missile>(*g().FEnemyAttacks); }
  THovra2* boss = nullptr;
};

// From the approach (section 12), which steps up to the room's floor at its right end, the
// hero walks in on that floor: not inside it, as a scroll that moves him without wall tests
// would leave him from a lower floor.
TEST(Hovra2, TheHeroWalksInFromTheApproachStandingOnTheRoomsFloor) {
  FortressPlay p("morbek3", 12);
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  int t = 0;
  p.While(
      [&] {
        p.rig.Key(39, true);
        p.rig.Key(90, t++ % 40 < 20);
        return g.FSceneNo == 12;
      },
      2000);
  p.rig.Key(39, false);
  p.rig.Key(90, false);
  ASSERT_EQ(g.FSceneNo, 13);
  p.While([&] { return hero.FState == hsAir; }, 200);
  EXPECT_EQ(hero.FY + 31, kFloorTop) << "his feet on the floor's top";
  EXPECT_FALSE(g.IsTileBlocked(hero.FX + 16, hero.FY + 24)) << "not inside it";
}

TEST(Hovra2, TheIntroWalksTheHeroToTheRightEndBringsTheMachineInAndFillsTheGauge) {
  HovraRoom p;
  TGame& g = p.g();
  THovra2* b = p.boss;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->FBossNo, 13);
  EXPECT_EQ(b->FY, -176);
  EXPECT_EQ(b->FSpawnY, 40) << "the bobbing's centre";
  EXPECT_DOUBLE_EQ(b->FBob, 3 * std::numbers::pi / 2);
  EXPECT_FALSE(RectIsSet(b->FDamageBox));
  // The fifteen beam segments wait at (0, 0).
  const auto beams = p.All<THovra2Beam>(*g.FEnemyAttacks);
  ASSERT_EQ(beams.size(), 15u);
  for (THovra2Beam* s : beams) EXPECT_EQ(s->FX + s->FY, 0);
  // Counter 1 (the fade-in's last tick): the hero stopped. Then he walks to 48 px before the
  // room's right end, which moves out by 16.
  EXPECT_EQ(p.hero().FControl, 0);
  p.While([&] { return b->FCounter < 3; }, 400);
  EXPECT_EQ(p.cam().Right, kRoomLeft + 256 + 16);
  p.While([&] { return b->FCounter == 3; }, 400);
  EXPECT_GE(p.hero().FX, p.cam().Right - 48);
  EXPECT_EQ(p.hero().FDir, 1) << "he turns to face the machine";
  EXPECT_EQ(p.cam().Left, kRoomLeft + 16);
  EXPECT_EQ(b->FX, kRoomLeft + 32);
  EXPECT_EQ(g.FCurrentBoss.Get(), b);
  EXPECT_EQ(b->FBarShown, 1);
  EXPECT_TRUE(p.Logged("bgm start\tboss2"));
  // Down 2 px a tick to the centre, then the fill while it bobs.
  const int down = p.While([&] { return b->FSpeedX == 0; }, 200);
  EXPECT_EQ(down, 108);
  EXPECT_NEAR(b->FExactY, 40, 1e-9);
  const int fill = p.While([&] { return b->FState == THovra2::hvIntro; }, 200);
  EXPECT_EQ(fill, 18 * 4) << "from 100 to 280 in steps of 10, every fourth tick";
  EXPECT_EQ(b->FHP, 280);
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_EQ(b->FDamageBox, (TRect{80, 32, 95, 57}));
  EXPECT_EQ(b->FGuardBox, (TRect{12, 9, 79, 132}));
}

TEST(Hovra2, TheRoomScrollsAPixelATickAndJumpsBack192WithEveryListInTheSameTick) {
  HovraRoom p;
  TGame& g = p.g();
  THovra2* b = p.boss;
  p.Intro();
  const int left = p.cam().Left;
  p.Pass();
  EXPECT_EQ(p.cam().Left, left + 1);
  EXPECT_EQ(p.cam().Right, left + 257);
  EXPECT_EQ(p.cam().X, left + 1);
  EXPECT_EQ(b->FX, left + 1 + 16);
  // The hero cannot pass to the left of the machine's X + 48.
  p.hero().SetX(b->FX + 10);
  p.Pass();
  EXPECT_EQ(p.hero().FX, b->FX + 48);
  // One tick before the jump back: something in every list.
  p.cam().SetLeft(kHovra2WrapAt - 1);
  p.cam().SetRight(kHovra2WrapAt - 1 + 256);
  p.cam().SetX(kHovra2WrapAt - 1);
  b->SetX(kHovra2WrapAt - 1 + 16);
  p.Stand(kHovra2WrapAt + 120, kFloorTop - 31);
  auto* shot = p.Shoot(kHovra2WrapAt + 200, 20, wkBuster);
  auto* effect = new TSinglePyoon(&g, kHovra2WrapAt + 150, 50, 0);
  g.AddEffect(effect);
  const int segment = p.All<THovra2Beam>(*g.FEnemyAttacks).front()->FX;
  const int heroX = p.hero().FX, shotX = shot->FX, effectX = effect->FX;
  p.Pass();
  EXPECT_EQ(p.cam().Left, kHovra2WrapAt - 192);
  EXPECT_EQ(p.cam().X, kHovra2WrapAt - 192);
  EXPECT_EQ(b->FX, kHovra2WrapAt - 192 + 16);
  EXPECT_NEAR(p.hero().FX, heroX - 192, 2);
  EXPECT_EQ(shot->FX, shotX - 192);
  EXPECT_EQ(effect->FX, effectX - 192);
  EXPECT_EQ(p.All<THovra2Beam>(*g.FEnemyAttacks).front()->FX, segment - 192);
}

// The room with its view's left edge at `left` after the intro, the machine at its place, the
// hero standing `heroAt` px into the view, and inside the view two missiles in flight (one
// half past the right edge), a shot, an effect and a walker.
void SetUpInView(HovraRoom& p, int left, int heroAt) {
  TGame& g = p.g();
  p.Intro();
  p.cam().SetLeft(left);
  p.cam().SetRight(left + 256);
  p.cam().SetX(left);
  p.boss->SetX(left + 16);
  p.HeroAside(left + heroAt, kFloorTop);
  g.AddEnemyAttack(new THovra2Missile(&g, left + 120, 60, 0, g.FVoltaro));
  g.AddEnemyAttack(new THovra2Missile(&g, left + 230, 100, 0, g.FVoltaro));
  p.Shoot(left + 200, 20, wkBuster);
  g.AddEffect(new TSinglePyoon(&g, left + 100, 50, 0));
  auto* walker = new TPForce(&g, left + 210, kFloorTop - 32, 1, g.FVoltaro);
  walker->FActive = 1;
  g.AddEnemy(walker);
}

// Class, place and (for an enemy) whether it is active, of every object of the four lists in
// list order and of the hero; the beam's parked segments (far outside the arena, not drawn)
// left out.
using Places = std::vector<std::tuple<std::string, int, int, int>>;
Places PlacesOf(TGame& g) {
  Places r{{"hero", g.FVoltaro->FX, g.FVoltaro->FY, 1}};
  for (TTwinList* list : {g.FHeroAttacks.get(), g.FEffects.get(), g.FEnemies.get(), g.FEnemyAttacks.get()})
    for (TRealObj* o : *list) {
      if (dynamic_cast<THovra2Beam*>(o) && o->FY == 0) continue;
      const auto* enemy = dynamic_cast<TEnemy*>(o);
      r.emplace_back(typeid(*o).name(), o->FX, o->FY, enemy ? enemy->FActive : 1);
    }
  return r;
}

TEST(Hovra2, EverythingInTheViewComesThroughTheJumpBackAndThePictureStaysTheSame) {
  // The view x of the hero: left of the view's middle, his centre on it, right of it.
  for (const int heroAt : {70, 100, 113, 160}) {
    SCOPED_TRACE("hero at view x " + std::to_string(heroAt));
    // The same scene twice: once a tick before the jump back, once 192 px further left, where
    // the map is the same and the tick scrolls on without a jump. After the tick both must
    // be the same: every object still there, each 192 px left of where it was, and the
    // same picture.
    // One game at a time: the jump first.
    Places jumped, scrolled;
    std::vector<uint8_t> jumpedPicture, scrolledPicture;
    {
      HovraRoom p;
      SetUpInView(p, kHovra2WrapAt - 1, heroAt);
      const size_t before = PlacesOf(p.g()).size();
      RandSeed(7);
      p.Pass();
      EXPECT_EQ(p.cam().X, kHovra2WrapAt - 192);
      jumped = PlacesOf(p.g());
      EXPECT_EQ(jumped.size(), before) << "nothing in the view is lost";
      EXPECT_EQ(p.Missiles(), 2);
      const TPForce* walker = p.Find<TPForce>(*p.g().FEnemies);
      EXPECT_TRUE(walker && walker->FActive == 1) << "the walker is still there";
      jumpedPicture = p.g().FFrameBuffer;
    }
    {
      HovraRoom p;
      SetUpInView(p, kHovra2WrapAt - 1 - 192, heroAt);
      RandSeed(7);
      p.Pass();
      EXPECT_EQ(p.cam().X, kHovra2WrapAt - 192);
      scrolled = PlacesOf(p.g());
      scrolledPicture = p.g().FFrameBuffer;
    }
    EXPECT_EQ(jumped, scrolled);
    EXPECT_TRUE(jumpedPicture == scrolledPicture) << "the picture changed at the jump back";
  }
}

TEST(Hovra2, AVolleyHasThreeToSixMissilesThatSpeedUpCarryAHeroAndHurtWithTheNose) {
  HovraRoom p;
  TGame& g = p.g();
  THovra2* b = p.boss;
  p.Intro();
  p.HeroAside(b->FX + 250, kFloorTop);
  // The first missile after 50 ticks, at (X + 32, Y + 96), with "pounce".
  p.While([&] { return p.Missiles() == 0; }, 60);
  EXPECT_EQ(b->FCounter, 50);
  const TRef<THovra2Missile> m = p.Find<THovra2Missile>(*g.FEnemyAttacks);
  ASSERT_NE(m.Get(), nullptr);
  EXPECT_EQ(m->FX, b->FX + 32 + 0);
  EXPECT_EQ(m->FY, Trunc(b->FExactY) + 96);
  EXPECT_EQ(g.FSE->FChannelKeys[kSeEffectChannel], "pounce");
  // It speeds up by a tenth of a pixel a tick up to 4 px.
  const double x0 = m->FExactX;
  p.Pass(10);
  EXPECT_NEAR(m->FExactX - x0, (2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11) / 10.0, 1e-9);
  // A hero standing on it rides along (once it is clear of the machine).
  p.Pass(15);
  ASSERT_NE(m.Get(), nullptr);
  p.hero().FScriptInvincible = 0;
  p.Stand(m->FX + 36, m->FY + 10 - 31);
  const double hx = p.hero().FExactX;
  p.Pass();
  EXPECT_EQ(p.hero().FState, hsStand);
  EXPECT_NEAR(p.hero().FExactX - hx, m->FSpeedX / 10.0, 0.15);
  EXPECT_EQ(p.hero().FHP, 280);
  // Against its nose he takes a hit of power 2 and it explodes.
  p.Stand(m->FX + 45, m->FY + 1);
  p.Pass();
  EXPECT_EQ(p.hero().FHP, 260);
  EXPECT_EQ(m.Get(), nullptr);
  EXPECT_NE(p.Find<TSinglePyoon>(*g.FEffects), nullptr);
  // Three missiles always; after them a draw of 60 or more ends the volley.
  p.HeroAside(b->FX + 200, kFloorTop);
  p.While([&] { return b->FMissiles < 3; }, 200);
  p.While([&] { return b->FCounter % 50 != 49; }, 60);
  RandSeed(test::SeedDrawing(100, 60));
  p.Pass();
  EXPECT_EQ(b->FState, THovra2::hvBeam);
  EXPECT_EQ(b->FMissiles, 0);
  EXPECT_EQ(b->FCounter, -60);
}

TEST(Hovra2, TheBeamStandsAt72DegreesStopsAtTheFloorThenSweeps) {
  HovraRoom p;
  TGame& g = p.g();
  THovra2* b = p.boss;
  p.Intro();
  p.HeroAside(b->FX + 200, kFloorTop);
  p.While([&] { return b->FState != THovra2::hvBeam; }, 600);
  EXPECT_TRUE(p.Logged("beam\tloop"));
  const auto beams = p.All<THovra2Beam>(*g.FEnemyAttacks);
  auto check = [&](double angle) {
    // From (X + 72, Y + 20) 16 px a segment along the angle; those past the first one on a
    // blocked tile wait at (0, 0).
    double x = b->FX + 72, y = b->FY + 20;
    bool parked = false;
    int placed = 0;
    for (THovra2Beam* s : beams) {
      if (parked) {
        EXPECT_EQ(s->FX, 0);
        EXPECT_EQ(s->FY, 0);
        continue;
      }
      EXPECT_EQ(s->FX, Trunc(x));
      EXPECT_EQ(s->FY, Trunc(y));
      ++placed;
      if (g.IsTileBlocked(Trunc(x) + 8, Trunc(y) + 12)) parked = true;
      x += std::cos(angle) * 16;
      y += std::sin(angle) * 16;
    }
    EXPECT_TRUE(parked) << "the floor stops it";
    return placed;
  };
  p.Pass();
  const double angle = 2 * std::numbers::pi / 5;
  EXPECT_DOUBLE_EQ(b->FBeamAngle, angle);
  EXPECT_LT(check(angle), 15);
  p.While([&] { return b->FCounter < 59; }, 200);
  EXPECT_DOUBLE_EQ(b->FBeamAngle, angle) << "120 ticks at 72 degrees";
  p.Pass();
  check(angle);  // laid out before the angle moves
  EXPECT_NEAR(b->FBeamAngle, angle - std::numbers::pi / 200, 1e-12);
  p.Pass();
  check(angle - std::numbers::pi / 200);
  p.While([&] { return b->FState == THovra2::hvBeam; }, 200);
  EXPECT_EQ(b->FState, THovra2::hvDash);
  for (THovra2Beam* s : beams) EXPECT_EQ(s->FX + s->FY, 0);
}

TEST(Hovra2, TheDashDropsABombFromEachHatchThatExplodesOnTheFloor) {
  HovraRoom p;
  TGame& g = p.g();
  THovra2* b = p.boss;
  p.Intro();
  p.HeroAside(b->FX + 230, kFloorTop);
  p.While([&] { return b->FState != THovra2::hvDash; }, 900);
  // Forward 2 px a tick in the view until past 128.
  const int rel = b->FX - p.cam().Left;
  p.Pass();
  EXPECT_EQ(b->FX - p.cam().Left, rel + 2);
  p.While([&] { return b->FCounter == 0; }, 100);
  EXPECT_GT(b->FX, p.cam().Left + 128);
  // Drifting back: hatch 1 opens at 120, its bomb 30 ticks later at (X + 98, Y + 14).
  p.While([&] { return b->FHatch1 == 0; }, 100);
  EXPECT_LE(b->FX, p.cam().X + 120);
  p.While([&] { return b->FHatch1 > 30; }, 100);
  THovra2Bomb* bomb = p.Find<THovra2Bomb>(*g.FEnemyAttacks);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->FX, b->FX + 98 + 2) << "and it has moved once";
  EXPECT_EQ(g.FSE->FChannelKeys[kSeEffectChannel], "boostmini");
  p.While([&] { return b->FHatch2 == 0; }, 100);
  EXPECT_EQ(b->FSpeedX, 1) << "both hatches done";
  // The bomb explodes on the floor into a harmful blast.
  p.While([&] { return p.Find<THovra2Bomb>(*g.FEnemyAttacks) != nullptr; }, 200);
  EXPECT_NE(p.Find<TGeneralBomb>(*g.FEnemyAttacks), nullptr);
  EXPECT_TRUE(p.Logged("d6s2"));
  // Back at the left with both hatches shut: the missiles again.
  p.While([&] { return b->FState == THovra2::hvDash; }, 300);
  EXPECT_EQ(b->FState, THovra2::hvMissiles);
  EXPECT_EQ(b->FX, p.cam().Left + 16);
}

TEST(Hovra2, TheHullTurnsShotsBackTheFrontTakesTheTableAndAHitShowsInItsColours) {
  HovraRoom p;
  TGame& g = p.g();
  THovra2* b = p.boss;
  p.Intro();
  p.HeroAside(b->FX + 200, kFloorTop);
  // The hull.
  auto* hull = p.Shoot(b->FX + 40, b->FY + 60, wkBuster);
  p.Pass();
  EXPECT_EQ(hull->Reflected, 1);
  EXPECT_EQ(b->FHP, 280);
  struct Case {
    uint8_t kind;
    int damage;
  };
  for (const Case& c : {Case{wkBuster, 10}, Case{wkChargeShot, 10}, Case{7, 20}, Case{9, 30}, Case{11, 40},
                        Case{3, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    b->FInvulTimer = 0;
    b->FHP = 280;
    g.StopPaletteChange();
    auto* s = p.Shoot(b->FX + 86, b->FY + 42, c.kind);
    const TRef<test::TStillShot> live(s);
    p.Pass();
    EXPECT_EQ(b->FHP, 280 - c.damage);
    if (c.damage == 0) {
      ASSERT_TRUE(live);
      EXPECT_EQ(s->Reflected, 1);
      g.FHeroAttacks->Remove(s);
      continue;
    }
    EXPECT_EQ(b->FHitFlash, 0) << "no spark";
    EXPECT_EQ(b->FInvulTimer, 59) << "60, counted once by its drawing";
    EXPECT_EQ(g.FPCKey, "hovra2");
    EXPECT_EQ(g.FPCState, 1) << "run backward";
  }
}

TEST(Hovra2, BeatenItSinksBlastsFlashesAndTheHeroTeleportsToTheLastFortressStage) {
  HovraRoom p;
  TGame& g = p.g();
  THovra2* b = p.boss;
  p.Intro();
  p.HeroAside(b->FX + 150, kFloorTop);
  b->FHP = 10;
  p.Shoot(b->FX + 86, b->FY + 42, wkBuster);
  p.Pass();
  ASSERT_EQ(b->FState, THovra2::hvDefeated);
  EXPECT_EQ(b->FHP, 0);
  EXPECT_FALSE(RectIsSet(b->FTouchBox));
  EXPECT_EQ(p.hero().FScriptInvincible, 1);
  EXPECT_GT(g.FShakeCount, 5000);
  // It sinks a tenth of a pixel a tick and no longer scrolls.
  const double y = b->FExactY;
  const int left = p.cam().Left;
  p.Pass(10);
  EXPECT_NEAR(b->FExactY - y, 1.0, 1e-9);
  EXPECT_EQ(p.cam().Left, left);
  size_t log = p.LogSize();
  p.While([&] { return b->FCounter < 91; }, 200);
  EXPECT_TRUE(p.Logged("explosion", log)) << "the first blast at 90";
  p.While([&] { return b->FCounter < 481; }, 500);
  EXPECT_EQ(b->FHidden, 1);
  EXPECT_EQ(g.FShakeCount, 0);
  p.While([&] { return b->FCounter < 541; }, 100);
  EXPECT_TRUE(p.Logged("bgm start\tvictory"));
  p.While([&] { return g.FFortressStage != 4; }, 800);
  EXPECT_EQ(p.hero().FState, hsTeleportOut);
  EXPECT_LE(std::abs(p.hero().FX + 16 - (p.cam().X + 128)), 3);
}

}  // namespace
}  // namespace vqx

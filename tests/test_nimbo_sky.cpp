// The nimbo stage's set pieces through the stage tick: the weather charm (its sway, the
// weather its shots bring, its fall, where a section places it, the camera rules of the first
// two sections), the circling cloud (its ellipse, the ride, ice and thunder), the falling
// platform, the blinking spark, and the pits of the stage that a fall is lost in.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "enemies/nimbo/sky_platforms.h"
#include "enemies/nimbo/teruteru.h"
#include "engine/bitmap.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/keys.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero_attack.h"
#include "tests/fixture_content.h"
#include "tests/layout_checks.h"
#include "tests/nimbo_play.h"
#include "tools/writers/writers.h"

namespace vqx {
namespace {

using test::kNimboLeft;
using test::kStandY;
using test::NimboPlay;
using test::TStillShot;

// ---- The weather charm ----

TEST(NimboCharm, ItSwaysFacingTheHeroAndIsNeverDestroyed) {
  NimboPlay p(0);
  TGame& g = p.g();
  p.Shielded();
  auto* c = p.Spawn<TTeruteru>("teruteru", 20, "8,Rain");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->FActive, 1) << "active from creation";
  EXPECT_EQ(c->FVariant, 1);
  const int y = 128;
  for (int t = 0; t < 80; ++t) {
    p.Pass();
    EXPECT_NEAR(c->FExactY, y + TableNegSin((5 * t) % 360) * 24, 1e-9) << t;
  }
  EXPECT_EQ(c->FDir, 1);
  p.hero().SetX(c->FX + 10);
  p.Pass();
  EXPECT_EQ(c->FDir, 0);
  // A shot in the storm does nothing but its damage, which the next tick makes good.
  g.FWeather = kWeatherStorm;
  const size_t attacks = static_cast<size_t>(g.FHeroAttacks->Count());
  p.Shoot(c->FX + 12, c->FY + 12, wkBuster);
  p.Pass();
  EXPECT_EQ(static_cast<size_t>(g.FHeroAttacks->Count()), attacks) << "used up";
  EXPECT_EQ(c->FState, TTeruteru::tsHanging);
  p.Pass();
  EXPECT_EQ(c->FHP, 280);
  // The view far away: it stays.
  p.cam().SetX(2000);
  p.Pass();
  EXPECT_EQ(c->FActive, 1);
}

TEST(NimboCharm, ShotInFineWeatherItBringsTheGaleAndFallsToItsLine) {
  NimboPlay p(0);
  TGame& g = p.g();
  p.Shielded();
  auto* c = p.Spawn<TTeruteru>("teruteru", 20, "8,Normal");
  p.Pass(3);
  p.Shoot(c->FX + 12, c->FY + 12, wkBuster);
  p.Pass();
  EXPECT_EQ(g.FWeather, kWeatherGale);
  EXPECT_EQ(g.FPCKey, "teruteru");
  EXPECT_EQ(c->FState, TTeruteru::tsShotDown);
  EXPECT_EQ(c->FAnimIndex, teShotDown);
  EXPECT_EQ(c->FHP, 280 - 10) << "the shot's damage still";
  // It hangs on through the shot-down entries to its falling pose, waits 30 counts there,
  // then falls, its speed (eighths of a pixel) growing by one a tick up to 56.
  const int y = c->FY;
  int t = 0;
  while (c->FAnimIndex != teFall) p.Pass(), ++t;
  EXPECT_EQ(t, 9 * 4 - 1);
  EXPECT_EQ(c->FY, y) << "no sway once shot";
  p.Pass(31);
  EXPECT_EQ(c->FY, y);
  std::vector<double> steps;
  double last = c->FExactY;
  for (int i = 0; i < 60; ++i) {
    p.Pass();
    steps.push_back(c->FExactY - last);
    last = c->FExactY;
  }
  for (size_t i = 0; i < 60; ++i)
    EXPECT_NEAR(steps[i], std::min<double>(static_cast<double>(i) + 1, 56) / 8, 1e-9) << i;
  // At 448 below the camera's top limit it creeps: the speed starts again from 0 there.
  while (c->FY < 448) p.Pass();
  for (int i = 0; i < 100; ++i) {
    const double before = c->FExactY;
    p.Pass();
    EXPECT_LE(c->FExactY - before, 1.0 / 8);
  }
}

TEST(NimboCharm, InTheGaleOnlyTheIceWeaponBringsTheStormAndThenNothingMore) {
  NimboPlay p(1);
  TGame& g = p.g();
  p.Shielded();
  g.SetWeather(kWeatherGale);
  auto* c = p.Spawn<TTeruteru>("teruteru", 20, "8,Normal");
  EXPECT_EQ(c->FState, TTeruteru::tsHanging) << "section 1 in the gale: still hanging";
  EXPECT_EQ(c->FAnimIndex, teRain);
  p.Pass(2);
  for (const uint8_t kind : {wkBuster, wkChargeShot, wkStrike}) {
    p.Shoot(c->FX + 12, c->FY + 12, kind);
    p.Pass();
    EXPECT_EQ(g.FWeather, kWeatherGale) << static_cast<int>(kind);
    EXPECT_EQ(c->FState, TTeruteru::tsHanging);
    g.FHeroAttacks->Clear();
  }
  p.Shoot(c->FX + 12, c->FY + 12, wkCrackerMini);
  p.Pass();
  EXPECT_EQ(g.FWeather, kWeatherStorm);
  EXPECT_EQ(g.FPCState, 2) << "the storm stops the palette change";
  EXPECT_EQ(c->FState, TTeruteru::tsShotDown);
  EXPECT_EQ(c->FAnimIndex, teFrozen);
  int t = 0;
  while (c->FAnimIndex != teFrozenFall && t < 100) p.Pass(), ++t;
  EXPECT_EQ(t, 4 * 4 - 1);
}

TEST(NimboCharm, TheWeatherLeftBehindPlacesItHangingOrShotDown) {
  struct Case {
    int weather, section;
    bool shotDown;
    int entry;
  };
  const Case cases[] = {
      {0, 0, false, teHang}, {1, 0, true, teRain}, {2, 0, true, teHang},  {0, 1, false, teRain},
      {1, 1, false, teRain}, {2, 1, true, teRain}, {1, 2, false, teRain}, {2, 2, false, teHang},
  };
  NimboPlay p(0);
  TGame& g = p.g();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.weather) + " in " + std::to_string(c.section));
    g.FWeather = static_cast<uint8_t>(c.weather);
    g.FSceneNo = c.section;
    g.SpawnObject("teruteru,20,8,Normal");
    TTeruteru* t = nullptr;
    for (TTeruteru* e : g.FEnemies->OfType<TTeruteru>()) t = e;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->FState, c.shotDown ? TTeruteru::tsShotDown : TTeruteru::tsHanging);
    EXPECT_EQ(t->FY, 128 + (c.shotDown ? 448 : 0));
    EXPECT_EQ(t->FAnimIndex, c.entry);
    g.FEnemies->Clear();
  }
  // Through a real section change: the gale from section 1 carried back into section 0.
  g.FSceneNo = 0;
  g.FWeather = kWeatherNone;
  g.FWarpScene = 1;
  p.Pass();
  g.SetWeather(kWeatherGale);
  p.Stand(100);  // back in section 0's part of the map, away from its exit
  g.FWarpScene = 0;
  p.Pass();
  ASSERT_EQ(g.FSceneNo, 0);
  TTeruteru* placed = nullptr;
  for (TTeruteru* e : g.FEnemies->OfType<TTeruteru>()) placed = e;
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->FState, TTeruteru::tsShotDown);
  EXPECT_EQ(g.FWeather, kWeatherGale) << "the section brings the gale back";
}

TEST(NimboCharm, ItHoldsTheCameraRulesOfTheFirstTwoSections) {
  struct Case {
    int section;
    int heroX, heroY;
    int left;  // -1: the right limit - 256; -2: unchanged
  };
  const Case cases[] = {
      {0, 1649, 100, -1}, {0, 1648, 1217, 0},   {0, 1648, 1216, -2}, {0, 1700, 1300, -1},
      {1, 2673, 100, -1}, {1, 2672, 945, 1536}, {1, 2672, 944, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.section) + ": " + std::to_string(c.heroX) + ", " + std::to_string(c.heroY));
    NimboPlay p(c.section);
    p.Shielded();
    p.Spawn<TTeruteru>("teruteru", 20, "8,Normal");
    p.Pass();
    TCamera& cam = p.cam();
    cam.SetLeft(77);
    p.hero().SetX(c.heroX);
    p.hero().SetY(c.heroY);
    p.hero().SetState(hsAir, 0);
    p.hero().FHover = 1;
    p.Pass();
    EXPECT_EQ(cam.Left, c.left == -1 ? cam.Right - 256 : c.left == -2 ? 77 : c.left);
  }
  // Elsewhere it holds no camera rule.
  test::StagePlay other;
  other.EnterPlaying("morbek4", 0);
  other.g().SpawnObject("teruteru,5,5,Normal");
  other.cam().SetLeft(77);
  other.hero().SetX(1700);
  other.Pass();
  EXPECT_EQ(other.cam().Left, 77);
}

// ---- The circling cloud ----

TEST(NimboCloud, ItCirclesItsCentreOnAnEllipseAndNeverLeaves) {
  NimboPlay p;
  p.Shielded();
  auto* k = p.Spawn<TKumo>("kumo", 16, "8,40,16,3570");
  ASSERT_NE(k, nullptr);
  const double cx = kNimboLeft + 256, cy = 128;
  EXPECT_EQ(k->FX, cx + 40);
  EXPECT_EQ(k->FActive, 1);
  EXPECT_EQ(k->FTargetable, 0);
  int phase = 3570;
  for (int t = 0; t < 600; ++t) {
    const double x = k->FExactX, y = k->FExactY;
    p.Pass();
    const double a = (phase / 10) * std::numbers::pi / 180.0;
    EXPECT_NEAR(k->FExactX, cx + std::cos(a) * 40, 1e-9) << t;
    EXPECT_NEAR(k->FExactY, cy + std::sin(a) * 16, 1e-9) << t;
    EXPECT_NEAR(k->FMoveX, k->FExactX - x, 1e-9);
    EXPECT_NEAR(k->FMoveY, k->FExactY - y, 1e-9);
    phase += 7;
    if (phase >= 3600) phase = 0;
    EXPECT_EQ(k->FPhase, phase);
    EXPECT_EQ(k->FHP, 280);
  }
  p.cam().SetX(kNimboLeft + 2000);
  p.Pass();
  EXPECT_EQ(k->FActive, 1);
}

TEST(NimboCloud, ItCarriesAStandingHeroLandsAFallingOneAndLetsARisingOneThrough) {
  NimboPlay p;
  TVoltaro& hero = p.hero();
  p.Shielded();
  auto* k = p.Spawn<TKumo>("kumo", 16, "6,40,16,0");
  p.Pass();
  // Falling onto it from above: he lands with "tyakuti" on channel 1, 29 px over its top
  // (solid box top 4).
  hero.SetState(hsAir, 0);
  hero.SetX(k->FX + 16);
  hero.SetY(k->FY - 40);
  hero.FSpeedY = 8;
  hero.FControl = 0;
  const size_t log = p.LogSize();
  int t = 0;
  while (hero.FState == hsAir && t < 30) p.Pass(), ++t;
  ASSERT_EQ(hero.FState, hsStand);
  EXPECT_TRUE(p.Logged("se play\t1\ttyakuti\tonce", log));
  EXPECT_EQ(hero.FY, k->FY + 4 - 29);
  // Standing, he goes round with it.
  for (t = 0; t < 200; ++t) {
    const double x = hero.FExactX;
    p.Pass();
    ASSERT_EQ(hero.FState, hsStand) << t;
    EXPECT_NEAR(hero.FExactX - x, k->FMoveX, 1e-9) << t;
    EXPECT_EQ(hero.FY, k->FY + 4 - 29) << t;
  }
  // Jumping up through it from below he is not caught until he falls.
  p.Stand(k->FX + 16, k->FY + 20);
  hero.FControl = 0;
  hero.SetState(hsAir, 0);
  hero.FSpeedY = -28;
  int rising = 0;
  while (hero.FSpeedY < 0 && rising < 60) {
    p.Pass(), ++rising;
    EXPECT_EQ(hero.FState, hsAir);
  }
  EXPECT_LT(hero.FY + 25, k->FY + 4) << "his feet came up through it";
}

TEST(NimboCloud, TheIceWeaponFreezesItForGoodItBreaksFreeAfter121Ticks) {
  NimboPlay p;
  TGame& g = p.g();
  p.Shielded();
  auto* k = p.Spawn<TKumo>("kumo", 8, "6,40,16,0");  // its shots in view
  p.Pass();
  // Other weapons pass through it.
  TStillShot* buster = p.Shoot(k->FX + 30, k->FY + 12, wkBuster);
  const TRef<TStillShot> busterRef(buster);
  p.Pass();
  EXPECT_TRUE(busterRef) << "not used up";
  g.FHeroAttacks->Clear();
  p.Shoot(k->FX + 30, k->FY + 12, wkCracker);
  p.Pass();
  EXPECT_EQ(k->FState, TKumo::ksFrozen);
  EXPECT_EQ(k->FAnimIndex, keFrozen);
  EXPECT_FALSE(RectIsSet(k->FDamageBox));
  // Shots go through it now, thunder too.
  TStillShot* through = p.Shoot(k->FX + 30, k->FY + 12, wkStrike);
  const TRef<TStillShot> throughRef(through);
  p.Pass();
  EXPECT_TRUE(throughRef);
  EXPECT_EQ(k->FState, TKumo::ksFrozen);
  g.FHeroAttacks->Clear();
  const size_t log = p.LogSize();
  int t = 1;  // counted since it froze
  while (k->FState == TKumo::ksFrozen && t < 400) p.Pass(), ++t;
  EXPECT_EQ(t, 121);
  EXPECT_EQ(k->FState, TKumo::ksBrokenFree);
  EXPECT_EQ(k->FAnimIndex, keBrokenFree);
  EXPECT_TRUE(p.Logged("se play\t0\tturara_break\tonce", log));
  std::vector<TKumoIce*> ice = p.All<TKumoIce>(*g.FEffects);
  ASSERT_EQ(ice.size(), 1u);
  EXPECT_EQ(ice[0]->FIsIce, 0);
  EXPECT_EQ(ice[0]->FVariant, 1);
  p.Pass(200);
  EXPECT_EQ(k->FState, TKumo::ksBrokenFree) << "it stays so";
  EXPECT_FALSE(RectIsSet(k->FDamageBox));
}

TEST(NimboCloud, TheThunderWeaponElectrifiesItFor301Ticks) {
  NimboPlay p;
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  auto* k = p.Spawn<TKumo>("kumo", 16, "6,40,16,0");
  p.Pass();
  hero.FScriptInvincible = 1;
  p.Shoot(k->FX + 30, k->FY + 12, wkStrikeMini);
  p.Pass();
  EXPECT_EQ(k->FState, TKumo::ksElectrified);
  EXPECT_EQ(k->FAnimIndex, keElectrified);
  EXPECT_EQ(k->FTouchBox, k->FSolidBox);
  // Touching it hurts now.
  hero.FScriptInvincible = 0;
  hero.SetState(hsAir, 0);
  hero.FHover = 1;
  hero.SetX(k->FX + 16);
  hero.SetY(k->FY - 10);
  const int hp = hero.FHP;
  p.Pass();
  EXPECT_EQ(hero.FHP, hp - k->FPower * g.FEnemyDamage);
  hero.FHover = 0;
  p.Stand(p.left + 40);
  hero.FScriptInvincible = 1;
  int t = 1;  // counted since it was electrified
  while (k->FState == TKumo::ksElectrified && t < 400) p.Pass(), ++t;
  EXPECT_EQ(t, 301);
  EXPECT_EQ(k->FState, TKumo::ksNormal);
  EXPECT_FALSE(RectIsSet(k->FTouchBox));
  EXPECT_EQ(k->FAnimIndex, keCloud);
}

TEST(NimboCloud, InTheGaleItShowsItsRainyFrames) {
  NimboPlay p;
  p.g().SetWeather(kWeatherGale);
  auto* k = p.Spawn<TKumo>("kumo", 16, "6,40,16,0");
  EXPECT_EQ(k->FAnimFrames[keCloud], 8);
  EXPECT_EQ(k->FAnimFrames[keCloudLast], 9);
  p.g().SetWeather(kWeatherNone);
  auto* plain = p.Spawn<TKumo>("kumo", 24, "6,40,16,0");
  EXPECT_NE(plain->FAnimFrames[keCloud], 8);
}

// ---- The falling platform ----

TEST(NimboPlatform, ItOpensTheBridgeShakesFallsAndGoesForGoodBelowTheView) {
  NimboPlay p;
  TGame& g = p.g();
  p.Shielded();
  auto* a = p.Spawn<TNimboAsiba>("nimboasiba", 14, "7,cdRight");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->FActive, 1);
  EXPECT_EQ(a->FTargetable, 0);
  for (int c = 401; c <= 403; ++c) EXPECT_NE(g.BackChip(c, 12), 443);
  p.Pass();
  for (int c = 401; c <= 403; ++c) EXPECT_EQ(g.BackChip(c, 12), 443) << c;
  EXPECT_NE(g.BackChip(400, 12), 443);
  EXPECT_NE(g.BackChip(404, 12), 443);
  // Ticks 31 to 119: its first cell, a pixel lower on three ticks in six.
  const CBitmap8& sheet = *a->FBitmap;
  const uint8_t edge = sheet.Pixels[5];  // the cell's top edge
  const int sx = a->FX - p.cam().X + 5, sy = a->FY - p.cam().Y;
  auto at = [&](int x, int y) { return g.FFrameBuffer[static_cast<size_t>(y * 256 + x)]; };
  while (a->FCounter < 30) p.Pass();
  EXPECT_EQ(at(sx, sy), edge);
  for (int c = 31; c <= 119; ++c) {
    p.Pass();
    const bool low = (c % 6) / 3 == 1;
    EXPECT_EQ(at(sx, sy + (low ? 1 : 0)), edge) << c;
    if (low) {
      EXPECT_NE(at(sx, sy), edge) << c;
    }
  }
  // From tick 121 it falls, a quarter pixel a tick faster each tick up to 7 px.
  p.Pass();
  const int y = a->FY;
  std::vector<double> steps;
  double last = a->FExactY;
  while (a->FActive == 1) {
    p.Pass();
    steps.push_back(a->FExactY - last);
    last = a->FExactY;
  }
  ASSERT_GT(steps.size(), 30u);
  for (size_t i = 0; i < 30; ++i)
    EXPECT_NEAR(steps[i], std::min<double>(static_cast<double>(i) + 1, 28) / 4, 1e-9) << i;
  EXPECT_GT(a->FY, p.cam().Y + 16 + 224);
  EXPECT_GT(a->FY, y);
  // It never comes back.
  p.cam().SetY(a->FY);
  p.Pass();
  EXPECT_EQ(a->FActive, 0);
}

TEST(NimboPlatform, TheHeroStandsOnIt) {
  NimboPlay p;
  TVoltaro& hero = p.hero();
  p.Shielded();
  auto* a = p.Spawn<TNimboAsiba>("nimboasiba", 14, "7,cdRight");
  hero.SetState(hsAir, 0);
  hero.SetX(a->FX + 8);
  hero.SetY(a->FY - 40);
  hero.FSpeedY = 4;
  hero.FControl = 0;
  int t = 0;
  while (hero.FState == hsAir && t < 40) p.Pass(), ++t;
  EXPECT_EQ(hero.FState, hsStand);
  EXPECT_EQ(hero.FY, a->FY - 31);
}

// The bridge of section 10 lies where the hero comes in, in the picture: entered at its start
// (the stage select's way in) or from section 9, he stands on it, its cells (row 12, columns
// 401-403) inside the view, where the script lays its chips and the falling platforms break
// them.
TEST(NimboPlatform, TheBridgeItBreaksLiesInTheViewWhereTheHeroComesIn) {
  test::StagePlay p;
  p.EnterPlaying("nimbo", 10);
  TGame& g = p.g();
  TVoltaro& h = p.hero();
  ASSERT_TRUE(test::UntilLanded(p, 300));
  const TCamera& cam = p.cam();
  for (int c = 401; c <= 403; ++c) {
    SCOPED_TRACE(c);
    EXPECT_GE(c * 16, cam.GetX());
    EXPECT_LE(c * 16 + 16, cam.GetX() + 256);
    EXPECT_TRUE(g.IsTileBlocked(c * 16, 12 * 16)) << "the bridge holds";
    EXPECT_EQ(g.BackChip(c, 12), 443) << "broken by the platforms";
  }
  EXPECT_TRUE(h.FX + 21 >= 401 * 16 && h.FX + 10 < 404 * 16) << "on the bridge at " << h.FX;
  // From section 9, by its exit, he comes in over it.
  test::StagePlay q;
  q.EnterPlaying("nimbo", 9);
  q.ClearObjects();
  q.Stand(q.cam().GetRight() - 40);
  q.cam().SetX(q.cam().GetRight() - 256);
  q.rig.Key(VK_RIGHT, true);
  for (int i = 0; i < 400 && q.g().FSceneNo == 9; ++i) q.Pass();
  q.rig.Key(VK_RIGHT, false);
  ASSERT_EQ(q.g().FSceneNo, 10);
  EXPECT_EQ(q.cam().GetX(), 401 * 16 - 16) << "the view goes on over the bridge";
  for (int c = 401; c <= 403; ++c) EXPECT_EQ(q.g().BackChip(c, 12), 443) << c;
}

// Its cells lie where the nimbo map has them; on a smaller map nothing is written.
TEST(NimboPlatform, OnAMapWithoutItsCellsItWritesNothing) {
  test::FixtureContent content;
  writers::StageMap small(200 * 16, 14 * 16);
  for (int c = 0; c < 200; ++c) small.SetTile(c, 12, 1, 15), small.SetTile(c, 13, 17, 15);
  content.Stage("nimbo", small);
  test::StagePlay p(content.path());
  p.EnterPlaying("nimbo", 0);
  p.g().SpawnObject("nimboasiba,5,7,cdRight");
  p.Pass(3);
  EXPECT_EQ(p.g().FStage->Layer1.Columns(), 200);
  EXPECT_EQ(p.g().BackChip(401, 12), 65535) << "off the map";
}

// ---- The pits ----

// Both pits of the placeholder stage, the clouds' (section 6) and the boss room's right end
// (section 11, the boss taken away), lead down past the view: a hero who walks into one
// falls, and once he is more than 224 px below the view's top he dies.
TEST(NimboPits, AHeroWhoWalksIntoAPitFallsBelowTheViewAndDies) {
  struct Pit {
    int section, standX, first, last;  // the hero's start and the pit's columns in px
  };
  for (const Pit& pit : {Pit{6, 3200, 3264, 3391}, Pit{11, 6960, 7008, 7039}}) {
    SCOPED_TRACE(pit.section);
    test::StagePlay p;
    p.EnterPlaying("nimbo", pit.section);
    p.ClearObjects();
    p.Stand(pit.standX);
    TVoltaro& h = p.hero();
    const int lives = p.g().FLives;
    p.rig.Key(VK_RIGHT, true);
    int fellAt = -1;
    for (int i = 0; i < 400 && h.FState != hsDead; ++i) {
      p.Pass();
      if (fellAt < 0 && h.FState == hsAir) fellAt = static_cast<int>(h.FX);
    }
    p.rig.Key(VK_RIGHT, false);
    ASSERT_EQ(h.FState, hsDead) << "at (" << h.FX << ", " << h.FY << ")";
    EXPECT_GE(fellAt + 10, pit.first) << "fell into the pit";
    EXPECT_LE(fellAt + 21, pit.last);
    EXPECT_EQ(p.g().FLives, lives - 1);
  }
}

// ---- The spark ----

// 'h' for a hidden tick, else the entry it shows.
std::string Blinks(NimboPlay& p, TBiriBiri* s, int ticks) {
  std::string r;
  for (int i = 0; i < ticks; ++i) {
    const int entry = s->FAnimIndex;
    p.Pass();
    r += s->FHidden > 0 ? 'h' : static_cast<char>('0' + entry);
  }
  return r;
}

TEST(NimboSpark, EachFrameShowsAfterFourHiddenTicksAndTheLastIsFollowedBy32) {
  const std::string h4(4, 'h'), h32(32, 'h');
  const std::string cycle = h4 + "0000" + h4 + "1111" + h4 + "2222" + h4 + "333" + h32;
  for (const int column : {0, 4}) {
    SCOPED_TRACE(column);
    NimboPlay p;
    p.g().SpawnObject("biribiri," + std::to_string(p.left / 16 + column) + ",1,cdRight");
    std::vector<TBiriBiri*> sparks = p.All<TBiriBiri>(*p.g().FEffects);
    ASSERT_EQ(sparks.size(), 1u);
    // In an odd 64-px column of the section it starts in the long pause.
    const std::string expected = column == 0 ? cycle + cycle : h32 + cycle;
    EXPECT_EQ(Blinks(p, sparks[0], static_cast<int>(expected.size())), expected);
    EXPECT_EQ(p.g().FEffects->Count(), 1) << "it never leaves";
  }
}

}  // namespace
}  // namespace vqx

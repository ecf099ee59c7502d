// The turtle machine in its room of the placeholder "morbek2" (section 8: the view x
// 2304-2559, y 1568-1791, walls in columns 144 and 159, a ceiling on row 97, the floor's top
// at 1760, where it rests at Y 1681), driven through the stage tick: the intro with its
// bounce and the fill, the fireball chains, the jet charge into the wall, the shell mode with
// its three minis and its wait for them, each mini's path by its number, what hurts it, and
// the defeat to the hero's teleport.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bosses/kame/kame.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "tests/test_fortress23.h"

namespace vqx {
namespace {

using test::FortressPlay;
using test::kM2FloorTop;
using test::SeedDrawing;

constexpr int kLeft = 2304, kTop = 1568, kBottom = 1792;
constexpr int kRestY = kM2FloorTop - 79;
constexpr int kHomeX = kLeft + 256 - 143;
constexpr int kWallRight = kLeft + 16;  // the left wall's right edge (column 144)

struct TurtleRoom : FortressPlay {
  TurtleRoom() : FortressPlay("morbek2", 8) { kame = Find<TKame>(*g().FEnemies); }
  void HeroLeft() { HeroAside(kLeft + 20, kM2FloorTop); }
  void ToFire() {
    HeroLeft();
    While([&] { return kame->FState == TKame::ksIntro; }, 1000);
    ASSERT_EQ(kame->FState, TKame::ksFire);
  }
  // Runs fire mode to its decision, with no second volley.
  void EndFire() {
    While([&] { return kame->FCounter % 60 != 59 || kame->FCount == 0; }, 200);
    RandSeed(SeedDrawing(100, 99));
    Pass();
  }
  // From the first fire mode through the jet charge (one charge) to shell mode, its number
  // set to `number` before the minis come out.
  void ToShell(int number) {
    ToFire();
    EndFire();
    ASSERT_EQ(kame->FState, TKame::ksJet);
    OneCharge();
    While([&] { return kame->FState == TKame::ksJet; }, 400);
    EndFire();
    ASSERT_EQ(kame->FState, TKame::ksShell);
    kame->FCount = number;
  }
  // A jet charge that does not repeat.
  void OneCharge() {
    While([&] { return !(kame->FCounter == 2 && kame->FSpeedY >= 5 && kame->FExactX + 2.4 >= kame->FHomeX); }, 600);
    RandSeed(SeedDrawing(100, 99));
    Pass();
    ASSERT_EQ(kame->FCounter, 3);
  }
  TKame* kame = nullptr;
};

TEST(Kame, TheIntroStopsTheHeroDropsBouncesOpensAndFillsTheGauge) {
  TurtleRoom p;
  TGame& g = p.g();
  TKame* k = p.kame;
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->FBossNo, 12);
  EXPECT_EQ(k->FX, kHomeX);
  EXPECT_EQ(k->FY, kTop - 80);
  EXPECT_FALSE(RectIsSet(k->FTouchBox));
  EXPECT_EQ(k->FCounter, 1);
  EXPECT_EQ(p.hero().FControl, 0);
  EXPECT_EQ(g.FSE->Component().GetChannel(0)->Volume(), -10000) << "the weapon channel muted";
  p.HeroLeft();
  p.hero().FControl = 0;
  p.While([&] { return k->FCounter < 60; }, 100);
  EXPECT_TRUE(p.Logged("bgm start\tboss2"));
  // The drop, one bounce with the quake, the second landing opens it.
  p.While([&] { return k->FCount == 0; }, 200);
  EXPECT_EQ(k->FY, kRestY);
  EXPECT_EQ(k->FSpeedY, -12);
  EXPECT_TRUE(p.Logged("\teq\tonce"));
  EXPECT_EQ(g.FShakeCount, 90 - 1);
  EXPECT_EQ(g.FShakeDir, 0) << "vertical";
  p.While([&] { return k->FAnimIndex == kmShut; }, 200);
  EXPECT_EQ(k->FAnimIndex, kmOpen);
  EXPECT_EQ(k->FY, kRestY);
  EXPECT_EQ(k->FBarShown, 1);
  const int held = p.While([&] { return k->FAnimIndex == kmOpen; }, 200);
  EXPECT_EQ(held, 60) << "the first frame holds 60 ticks";
  p.While([&] { return k->FAnimIndex != kmOpened; }, 200);
  const int fill = p.While([&] { return k->FState == TKame::ksIntro; }, 300);
  EXPECT_EQ(fill, 100) << "from clock 32 every fourth tick, 100 to 280";
  EXPECT_TRUE(p.Logged("hprecover\tloop"));
  EXPECT_EQ(k->FHP, 280);
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_EQ(k->FHomeX, kHomeX);
  EXPECT_EQ(k->FHomeY, kRestY);
  EXPECT_EQ(k->FDamageBox, (TRect{16, 42, 31, 69}));
  EXPECT_EQ(k->FGuardBox, (TRect{32, 16, 116, 79}));
  EXPECT_EQ(k->FAnimIndex, kmFire);
}

TEST(Kame, AVolleyIsAChainOfFourFireballsThatFollowTheirLeaderAndFireModeLeadsToTheJet) {
  TurtleRoom p;
  TGame& g = p.g();
  TKame* k = p.kame;
  p.ToFire();
  p.While([&] { return p.CountOf<TKameFire>(*g.FEnemyAttacks) == 0; }, 40);
  EXPECT_EQ(k->FCounter, 30);
  EXPECT_EQ(k->FCount, 1);
  const auto fires = p.All<TKameFire>(*g.FEnemyAttacks);
  ASSERT_EQ(fires.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(fires[static_cast<size_t>(i)]->FDelay, 6 * i);
    EXPECT_EQ(fires[static_cast<size_t>(i)]->FLeader.Get(), i == 0 ? nullptr : fires[static_cast<size_t>(i) - 1]);
    EXPECT_EQ(fires[static_cast<size_t>(i)]->FHitKind, hkShock);
  }
  // The first moves at once (this tick too), the next 6 ticks later.
  EXPECT_DOUBLE_EQ(fires[0]->FExactX, k->FX - 8 - 1.25);
  EXPECT_EQ(fires[1]->FX, k->FX - 8);
  p.Pass(6);
  EXPECT_DOUBLE_EQ(fires[1]->FExactX, k->FX - 8 - 1.25);
  // The leader homes on the hero's height; a follower moves toward its leader's.
  const double before = fires[1]->FExactY;
  fires[0]->SetY(before - 10);
  p.Pass();
  EXPECT_DOUBLE_EQ(fires[1]->FExactY, before - 0.75);
  // At 60 (no second volley) the first jet charge.
  p.EndFire();
  EXPECT_EQ(k->FState, TKame::ksJet);
  EXPECT_EQ(k->FLastMode, TKame::ksFire);
  // With a draw below 25 a second volley comes first.
  TurtleRoom q;
  q.ToFire();
  q.While([&] { return q.kame->FCounter != 59; }, 100);
  RandSeed(SeedDrawing(100, 0));
  q.Pass();
  EXPECT_EQ(q.kame->FState, TKame::ksFire);
  EXPECT_EQ(q.kame->FCounter, 0);
}

TEST(Kame, TheJetChargeHitsTheLeftWallShakesTheRoomAndGoesBack) {
  TurtleRoom p;
  TGame& g = p.g();
  TKame* k = p.kame;
  p.ToFire();
  p.EndFire();
  // Closing: the head goes in on the second tick of entry 22.
  p.While([&] { return !(k->FAnimIndex == kmCloseHead && k->FAnimTick == 1); }, 100);
  EXPECT_TRUE(RectIsSet(k->FDamageBox));
  p.Pass();
  EXPECT_FALSE(RectIsSet(k->FDamageBox));
  p.While([&] { return k->FAnimIndex != kmShut; }, 100);
  EXPECT_EQ(k->FJetOn, 1);
  // 30 ticks, up 16 px, the boost, the charge.
  p.While([&] { return k->FCounter == 0; }, 100);
  EXPECT_EQ(k->FY, kRestY - 16);
  EXPECT_EQ(g.FSE->FChannelKeys[kSeEffectChannel], "boost");
  p.While([&] { return k->FCounter == 1; }, 200);
  EXPECT_EQ(k->FX + 32, kWallRight) << "stopped at the wall's edge";
  EXPECT_EQ(g.FSE->FChannelKeys[kSeEffectChannel], "eq");
  EXPECT_EQ(g.FShakeCount, 30 - 1);
  EXPECT_EQ(g.FShakeDir, 1) << "horizontal";
  // Back at 2.4 px a tick after 5 ticks; a draw below 40 charges again, 5 ticks sooner.
  const double wallX = k->FExactX;
  p.Pass(5);
  EXPECT_DOUBLE_EQ(k->FExactX, wallX);
  p.Pass();
  EXPECT_DOUBLE_EQ(k->FExactX, wallX + 2.4);
  p.While([&] { return !(k->FCounter == 2 && k->FExactX + 2.4 >= k->FHomeX); }, 200);
  RandSeed(SeedDrawing(100, 0));
  p.Pass();
  EXPECT_EQ(k->FX, kHomeX);
  EXPECT_EQ(k->FCounter, 0);
  EXPECT_EQ(k->FSpeedX, 25);
  EXPECT_EQ(k->FCount, 1);
  p.OneCharge();
  EXPECT_EQ(k->FCount, 2);
  // Down onto its place, open (the head back on entry 5's second tick), then fire mode.
  p.While([&] { return k->FCounter == 3; }, 100);
  EXPECT_EQ(k->FY, kRestY);
  EXPECT_EQ(k->FJetOn, 0);
  p.While([&] { return !(k->FAnimIndex == kmOpenHead && k->FAnimTick == 1); }, 100);
  EXPECT_FALSE(RectIsSet(k->FDamageBox));
  p.Pass();
  EXPECT_EQ(k->FDamageBox, (TRect{16, 42, 31, 69}));
  p.While([&] { return k->FState == TKame::ksJet; }, 100);
  EXPECT_EQ(k->FState, TKame::ksFire);
  EXPECT_EQ(k->FLastMode, TKame::ksJet);
}

TEST(Kame, ShellModeLeavesTheShellRisesAndWaitsUntilAllThreeMinisAreGone) {
  TurtleRoom p;
  TGame& g = p.g();
  TKame* k = p.kame;
  p.ToShell(2);
  // The shell drops to the floor; the guard stands in its place.
  p.While([&] { return k->FAnimIndex != kmLifted; }, 200);
  EXPECT_EQ(k->FShellOn, 1);
  p.While([&] { return k->FCounter == 0; }, 100);
  EXPECT_EQ(k->FShellY, kRestY);
  TTransparentRect* shield = k->FShield;
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(shield->FX, kHomeX);
  EXPECT_EQ(shield->FGuardBox, (TRect{52, 40, 102, 79}));
  // The body rises out of view; three minis of one number come out 120 ticks apart.
  p.While([&] { return k->FCounter == 1; }, 200);
  EXPECT_LT(k->FY + 80, kTop);
  EXPECT_EQ(k->FLidFrame, 2);
  const int first = p.While([&] { return p.CountOf<TKameMini>(*g.FEnemyAttacks) == 0; }, 200);
  EXPECT_EQ(first, 60);
  const auto minis = [&] { return p.All<TKameMini>(*g.FEnemyAttacks); };
  EXPECT_EQ(minis().front()->FX, kHomeX + 61 - 1) << "half a pixel out already";
  EXPECT_EQ(minis().front()->FY, kRestY + 46);
  p.Pass(240);
  ASSERT_EQ(minis().size(), 3u);
  for (TKameMini* m : minis()) EXPECT_EQ(m->FNumber, 2);
  // It waits as long as one is left.
  p.Pass(300);
  EXPECT_EQ(k->FCounter, 2);
  EXPECT_EQ(k->FJetOn, 0);
  for (TKameMini* m : minis()) {
    m->FHP = 10;
    m->FDamageBox = m->FTouchBox;
    p.Shoot(m->FX + 12, m->FY + 20, wkBuster);
  }
  p.Pass();
  EXPECT_EQ(minis().size(), 0u);
  p.Pass();
  EXPECT_EQ(k->FJetOn, 1);
  // Back down onto the shell: the quake, the guard gone; the shell up to the body, open.
  p.While([&] { return k->FCounter == 2; }, 200);
  EXPECT_EQ(k->FY, kRestY);
  EXPECT_EQ(k->FShield.Get(), nullptr);
  EXPECT_EQ(p.CountOf<TTransparentRect>(*g.FEnemyAttacks), 0);
  EXPECT_EQ(k->FLidFrame, 0);
  p.While([&] { return k->FState == TKame::ksShell; }, 200);
  EXPECT_EQ(k->FShellOn, 0);
  EXPECT_EQ(k->FShellY, kRestY - 26);
  EXPECT_EQ(k->FState, TKame::ksFire);
  EXPECT_EQ(k->FLastMode, TKame::ksShell);
}

struct MiniRun {
  TurtleRoom p;
  TRef<TKameMini> mini;
  explicit MiniRun(int number) {
    p.g().FEnemies->Clear();
    p.g().FEnemyAttacks->Clear();
    p.HeroAside(kLeft + 60, kM2FloorTop);
    auto* m = new TKameMini(&p.g(), kHomeX + 61, kRestY + 46, 1, &p.hero(), number);
    p.g().AddEnemyAttack(m);
    mini = m;
  }
};

TEST(Kame, AMiniWalksOutHittableAfter16PxOutAfter48) {
  MiniRun r(1);
  TKameMini* m = r.mini;
  EXPECT_FALSE(RectIsSet(m->FDamageBox));
  r.p.Pass(30);
  EXPECT_FALSE(RectIsSet(m->FDamageBox));
  r.p.Pass();  // 15.5 px out: its integer X is 16 out
  EXPECT_EQ(m->FStartX - m->FX, 16);
  EXPECT_EQ(m->FDamageBox, m->FTouchBox);
  r.p.Pass(64);
  EXPECT_EQ(m->FStartX - m->FX, 48);
  EXPECT_EQ(m->FY, kM2FloorTop - 31) << "2 px down onto the floor";
  EXPECT_EQ(m->FOut, 1);
}

TEST(Kame, TheHopperHopsEvery100TicksTurnsAtTheWallAndWalksBackIntoTheShell) {
  MiniRun r(1);
  TurtleRoom& p = r.p;
  p.While([&] { return r.mini->FOut == 0; }, 200);
  const size_t log = p.LogSize();
  const int wait = p.While([&] { return r.mini->FFalling == 0; }, 100);
  EXPECT_EQ(wait, 40) << "from 60 to the hundredth";
  EXPECT_TRUE(p.Logged("byon", log));
  p.While([&] { return r.mini->FFalling == 1; }, 100);
  EXPECT_EQ(r.mini->FY, kM2FloorTop - 31);
  p.While([&] { return r.mini->FDir == 1; }, 600);
  EXPECT_EQ(r.mini->FX, kWallRight - 1) << "turned on reaching the wall";
  p.While([&] { return r.mini.Get() != nullptr && r.mini->FOut == 1; }, 1200);
  ASSERT_NE(r.mini.Get(), nullptr);
  EXPECT_EQ(r.mini->FY, r.mini->FStartY);
  p.While([&] { return r.mini.Get() != nullptr; }, 200);
}

TEST(Kame, TheSpinnerFliesAtTheHeroBouncesTenTimesFallsRestsAndWalksHome) {
  MiniRun r(2);
  TurtleRoom& p = r.p;
  p.While([&] { return r.mini->FStep != TKameMini::msSpin; }, 200);
  EXPECT_EQ(p.g().FSE->FChannelKeys[kSeEffectChannel], "spin");
  p.While([&] { return r.mini->FStep != TKameMini::msFly; }, 300);
  EXPECT_LE(r.mini->FY, kTop + 48);
  p.While([&] { return r.mini->FStep == TKameMini::msFly; }, 2000);
  EXPECT_EQ(r.mini->FBounces, 10);
  p.While([&] { return r.mini->FStep == TKameMini::msFall; }, 300);
  EXPECT_EQ(r.mini->FY, kM2FloorTop - 31);
  const int rest = p.While([&] { return r.mini->FStep == TKameMini::msRest; }, 100);
  EXPECT_EQ(rest, 30);
  p.While([&] { return r.mini.Get() != nullptr; }, 2000);
}

TEST(Kame, TheBurrowerSinksWithoutANegativeHeightAndComesUpWholeUnderTheHero) {
  MiniRun r(3);
  TurtleRoom& p = r.p;
  p.While([&] { return r.mini->FStep != TKameMini::msSink; }, 300);
  int least = 32;
  p.While(
      [&] {
        least = std::min(least, r.mini->FVisibleH);
        return r.mini->FStep == TKameMini::msSink;
      },
      400);
  EXPECT_EQ(least, 0) << "it shrinks to nothing, never below";
  EXPECT_GE(r.mini->FY, kBottom + 90);
  EXPECT_EQ(r.mini->FX, std::clamp(p.hero().FX, kLeft + 16, kLeft + 256 - 48));
  p.While([&] { return r.mini->FStep == TKameMini::msEmerge; }, 400);
  EXPECT_EQ(r.mini->FVisibleH, 32) << "whole again when it jumps out";
  EXPECT_EQ(r.mini->FSpeedY, -16);
  p.While([&] { return r.mini.Get() != nullptr; }, 3000);
}

TEST(Kame, TheShellTurnsShotsBackTheHeadTakesTheTableAndAHitChangesItsColours) {
  TurtleRoom p;
  TGame& g = p.g();
  TKame* k = p.kame;
  p.ToFire();
  auto* shell = p.Shoot(k->FX + 60, k->FY + 40, wkBuster);
  p.Pass();
  EXPECT_EQ(shell->Reflected, 1);
  EXPECT_EQ(k->FHP, 280);
  g.FHeroAttacks->Remove(shell);
  struct Case {
    uint8_t kind;
    int damage;
  };
  for (const Case& c : {Case{wkBuster, 10}, Case{wkChargeShot, 20}, Case{15, 30}, Case{3, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    k->FInvulTimer = 0;
    k->FHP = 280;
    auto* s = p.Shoot(k->FX + 20, k->FY + 50, c.kind);
    const TRef<test::TStillShot> live(s);
    p.Pass();
    EXPECT_EQ(k->FHP, 280 - c.damage);
    if (c.damage == 0) {
      ASSERT_TRUE(live);
      EXPECT_EQ(s->Reflected, 1);
      g.FHeroAttacks->Remove(s);
      continue;
    }
    EXPECT_EQ(k->FHitFlash, 0) << "no spark";
    EXPECT_EQ(k->FInvulTimer, 59);
    EXPECT_EQ(g.FPCKey, "kame");
    EXPECT_EQ(g.FPCState, 1) << "run backward";
  }
}

TEST(Kame, BeatenItBlastsApartTheMinisStayAndTheHeroTeleportsToTheThirdFortressStage) {
  TurtleRoom p;
  TGame& g = p.g();
  TKame* k = p.kame;
  p.ToFire();
  auto* m = new TTransparentRect(&g, kLeft + 100, kM2FloorTop - 40, &p.hero());
  g.AddEnemyAttack(m);
  const TRef<TTransparentRect> mini(m);
  k->FHP = 10;
  p.Shoot(k->FX + 20, k->FY + 50, wkBuster);
  p.Pass();
  ASSERT_EQ(k->FState, TKame::ksDefeated);
  EXPECT_EQ(k->FHP, 0);
  EXPECT_FALSE(RectIsSet(k->FDamageBox));
  EXPECT_EQ(p.hero().FScriptInvincible, 1);
  EXPECT_GT(g.FShakeCount, 5000);
  EXPECT_TRUE(p.Logged("bgm stop"));
  const size_t log = p.LogSize();
  p.While([&] { return k->FCounter < 60; }, 100);
  EXPECT_FALSE(p.Logged("explosion", log));
  p.Pass();
  EXPECT_TRUE(p.Logged("explosion", log)) << "the first blast at 60";
  EXPECT_EQ(k->FAnimTick, 0) << "frozen";
  p.While([&] { return k->FCounter < 481; }, 500);
  EXPECT_EQ(k->FHidden, 1);
  EXPECT_EQ(g.FShakeCount, 0);
  p.While([&] { return k->FCounter < 541; }, 100);
  EXPECT_TRUE(p.Logged("bgm start\tvictory"));
  p.While([&] { return g.FFortressStage != 3; }, 800);
  EXPECT_EQ(p.hero().FState, hsTeleportOut);
  EXPECT_NE(mini.Get(), nullptr) << "the enemy attacks are not cleared";
}

}  // namespace
}  // namespace vqx

// The castle's light level and what drives and reads it: the intro moon, the background moon,
// the candles and their master, the hunzel and its wolf variant; placed by spawn lines in the
// placeholder castle and driven through the stage tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/duskel/light.h"
#include "engine/music.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero_attack.h"
#include "tests/test_duskel.h"

namespace vqx {
namespace {

using test::DuskelPlay;
using test::kBandFloorY;

constexpr int kBandHeroY = kBandFloorY - 31;

// ---- The intro moon ----

// Section 0 darkens the upper palette to 7; the moon takes the hero's control as soon as he
// has it, waxes once he stands, one level up on each of its eight waxing entries, and lets
// him go 30 ticks after it is full.
TEST(Moon, TheIntroMoonHoldsTheHeroWhileItWaxesAndLetsHimGo30TicksAfterFull) {
  DuskelPlay p(0, 40, 161, 0, 0);
  TGame& g = p.g();
  g.FUpperLevel = 7;
  auto* moon = p.Spawn<TMoon>("moon,0,0,first");
  EXPECT_EQ(moon->FX, 170);
  EXPECT_EQ(moon->FY, 28);
  EXPECT_EQ(moon->FActive, 1);
  p.Pass();
  EXPECT_EQ(p.hero().FControl, 0);
  EXPECT_EQ(moon->FAnimIndex, TMoon::eNew) << "the take-over is the whole tick";
  p.Pass();
  EXPECT_EQ(moon->FAnimIndex, TMoon::eWax);
  std::vector<int> risesAt;
  int full = 0;
  for (int t = 1; t <= 100 && !full; ++t) {
    const uint8_t before = g.FUpperLevel;
    p.Pass();
    if (g.FUpperLevel != before) risesAt.push_back(t);
    if (moon->FAnimIndex == TMoon::eFull) full = t;
  }
  // On the last of each entry's 8 ticks (the first began on the tick before).
  EXPECT_EQ(risesAt, (std::vector<int>{7, 15, 23, 31, 39, 47, 55, 63}));
  EXPECT_EQ(g.FUpperLevel, 15);
  EXPECT_EQ(full, 63);
  EXPECT_EQ(p.hero().FControl, 0);
  p.Pass(29);
  EXPECT_EQ(p.hero().FControl, 0);
  p.Pass();
  EXPECT_EQ(p.hero().FControl, 1);
  // Given back, it is not taken again.
  p.Pass(10);
  EXPECT_EQ(p.hero().FControl, 1);
}

// With the alternative music the moon starts "duskel" (played as "duskel_a") once the hero is
// free and no tune plays: here, once the one-off intro tune has ended.
TEST(Moon, WithTheAlternativeMusicItPlaysTheStageTuneOnceTheIntroTuneHasEnded) {
  DuskelPlay p(0, 40, 161, 0, 0);
  TGame& g = p.g();
  g.FAltMusic = 1;
  g.FBGM->Play("duskel_intro", kBgmOnce, kBgmNoAlt);
  auto* moon = p.Spawn<TMoon>("moon,0,0,first");
  int started = 0;
  for (int t = 1; t <= 600 && !started; ++t) {
    p.Pass();
    if (p.Events("bgm start\tduskel_a") > 0) started = t;
    if (!started && p.hero().FControl != 0) {
      EXPECT_TRUE(g.FBGM->IsPlaying()) << "free, but the intro still plays: no start";
    }
  }
  ASSERT_NE(started, 0);
  EXPECT_EQ(moon->FAnimIndex, TMoon::eFull);
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_EQ(p.Events("bgm start\tduskel\t"), 0);
  // Playing, it is not started again.
  p.Pass(30);
  EXPECT_EQ(p.Events("bgm start\tduskel_a"), 1);
}

// ---- The background moon ----

// Section 5's view runs from x 3328 (its left limit) to 3840: the moon stands at world x 3520
// at the left limit and moves at 352/512 of the view's speed.
TEST(Moon, TheBackgroundMoonFollowsTheViewAtAFractionAndSwingsTheLightBetween16And8) {
  DuskelPlay p(5, 3400, kBandHeroY, 3328, 896);
  TGame& g = p.g();
  g.FUpperLevel = 16;
  auto* moon = p.Spawn<TMoon>("moon,0,0,hunzel");
  EXPECT_EQ(moon->FY, 896 + 28);
  EXPECT_EQ(moon->FAnimIndex, TMoon::eFull);
  for (int camX : {3328, 3400, 3584, 3840}) {
    p.cam().SetX(camX);
    p.Pass();
    EXPECT_DOUBLE_EQ(moon->FExactX, (camX - 3328) * 352.0 / 512 + 3520) << camX;
  }
  // 960 ticks full, then 8 steps of 8 ticks down to 8 (each on its entry's last tick); new,
  // it first marks itself waning no more, then counts 480 ticks, then 8 steps up to 16.
  std::vector<int> changes, levels;
  for (int t = 5; t <= 960 + 64 + 480 + 64 + 10; ++t) {
    const uint8_t before = g.FUpperLevel;
    p.Pass();
    if (g.FUpperLevel != before) changes.push_back(t), levels.push_back(g.FUpperLevel);
  }
  std::vector<int> expectAt, expectLevel;
  for (int k = 1; k <= 8; ++k) expectAt.push_back(960 + 8 * k - 1), expectLevel.push_back(16 - k);
  for (int k = 1; k <= 8; ++k) expectAt.push_back(960 + 64 + 480 + 8 * k - 1), expectLevel.push_back(8 + k);
  EXPECT_EQ(changes, expectAt);
  EXPECT_EQ(levels, expectLevel);
  EXPECT_EQ(moon->FFull, 1);
}

// A room entered darker than 8: the waning stops at 0 instead of wrapping the byte round to
// full brightness (which wolves would read as full light).
TEST(Moon, TheBackgroundMoonNeverDarkensTheLightBelowZero) {
  DuskelPlay p(5, 3400, kBandHeroY, 3328, 896);
  TGame& g = p.g();
  g.FUpperLevel = 3;
  auto* moon = p.Spawn<TMoon>("moon,0,0,hunzel");
  p.Pass(960 + 64 + 5);
  EXPECT_EQ(moon->FAnimIndex, TMoon::eWaned);
  EXPECT_EQ(g.FUpperLevel, 0);
  p.Pass(480 + 64);
  EXPECT_EQ(g.FUpperLevel, 8);
}

// ---- Candles and their master ----

// Section 3's candle at (1664, 1056), 16 x 32; the view from 1600.
struct CandlePlay : DuskelPlay {
  CandlePlay() : DuskelPlay(3, 1700, kBandHeroY, 1600, 896) {}
};

TEST(Candle, OnlyTheFlameWheelLightsItAndNoShotIsUsedUpOrTurnedAway) {
  CandlePlay p;
  auto* c = p.Spawn<TCandle>("candle,104,66");
  EXPECT_EQ(c->FActive, 1);
  EXPECT_EQ(c->FTargetable, 0);
  for (uint8_t kind : {wkBuster, wkChargeShot, wkCracker, wkStrike, wkClaw, wkBubbleBomb}) {
    SCOPED_TRACE(int{kind});
    auto* shot = p.Shoot(1668, 1070, kind);
    const TRef<TVAObj> live(shot);
    p.Pass();
    EXPECT_FALSE(c->Lit());
    EXPECT_TRUE(live) << "not used up";
    EXPECT_EQ(shot->Reflected, 0);
    EXPECT_EQ(c->FHP, 10);
    p.g().FHeroAttacks->Remove(shot);
  }
  auto* wheel = p.Shoot(1668, 1070, wkFlameWheel);
  const TRef<TVAObj> live(wheel);
  p.Pass();
  EXPECT_TRUE(c->Lit());
  EXPECT_TRUE(live) << "the wheel passes through";
  EXPECT_EQ(wheel->Reflected, 0);
  // Lit, it flickers between its lit entries and never back to the unlit one.
  for (int i = 0; i < 60; ++i) {
    p.Pass();
    EXPECT_TRUE(c->Lit()) << i;
  }
}

TEST(Candle, ItGoesOutAfter30TicksOutOfViewCountedOverEveryAbsence) {
  CandlePlay p;
  auto* c = p.Spawn<TCandle>("candle,104,66");
  p.Shoot(1668, 1070, wkFlameWheel);
  p.Pass();
  p.g().FHeroAttacks->Clear();
  ASSERT_TRUE(c->Lit());
  auto away = [&](int ticks) {
    for (int i = 0; i < ticks; ++i) {
      p.cam().SetX(1664 + 16 + 1);  // its right edge just left of the view
      p.Pass();
    }
  };
  // In view at its very edge it burns on.
  for (int i = 0; i < 40; ++i) {
    p.cam().SetX(1664 + 16);
    p.Pass();
  }
  EXPECT_TRUE(c->Lit());
  away(20);
  EXPECT_TRUE(c->Lit());
  p.cam().SetX(1600);
  p.Pass(50);
  EXPECT_TRUE(c->Lit()) << "back in view it burns";
  away(9);
  EXPECT_TRUE(c->Lit());
  away(1);
  EXPECT_FALSE(c->Lit()) << "20 + 10 ticks out of view";
  EXPECT_EQ(c->FAnimIndex, TCandle::eUnlit);
}

// The master keeps the light full while a candle burns; otherwise it darkens the room one
// step a tick down to 0.
TEST(CandleMaster, ADarkRoomFallsToZeroAndALitCandleBringsFullLightBack) {
  CandlePlay p;
  TGame& g = p.g();
  g.FUpperLevel = 16;
  auto* c = p.Spawn<TCandle>("candle,104,66");
  p.Spawn<TCandleMaster>("candlemaster,0,0");
  std::vector<int> levels;
  for (int i = 0; i < 18; ++i) {
    p.Pass();
    levels.push_back(g.FUpperLevel);
  }
  EXPECT_EQ(levels, (std::vector<int>{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0}));
  // Lit by the wheel after the objects acted, it lights the room on the next tick.
  p.Shoot(1668, 1070, wkFlameWheel);
  p.Pass();
  EXPECT_EQ(g.FUpperLevel, 0);
  p.Pass();
  EXPECT_EQ(g.FUpperLevel, 16);
  p.g().FHeroAttacks->Clear();
  p.Pass(40);
  EXPECT_EQ(g.FUpperLevel, 16);
  ASSERT_TRUE(c->Lit());
}

// The hero's own flashes: a shot of the thunder weapon, or a single charged buster shot, lights
// the room at once on the tick after he fires.
TEST(CandleMaster, TheThunderWeaponAndASingleChargedShotFlashTheRoomLight) {
  for (bool thunder : {true, false}) {
    SCOPED_TRACE(thunder ? "thunder" : "charged shot");
    CandlePlay p;
    TGame& g = p.g();
    p.Spawn<TCandleMaster>("candlemaster,0,0");
    p.Pass(20);
    ASSERT_EQ(g.FUpperLevel, 0);
    TVoltaro& hero = p.hero();
    if (thunder) {
      g.FBossSet.set(3);  // the thunder weapon's boss
      hero.FWeapon = 2;
      p.Tap('X');
    } else {
      p.rig.Key('X', true);
      p.Pass(100);
      ASSERT_EQ(g.FUpperLevel, 0) << "charging is dark";
      p.rig.Key('X', false);
      p.Pass();
      ASSERT_EQ(p.CountOf<TChargeShot>(*g.FHeroAttacks), 1);
    }
    ASSERT_EQ(hero.FShootTimer, 15) << "he fired this tick";
    p.Pass();
    EXPECT_EQ(g.FUpperLevel, 16);
    p.Pass();
    EXPECT_EQ(g.FUpperLevel, 15) << "a flash only";
  }
  // A charged shot with another shot of his out does not flash.
  CandlePlay p;
  TGame& g = p.g();
  p.Spawn<TCandleMaster>("candlemaster,0,0");
  p.Pass(20);
  p.rig.Key('X', true);
  p.Pass(100);
  p.Shoot(1650, 950, wkBuster);
  p.rig.Key('X', false);
  p.Pass();
  ASSERT_EQ(p.CountOf<TChargeShot>(*g.FHeroAttacks), 1);
  ASSERT_EQ(g.FHeroAttacks->Count(), 2);
  p.Pass();
  EXPECT_EQ(g.FUpperLevel, 0);
}

// ---- The hunzel ----

// Section 5: floor top 1088, a one-tile bump at columns 228-229 (x 3648-3679).
struct HunzelPlay : DuskelPlay {
  explicit HunzelPlay(double heroX = 3340) : DuskelPlay(5, heroX, kBandHeroY, 3400, 896) {}
};

// At (3520, 1041), the hero far off to its right: it walks 1 px a tick and turns 85 px from
// its spawn point, stepping 12 px round its middle. Back past its place, it turns again to
// face a hero behind it, unless he is invulnerable: then it walks its whole beat.
TEST(Hunzel, PatrolsEightyFourPixelsEachSideOfItsPlace) {
  for (bool invulnerable : {true, false}) {
    SCOPED_TRACE(invulnerable ? "invulnerable hero" : "hero behind it");
    HunzelPlay p(3900);
    auto* h = p.Spawn<THunzel>("hunzel,220,65,cdLeft");
    p.Pass();
    ASSERT_EQ(h->FActive, 1);
    EXPECT_EQ(h->FY, 1041) << "dropped onto the floor";
    EXPECT_EQ(h->FDir, 0) << "faces the hero";
    h->FDir = 1;
    h->SetBoxes();
    std::vector<int> turns;
    int dir = h->FDir;
    for (int t = 1; t <= 600; ++t) {
      p.Stand(3900);
      p.hero().FInvulTimer = invulnerable ? 100 : 0;
      p.Pass();
      if (h->FDir != dir) {
        turns.push_back(h->FX);
        dir = h->FDir;
      }
    }
    ASSERT_GE(turns.size(), 4u);
    const int left = 3520 - 85 + 12, right = 3520 + 85 - 12;
    const int back = 3520 - 16 + 12;  // 16 px past its place, facing left
    if (invulnerable)
      EXPECT_EQ(std::vector<int>(turns.begin(), turns.begin() + 4), (std::vector<int>{left, right, left, right}));
    else
      EXPECT_EQ(std::vector<int>(turns.begin(), turns.begin() + 4), (std::vector<int>{left, right, back, right}));
    EXPECT_EQ(h->FNoticed, 0);
  }
}

TEST(Hunzel, NoticesAHeroWithin85PxThenChasesFasterClose) {
  HunzelPlay p(3700);
  auto* h = p.Spawn<THunzel>("hunzel,220,65,cdLeft");
  p.Pass();
  ASSERT_EQ(h->FDir, 0) << "the hero to its right";
  // Middles 86 px apart (after its next 1 px step): nothing; 85: it notices him.
  p.Stand(h->FX + 1 + 32 + 86 - 16);
  p.Pass();
  EXPECT_EQ(h->FNoticed, 0);
  p.Stand(h->FX + 1 + 32 + 85 - 16);
  p.Pass();
  EXPECT_EQ(h->FNoticed, 1);
  EXPECT_EQ(h->FMode, THunzel::mChase);
  EXPECT_EQ(h->FAnimIndex, THunzel::eNotice);
  auto* mark = p.FirstOf<TNotice>(*p.g().FEffects);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->FX, h->FX + 32);
  // 30 ticks still, then after him at 1.3 px a tick.
  const double x0 = h->FExactX;
  p.Pass(29);
  EXPECT_EQ(h->FExactX, x0);
  p.Pass();
  const double x1 = h->FExactX;
  p.Pass();
  EXPECT_NEAR(h->FExactX - x1, 1.3, 1e-9);
  // Within 48 px, 1.7.
  p.Stand(h->FX + 40);
  const double x2 = h->FExactX;
  p.Pass();
  EXPECT_NEAR(h->FExactX - x2, 1.7, 1e-9);
}

// Noticing the hero beyond the bump, it chases him into it and hops.
TEST(Hunzel, ChasingItHopsOverABump) {
  HunzelPlay p(3692);
  auto* h = p.Spawn<THunzel>("hunzel,225,65,cdRight");  // x 3600
  p.Pass();
  int hop = 0;
  for (int t = 1; t <= 300 && !hop; ++t) {
    p.Stand(3692);
    p.hero().FInvulTimer = 100;
    p.Pass();
    if (h->FAnimIndex == THunzel::eCrouch) hop = t;
  }
  ASSERT_NE(hop, 0);
  EXPECT_EQ(h->FX, 3648 - 35) << "stopped at the bump";
  EXPECT_EQ(h->FSpeedY, -20);
  int top = h->FY;
  EXPECT_EQ(h->FNoticed, 1);
  EXPECT_EQ(h->FMode, THunzel::mChase);
  for (int t = 0; t < 60; ++t) {
    p.Stand(3692);
    p.Pass();
    top = std::min(top, h->FY);
  }
  EXPECT_LT(top, 1041 - 40);
  EXPECT_GT(h->FX, 3648 - 35) << "over the bump";
}

// A hunzel's HP: 30, three buster hits; the wolf has twelve times that.
TEST(Hunzel, ThreeBusterHitsDestroyIt) {
  HunzelPlay p(3700);
  auto* h = p.Spawn<THunzel>("hunzel,220,65,cdLeft");
  p.Pass();
  p.hero().FInvulTimer = 100;
  for (int hit = 1; hit <= 3; ++hit) {
    p.Shoot(h->FX + 30, h->FY + 30, wkBuster);
    p.Pass();
    p.g().FHeroAttacks->Clear();
  }
  EXPECT_EQ(h->FActive, 0);
  EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1);
}

// ---- The wolf ----

TEST(Hunzel, TheWolfVariantActivatedInFullLightIsAWolf) {
  HunzelPlay p;
  p.g().FUpperLevel = 16;
  auto* w = p.Spawn<THunzel>("hunzel,225,65,cdLeft,w");
  EXPECT_EQ(w->FIsWolf, 1);
  p.Pass();
  EXPECT_EQ(w->FMode, THunzel::mWolf);
  EXPECT_EQ(w->FAnimIndex, THunzel::eIdle);
  EXPECT_EQ(w->FHP, 30 * 12);
  EXPECT_TRUE(w->FTouchBox == THunzel::kWolfBox);
  EXPECT_TRUE(w->FDamageBox == THunzel::kWolfBox);
  // The plain hunzel stays one.
  auto* h = p.Spawn<THunzel>("hunzel,220,65,cdLeft");
  p.Pass();
  EXPECT_EQ(h->FIsWolf, 0);
  EXPECT_EQ(h->FMode, THunzel::mPatrol);
}

TEST(Hunzel, AboveLevel12AWalkingWolfVariantTurnsIntoAWolf) {
  for (int level : {12, 13}) {
    SCOPED_TRACE(level);
    HunzelPlay p;
    p.g().FUpperLevel = static_cast<uint8_t>(level);
    auto* w = p.Spawn<THunzel>("hunzel,225,65,cdLeft,w");
    int change = 0;
    for (int t = 1; t <= 100 && !change; ++t) {
      p.Pass();
      if (w->FAnimIndex == THunzel::eChange) change = t;
    }
    if (level == 12) {
      EXPECT_EQ(change, 0);
      EXPECT_NE(w->FMode, THunzel::mWolf);
      continue;
    }
    EXPECT_EQ(change, 2) << "on its first tick after its activation";
    EXPECT_FALSE(RectIsSet(w->FTouchBox));
    EXPECT_NE(p.FirstOf<TNotice>(*p.g().FEffects), nullptr);
    // The change (60 + 5 x 5 ticks) goes on whatever the light; the wolf from tick 1 of its
    // idle entry.
    p.g().FUpperLevel = 16;
    int wolf = 0;
    for (int t = 1; t <= 120 && !wolf; ++t) {
      p.Pass();
      if (w->FMode == THunzel::mWolf) wolf = t;
    }
    EXPECT_EQ(wolf, 60 + 25 + 1);
    EXPECT_EQ(w->FAnimIndex, THunzel::eIdle);
    EXPECT_EQ(w->FHP, 360);
    EXPECT_TRUE(w->FTouchBox == THunzel::kWolfBox);
  }
}

// Below full light the wolf turns back, unless it is in mid-leap; turned back it has the
// hunzel's HP and boxes again and walks back to its beat.
TEST(Hunzel, BelowFullLightTheWolfTurnsBackButNotInMidLeap) {
  HunzelPlay p;
  p.g().FUpperLevel = 16;
  auto* w = p.Spawn<THunzel>("hunzel,225,65,cdLeft,w");
  p.Pass();
  ASSERT_EQ(w->FMode, THunzel::mWolf);
  // In the air, 15 changes nothing.
  w->FAnimIndex = THunzel::eLeapAir;
  w->FAnimTick = 0;
  w->FSpeedY = -20;
  p.g().FUpperLevel = 15;
  p.Pass();
  EXPECT_EQ(w->FAnimIndex, THunzel::eLeapAir);
  // Landed, it turns back.
  int back = 0;
  for (int t = 1; t <= 60 && !back; ++t) {
    p.Pass();
    if (w->FAnimIndex == THunzel::eChangeBack) back = t;
  }
  ASSERT_NE(back, 0);
  EXPECT_FALSE(RectIsSet(w->FTouchBox));
  // 60 + 15 ticks, then tick 1 of entry 39: the hunzel's HP.
  p.Pass(60 + 15 + 1);
  EXPECT_EQ(w->FAnimIndex, THunzel::eChangeBackHP);
  EXPECT_EQ(w->FHP, 30);
  EXPECT_EQ(w->FNoticed, 0);
  EXPECT_TRUE(RectIsSet(w->FTouchBox));
  p.Pass(59);
  EXPECT_EQ(w->FMode, THunzel::mReturn);
}

// In full light the wolf idles, then leaps at the hero: up 20 quarter pixels, 1.4 px a tick
// forward, and down again onto the floor.
TEST(Hunzel, TheWolfLeapsAtTheHero) {
  RandSeed(5);
  HunzelPlay p(3500);
  p.g().FUpperLevel = 16;
  auto* w = p.Spawn<THunzel>("hunzel,225,65,cdLeft,w");
  int leap = 0;
  for (int t = 1; t <= 600 && !leap; ++t) {
    p.g().FUpperLevel = 16;
    p.Pass();
    if (w->FAnimIndex == THunzel::eLeap) leap = t;
  }
  ASSERT_NE(leap, 0);
  EXPECT_EQ(w->FDir, 1) << "facing the hero";
  EXPECT_EQ(w->FSpeedY, -20);
  p.Pass(4);
  ASSERT_EQ(w->FAnimIndex, THunzel::eLeapAir);
  const double x0 = w->FExactX;
  int top = w->FY, landed = 0;
  for (int t = 1; t <= 80 && !landed; ++t) {
    p.Pass();
    top = std::min(top, w->FY);
    if (w->FAnimIndex == THunzel::eLeapLand) landed = t;
  }
  ASSERT_NE(landed, 0);
  EXPECT_NEAR(x0 - w->FExactX, 1.4 * landed, 1e-6);
  EXPECT_EQ(w->FY, 1041);
  EXPECT_LT(top, 1041 - 40);
}

}  // namespace
}  // namespace vqx

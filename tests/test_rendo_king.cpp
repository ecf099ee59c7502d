// The tyrant lizard in its arena of the placeholder "rendo" stage (section 3: one screen from
// X 768 to 1024 whose view lies a screen lower, top 224, floor top at 416), made afresh by
// its spawn line and driven through the stage tick: its waking window, the drop and the
// walk-in that pushes the view, the stride of 63 px, the pauses and steps that shorten with
// its damage, the fire breath of four to eight puffs, the volleys of three to five, the head
// that can be hurt and the body that turns shots away, its death over 151 ticks, and the
// arena's way out that only its death opens.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "enemies/rendo/king.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/random.h"
#include "stage/effect.h"
#include "stage/hero_attack.h"
#include "stage/item.h"
#include "tests/stage_play.h"
#include "tests/test_common_enemies.h"

namespace vqx {
namespace {

using test::TStillShot;
using K = TKing;

constexpr int kSpawnX = 768, kArenaTop = 224, kLanded = 416 - 159;

struct Arena : test::StagePlay {
  Arena() {
    EnterPlaying("rendo", 3);
    g().FEnemies->Clear();
    g().FEnemyAttacks->Clear();
    g().FEffects->Clear();
    Stand(kSpawnX + 176, 385);
    hero().FScriptInvincible = 1;
  }
  // A new lizard at the arena's left edge, woken by the next pass.
  TKing* Wake() {
    g().SpawnObject("king,48,14,cdRight");
    for (TKing* k : g().FEnemies->OfType<TKing>()) king = k;
    Pass();
    return king;
  }
  // Passes until its state is s (at most n), seeding every pass so that its draw of
  // Random(100) is `draw`.
  void Until(uint8_t s, int n = 3000, int draw = -1) {
    for (int i = 0; i < n && king->FKingState != s; ++i) {
      if (draw >= 0) SeedFor(100, draw);
      Pass();
    }
    ASSERT_EQ(king->FKingState, s);
  }
  static void SeedFor(int n, int draw) {
    for (uint32_t seed = 1;; ++seed) {
      RandSeed(seed);
      if (Random(n) == draw) {
        RandSeed(seed);
        return;
      }
    }
  }
  template <class T>
  int Count(TTwinList& list) {
    int n = 0;
    for (T* o : list.OfType<T>()) (void)o, ++n;
    return n;
  }
  TKingBack* Back() { return dynamic_cast<TKingBack*>(g().FBackObject.get()); }
  TKing* king = nullptr;
};

TEST(King, ItWakesOnlyWhileTheViewsLeftEdgeIsWithin256PxRightOfItsSpawn) {
  for (const std::pair<int, bool>& c : {std::pair{kSpawnX - 1, false}, std::pair{kSpawnX, true},
                                       std::pair{kSpawnX + 255, true}, std::pair{kSpawnX + 256, false}}) {
    Arena p;
    p.cam().SetLeft(0);
    p.cam().SetRight(4864);
    p.g().SpawnObject("king,48,14,cdRight");
    for (TKing* k : p.g().FEnemies->OfType<TKing>()) p.king = k;
    p.cam().SetX(c.first);
    p.rig.Passes(1);
    EXPECT_EQ(p.king->FActive, c.second ? 1 : 0) << c.first;
    if (!c.second) continue;
    EXPECT_EQ(p.king->FY, kArenaTop - 160) << "just above the arena";
    EXPECT_EQ(p.cam().Left, kSpawnX);
    ASSERT_NE(p.Back(), nullptr);
    EXPECT_EQ(p.Back()->FSpeedX, 1) << "the sky darkens";
  }
}

TEST(King, ItDropsInQuakesThenWalksInPushingTheViewAndCannotBeHurtMeanwhile) {
  Arena p;
  TKing* k = p.Wake();
  ASSERT_EQ(k->FKingState, K::ksDrop);
  const size_t log = p.rig.host->log.lines.size();
  int landedAt = 0;
  for (int i = 1; i <= 100 && landedAt == 0; ++i) {
    p.Pass();
    if (k->FCounter == 1) landedAt = i;
  }
  ASSERT_GT(landedAt, 0);
  EXPECT_EQ(k->FY, kLanded);
  EXPECT_EQ(p.Events("se play\t4\teq"), 1 + 0 * static_cast<int>(log));
  EXPECT_GT(p.g().FShakeCount, 0);
  p.Pass(19);
  ASSERT_EQ(k->FKingState, K::ksWalkIn);
  EXPECT_EQ(k->FAnimIndex, K::eFrontA);
  // Its X and the view's left limit at every change over one stride, with a head shot on
  // the way: its HP is back to the record's on the next tick.
  std::vector<std::pair<int, int>> steps;
  int x = k->FX;
  p.g().AddHeroAttack(new TStillShot(&p.g(), k->FX + k->FJawX + 8, k->FY + k->FJawY, wkCracker));
  for (int i = 0; i < 200 && k->FKingState == K::ksWalkIn; ++i) {
    p.Pass();
    EXPECT_GT(k->FHP, 0);
    if (k->FX != x) steps.emplace_back(k->FX - x, p.cam().Left - kSpawnX);
    x = k->FX;
  }
  EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{
                       {6, 6}, {8, 14}, {4, 18}, {11, 29}, {2, 31}, {26, 57}, {4, 61}, {2, 63}, {-2, 0}}));
  // At the end of the stride its front is within 16 px of the right limit: the fight, in an
  // arena locked to one screen, and a step back (the last row above: frame 0 to 9).
  p.Pass();
  EXPECT_EQ(k->FHP, 200);
  EXPECT_EQ(k->FKingState, K::ksFight);
  EXPECT_EQ(p.cam().Left, 1024 - 256);
  EXPECT_EQ(k->FForward, 0);
  EXPECT_EQ(k->FAnimIndex, K::eBackB);
}

TEST(King, TheViewIsNotPushedOnceTheHeroIsDead) {
  Arena p;
  TKing* k = p.Wake();
  p.Until(K::ksWalkIn);
  p.hero().FHP = 0;
  for (int i = 0; i < 60 && k->FX == kSpawnX; ++i) p.Pass();
  EXPECT_GT(k->FX, kSpawnX);
  EXPECT_EQ(p.cam().Left, kSpawnX);
}

TEST(King, ItsPausesAndStepsShortenWithItsDamage) {
  // (damage taken, ticks planted, ticks of a step entry)
  struct Case {
    int hurt, pause, step;
  };
  // Past 400 the pause's mark falls to 0 or below: it still decides, on its first planted
  // tick (its steps skip six ticks then).
  for (const Case& c : {Case{0, 20, 8}, Case{100, 15, 7}, Case{160, 12, 6}, Case{500, 1, 2}}) {
    Arena p;
    TKing* k = p.Wake();
    p.Until(K::ksFight, 3000);
    k->FHP = 200 - c.hurt;
    // From its next planting: the pause, then the first entry of the step.
    for (int i = 0; i < 200 && !k->Planted(); ++i) p.Pass();
    std::vector<std::pair<int, int>> entries;  // (entry, ticks on it)
    int entry = k->FAnimIndex, ticks = 0;
    for (int i = 0; i < 200 && entries.size() < 2; ++i) {
      Arena::SeedFor(100, 50);  // it walks
      p.Pass();
      ++ticks;
      if (k->FAnimIndex != entry) {
        entries.emplace_back(entry, ticks);
        entry = k->FAnimIndex;
        ticks = 0;
      }
    }
    ASSERT_EQ(entries.size(), 2u);
    // The step's first entry is set by the Action and stepped by the drawing of the same
    // tick: one tick shorter than its duration.
    EXPECT_EQ(entries[0].second, c.pause) << c.hurt;
    EXPECT_EQ(entries[1].second, c.step - 1) << c.hurt;
  }
}

TEST(King, ABreathGivesFourToEightPuffsEightTicksApart) {
  // The draw of Random(5) at every puff from the fourth on.
  for (const int draw : {0, 4}) {
    Arena p;
    TKing* k = p.Wake();
    p.Until(K::ksFight, 3000);
    while (!k->Planted()) p.Pass();
    k->FBreathing = 1;
    k->FCounter = -10000;  // it stays planted
    std::vector<int> puffs;
    for (int t = 1; t <= 200 && k->FBreathing == 1; ++t) {
      const bool puff = k->FBreath >= 16 && k->FBreath % 8 == 0;
      if (puff) {
        // The puff's heading draws first, then the stop.
        for (uint32_t seed = 1;; ++seed) {
          RandSeed(seed);
          (void)Random(30);
          if (Random(5) == draw) {
            RandSeed(seed);
            break;
          }
        }
      }
      const int before = p.Count<TKingFire>(*p.g().FEnemyAttacks);
      p.Pass();
      if (p.Count<TKingFire>(*p.g().FEnemyAttacks) > before) puffs.push_back(t);
    }
    const size_t n = draw == 0 ? 4 : 8;
    ASSERT_EQ(puffs.size(), n) << draw;
    for (size_t i = 1; i < n; ++i) EXPECT_EQ(puffs[i] - puffs[i - 1], 8);
    EXPECT_EQ(puffs[0], 17) << "the jaw opens over 16 ticks";
    EXPECT_EQ(k->FBreath, 25);
    // Each puff: 300 to 329 degrees, power 3, gone after its 36-tick animation.
    for (TKingFire* f : p.g().FEnemyAttacks->OfType<TKingFire>()) {
      EXPECT_GE(f->FAngle, 300);
      EXPECT_LT(f->FAngle, 330);
      EXPECT_EQ(f->FPower, 3);
    }
    p.Pass(40);
    EXPECT_EQ(p.Count<TKingFire>(*p.g().FEnemyAttacks), 0);
    EXPECT_EQ(k->FBreath, 0) << "the jaw closes a step a tick";
  }
}

// A flame is gone exactly when its 36-tick animation ends, wherever it is: made outside the
// view, or flying out of it, it lives as long as one that stays inside.
TEST(King, AFlameLivesItsWholeAnimationInsideTheViewOrNot) {
  struct Case {
    int DX, DY;  // from the view's top-left corner
    const char* Where;
  };
  const Case cases[] = {
      {20, 20, "inside"}, {-200, 100, "left of the view"}, {100, 300, "below it"}, {200, 150, "flying out of it"}};
  for (const Case& c : cases) {
    Arena p;
    TGame& g = p.g();
    auto* fire = new TKingFire(&g, p.cam().X + c.DX, p.cam().Y + c.DY, 0, g.FVoltaro);
    g.AddEnemyAttack(fire);
    const TRef<TKingFire> flame(fire);
    // The ticks at whose end it is still there: every frame of the animation is shown.
    int ticks = 0;
    for (p.Pass(); flame && ticks < 100; p.Pass()) ++ticks;
    EXPECT_EQ(ticks, 36) << c.Where;
  }
}

TEST(King, VolleysComeInThreesAndItFiresThreeToFiveOfThem) {
  // (the draw of Random(100) at each decision, volleys fired)
  for (const std::pair<int, int>& c : {std::pair{99, 3}, std::pair{60, 4}, std::pair{20, 5}, std::pair{0, 5}}) {
    Arena p;
    TKing* k = p.Wake();
    p.Until(K::ksFight, 3000);
    k->FKingState = K::ksVolleys;
    k->FVolleys = 0;
    k->FCounter = 0;
    int volleys = 0;
    for (int i = 0; i < 1000 && k->FKingState == K::ksVolleys; ++i) {
      Arena::SeedFor(100, c.first);
      const int before = p.Count<TKingEnergy>(*p.g().FEnemyAttacks);
      p.Pass();
      const int after = p.Count<TKingEnergy>(*p.g().FEnemyAttacks);
      if (after > before) {
        ++volleys;
        EXPECT_EQ(after - before, 3);
        EXPECT_EQ(k->FCounter, 45);
      }
    }
    EXPECT_EQ(volleys, c.second) << c.first;
    EXPECT_EQ(k->FKingState, K::ksFight);
  }
}

TEST(King, OnlyItsHeadIsHurtItsBodyTurnsShotsAwayAndAHitFlashesItsColours) {
  Arena p;
  TGame& g = p.g();
  TKing* k = p.Wake();
  p.Until(K::ksFight, 3000);
  const int hp = k->FHP;
  auto* body = new TStillShot(&g, k->FX + k->FJawX - 60, k->FY + k->FJawY + 30, wkBuster);
  g.AddHeroAttack(body);
  p.Pass();
  EXPECT_EQ(body->Reflected, 1);
  EXPECT_EQ(k->FHP, hp);
  g.FHeroAttacks->Clear();
  g.AddHeroAttack(new TStillShot(&g, k->FX + k->FJawX + 20, k->FY + k->FJawY, wkBuster));
  p.Pass();
  EXPECT_LT(k->FHP, hp);
  EXPECT_EQ(k->FFlashTimer, 0) << "it never blinks";
  EXPECT_EQ(g.FPCKey, "king_dmg");
  EXPECT_EQ(g.FPCState, 1) << "run backward";
  // Its head hurts on contact through its box among the enemy attacks, at the jaw.
  int heads = 0;
  for (TTransparentRect* r : g.FEnemyAttacks->OfType<TTransparentRect>()) {
    ++heads;
    EXPECT_EQ(r->FX, k->FX + k->FJawX);
    EXPECT_EQ(r->FY, k->FY + k->FJawY);
    EXPECT_EQ(r->FTouchBox, (TRect{0, -15, 55, 31}));
    EXPECT_EQ(r->FPower, 4);
  }
  EXPECT_EQ(heads, 1);
}

TEST(King, ItDiesOver151TicksDroppingAnItemAt120AndOpeningTheViewAt151) {
  Arena p;
  TGame& g = p.g();
  TKing* k = p.Wake();
  p.Until(K::ksFight, 3000);
  k->FHP = 1;
  g.AddHeroAttack(new TStillShot(&g, k->FX + k->FJawX + 20, k->FY + k->FJawY, wkBuster));
  p.Pass();
  ASSERT_EQ(k->FKingState, K::ksDying);
  EXPECT_EQ(k->FTouchBox, TRect{});
  EXPECT_EQ(p.Count<TTransparentRect>(*g.FEnemyAttacks), 0) << "the head box goes at once";
  const int right = p.cam().Right;
  int pyoons = 0, itemAt = 0;
  for (int t = 1; t <= 151; ++t) {
    const int before = p.Count<TSinglePyoon>(*g.FEffects);
    p.Pass();
    pyoons += p.Count<TSinglePyoon>(*g.FEffects) > before ? 1 : 0;
    if (itemAt == 0 && p.Count<TItem>(*g.FEnemyAttacks) > 0) itemAt = t;
    if (t == 120) {
      EXPECT_EQ(k->FPictureGone, 1);
      ASSERT_NE(p.Back(), nullptr);
      EXPECT_EQ(p.Back()->FSpeedX, -1) << "the sky clears";
    }
    if (t == 150) {
      EXPECT_EQ(k->FActive, 1);
      EXPECT_EQ(p.cam().Right, right);
    }
  }
  EXPECT_EQ(pyoons, 14) << "every eighth tick below 120";
  EXPECT_EQ(itemAt, 120);
  EXPECT_EQ(k->FActive, 0);
  EXPECT_EQ(p.cam().Right, right + 512);
  p.Pass(200);
  EXPECT_EQ(k->FActive, 0) << "for good";
}

TEST(King, WithoutASkyBehindItItWakesAndDiesAllTheSame) {
  // Entered from above while in the air or on a ladder, its section makes no sky.
  Arena p;
  p.g().RetireBackObject();
  TKing* k = p.Wake();
  EXPECT_EQ(k->FActive, 1);
  p.Until(K::ksFight, 3000);
  k->FHP = 1;
  p.g().AddHeroAttack(new TStillShot(&p.g(), k->FX + k->FJawX + 20, k->FY + k->FJawY, wkBuster));
  p.Pass(160);
  EXPECT_EQ(k->FActive, 0);
  EXPECT_EQ(p.g().FBackObject, nullptr);
}

// The arena's way out, played by keys: while the lizard lives, its ladder (the place to shoot
// the head from) ends inside the view and nothing leads on; its death opens the view over the
// passage beyond, whose ladder climbs up into section 4, the sky still behind it.
TEST(King, OnlyItsDeathOpensTheArenasWayUpIntoTheNextSection) {
  Arena p;
  TGame& g = p.g();
  TKing* k = p.Wake();
  p.Until(K::ksFight, 3000);
  TVoltaro& h = p.hero();
  // The first column from `from` on with a ladder in the arena's rows.
  auto ladder = [&](int from, int to) {
    for (int col = from; col < to; ++col)
      if (g.IsLadderTile(col * 16, 20 * 16)) return col;
    return -1;
  };
  // Holds the keys for up to n passes, until done.
  auto hold = [&](std::vector<int> keys, int n, auto done) {
    for (int vk : keys) p.rig.Key(vk, true);
    for (int i = 0; i < n && !done(); ++i) p.Pass();
    for (int vk : keys) p.rig.Key(vk, false);
  };
  auto walkTo = [&](int col) {
    const int key = (h.FX + 16) / 16 < col ? VK_RIGHT : VK_LEFT;
    hold({key}, 400, [&] { return (h.FX + 16) / 16 == col; });
  };
  const int arenaLadder = ladder(48, 64);
  ASSERT_GE(arenaLadder, 48);
  walkTo(arenaLadder);
  hold({VK_UP}, 300, [] { return false; });
  hold({VK_RIGHT}, 120, [] { return false; });
  EXPECT_EQ(g.FSceneNo, 3);
  EXPECT_GE(h.FY, p.cam().Top) << "up the ladder, still in the view";
  EXPECT_LE(h.FX + 21, 1024) << "held by the view's right limit";
  // Down again; the lizard's death, and the view opens two screens to the right.
  hold({VK_DOWN}, 300, [&] { return h.FState == hsStand; });
  k->FHP = 1;
  g.AddHeroAttack(new TStillShot(&g, k->FX + k->FJawX + 20, k->FY + k->FJawY, wkBuster));
  p.Pass(160);
  ASSERT_EQ(k->FActive, 0);
  EXPECT_EQ(p.cam().Right, 1024 + 512);
  const int passageLadder = ladder(64, 96);
  ASSERT_GE(passageLadder, 64) << "a ladder up from the passage";
  walkTo(passageLadder);
  EXPECT_EQ(h.FY, 416 - 31) << "along the passage's floor";
  hold({VK_UP}, 400, [&] { return g.FSceneNo == 4 && h.FState == hsStand; });
  EXPECT_EQ(g.FSceneNo, 4);
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(h.FY, 192 - 31) << "up on section 4's floor";
  EXPECT_NE(p.Back(), nullptr) << "the sky goes on behind section 4";
}

}  // namespace
}  // namespace vqx

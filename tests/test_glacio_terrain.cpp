// The ice stage's objects that work on the map and the camera, through the stage tick: the
// meltable ice strip (iced when its section is built, melted by the flame wheel only), the
// ice foothold (40 ticks of standing, the crack, the break and its shards) and the camera
// setter of the two levels. "glacio" section 2 holds a strip over columns 33-39 of row 12
// and a foothold over the pit in columns 42-45; section 7 the two levels and the setter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/glacio/glacio_terrain.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/stagemap.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "tests/test_glacio.h"

namespace vqx {
namespace {

using test::GlacioPlay;
using test::TStillShot;

constexpr int kRow = 12;

// ---- The meltable ice ----

TEST(MeltIce, ItsSectionsGroundTurnsToIceAndOnlyTheFlameWheelMeltsItTileByTile) {
  GlacioPlay p(2, 540);
  TGame& g = p.g();
  // Built with the section: the strip's ground chips (26, 27) show their icy look 8 before.
  for (int c = 33; c <= 39; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(g.TileAttr(c * 16, kRow * 16), kAttrIce);
    EXPECT_EQ(g.BackChip(c, kRow), 18 + c % 2);
  }
  EXPECT_EQ(g.TileAttr(40 * 16, kRow * 16), kAttrSolid) << "past its width";
  // A strip placed again over ice changes nothing; a tile of another kind is left alone.
  g.SetTileAttr(32, kRow, kAttrSpikes);
  const uint16_t spikeChip = g.BackChip(32, kRow);
  g.SpawnObject("meltice,32,12,8");
  auto* strip = p.First<TMeltIce>(*g.FEnemies);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->FWidth, 128);
  EXPECT_EQ(g.TileAttr(32 * 16, kRow * 16), kAttrSpikes);
  EXPECT_EQ(g.BackChip(32, kRow), spikeChip);
  EXPECT_EQ(g.BackChip(33, kRow), 19);
  // Shots other than the wheel pass it untouched.
  for (uint8_t kind : {uint8_t{wkBuster}, uint8_t{wkCracker}, uint8_t{wkScrapShield}}) {
    SCOPED_TRACE(static_cast<int>(kind));
    auto* shot = new TStillShot(&g, 34 * 16 - 16, kRow * 16 - 28, kind, 32);
    g.FHeroAttacks->Add(shot);
    const TRef<TStillShot> ref(shot);
    p.Pass();
    ASSERT_TRUE(ref);
    EXPECT_EQ(shot->Reflected, 0);
    EXPECT_EQ(g.TileAttr(34 * 16, kRow * 16), kAttrIce);
    g.FHeroAttacks->Remove(shot);
  }
  // The wheel (32 x 32, rolling with Y + 28 on the floor) over the strip melts the ice tile under (X + 16, Y + 32):
  // chip + 8, attribute 15; it is neither used up nor turned.
  auto* wheel = new TStillShot(&g, 34 * 16 - 16, kRow * 16 - 28, wkFlameWheel, 32);
  g.FHeroAttacks->Add(wheel);
  const TRef<TStillShot> ref(wheel);
  p.Pass();
  ASSERT_TRUE(ref);
  EXPECT_EQ(wheel->Reflected, 0);
  EXPECT_EQ(g.TileAttr(34 * 16, kRow * 16), kAttrSolid);
  EXPECT_EQ(g.BackChip(34, kRow), 26);
  EXPECT_EQ(g.TileAttr(33 * 16, kRow * 16), kAttrIce) << "only the tile under its middle";
  EXPECT_EQ(g.TileAttr(35 * 16, kRow * 16), kAttrIce);
  // Melted ground stays ground: a second tick over it changes nothing.
  p.Pass();
  EXPECT_EQ(g.BackChip(34, kRow), 26);
  // Rolled on by a tile, it melts the next.
  wheel->SetX(wheel->FX + 16);
  p.Pass();
  EXPECT_EQ(g.TileAttr(35 * 16, kRow * 16), kAttrSolid);
  EXPECT_EQ(g.BackChip(35, kRow), 27);
  g.FHeroAttacks->Remove(wheel);
}

TEST(MeltIce, OnTheIceTheHeroKeepsGliding) {
  GlacioPlay p(2, 540);
  TVoltaro& hero = p.hero();
  // He walks onto the ice, lets go, and goes on; on plain ground he stops at once.
  auto glideAfterRelease = [&](double x, int vk) {
    p.Stand(x);
    p.rig.Key(vk, true);
    p.Pass(12);
    p.rig.Key(vk, false);
    const double from = hero.FExactX;
    p.Pass(4);
    return std::abs(hero.FExactX - from);
  };
  EXPECT_GT(glideAfterRelease(33 * 16 + 4, VK_RIGHT), 1.0);
  EXPECT_LT(glideAfterRelease(41 * 16 + 6, VK_LEFT), 1.0) << "columns 40-41, past the strip";
}

// ---- The ice foothold ----

struct FootholdPlay : GlacioPlay {
  FootholdPlay() : GlacioPlay(2, 560) {
    g().SpawnObject("iceasiba,42,12");
    foothold = First<TIceAsiba>(*g().FEnemyAttacks);
  }
  // The hero standing on it for `ticks` ticks, then back on the ground beside the pit.
  void StandOn(int ticks) {
    Stand(42 * 16 + 16, kRow * 16 - 31);
    Pass(ticks);
    Stand(560);
    Pass();
  }
  TIceAsiba* foothold = nullptr;
};

TEST(IceAsiba, ItIsSolidHoldsThirtyNineTicksOfStandingAndCracksOnTheFortieth) {
  FootholdPlay p;
  TGame& g = p.g();
  ASSERT_NE(p.foothold, nullptr);
  TIceAsiba* f = p.foothold;
  for (int c = 42; c <= 45; ++c) EXPECT_EQ(g.TileAttr(c * 16, kRow * 16), kAttrSolid) << c;
  // Three visits: 20 + 19 ticks hold (the count is never reset), one more tick cracks it.
  p.StandOn(20);
  EXPECT_EQ(f->FCounter, 20);
  p.StandOn(19);
  EXPECT_EQ(f->FCounter, 39);
  EXPECT_EQ(f->FAnimIndex, TIceAsiba::eWhole);
  EXPECT_EQ(p.First<TIceAsibaEffect>(*g.FEffects), nullptr);
  p.StandOn(1);
  EXPECT_EQ(f->FAnimIndex, TIceAsiba::eCrack);
  auto* shards = p.First<TIceAsibaEffect>(*g.FEffects);
  ASSERT_NE(shards, nullptr);
  EXPECT_EQ(shards->FX, f->FX);
  // Gone 60 ticks after the crack, the hero far from it: its tiles emptied, "turara_break".
  const TRef<TIceAsiba> ref(f);
  p.Heard("turara_break");
  int ticks = 1;  // the crack's tick
  while (ref && ticks < 200) p.Pass(), ++ticks;
  EXPECT_EQ(ticks, 60);
  EXPECT_TRUE(p.Heard("turara_break"));
  for (int c = 42; c <= 45; ++c) EXPECT_EQ(g.TileAttr(c * 16, kRow * 16), 0) << c;
}

TEST(IceAsiba, AHeroStandingOnItFallsWhenItBreaks) {
  FootholdPlay p;
  TVoltaro& hero = p.hero();
  p.Stand(42 * 16 + 16, kRow * 16 - 31);
  const TRef<TIceAsiba> ref(p.foothold);
  int ticks = 0;
  while (ref && ticks < 300) {
    p.Pass(), ++ticks;
    if (ref) {
      EXPECT_EQ(hero.FY, kRow * 16 - 31) << ticks;
    }
  }
  // The 40th tick of standing is counted in the hero's move, after the foothold's action: it
  // cracks on the 41st and is gone 60 ticks after the crack began.
  EXPECT_EQ(ticks, 40 + 60);
  p.Pass(10);
  EXPECT_GT(hero.FY, kRow * 16 - 31) << "falling into the pit";
}

TEST(IceAsibaEffect, TwentyThreeShardsStartByTurnsBounceOnceBlinkAndStay) {
  GlacioPlay p(2, 540);
  TGame& g = p.g();
  auto* e = new TIceAsibaEffect(&g, 600, 150, 0);
  g.AddEffect(e);
  const TRef<TIceAsibaEffect> ref(e);
  for (int i = 0; i < TIceAsibaEffect::kShards; ++i) {
    EXPECT_GE(e->FShardX[static_cast<size_t>(i)], 600 - 8);
    EXPECT_LE(e->FShardX[static_cast<size_t>(i)], 600 + 55);
  }
  // The tick each shard starts: 4 i for the first 15, i + 45 for the rest.
  std::vector<int> starts(TIceAsibaEffect::kShards, -1);
  std::vector<int> bounced(TIceAsibaEffect::kShards, 0);
  for (int t = 1; t <= 400; ++t) {
    p.Pass();
    for (int i = 0; i < TIceAsibaEffect::kShards; ++i) {
      const size_t n = static_cast<size_t>(i);
      if (starts[n] < 0 && e->Started(i)) starts[n] = e->FCounter;
      if (e->FShardVY[n] == -12) ++bounced[n];
    }
  }
  for (int i = 0; i < TIceAsibaEffect::kShards; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(starts[static_cast<size_t>(i)], i < 15 ? (i == 0 ? 1 : 4 * i) : i + 45);
    EXPECT_EQ(bounced[static_cast<size_t>(i)], 1) << "once, on the floor at 192";
    EXPECT_GT(e->FShardY[static_cast<size_t>(i)], 224) << "then through everything";
  }
  EXPECT_TRUE(ref) << "never gone by itself";
  g.FEffects->Clear();
  EXPECT_FALSE(ref);
}

// ---- The camera setter ----

TEST(CameraSetterG2, PastX1440TheUpperLevelScrollsLeftTo1280TheLowerTo768) {
  GlacioPlay p(7, 1000, 609);
  TGame& g = p.g();
  TCamera& cam = p.cam();
  g.SpawnObject("csg2,0,0");
  struct Case {
    int x, y, left;
  };
  // From a left limit of 100 each time.
  for (const Case c : {Case{1441, 527, 1280}, Case{1441, 529, 768}, Case{1441, 528, 100}, Case{1440, 400, 100},
                       Case{2000, 600, 768}, Case{2000, 500, 1280}}) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    cam.SetLeft(100);
    TVoltaro& hero = p.hero();
    hero.SetX(c.x);
    hero.SetY(c.y);
    hero.FSpeedY = 0;
    p.Pass();
    EXPECT_EQ(cam.GetLeft(), c.left);
  }
  // Made with the hero past 1280, it sets 1280 at once.
  cam.SetLeft(100);
  p.hero().SetX(1300);
  auto* s = new TCameraSetterG2(&g, &p.hero());
  EXPECT_EQ(cam.GetLeft(), 1280);
  delete s;
}

}  // namespace
}  // namespace vqx

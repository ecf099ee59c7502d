// A hero who climbs a ladder out of the liquid is out of it once his top is above the surface,
// as one who jumps out is: at the ladder's top he stands there, not pulled back down to the
// surface. Through the stage tick in the two liquid rooms of the placeholder set: kablo's
// flooded room (section 7, its ladder in column 116 up through the top row to the ledge of
// row 4) and morbek3's pool
// (section 14, its ladder in column 236 up to the ledge of row 18).
#include <gtest/gtest.h>

#include <string>

#include "engine/game.h"
#include "engine/keys.h"
#include "stage/hero.h"
#include "tests/stage_play.h"

namespace vqx {
namespace {

struct LadderCase {
  const char* Stage;
  int Section;
  int LadderColumn;
  int TopY;  // where he stands on the ladder's top
};

void ClimbOut(const LadderCase& c) {
  test::StagePlay p;
  p.EnterPlaying(c.Stage, c.Section);
  TGame& g = p.g();
  TVoltaro& h = p.hero();
  ASSERT_EQ(g.FLiquidOn, 1);
  const int x = c.LadderColumn * 16 - 8;  // on the ladder
  constexpr int kDepth = 8;               // his top under the surface
  // Clear of the pool's floor there (kablo's surface rises and falls).
  for (int i = 0; i < 600 && g.IsTileBlocked(x + 16, g.FLiquidY + kDepth + 31); ++i) p.Pass();
  ASSERT_FALSE(g.IsTileBlocked(x + 16, g.FLiquidY + kDepth + 31));
  // He is in the liquid at the ladder and takes it.
  p.Stand(x, g.FLiquidY + kDepth);
  h.SetState(hsAir, 0);
  h.FInWater = 1;
  h.FScriptInvincible = 1;
  p.rig.Key(VK_UP, true);
  p.Pass();
  ASSERT_EQ(h.FState, hsLadder);
  ASSERT_EQ(h.FInWater, 1);
  // In the liquid while his top is under the surface, out of it from the tick it is above
  // (the surface his step meets is the one before the tick's end moves it).
  bool out = false;
  const size_t log = p.LogSize();
  for (int t = 0; t < 1000 && h.FState == hsLadder; ++t) {
    const int surface = g.FLiquidY;
    p.Pass();
    out = out || h.FY < surface;
    ASSERT_EQ(h.FInWater, out ? 0 : 1) << "tick " << t << " y " << h.FY << " surface " << surface;
  }
  EXPECT_TRUE(out);
  EXPECT_TRUE(p.Logged("\twaterin\t", log)) << "leaving, with its sound";
  p.rig.Key(VK_UP, false);
  ASSERT_EQ(h.FState, hsStand) << "up on the ladder's top";
  EXPECT_EQ(h.FY, c.TopY);
  EXPECT_EQ(h.FInWater, 0);
  // He stays there.
  for (int i = 0; i < 60; ++i) {
    p.Pass();
    ASSERT_EQ(h.FY, c.TopY) << "tick " << i;
    ASSERT_EQ(h.FState, hsStand) << "tick " << i;
  }
  EXPECT_EQ(h.FInWater, 0);
}

TEST(LiquidLadder, AHeroWhoClimbsOutOfTheLiquidStandsOnTheLaddersTop) {
  const LadderCase cases[] = {{"kablo", 7, 116, 4 * 16 - 31}, {"morbek3", 14, 236, 18 * 16 - 31}};
  for (const LadderCase& c : cases) {
    SCOPED_TRACE(c.Stage);
    ClimbOut(c);
  }
}

}  // namespace
}  // namespace vqx

// The coil stage's objects in the placeholder "hoppo" stage, driven through the stage tick:
// the pads' launches and pushes by the hero's motion and the Jump key, the bouncy block, the
// punch block's placement, punch timing, fist, damage, quarter turns and the wall it shoves,
// the hopping coil's hops and turns, and the big coil robot's hops, turns, drop and death.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bosses/hoppo/hoppoman.h"
#include "enemies/hoppo/hoppo_hoppers.h"
#include "enemies/hoppo/hoppo_pads.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"
#include "tests/test_common_enemies.h"

namespace vqx {
namespace {

// "hoppo" section `section`, faded in, its objects cleared away, the hero standing at x.
struct HoppoPlay : test::CommonPlay {
  explicit HoppoPlay(int section = 6, double x = 1560, double y = 161) {
    EnterPlaying("hoppo", section);
    Stand(x, y);
    ClearObjects();
  }
  const std::string& Channel(int ch) { return g().FSE->FChannelKeys[static_cast<size_t>(ch)]; }
  void ClearChannels() {
    for (std::string& k : g().FSE->FChannelKeys) k.clear();
  }
  // The hero in the air at (x, y) with a vertical speed.
  void Air(double x, double y, int speed) {
    Stand(x, y);
    hero().SetState(hsAir, 0);
    hero().FSpeedY = speed;
  }
};

TEST(HoppoPads, AFloorPadLaunchesAHeroLandingOnItButNotOneRisingThroughIt) {
  struct Case {
    const char* line;
    bool air;
    int speed;
    bool jumpHeld;
    bool launched;
    int speedAfter;
  };
  const Case cases[] = {
      {"coil1,100,11,Up,1", false, 0, false, true, -20},  // standing on it
      {"coil2,100,11,Up,1", true, 4, false, true, -20},   // falling onto it; the key names only the routine
      {"coil1,100,11,Up,1", true, 4, true, true, -30},    // Jump held: higher
      {"coil1,100,11,Up,1", true, -4, false, false, 0},   // rising through it
  };
  for (const Case& c : cases) {
    HoppoPlay p;
    auto* pad = p.Spawn<TCoil1>(c.line);
    ASSERT_NE(pad, nullptr) << c.line;
    EXPECT_EQ(pad->FKind, ckFloor);
    EXPECT_EQ(pad->FY, 160) << "Up moves the row 16 up";
    if (c.air)
      p.Air(1600, 152, c.speed);  // his feet at Y+25 in the pad's solid half
    else
      p.Stand(1600, 176 - 31);
    if (c.jumpHeld) p.rig.Key('Z', true);
    p.ClearChannels();
    p.Pass();
    TVoltaro& h = p.hero();
    if (c.launched) {
      EXPECT_EQ(h.FState, hsAir) << c.line;
      EXPECT_EQ(h.FSpeedY, c.speedAfter) << c.line;
      EXPECT_EQ(h.FY, 160 + 16 - 26) << "placed by the pad's touch box";
      EXPECT_EQ(h.FJumpCut, 0);
      EXPECT_EQ(pad->FAnimIndex, cpSpring);
      EXPECT_EQ(p.Channel(kSeHeroChannel), "coil1");
    } else {
      EXPECT_EQ(pad->FAnimIndex, cpRest) << c.line;
      EXPECT_NE(p.Channel(kSeHeroChannel), "coil1");
    }
  }
}

TEST(HoppoPads, ACeilingPadPushesARisingHeroDownButNotAFallingOne) {
  for (const int speed : {-12, 6}) {
    HoppoPlay p;
    auto* pad = p.Spawn<TCoil1>("coil1,100,7,Down,2");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->FKind, ckCeiling);
    EXPECT_EQ(p.CountOf<TCoil1>(*p.g().FEnemies), 2) << "two side by side";
    p.Air(1606, 112 + 12, speed);  // under the second pad
    p.ClearChannels();
    p.Pass();
    if (speed < 0) {
      EXPECT_EQ(p.hero().FSpeedY, 20);
      EXPECT_EQ(p.hero().FState, hsAir);
      EXPECT_EQ(pad->FAnimIndex, cpSpring);
      EXPECT_EQ(p.Channel(kSeCoilChannel), "coil1");
    } else {
      EXPECT_EQ(pad->FAnimIndex, cpRest);
      EXPECT_NE(p.Channel(kSeCoilChannel), "coil1");
    }
  }
}

TEST(HoppoPads, AWallPadPushesTheHeroAwayOnceWhileHisPushRuns) {
  struct Case {
    const char* line;
    double start;
    int key;
    int push;
    int channel;
  };
  // A left pad at column 100 (Left moves it one tile left; its solid half is column 100);
  // a right pad at column 100 (its solid half is column 100 too).
  const Case cases[] = {{"coil2,100,10,Left,2", 1600 - 40, VK_RIGHT, -40, kSeEffectChannel},
                        {"coil2,100,10,Right,2", 1600 + 30, VK_LEFT, 40, 5}};
  for (const Case& c : cases) {
    HoppoPlay p;
    auto* pad = p.Spawn<TCoil2>(c.line);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(p.CountOf<TCoil2>(*p.g().FEnemies), 2) << "stacked";
    p.Stand(c.start);
    p.hero().FDir = c.key == VK_RIGHT ? 0 : 1;
    p.rig.Key(c.key, true);
    int pushedAt = -1, pushes = 0;
    for (int t = 0; t < 60; ++t) {
      p.ClearChannels();
      p.Pass();
      if (p.Channel(c.channel) == "coil1") {
        ++pushes;
        if (pushedAt < 0) {
          pushedAt = t;
          EXPECT_EQ(p.hero().FPushSpeed, c.push) << c.line;
          EXPECT_EQ(p.hero().FSpeedY, 14) << "down without Jump";
        }
      }
    }
    EXPECT_GE(pushedAt, 0) << c.line;
    EXPECT_EQ(pushes, 1) << "no new push while the push runs: " << c.line;
  }
}

TEST(HoppoPads, TheBouncyBlockBouncesTheHeroWithoutChangingHisState) {
  {
    HoppoPlay p;
    auto* b = p.Spawn<TByonBlock>("byon_block,100,9");
    ASSERT_NE(b, nullptr);
    p.Air(1600, 122, 4);  // falling onto its top (his feet at Y+25)
    p.ClearChannels();
    p.Pass();
    EXPECT_EQ(b->FAnimIndex, bbFromTop);
    EXPECT_EQ(p.hero().FState, hsAir);
    EXPECT_LE(p.hero().FSpeedY, -19);
    EXPECT_EQ(p.Channel(kSeHeroChannel), "coil1");
  }
  {
    HoppoPlay p;
    auto* b = p.Spawn<TByonBlock>("byon_block,100,6");
    ASSERT_NE(b, nullptr);
    p.Air(1600, 126, -16);  // rising into its underside (his head at Y+2)
    p.ClearChannels();
    p.Pass();
    EXPECT_EQ(b->FAnimIndex, bbFromBelow);
    EXPECT_GE(p.hero().FSpeedY, 20);
    EXPECT_EQ(p.Channel(kSeHeroChannel), "coil1");
  }
}

// ---------------------------------------------------------------------------------------
// The punch block

TEST(HoppoPBlock, ItsFacingPlacesItsSolidBoxAtTheSpawnPointPlusEight) {
  struct Case {
    const char* word;
    uint8_t facing, dir, vflip;
    int width, height;
    TRect solid;
  };
  const Case cases[] = {
      {"Up", pfUp, 0, 0, 48, 96, {12, 56, 35, 79}},      {"Down", pfDown, 0, 1, 48, 96, {12, 16, 32, 39}},
      {"Right", pfRight, 0, 0, 96, 48, {16, 12, 39, 35}}, {"Left", pfLeft, 1, 0, 96, 48, {56, 12, 79, 35}},
      {"Sideways", pfUp, 0, 0, 48, 96, {12, 56, 35, 79}},
  };
  for (const Case& c : cases) {
    HoppoPlay p(10, 2600);
    auto* b = p.Spawn<TPBlock>(std::string("pblock,165,7,") + c.word);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->FFacing, c.facing) << c.word;
    EXPECT_EQ(b->FDir, c.dir) << c.word;
    EXPECT_EQ(b->FVFlip, c.vflip) << c.word;
    EXPECT_EQ(b->FWidth, c.width);
    EXPECT_EQ(b->FHeight, c.height);
    EXPECT_EQ(b->FSolidBox, c.solid) << c.word;
    EXPECT_EQ(b->FX + b->FSolidBox.Left, 165 * 16 + 8) << c.word;
    EXPECT_EQ(b->FY + b->FSolidBox.Top, 7 * 16 + 8) << c.word;
    EXPECT_FALSE(RectIsSet(b->FTouchBox));
    EXPECT_EQ(b->FPower, 2);
    EXPECT_EQ(b->FTargetable, 0);
    EXPECT_EQ(b->FWallOn, 0);
  }
}

TEST(HoppoPBlock, ItPunchesEvery180TicksAfterA45TickWarningWithTheFistAsItsTouchBox) {
  HoppoPlay p(10, 2600);
  auto* b = p.Spawn<TPBlock>("pblock,165,7,Up");
  ASSERT_NE(b, nullptr);
  // Tick by tick: the first tick of the warning and of the punch, and the fist's top.
  int warnAt = -1, punchAt = -1, byonAt = -1;
  std::vector<int> tops;
  for (int t = 1; t <= 330; ++t) {
    p.ClearChannels();
    p.Pass();
    if (warnAt < 0 && b->FAnimIndex == pbWarn) warnAt = t;
    if (punchAt < 0 && b->FAnimIndex == pbPunch) punchAt = t;
    bool byon = false;
    for (const std::string& k : p.g().FSE->FChannelKeys) byon = byon || k == "byon";
    if (byonAt < 0 && byon) byonAt = t;
    const int top = RectIsSet(b->FTouchBox) ? b->FTouchBox.Top : -1;
    if (tops.empty() || tops.back() != top) tops.push_back(top);
    if (RectIsSet(b->FTouchBox)) {
      EXPECT_EQ(b->FTouchBox.Left, 16);
      EXPECT_EQ(b->FTouchBox.Right, 31);
      EXPECT_EQ(b->FTouchBox.Bottom, 56);
    }
  }
  // Activated on the first tick, it counts 180 in entry 0; the warning is 9 x 5 ticks, the
  // first of them drawn on the tick that starts it (the entries are seen after the drawing).
  EXPECT_EQ(warnAt - 1, 180);
  EXPECT_EQ(punchAt - warnAt, 9 * 5 - 1);
  EXPECT_EQ(byonAt - punchAt, 1 + 3 + 3 + 1) << "tick 1 of entry 12";
  EXPECT_EQ(tops, (std::vector<int>{-1, 52, 33, 16, 1, 16, 1, 16, 33, 52, -1}));
}

TEST(HoppoPBlock, TheFistHurtsTheHeroByTheBlocksPower) {
  HoppoPlay p(10, 2600);
  auto* b = p.Spawn<TPBlock>("pblock,165,9,Right");
  ASSERT_NE(b, nullptr);
  // The hero right of the block, where the fist reaches.
  p.Stand(b->FX + 60);
  const int hp = p.hero().FHP;
  for (int t = 0; t < 260 && p.hero().FHP == hp; ++t) p.Pass();
  EXPECT_EQ(hp - p.hero().FHP, 2 * p.g().FEnemyDamage);
  EXPECT_GE(b->FAnimIndex, pbPunch);
}

TEST(HoppoPBlock, AHeroLeavingItInTheAirTurnsItAQuarter) {
  struct Case {
    const char* word;
    uint8_t heroDir;
    bool rising;
    int entry;
    uint8_t after;
  };
  const Case cases[] = {
      {"Up", 0, true, pbTurnB, pfLeft},     // jumping up facing right: counter-clockwise
      {"Up", 1, true, pbTurnA, pfRight},    // facing left: clockwise
      {"Up", 1, false, pbTurnB, pfLeft},    // walking off facing left
      {"Left", 0, true, pbTurnA, pfDown},   // Down or Left blocks the other way round
      {"Right", 0, false, pbTurnA, pfDown},
  };
  for (const Case& c : cases) {
    HoppoPlay p(10, 2600);
    auto* b = p.Spawn<TPBlock>(std::string("pblock,165,8,") + c.word);
    ASSERT_NE(b, nullptr);
    // Stood on, then in the air.
    p.Stand(b->FX + b->FSolidBox.Left, b->FY + b->FSolidBox.Top - 31);
    p.Pass();
    ASSERT_EQ(b->FStoodOn, 1) << c.word;
    p.Air(b->FX + b->FSolidBox.Left, b->FY + b->FSolidBox.Top - 60, c.rising ? -20 : 4);
    p.hero().FDir = c.heroDir;
    p.ClearChannels();
    p.Pass();
    EXPECT_EQ(b->FAnimIndex, c.entry) << c.word;
    EXPECT_EQ(b->FStoodOn, 0);
    p.Pass(5);
    EXPECT_EQ(b->FFacing, std::string(c.word) == "Up" ? pfUp : std::string(c.word) == "Left" ? pfLeft : pfRight);
    p.Pass();
    EXPECT_EQ(b->FFacing, c.after) << c.word << " on the last of its 7 ticks";
    EXPECT_EQ(b->FAnimIndex, pbRest);
    // Its solid box starts where the spawn line put it, whatever the facing.
    EXPECT_EQ(b->FX + b->FSolidBox.Left, 165 * 16 + 8);
    EXPECT_EQ(b->FY + b->FSolidBox.Top, 8 * 16 + 8);
  }
}

TEST(HoppoPBlock, TheMarkedBlockHoldsTheWallUntilItsPunchesShoveItOutOfTheView) {
  // The wall room's view begins at the wall's left face (X 2816); the hero waits right of the
  // block, which stands right of the wall.
  HoppoPlay p(11, 2910, 513);
  p.cam().SetY(352);  // where the view comes to rest after his drop from the top row
  TGame& g = p.g();
  auto* b = p.Spawn<TPBlock>("pblock,179,32,Left,wall");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->FWallOn, 1);
  for (int c = kHoppoWallColumn; c < kHoppoWallColumn + 2; ++c)
    for (int r = kHoppoWallRow; r < kHoppoWallRow + kHoppoWallRows; ++r) EXPECT_EQ(g.TileAttr(c * 16, r * 16), 15);
  EXPECT_EQ(g.TileAttr(kHoppoWallColumn * 16, (kHoppoWallRow + 4) * 16), 15) << "the floor below";
  EXPECT_EQ(g.TileAttr(kHoppoWallColumn * 16, (kHoppoWallRow - 1) * 16), 0);
  // Walking left from between the block and the wall, he is held by the wall.
  p.Stand(2850, 513);
  p.hero().FScriptInvincible = 1;
  p.rig.Key(VK_LEFT, true);
  p.Pass(20);
  p.rig.Key(VK_LEFT, false);
  EXPECT_EQ(p.hero().FX + 10, (kHoppoWallColumn + 2) * 16) << "the wall held him";
  p.Stand(2910, 513);
  int moves = 0, eq = 0, clearedAt = -1;
  for (int t = 0; t < 1500 && b->FWallOn == 1; ++t) {
    const int x = b->FWallX;
    p.ClearChannels();
    p.Pass();
    if (b->FWallX != x) {
      EXPECT_EQ(x - b->FWallX, 4);
      EXPECT_GE(b->FAnimIndex, pbFistOutFrom);
      ++moves;
    }
    for (const std::string& k : g.FSE->FChannelKeys) eq += k == "eq" ? 1 : 0;
    if (b->FWallOn == 0) clearedAt = t;
  }
  ASSERT_GE(clearedAt, 0);
  EXPECT_EQ(eq, 1) << "on the first move only";
  EXPECT_EQ(p.cam().GetLeft(), kHoppoWallX);
  EXPECT_LT(b->FWallX + 32, p.cam().GetLeft());
  EXPECT_EQ(moves, (kHoppoWallX - b->FWallX) / 4);
  for (int c = kHoppoWallColumn; c < kHoppoWallColumn + 2; ++c)
    for (int r = kHoppoWallRow; r < kHoppoWallRow + kHoppoWallRows; ++r) EXPECT_EQ(g.TileAttr(c * 16, r * 16), 0);
  EXPECT_EQ(g.FStageMarks[kHoppoWallMark], 1);
  // Made again in this stage visit, the marked block has no wall.
  auto* again = p.Spawn<TPBlock>("pblock,179,32,Left,wall");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->FWallOn, 0);
  EXPECT_EQ(g.TileAttr(kHoppoWallColumn * 16, kHoppoWallRow * 16), 0);
}

TEST(HoppoPBlock, TheWallStaysWhileTheMarkedBlockFacesAnotherWay) {
  HoppoPlay p(11, 2910, 513);
  p.cam().SetY(352);
  auto* b = p.Spawn<TPBlock>("pblock,179,32,Up,wall");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->FWallOn, 1);
  p.Pass(400);
  EXPECT_EQ(b->FWallX, kHoppoWallX);
  EXPECT_EQ(p.g().TileAttr(kHoppoWallColumn * 16, kHoppoWallRow * 16), 15);
}

// ---------------------------------------------------------------------------------------
// The hopping coil

TEST(HoppoCoiln, ItHopsAtOneAndAHalfPixelsWithStoredSpeedsAlternatingHighAndLow) {
  // Section 8 has no ledge to bump into.
  HoppoPlay p(8, 2240);  // clear of the exit at the right end
  auto* c = p.Spawn<TCoiln>("coiln,129,9,cdLeft");
  ASSERT_NE(c, nullptr);
  p.Pass();
  EXPECT_EQ(c->FDir, 0) << "faces the hero on activation, whatever its line says";
  std::vector<int> stored;
  for (int t = 0; t < 220; ++t) {
    const double x = c->FExactX;
    const int entry = c->FAnimIndex;
    const int frame = c->FAnimFrames[static_cast<size_t>(entry)];
    p.Stand(2240);
    p.Pass();
    if (frame >= 1 && frame <= 7) {
      EXPECT_DOUBLE_EQ(c->FExactX - x, 1.5) << "tick " << t;
    } else {
      EXPECT_DOUBLE_EQ(x, c->FExactX) << "tick " << t;
    }
    if (c->FAnimIndex == cnLand && entry != cnLand) {
      stored.push_back(c->FSpeedY);
      EXPECT_EQ(c->FY, 192 / 16 * 16 - 47) << "snapped onto the floor";
    }
  }
  // The first landing comes at once (it starts on the floor), after the first spring.
  ASSERT_GE(stored.size(), 3u);
  for (size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i], i % 2 == 0 ? -26 : -20) << i;
}

// The coil placed in section 7 hops its full hops towards a hero at the room's left end: no
// ledge above its way cuts them short.
TEST(HoppoCoiln, ThePlacedCoilHopsItsFullHopsTowardsTheHero) {
  test::CommonPlay p;
  p.EnterPlaying("hoppo", 7);
  TCoiln* c = nullptr;
  for (TCoiln* e : p.g().FEnemies->OfType<TCoiln>()) c = e;
  ASSERT_NE(c, nullptr);
  const int floor = 192 - 47;
  std::vector<int> rises;
  int peak = floor;
  bool landed = false;  // it starts a pixel above the floor
  for (int t = 0; t < 600; ++t) {
    p.Stand(1800);
    p.Pass();
    landed = landed || c->FY == floor;
    if (!landed) continue;
    if (c->FY < floor) {
      peak = std::min(peak, c->FY);
    } else if (peak < floor || c->FY == floor) {
      if (peak < floor) rises.push_back(floor - peak);
      peak = floor;
    }
  }
  ASSERT_GE(rises.size(), 4u);
  for (size_t i = 0; i < rises.size(); ++i) EXPECT_GE(rises[i], 24) << "hop " << i << ": " << rises[i];
}

TEST(HoppoCoiln, ItTurnsAtAWall) {
  // Section 0 has the map's left wall in column 0; the hero beyond it keeps the coil facing
  // left until the wall turns it.
  HoppoPlay p(0, 20);
  auto* c = p.Spawn<TCoiln>("coiln,5,9,cdLeft");
  ASSERT_NE(c, nullptr);
  int turnedAt = -1;
  for (int t = 0; t < 600 && turnedAt < 0; ++t) {
    p.Stand(20);
    p.Pass();
    if (c->FDir == 0 && c->FAnimIndex != cnCrouch) turnedAt = t;
  }
  ASSERT_GE(turnedAt, 0);
  EXPECT_EQ(c->FX, 7) << "snapped off the wall at (X+9) div 16 x 16 + 7";
}

// ---------------------------------------------------------------------------------------
// The big coil robot

TEST(HoppoBobbaroo, ANormalRobotFacesTheHeroAndHops32PxAtATime) {
  HoppoPlay p(8, 2060);
  auto* r = p.Spawn<TBobbaroo>("bobba_roo,140,9,Normal");
  ASSERT_NE(r, nullptr);
  p.Pass();
  EXPECT_EQ(r->FDir, 1) << "the hero is to its left";
  EXPECT_EQ(r->FY + 48, 192) << "standing on the floor";
  EXPECT_EQ(r->FX, 140 * 16 - 48);
  EXPECT_EQ(r->FReversed, 0);
  std::vector<std::pair<int, int>> moves;  // (tick, x)
  for (int t = 1; t <= 200; ++t) {
    const int x = r->FX;
    p.Stand(2060);
    p.Pass();
    if (r->FX != x) moves.emplace_back(t, r->FX);
  }
  ASSERT_GE(moves.size(), 3u);
  EXPECT_EQ(moves[0].second, 140 * 16 - 48 - 32);
  // Entries 0-5 and 9-17 of 4 ticks each; the hop's end starts entry 0 on a tick that also
  // draws it, so a hop takes one tick less than its 60.
  EXPECT_EQ(moves[1].first - moves[0].first, 59);
  EXPECT_EQ(moves[2].first - moves[1].first, 59);
  EXPECT_EQ(moves[1].second, moves[0].second - 32);
}

TEST(HoppoBobbaroo, ItTurnsAtAWallAndFacesTheHeroWhateverItsWord) {
  HoppoPlay p(0, 100);
  auto* r = p.Spawn<TBobbaroo>("bobba_roo,6,9,Sideways");
  ASSERT_NE(r, nullptr);
  p.Stand(20);
  p.Pass();
  ASSERT_EQ(r->FDir, 1);
  EXPECT_EQ(r->FReversed, 0);
  int turnX = -1, turnTicks = 0;
  for (int t = 0; t < 400 && r->FDir == 1; ++t) {
    p.Stand(20);
    p.Pass();
    if (r->FAnimIndex >= brTurn && r->FAnimIndex <= brTurnEnd) {
      if (turnX < 0) turnX = r->FX;
      EXPECT_EQ(r->FX, turnX);
      ++turnTicks;
    }
  }
  ASSERT_EQ(r->FDir, 0);
  EXPECT_EQ(turnX + 28, 12) << "the wall of column 0 just ahead";
  EXPECT_EQ(turnTicks, 30 + 8 * 4 + 30 - 1);
  EXPECT_EQ(r->FX, turnX + 16) << "the turn ends 16 px on";
  EXPECT_EQ(r->FAnimIndex, brHopOn) << "the hop goes on from entry 12";
}

TEST(HoppoBobbaroo, AReversedRobotDropsFromTheCeilingOntoAHeroBelow) {
  HoppoPlay p(9, 2330);
  auto* r = p.Spawn<TBobbaroo>("bobba_roo,150,2,Reverse");
  ASSERT_NE(r, nullptr);
  p.Pass();
  EXPECT_EQ(r->FReversed, 1);
  EXPECT_EQ(r->FY, 0) << "32 px up";
  EXPECT_EQ(r->FX, 150 * 16 - 48);
  // The box is mirrored both ways: frame 8 (0, 0)-(15, 47) in the 64 x 80 cell.
  int droppedAt = -1, landedAt = -1;
  for (int t = 0; t < 400 && landedAt < 0; ++t) {
    p.Stand(r->FX + 8);  // under the strip at X+16
    p.Pass();
    if (droppedAt < 0 && r->FReversed == 0) {
      droppedAt = t;
      EXPECT_EQ(r->FY, 32);
      EXPECT_EQ(r->FAnimIndex, brDrop);
    }
    if (droppedAt >= 0 && r->FAnimIndex == brLanded) landedAt = t;
  }
  ASSERT_GE(droppedAt, 0);
  ASSERT_GE(landedAt, 0);
  EXPECT_EQ(r->FY + 80, 192) << "on the floor";
  EXPECT_EQ(r->FSpeedY, 0);
}

TEST(HoppoBobbaroo, ShotDownItBurstsAndMayDrop) {
  HoppoPlay p(8, 2060);
  auto* r = p.Spawn<TBobbaroo>("bobba_roo,140,7,Normal");
  ASSERT_NE(r, nullptr);
  p.Pass();
  ASSERT_TRUE(RectIsSet(r->FDamageBox));
  EXPECT_EQ(r->FDamageBox, r->FTouchBox);
  r->FHP = 1;
  p.g().FHeroAttacks->Add(new test::TStillShot(&p.g(), r->FX + r->FDamageBox.Left + 4, r->FY + r->FDamageBox.Top + 4, 0));
  p.Pass();
  EXPECT_EQ(r->FActive, 0);
  EXPECT_EQ(r->FSpawnState, 0);
  EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1);
}

}  // namespace
}  // namespace vqx

namespace vqx {
namespace {

// Every object of the coil stage stands in a section of the placeholder stage.
TEST(HoppoPlaceholder, EachSectionHoldsItsObjects) {
  struct Case {
    int section;
    int coil1, coil2, byon, coiln, robots, blocks, boss;
  };
  const Case cases[] = {
      {6, 4, 3, 0, 0, 0, 0, 0},  {7, 0, 0, 1, 1, 0, 0, 0},  {8, 0, 0, 0, 0, 1, 0, 0},  {9, 0, 0, 0, 0, 1, 0, 0},
      {10, 0, 0, 0, 0, 0, 2, 0}, {11, 0, 0, 0, 0, 0, 1, 0}, {12, 2, 0, 0, 1, 0, 1, 0}, {13, 0, 0, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    test::CommonPlay p;
    p.Enter("hoppo", c.section);
    TTwinList& e = *p.g().FEnemies;
    EXPECT_EQ(p.CountOf<TCoil1>(e), c.coil1) << c.section;
    EXPECT_EQ(p.CountOf<TCoil2>(e), c.coil2) << c.section;
    EXPECT_EQ(p.CountOf<TByonBlock>(e), c.byon) << c.section;
    EXPECT_EQ(p.CountOf<TCoiln>(e), c.coiln) << c.section;
    EXPECT_EQ(p.CountOf<TBobbaroo>(e), c.robots) << c.section;
    EXPECT_EQ(p.CountOf<TPBlock>(e), c.blocks) << c.section;
    EXPECT_EQ(p.CountOf<THoppoMan>(e), c.boss) << c.section;
  }
  // The reversed robot and the marked block.
  test::CommonPlay p;
  p.Enter("hoppo", 9);
  for (TBobbaroo* r : p.g().FEnemies->OfType<TBobbaroo>()) EXPECT_EQ(r->FReverseStart, 1);
  p.Enter("hoppo", 11);
  int walls = 0;
  for (TPBlock* b : p.g().FEnemies->OfType<TPBlock>()) walls += b->FWallOn;
  EXPECT_EQ(walls, 1);
}

}  // namespace
}  // namespace vqx

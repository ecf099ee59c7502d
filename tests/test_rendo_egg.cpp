// The hatching egg and its hatchling, placed by their spawn line in the engine test room and
// driven through the stage tick. The room: floor top at 192, a two-tile pit at its left end
// (columns 0-1), a ledge (row 8, columns 8-11) and a ladder (column 12, rows 8-11). Pass
// numbers count from the pass that brings the egg to life.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "enemies/rendo/ovulor.h"
#include "stage/effect.h"
#include "tests/test_common_enemies.h"

namespace vqx {
namespace {

using test::CommonPlay;
using test::TStillShot;
using E = TOvulor;

struct EggPlay : CommonPlay {
  explicit EggPlay(int heroX) {
    Stand(heroX);
    hero().FScriptInvincible = 1;
  }
  // The egg at column `col` of row 10, brought to life by one pass (it drops onto the floor).
  TOvulor* SpawnEgg(int col) {
    auto* e = Spawn<TOvulor>("ovulor," + std::to_string(col) + ",10");
    Pass();
    return e;
  }
  int ActivePieces(const TOvulor& e) const {
    int n = 0;
    for (const TOvulor::TPiece& piece : e.FPieces) n += piece.Active;
    return n;
  }
};

// (pass, entry) at every change of entry, for `passes` passes.
std::vector<std::pair<int, int>> EntryChanges(EggPlay& p, TOvulor& e, int from, int passes) {
  std::vector<std::pair<int, int>> v;
  int entry = e.FAnimIndex;
  for (int pass = from; pass < from + passes; ++pass) {
    p.Pass();
    if (e.FAnimIndex != entry) v.emplace_back(pass, entry = e.FAnimIndex);
  }
  return v;
}

TEST(Ovulor, WarnsOnceWithin85HatchesWithin64AndTheHatchlingJumpsAtTheHero) {
  EggPlay p(224 - 80);
  TOvulor* e = p.SpawnEgg(14);  // X 224, dropped from 160 onto the floor
  EXPECT_EQ(e->FY, 161);
  EXPECT_EQ(e->FHP, 280);
  // 80 px away: one warning wobble of two 32-tick loops (the first entry is a tick short:
  // the drawing steps it on the tick it is set), then still for good.
  EXPECT_EQ(
      EntryChanges(p, *e, 1, 300),
      (std::vector<std::pair<int, int>>{
          {1, E::eWobble}, {8, 2}, {16, 3}, {24, 4}, {32, 1}, {40, 2}, {48, 3}, {56, 4}, {64, 1}, {65, E::eStill}}));
  EXPECT_EQ(e->FAnimLoops, 2);
  // 60 px away: the hatching wobble (two loops), the crack (40 ticks), the hatch.
  p.Stand(224 - 60);
  const int h = 301;
  EXPECT_EQ(EntryChanges(p, *e, h, 104), (std::vector<std::pair<int, int>>{{h, E::eWobble},
                                                                           {h + 7, 2},
                                                                           {h + 15, 3},
                                                                           {h + 23, 4},
                                                                           {h + 31, 1},
                                                                           {h + 39, 2},
                                                                           {h + 47, 3},
                                                                           {h + 55, 4},
                                                                           {h + 63, 1},
                                                                           {h + 64, E::eCrack},
                                                                           {h + 71, 12},
                                                                           {h + 79, 13},
                                                                           {h + 87, 14},
                                                                           {h + 95, E::eCrackLast},
                                                                           {h + 103, E::eHatch}}));
  // Hatched: the record's HP, facing the hero, four more pieces flying up (the three of the
  // crack have fallen out of sight by now).
  EXPECT_EQ(e->FHP, 30);
  EXPECT_EQ(e->FDir, 1);
  EXPECT_EQ(p.ActivePieces(*e), 4);
  for (int n = 3; n <= 6; ++n) EXPECT_EQ(e->FPieces[static_cast<size_t>(n)].Active, 1) << n;
  EXPECT_GE(p.Events("\tbubble\t"), 1);
  // The hatch jump (up 6 quarter pixels, landing 13 ticks later on the floor), 38 ticks
  // landed, then walking at 2 px a tick until the hero is within 32 px: the jump at him.
  EXPECT_EQ(EntryChanges(p, *e, h + 104, 50),
            (std::vector<std::pair<int, int>>{
                {h + 107, E::eHatchAir}, {h + 116, E::eHatchLanded}, {h + 145, E::eHatchRise}, {h + 153, E::eWalk}}));
  EXPECT_EQ(e->FY, 161);
  std::vector<int> xs;
  int jumpedAt = 0;
  for (int pass = h + 154; pass < h + 200 && !jumpedAt; ++pass) {
    p.Pass();
    xs.push_back(e->FX);
    if (e->FAnimIndex == E::eJump) jumpedAt = pass;
  }
  EXPECT_EQ(jumpedAt, h + 167);
  ASSERT_EQ(xs.size(), 14u);
  for (size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(xs[i], 222 - 2 * static_cast<int>(i)) << i;
  EXPECT_EQ(e->FSpeedY, -14);
  // Over the hero and down again, walking on.
  int landedAt = 0;
  for (int pass = h + 168; pass < h + 240 && !landedAt; ++pass) {
    p.Pass();
    if (e->FAnimIndex == E::eWalk) landedAt = pass;
  }
  ASSERT_NE(landedAt, 0);
  EXPECT_EQ(e->FY, 161);
  EXPECT_EQ(e->FX, 196 - 2 * (landedAt - (h + 167)));
}

TEST(Ovulor, TheShellPiecesFlyFromTheCrackAndTheHatchAndFallAway) {
  EggPlay p(40);
  TOvulor* e = p.SpawnEgg(14);
  p.g().FHeroAttacks->Add(new TStillShot(&p.g(), 236, 170, 0));  // starts the hatch at once
  p.Pass();
  p.g().FHeroAttacks->Clear();
  p.Pass(64);  // two wobble loops: the crack begins
  ASSERT_EQ(e->FAnimIndex, E::eCrack);
  struct Piece {
    int n, cell, speedX;
    double x, y;
  };
  // Tick 1 of entries 11, 12 and 13 (8 ticks apart), drawn at once: a quarter of their
  // speed on.
  const Piece crack[] = {
      {0, 7, -3, 224 + 2 - 0.75, 161 + 2}, {1, 7, 3, 224 + 5 + 0.75, 161 + 2}, {2, 7, -3, 224 - 1 - 0.75, 161}};
  for (const Piece& c : crack) {
    while (!e->FPieces[static_cast<size_t>(c.n)].Active) p.Pass();
    const TOvulor::TPiece& piece = e->FPieces[static_cast<size_t>(c.n)];
    EXPECT_EQ(piece.Cell, c.cell) << c.n;
    EXPECT_EQ(piece.SpeedX, c.speedX) << c.n;
    EXPECT_EQ(piece.SpeedY, 1) << c.n;
    EXPECT_DOUBLE_EQ(piece.X, c.x) << c.n;
    EXPECT_DOUBLE_EQ(piece.Y, c.y) << c.n;
  }
  while (e->FAnimIndex != E::eHatch) p.Pass();
  const Piece hatch[] = {{3, 11, -3, 224 - 0.75, 161 - 2.5},
                         {4, 10, 0, 224, 161 - 2.5},
                         {5, 8, 3, 224 + 0.75, 161 - 2.5},
                         {6, 9, 3, 224 + 0.75, 161 - 2.5}};
  for (const Piece& c : hatch) {
    const TOvulor::TPiece& piece = e->FPieces[static_cast<size_t>(c.n)];
    EXPECT_EQ(piece.Active, 1) << c.n;
    EXPECT_EQ(piece.Cell, c.cell) << c.n;
    EXPECT_EQ(piece.SpeedY, -9) << c.n;
    EXPECT_DOUBLE_EQ(piece.X, c.x) << c.n;
    EXPECT_DOUBLE_EQ(piece.Y, c.y) << c.n;
  }
  EXPECT_EQ(e->FPieces[7].Active + e->FPieces[8].Active + e->FPieces[9].Active, 0);
  // Below the view's bottom limit (224) they are gone.
  p.Pass(60);
  EXPECT_EQ(p.ActivePieces(*e), 0);
}

TEST(Ovulor, TheEggHoldsItsHPAShotHatchesItAndTheHatchlingCanBeShotDown) {
  EggPlay p(40);
  TOvulor* e = p.SpawnEgg(14);
  p.g().FHeroAttacks->Add(new TStillShot(&p.g(), 236, 170, 0));
  p.Pass();
  EXPECT_EQ(e->FHP, 270) << "hurt for the rest of the tick";
  EXPECT_EQ(e->FAnimIndex, E::eWobble) << "the hatching wobble at once";
  EXPECT_EQ(e->FAnimLoops, E::kHatchingLoops);
  p.Pass();
  EXPECT_EQ(e->FHP, 280);
  // A second shot during the wobble changes nothing but the HP of that tick.
  p.g().FHeroAttacks->Add(new TStillShot(&p.g(), 236, 170, 0));
  p.Pass(2);
  EXPECT_EQ(e->FAnimLoops, E::kHatchingLoops);
  EXPECT_EQ(e->FHP, 280);
  p.g().FHeroAttacks->Clear();
  while (e->FAnimIndex < E::eHatch) p.Pass();
  EXPECT_EQ(e->FHP, 30);
  EXPECT_EQ(e->FDir, 1) << "the hero is to its left";
  // Three buster shots (10 each) bring the hatchling down with the small burst.
  for (int i = 0; i < 3; ++i) {
    p.g().FHeroAttacks->Add(new TStillShot(&p.g(), e->FX + 12, e->FY + 12, 0));
    p.Pass(8);  // past the blink of the hit
  }
  EXPECT_EQ(e->FActive, 0);
  EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1);
}

TEST(Ovulor, TheHatchlingTurnsAtAWallAndDropsOffAnEdge) {
  EggPlay p(300);                                                      // to its right, too far for a wobble
  for (int row = 10; row < 12; ++row) p.g().SetTileAttr(12, row, 15);  // a wall at x 192-207
  TOvulor* e = p.SpawnEgg(6);                                          // X 96
  p.Pass(20);
  EXPECT_EQ(e->FAnimIndex, E::eStill);
  p.g().FHeroAttacks->Add(new TStillShot(&p.g(), 108, 170, 0));
  p.Pass();
  p.g().FHeroAttacks->Clear();
  while (e->FAnimIndex != E::eWalk) p.Pass();
  EXPECT_EQ(e->FDir, 0) << "hatched facing the hero";
  // Right at 2 px a tick until its X + 24 meets the wall, then left.
  int turnedAt = 0;
  for (int i = 0; i < 60 && !turnedAt; ++i) {
    p.Pass();
    if (e->FDir == 1) turnedAt = e->FX;
  }
  EXPECT_EQ(turnedAt, 192 - 24);
  // Left to the pit (columns 0-1): with nothing under X + 8 and X + 24 it falls.
  int fellAt = 0;
  for (int i = 0; i < 120 && !fellAt; ++i) {
    p.Pass();
    if (e->FY > 161) fellAt = e->FX;
  }
  EXPECT_EQ(fellAt, 6) << "X + 24 past the pit's edge at 32";
}

}  // namespace
}  // namespace vqx

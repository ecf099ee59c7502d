// The path platforms and floor panels of the first fortress stage, placed by their spawn lines
// in section 5 of the placeholder "morbek1" (x 3328-3839, the floor's top at 192) and driven
// through the stage tick: the nine paths, the start step, the spin chip, the landing and the
// carry, the palette drive, the pictures, and the panels' sensing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/morbek1/morbek1_platforms.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/hero.h"
#include "tests/test_morbek1.h"

namespace vqx {
namespace {

using test::Morbek1Play;

constexpr int kSection = 5;
// The usual spawn tile, right of the section's ledge and ladder (columns 216-220).
constexpr int kColumn = 223, kRow = 9;
constexpr int kX = kColumn * 16 - 8, kY = kRow * 16 - 7;  // where that puts the platform

std::string KaitenLine(int column, int row, int path, int step) {
  return "kaiten," + std::to_string(column) + "," + std::to_string(row) + "," + std::to_string(path) + "," +
         std::to_string(step);
}

// The hero standing on a platform (its solid box's top 4 px under its Y).
void StandOn(Morbek1Play& p, const TKaiten& k, int dx = 0) { p.Stand(k.FX + dx, k.FY + 4 - 30); }

struct LetterRun {
  char Letter;
  int Steps;
};

TEST(Kaiten, FollowsEachOfTheNinePathsAPixelATickSixteenTicksALetterAndClosesTheLoop) {
  // The paths as runs of one letter.
  const std::vector<std::vector<LetterRun>> paths = {
      {{'r', 5}, {'d', 8}, {'l', 5}, {'u', 8}},
      {{'r', 8}, {'d', 4}, {'l', 8}, {'u', 4}},
      {{'r', 4}, {'d', 3}, {'r', 5}, {'d', 2}, {'l', 3}, {'d', 3}, {'l', 6}, {'u', 8}},
      {{'r', 11}, {'d', 2}, {'l', 11}, {'u', 2}},
      {{'r', 6}, {'u', 2}, {'r', 7}, {'d', 6}, {'l', 13}, {'u', 4}},
      {{'r', 4}, {'d', 8}, {'l', 4}, {'u', 8}},
      {{'r', 4}, {'d', 6}, {'l', 4}, {'u', 6}},
      {{'r', 8}, {'d', 16}, {'l', 9}, {'u', 5}, {'r', 6}, {'u', 4}, {'l', 5}, {'u', 7}},
      {{'r', 2}, {'d', 9}, {'l', 2}, {'u', 9}},
  };
  for (size_t n = 0; n < paths.size(); ++n) {
    SCOPED_TRACE("path " + std::to_string(n));
    Morbek1Play p(kSection);
    p.Stand(p.x0 + 20);  // out of the way
    TKaiten* k = p.Spawn<TKaiten>(KaitenLine(kColumn, kRow, static_cast<int>(n), 1));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->FX, kX);
    EXPECT_EQ(k->FY, kY);
    EXPECT_EQ(k->FActive, 1);
    int x = kX, y = kY, letters = 0;
    for (const LetterRun& r : paths[n])
      for (int s = 0; s < r.Steps; ++s, ++letters) {
        ASSERT_EQ(k->Letter(), r.Letter) << "letter " << letters;
        ASSERT_EQ(k->FStep, letters + 1);
        for (int t = 0; t < 16; ++t) {
          p.Pass();
          x += r.Letter == 'r' ? 1 : r.Letter == 'l' ? -1 : 0;
          y += r.Letter == 'd' ? 1 : r.Letter == 'u' ? -1 : 0;
          ASSERT_EQ(k->FX, x) << "letter " << letters << " tick " << t;
          ASSERT_EQ(k->FY, y) << "letter " << letters << " tick " << t;
        }
      }
    EXPECT_EQ(static_cast<int>(k->FPath.size()), letters);
    EXPECT_EQ(k->FX, kX) << "the path is closed";
    EXPECT_EQ(k->FY, kY);
    EXPECT_EQ(k->FStep, 1) << "after the last letter the first again";
  }
}

TEST(Kaiten, StartsAtItsStepAnUnknownPathStandsStillAndTheStepIsHeldInsideThePath) {
  struct Case {
    int Path, Step;
    int Held;   // the step it starts with
    int DX, DY;  // its first tick's move
  };
  const Case cases[] = {
      {6, 11, 11, -1, 0},   // path 6 letter 11 is the first 'l'
      {6, 15, 15, 0, -1},   // letter 15 the first 'u'
      {0, 0, 1, 1, 0},      // step 0: the first letter
      {0, -5, 1, 1, 0},
      {0, 999, 26, 0, -1},  // beyond the end: the last letter ('u' of path 0's 26)
      {9, 1, 1, 0, 0},      // no such path: it stands still
      {-1, 3, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("path " + std::to_string(c.Path) + " step " + std::to_string(c.Step));
    Morbek1Play p(kSection);
    p.Stand(p.x0 + 20);
    TKaiten* k = p.Spawn<TKaiten>(KaitenLine(kColumn, kRow, c.Path, c.Step));
    EXPECT_EQ(k->FStep, c.Held);
    p.Pass();
    EXPECT_EQ(k->FX - kX, c.DX);
    EXPECT_EQ(k->FY - kY, c.DY);
  }
  // Held at the last letter, it goes on with the first one once that letter is done.
  {
    Morbek1Play p(kSection);
    p.Stand(p.x0 + 20);
    TKaiten* k = p.Spawn<TKaiten>(KaitenLine(kColumn, kRow, 0, 999));
    p.Pass(16);
    EXPECT_EQ(k->FStep, 1);
    EXPECT_EQ(k->FY, kY - 16);
    p.Pass();
    EXPECT_EQ(k->FX, kX + 1);
  }
  // Without a path it still carries the hero, and its palette drive runs.
  {
    Morbek1Play p(kSection);
    TKaiten* k = p.Spawn<TKaiten>(KaitenLine(kColumn, kRow, 9, 1));
    StandOn(p, *k, 4);
    p.Pass(3);
    EXPECT_EQ(p.hero().FState, hsStand);
    EXPECT_EQ(p.hero().FY, kY + 4 - 30);
    EXPECT_EQ(p.g().FPCKey, "morbek1");
    EXPECT_EQ(p.g().FPCStep, 2);
  }
}

TEST(Kaiten, SpinsWithoutASolidBoxOverTheSpinChipAndTheHeroOnItFallsThrough) {
  Morbek1Play p(kSection);
  TKaiten* k = p.Spawn<TKaiten>(KaitenLine(kColumn, kRow, 3, 1));  // 11 to the right first
  // Its tile is (X div 16, Y div 16): column 222 at first, 224 from X 3584 (tick 24) on, 228
  // from X 3648 (tick 88).
  for (int c = 224; c < 228; ++c) p.g().SetFrontChip(c, kY / 16, kKaitenSpinChip);
  StandOn(p, *k, 4);
  EXPECT_EQ(k->FAnimIndex, TKaiten::eStill);
  p.Pass(23);
  EXPECT_FALSE(k->Spinning());
  EXPECT_EQ(p.hero().FState, hsStand);
  EXPECT_EQ(p.hero().FX, kX + 4 + 23) << "carried a pixel a tick";
  p.Pass();
  EXPECT_EQ(k->FX, 3584);
  EXPECT_TRUE(k->Spinning());
  EXPECT_EQ(k->FAnimIndex, TKaiten::eSpin);
  EXPECT_FALSE(RectIsSet(k->FSolidBox));
  EXPECT_EQ(p.hero().FState, hsAir) << "nothing holds him: he walks off";
  const int heroY = p.hero().FY;
  p.Pass(4);
  EXPECT_GT(p.hero().FY, heroY);
  // The spin's frames: 2, 4, ..., 14, 0 three ticks each, round and round.
  std::vector<int> frames;
  for (int t = 0; t < 27; ++t) {
    frames.push_back(k->FAnimFrames[static_cast<size_t>(k->FAnimIndex)]);
    p.Pass();
  }
  EXPECT_TRUE(k->Spinning());
  std::vector<int> changes;
  for (size_t i = 0; i < frames.size(); ++i)
    if (i == 0 || frames[i] != frames[i - 1]) changes.push_back(frames[i]);
  ASSERT_GE(changes.size(), 9u);
  for (size_t i = 1; i + 1 < changes.size(); ++i)
    EXPECT_EQ(changes[i + 1], (changes[i] + 2) % 16) << "frame after " << changes[i];
  // Past the chips it stands still and solid again.
  while (k->FX < 3648) p.Pass();
  EXPECT_FALSE(k->Spinning());
  EXPECT_EQ(k->FSolidBox.Top, 4);
  EXPECT_EQ(k->FSolidBox.Right, 29);
}

TEST(Kaiten, LandsAFallingHeroCarriesHimByItsLetterAndHoldsOnlyAnAirborneHeroBySides) {
  Morbek1Play p(kSection);
  TKaiten* k = p.Spawn<TKaiten>(KaitenLine(kColumn, kRow, 4, 1));  // six 'r', then "uu"
  TVoltaro& h = p.hero();
  // Falling onto it from above.
  p.Stand(kX + 4, kY - 60);
  h.SetState(hsAir, 0);
  h.FSpeedY = 8;
  const int before = p.While([&] { return h.FState == hsAir; }, 60);
  EXPECT_GT(before, 0);
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(h.FAnimFrames[0], 16) << "the landing pose";
  EXPECT_EQ(p.Channel(kSeHeroChannel), "etyakuti");
  EXPECT_EQ(h.FY, k->FY + 4 - 30);
  // Carried by the letter in force when he touches it (so on the last tick of a letter, by
  // the next one): level on a level letter, a pixel higher while it rises.
  bool rose = false;
  for (int t = 0; t < 200 && k->FStep <= 8; ++t) {
    const int hx = h.FX;
    p.Pass();
    const char letter = k->Letter();
    rose = rose || letter == 'u';
    ASSERT_EQ(h.FX, hx + (letter == 'r') - (letter == 'l')) << t;
    ASSERT_EQ(h.FY, k->FY + 4 - 30 + (letter == 'd') - (letter == 'u')) << t;
    ASSERT_EQ(h.FState, hsStand) << t;
  }
  EXPECT_TRUE(rose);
  EXPECT_EQ(k->FStep, 9) << "carried up both steps and on to the right";
  // Its side: a standing hero overlapping it is not pushed, an airborne one is.
  Morbek1Play q(kSection);
  TKaiten* s = q.Spawn<TKaiten>(KaitenLine(kColumn, kRow, 9, 1));
  TVoltaro& g = q.hero();
  q.Stand(s->FX - 19, s->FY - 8);  // only his right side's middle point inside its box
  g.FHover = 1;
  g.SetState(hsStand, 0);
  q.Pass();
  EXPECT_EQ(g.FX, s->FX - 19) << "standing, not held off";
  g.SetState(hsAir, 0);
  g.FSpeedY = 0;
  q.Pass();
  EXPECT_EQ(g.FX, s->FX + 2 - 22) << "in the air, held off its left edge";
}

TEST(Kaiten, RiddenItRunsThePaletteChangeOneStepATickAndLeftTwoStepsBackToZero) {
  Morbek1Play p(kSection);
  TGame& g = p.g();
  TKaiten* k = p.Spawn<TKaiten>(KaitenLine(kColumn, kRow, 9, 1));  // standing still
  ASSERT_TRUE(g.FPCKey.empty());
  StandOn(p, *k, 4);
  p.Pass();
  EXPECT_EQ(k->FRidden, 1) << "the hero's contact of this tick, for the drawing";
  EXPECT_TRUE(g.FPCKey.empty()) << "the platform's action ran before the contact";
  std::vector<int> steps;
  for (int t = 0; t < 64; ++t) {
    p.Pass();
    steps.push_back(g.FPCStep);
    ASSERT_EQ(g.FPCState, kPcHeld) << t;
  }
  EXPECT_EQ(g.FPCKey, "morbek1");
  EXPECT_EQ(k->FPaletteOn, 1);
  for (int t = 0; t < 64; ++t) EXPECT_EQ(steps[static_cast<size_t>(t)], std::min(t + 1, 60)) << t;
  // He leaves: two steps back a tick, from the tick after.
  p.Stand(k->FX + 200);
  steps.clear();
  for (int t = 0; t < 34; ++t) {
    p.Pass();
    steps.push_back(g.FPCStep);
  }
  EXPECT_EQ(steps[0], 60) << "the tick he stepped off, the platform still saw him";
  for (int t = 1; t <= 30; ++t) EXPECT_EQ(steps[static_cast<size_t>(t)], 60 - 2 * t) << t;
  EXPECT_EQ(steps.back(), 0);
  EXPECT_EQ(k->FPaletteOn, 0);
  EXPECT_EQ(g.FPCState, kPcHeld) << "held at step 0: the frame loop leaves it alone";
  EXPECT_EQ(g.FPCKey, "morbek1");
}

TEST(Kaiten, TheStillRiddenPlatformShowsTheSheetsLastRowAndEachFrameTwoPicturesByTurns) {
  Morbek1Play p(kSection);
  TGame& g = p.g();
  // A sheet of plain cells: 16 a row, 2 rows, cell (c, r) in colour 1 + c + 16 r.
  CBitmap8 sheet;
  sheet.Width = 512;
  sheet.Height = 64;
  sheet.Pixels.resize(512 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 512; ++x) sheet.Pixels[static_cast<size_t>(y * 512 + x)] = static_cast<uint8_t>(1 + x / 32 + 16 * (y / 32));
  TKaiten* k = p.Spawn<TKaiten>(KaitenLine(kColumn, kRow, 9, 1));
  k->FBitmap = &sheet;
  auto shown = [&] {
    const TCamera& cam = *g.FCamera;
    return g.FFrameBuffer[static_cast<size_t>((k->FY - cam.Y + 10) * 256 + (k->FX - cam.X + 16))];
  };
  p.Stand(p.x0 + 40);
  for (int t = 0; t < 40; ++t) {
    p.Pass();
    const int alt = static_cast<int>(g.FTick % 20) / 10;
    ASSERT_EQ(shown(), 1 + alt) << "tick " << g.FTick;
  }
  StandOn(p, *k, 4);
  for (int t = 0; t < 25; ++t) {
    p.Pass();
    const int alt = static_cast<int>(g.FTick % 20) / 10;
    ASSERT_EQ(shown(), 1 + alt + 16) << "ridden: the last row";
  }
  // Spinning, the frame's own row (the hero out of the picture's way).
  p.Stand(p.x0 + 40);
  g.SetFrontChip(k->FX / 16, k->FY / 16, kKaitenSpinChip);
  p.Pass();
  ASSERT_TRUE(k->Spinning());
  for (int t = 0; t < 24; ++t) {
    const int frame = k->FAnimFrames[static_cast<size_t>(k->FAnimIndex)];
    p.Pass();
    if (!k->Spinning()) break;
    const int alt = static_cast<int>(g.FTick % 20) / 10;
    const int drawn = shown();
    EXPECT_TRUE(drawn == 1 + frame + alt || drawn == 1 + (frame + 2) % 16 + alt) << "tick " << g.FTick;
    EXPECT_LT(drawn, 17);
  }
}

TEST(Kaiten, TakesTheSecondSheetInSectionFourAndActsFarOutOfView) {
  {
    Morbek1Play p(4, 40, false);
    std::vector<TKaiten*> ks = p.All<TKaiten>(*p.g().FEnemies);
    ASSERT_EQ(ks.size(), 3u);
    for (TKaiten* k : ks) EXPECT_EQ(k->FBitmap, p.g().FBitmaps->Find("kaiten_a"));
  }
  Morbek1Play p(kSection);
  TKaiten* k = p.Spawn<TKaiten>(KaitenLine(kColumn, kRow, 3, 1));
  EXPECT_EQ(k->FBitmap, p.g().FBitmaps->Find("kaiten"));
  // Far from the view it goes on along its path.
  TKaiten* far = p.Spawn<TKaiten>(KaitenLine(kColumn + 400, kRow, 3, 1));
  p.Pass(100);
  EXPECT_EQ(far->FActive, 1);
  EXPECT_EQ(far->FX, (kColumn + 400) * 16 - 8 + 100);
}

TEST(Kaiten, OffTheMapItsTileHoldsNoChipAndASpinningPlatformStandsStill) {
  Morbek1Play p(0);
  TGame& g = p.g();
  // Path 3 from its first 'l' (letter 14), a tile in from the map's left edge: its tile is
  // column 0 for X -15 to 15 (division toward zero), off the map from X -16.
  TKaiten* k = p.Spawn<TKaiten>(KaitenLine(1, kRow, 3, 14));  // X 8
  g.SetFrontChip(0, kY / 16, kKaitenSpinChip);
  p.Pass();
  EXPECT_EQ(k->FX, 7);
  EXPECT_TRUE(k->Spinning());
  while (k->FX > -15) p.Pass();
  EXPECT_TRUE(k->Spinning()) << "X -15 is still column 0";
  p.Pass();
  EXPECT_EQ(k->FX, -16);
  EXPECT_FALSE(k->Spinning());
  EXPECT_EQ(k->FSolidBox.Top, 4);
}

// ---- The floor panels ----

TEST(Panel, StandingOnItRunsThePaletteAJumpOverItDoesNotAndItHoldsNobody) {
  Morbek1Play p(kSection);
  TGame& g = p.g();
  TPanel* panel = p.Spawn<TPanel>("panel,214,12,3");  // x 3424-3471 on the floor
  EXPECT_EQ(panel->FWidth, 48);
  EXPECT_EQ(panel->FSolidBox.Top, -4);
  EXPECT_EQ(panel->FSolidBox.Right, 47);
  EXPECT_EQ(panel->FActive, 1);
  EXPECT_EQ(panel->FBitmap, nullptr);
  p.Stand(3430);
  p.Pass(11);
  EXPECT_EQ(g.FPCKey, "morbek1");
  EXPECT_EQ(g.FPCStep, 10);
  EXPECT_EQ(p.hero().FY, 161) << "the floor holds him, not the panel";
  // In the air over it nothing is sensed: the step goes back.
  p.Stand(3430, 120);
  p.hero().SetState(hsAir, 0);
  p.hero().FHover = 1;
  p.Pass(3);
  EXPECT_EQ(g.FPCStep, 11 - 2 - 2) << "one tick still ran on the contact before";
  EXPECT_EQ(panel->FStoodOn, 0);
  // A panel in mid-air: a falling hero drops through it.
  TPanel* high = p.Spawn<TPanel>("panel,230,8,2");  // y 128, over open air
  p.Stand(3690, 60);
  p.hero().SetState(hsAir, 0);
  p.hero().FHover = 0;
  p.hero().FSpeedY = 4;
  int fell = 0;
  while (p.hero().FState == hsAir && fell < 100) p.Pass(), ++fell;
  EXPECT_EQ(p.hero().FY, 161) << "landed on the floor, not on the panel";
  EXPECT_EQ(high->FStoodOn, 0);
}

TEST(Panel, AnsweringFirstItKeepsAPlatformUnderItFromLandingTheHero) {
  Morbek1Play p(kSection);
  // The panel first in the list, the platform after it at the same height.
  p.Spawn<TPanel>("panel,223,10,2");                                 // y 160, box 156-175
  TKaiten* k = p.Spawn<TKaiten>(KaitenLine(kColumn, kRow + 1, 9, 1));  // y 153, box 157-172
  TVoltaro& h = p.hero();
  p.Stand(kX + 4, 90);
  h.SetState(hsAir, 0);
  h.FSpeedY = 4;
  int fell = 0;
  while (h.FState == hsAir && fell < 100) p.Pass(), ++fell;
  EXPECT_EQ(h.FY, 161) << "through both, onto the floor";
  EXPECT_EQ(k->FRidden, 0);
  // Without the panel the platform catches him.
  Morbek1Play q(kSection);
  TKaiten* alone = q.Spawn<TKaiten>(KaitenLine(kColumn, kRow + 1, 9, 1));
  q.Stand(kX + 4, 90);
  q.hero().SetState(hsAir, 0);
  q.hero().FSpeedY = 4;
  fell = 0;
  while (q.hero().FState == hsAir && fell < 100) q.Pass(), ++fell;
  EXPECT_EQ(q.hero().FY, alone->FY + 4 - 30);
}

TEST(Panel, TwoSensedAtOnceBothStepThePaletteUpToTheFrameCount) {
  Morbek1Play p(kSection);
  TGame& g = p.g();
  // The hero's feet (y 192) meet the first panel's top edge only; his side, the second's box.
  TPanel* feet = p.Spawn<TPanel>("panel,214,12+4,3");  // y 196: box from 192
  TPanel* side = p.Spawn<TPanel>("panel,214,11+15,3");  // y 191: box 187-206
  p.Stand(3430);
  p.Pass();
  EXPECT_EQ(feet->FStoodOn, 1);
  EXPECT_EQ(side->FStoodOn, 1);
  p.Pass(5);
  EXPECT_EQ(g.FPCStep, 10) << "two steps a tick";
  p.Pass(40);
  EXPECT_EQ(g.FPCStep, 60);
}

}  // namespace
}  // namespace vqx

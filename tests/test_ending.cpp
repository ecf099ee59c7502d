// The ending through the real tick: the collapse with its blasts, tune and fade-in of its
// own, the rival's pictures, the boss parade with its typed cards over the star field, the
// staff roll, the exit with Attack or Jump (not Q) to the continue screen with the all-clear
// grid and on to the title, the scene's pictures, and the way in from a stage's request.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/scenes.h"
#include "screens/animater.h"
#include "screens/ending.h"
#include "screens/game_over.h"
#include "screens/password_grid.h"
#include "tests/screen_rig.h"
#include "tests/stage_play.h"

namespace vqx {
namespace {

using namespace test;

// The game in scene 8 as the capsule leaves it: the stage faded out to black.
class EndingRig : public ScreenRig {
 public:
  EndingRig()
      : ScreenRig(kSceneEnding, [](TGame& g) {
          g.FadeOut();
          g.FFadeLevel = 0;
          g.FFadeState = 2;
        }) {}
  const TEndingScene& s() {
    const TEndingScene* p = EndingScene();
    if (!p) throw std::runtime_error("the ending is not running");
    return *p;
  }
  // Runs on until the scene waits for the last key.
  void ToTheEnd() {
    ASSERT_TRUE(RunUntil([&] { return s().State == 5; }, 12000));
  }
};

// What a pass left behind.
struct Snap {
  int State = 0, Counter = 0, NextBlast = 0, Typed = 0;
  std::u16string Line1, Line2;
  int Effects = 0, Blasts = 0, Stars = 0;
  bool Castle = false, Ground = false, Parade = false;
  int CastleEntry = -1;
  const CBitmap8* GroundBitmap = nullptr;
  const CBitmap8* HeroBitmap = nullptr;
  int HeroX = 0, HeroY = 0, HeroW = 0, HeroH = 0;
  const CBitmap8* ParadeBitmap = nullptr;
  int ParadeX = 0, ParadeY = 0, ParadeW = 0, ParadeH = 0, ParadeFrame0 = 0, ParadeDuration0 = 0;
  uint8_t ParadeDir = 0;
  uint8_t FadeLevel = 0, FadeState = 0, PCState = 0;
  std::string PCKey;
  uint32_t Tick = 0;
  std::vector<std::string> Events;
};

Snap Take(EndingRig& r) {
  const TEndingScene& s = r.s();
  TGame& g = r.game();
  Snap n;
  n.State = s.State;
  n.Counter = s.Counter;
  n.NextBlast = s.NextBlast;
  n.Typed = s.Typed;
  n.Line1 = s.Line1;
  n.Line2 = s.Line2;
  n.Effects = g.FEffects->Count();
  for (TAutoAnimater* b : g.FEffects->OfType<TAutoAnimater>()) n.Blasts += b ? 1 : 0;
  if (TMoveStar* st = s.Stars) n.Stars = static_cast<int>(st->FStarX.size());
  if (TAnimater* c = s.Castle) n.Castle = true, n.CastleEntry = c->FAnimIndex;
  if (TAnimater* gr = s.Ground) n.Ground = true, n.GroundBitmap = gr->FBitmap;
  if (TAnimater* h = s.Hero) {
    n.HeroBitmap = h->FBitmap;
    n.HeroX = h->FX, n.HeroY = h->FY, n.HeroW = h->FWidth, n.HeroH = h->FHeight;
  }
  if (TAnimater* p = s.Parade) {
    n.Parade = true;
    n.ParadeBitmap = p->FBitmap;
    n.ParadeX = p->FX, n.ParadeY = p->FY, n.ParadeW = p->FWidth, n.ParadeH = p->FHeight;
    n.ParadeFrame0 = p->FAnimFrames[0];
    n.ParadeDuration0 = p->FAnimDurations[0];
    n.ParadeDir = p->FDir;
  }
  n.FadeLevel = g.FFadeLevel;
  n.FadeState = g.FFadeState;
  n.PCState = g.FPCState;
  n.PCKey = g.FPCKey;
  n.Tick = g.FTick;
  n.Events = r.Events();
  return n;
}

// The first snap at or after `from` where `pred` holds, or -1.
template <class P>
int FirstPass(const std::vector<Snap>& snaps, int from, P pred) {
  for (int i = from; i < static_cast<int>(snaps.size()); ++i)
    if (pred(snaps[static_cast<size_t>(i)])) return i;
  return -1;
}

// ---- The timeline, played once ----

class EndingTimeline : public ::testing::Test {
 protected:
  // snaps_[P] is the state after the rig's pass P (pass 1 entered the scene and ran the
  // collapse's counter 0); the run goes on to a few passes into the waiting state.
  static void SetUpTestSuite() {
    rig_ = new EndingRig();
    snaps_.push_back(Snap{});
    snaps_.push_back(Take(*rig_));
    int waited = 0;
    while (waited < 20 && snaps_.size() < 12000) {
      rig_->Pass();
      snaps_.push_back(Take(*rig_));
      if (snaps_.back().State == 5) ++waited;
    }
  }
  static void TearDownTestSuite() {
    delete rig_;
    rig_ = nullptr;
    snaps_.clear();
  }
  static const Snap& At(int pass) { return snaps_.at(static_cast<size_t>(pass)); }
  static int StateStart(int state) {
    return FirstPass(snaps_, 1, [&](const Snap& n) { return n.State == state; });
  }
  static EndingRig* rig_;
  static std::vector<Snap> snaps_;
};

EndingRig* EndingTimeline::rig_ = nullptr;
std::vector<Snap> EndingTimeline::snaps_;

TEST_F(EndingTimeline, TheCollapseFadesInByItselfWithItsBlastsAndItsTune) {
  // Its own fade-in from black: a step a tick.
  for (int p = 1; p <= 20; ++p) EXPECT_EQ(At(p).FadeLevel, std::min(p, 16)) << p;
  // The blasts, by the counter c of the tick (pass c + 1): 60, 90, 115, ... every 6 at the
  // end; the explosion sounds on channel 0 below 480, silence from 480 to 539.
  std::vector<int> blasts;
  for (int c = 60; c < 540; c += std::max(6, 30 - (c - 60) / 6)) blasts.push_back(c);
  ASSERT_GE(blasts.size(), 3u);
  EXPECT_EQ(blasts[0], 60);
  EXPECT_EQ(blasts[1], 90);
  EXPECT_EQ(blasts[2], 115);
  int spawned = 0;
  for (int c = 0; c < 1560; ++c) {
    const Snap& n = At(c + 1);
    const bool blast = std::find(blasts.begin(), blasts.end(), c) != blasts.end();
    const int sounds = CountEvents(n.Events, "se play\t0\texplosion\tonce");
    ASSERT_EQ(sounds, blast && c < 480 ? 1 : 0) << "c " << c;
    if (blast) {
      ++spawned;
      EXPECT_GT(n.Blasts, 0) << c;
    }
  }
  EXPECT_EQ(spawned, static_cast<int>(blasts.size()));
  // Each blast lives its 16 ticks and is taken away: none left long after the last.
  EXPECT_EQ(At(600).Blasts, 0);
  // The silent blasts still come.
  EXPECT_GT(At(blasts.back() + 1).Blasts, 0);

  // The castle: whole, burning at 180, collapsing at 540 (cells 2-5 for 8 ticks, repeating).
  EXPECT_EQ(At(180).CastleEntry, 0);
  EXPECT_GE(CountEvents(At(181).Events, "se stop"), 1);  // all channels stopped at 180
  EXPECT_EQ(At(181).CastleEntry, 1);
  EXPECT_EQ(At(540).CastleEntry, 1);
  for (int c = 540; c <= 546; ++c) EXPECT_EQ(At(c + 1).CastleEntry, 2) << c;
  EXPECT_EQ(At(548).CastleEntry, 3);
  EXPECT_EQ(At(556).CastleEntry, 4);
  EXPECT_EQ(At(564).CastleEntry, 5);
  EXPECT_EQ(At(572).CastleEntry, 2);
  // The ground and the watching hero appear at 540.
  EXPECT_EQ(At(540).GroundBitmap, nullptr);
  EXPECT_EQ(At(540).HeroBitmap, nullptr);
  EXPECT_EQ(At(541).GroundBitmap, &rig_->Bitmap("ed_ground"));
  EXPECT_EQ(At(541).HeroBitmap, &rig_->Bitmap("ed_voltaro"));
  EXPECT_EQ(At(541).HeroX, 104);
  EXPECT_EQ(At(541).HeroY, 112);
  // The tune and the flash at 480, the flash going back at 600.
  EXPECT_EQ(CountEvents(At(481).Events, "bgm start\tending"), 1);
  EXPECT_EQ(CountEvents(At(481).Events, "bgm loop\t1"), 1);
  EXPECT_EQ(At(480).PCKey, "");
  EXPECT_EQ(At(481).PCKey, "flash");
  EXPECT_EQ(At(481).PCState, 0);
  EXPECT_EQ(At(601).PCState, 1);
  // The fade-out at counter 1500, then the first rival picture.
  EXPECT_EQ(At(1499).FadeState, 2);
  EXPECT_EQ(At(1500).FadeState, 1);
  EXPECT_EQ(At(1559).State, 0);
  const Snap& rival = At(1560);
  EXPECT_EQ(rival.State, 1);
  EXPECT_EQ(rival.Counter, 0);
  EXPECT_EQ(rival.FadeState, 0);
  EXPECT_FALSE(rival.Castle);
  EXPECT_FALSE(rival.Ground);
  EXPECT_EQ(rival.Effects, 1);
  EXPECT_EQ(rival.HeroBitmap, &rig_->Bitmap("ed_kresh1"));
  EXPECT_EQ(rival.HeroW, 256);
  EXPECT_EQ(rival.HeroH, 224);
  EXPECT_EQ(rival.HeroX, 128);
  EXPECT_EQ(rival.HeroY, 0);
}

TEST_F(EndingTimeline, TheRivalSlidesInAPixelATickThenTheSecondPictureAndTheBand) {
  const int p1 = StateStart(1);
  ASSERT_EQ(p1, 1560);
  for (int t = 1; t <= 200; ++t) EXPECT_EQ(At(p1 + t).HeroX, std::max(0, 128 - t)) << t;  // 0.75 a tick, truncated
  EXPECT_EQ(At(p1 + 299).HeroBitmap, &rig_->Bitmap("ed_kresh1"));
  EXPECT_EQ(At(p1 + 300).HeroBitmap, &rig_->Bitmap("ed_kresh2"));
  EXPECT_EQ(At(p1 + 659).FadeState, 2);
  EXPECT_EQ(At(p1 + 660).FadeState, 1);
  const Snap& band = At(p1 + 690);
  EXPECT_EQ(band.State, 2);
  EXPECT_EQ(band.Counter, -60);
  EXPECT_EQ(band.FadeState, 0);
  EXPECT_EQ(band.Stars, 18);
  EXPECT_EQ(band.HeroBitmap, &rig_->Bitmap("sel_start1"));
  EXPECT_EQ(band.HeroW, 256);
  EXPECT_EQ(band.HeroH, 64);
  EXPECT_EQ(band.HeroX, 0);
  EXPECT_EQ(band.HeroY, 80);
  EXPECT_TRUE(band.Parade);
  EXPECT_EQ(band.ParadeBitmap, nullptr);
  EXPECT_EQ(band.ParadeDir, 1);
  EXPECT_EQ(band.Effects, 3);  // the band, the stars, the parade
}

TEST_F(EndingTimeline, TheParadeShowsEachBossThenTypesItsCardDuringAHold) {
  const int p2 = StateStart(2);
  ASSERT_GT(p2, 0);
  // The heading: the counter stays below 0 through the first hold, 359 passes.
  for (int p = p2; p <= p2 + 358; ++p) ASSERT_LT(At(p).Counter, 0) << p - p2;
  EXPECT_EQ(At(p2 + 359).Counter, 0);
  EXPECT_EQ(At(p2 + 359).Typed, 0);
  EXPECT_EQ(At(p2 + 200).Typed, 141);
  for (int n = 0; n < 8; ++n) {
    SCOPED_TRACE(n);
    const TBossCard& c = kBossCards[static_cast<size_t>(n)];
    const int shown = p2 + 419 + 479 * n;  // counter 180 n + 60
    EXPECT_FALSE(At(shown - 1).ParadeBitmap);
    const Snap& s = At(shown);
    EXPECT_EQ(s.ParadeBitmap, &rig_->Bitmap(c.Bitmap));
    EXPECT_EQ(s.ParadeW, c.Width);
    EXPECT_EQ(s.ParadeH, c.Height);
    EXPECT_EQ(s.ParadeX, (256 - c.Width) / 2 + c.Dx);
    EXPECT_EQ(s.ParadeY, 135 - c.Height + c.Dy);
    EXPECT_EQ(s.ParadeDir, 1);
    EXPECT_EQ(s.ParadeDuration0, 30);
    EXPECT_EQ(s.Line1, c.Line1);
    EXPECT_EQ(s.Line2, c.Line2);
    EXPECT_EQ(s.Line1.size(), 9u);
    EXPECT_EQ(s.Typed, 0);
    // The hold: the typed counter runs 1 to 299 at counter 180 (n + 1), then the card goes.
    const int hold = shown + 120;
    EXPECT_EQ(At(hold - 1).Counter, 180 * n + 179);
    for (int k = 1; k <= 299; ++k) {
      ASSERT_EQ(At(hold - 1 + k).Typed, k) << k;
      ASSERT_EQ(At(hold - 1 + k).Counter, 180 * (n + 1) - 1) << k;
    }
    const Snap& gone = At(hold + 299);
    EXPECT_EQ(gone.Typed, 0);
    EXPECT_TRUE(gone.Line1.empty());
    EXPECT_TRUE(gone.Line2.empty());
    EXPECT_EQ(gone.ParadeBitmap, nullptr);
    EXPECT_EQ(gone.State, n < 7 ? 2 : 3);
  }
  // After the last card's hold the scene fades out into the staff roll.
  const int p3 = StateStart(3);
  EXPECT_EQ(p3, p2 + 419 + 479 * 7 + 419);
  EXPECT_EQ(At(p3).FadeState, 1);
  EXPECT_EQ(At(p3).Counter, 0);
}

TEST_F(EndingTimeline, TheStaffRollScrollsAPixelEveryOtherTickUntilItsBottomMeetsTheView) {
  const int p3 = StateStart(3);
  ASSERT_GT(p3, 0);
  EXPECT_TRUE(At(p3 + 29).Parade);
  const Snap& in = At(p3 + 30);
  EXPECT_FALSE(in.Parade);
  EXPECT_EQ(in.HeroBitmap, &rig_->Bitmap("ed_staff"));
  EXPECT_EQ(in.HeroW, 256);
  EXPECT_EQ(in.HeroH, 1820);
  EXPECT_EQ(in.HeroX, 0);
  EXPECT_EQ(in.HeroY, 224);
  EXPECT_EQ(in.FadeState, 0);
  EXPECT_EQ(At(p3 + 59).HeroY, 224);
  const int p5 = StateStart(5);
  ASSERT_GT(p5, 0);
  int moves = 0;
  for (int p = p3 + 60; p < p5; ++p) {
    const int dy = At(p).HeroY - At(p - 1).HeroY;
    ASSERT_TRUE(dy == 0 || dy == -1) << p;
    if (dy != 0) {
      ++moves;
      ASSERT_EQ(At(p).Tick % 2, 0u) << p;
    }
    ASSERT_EQ(At(p).State, 3);
    ASSERT_EQ(At(p).Counter, 59);
  }
  EXPECT_EQ(moves, 1820);
  const int scrolling = p5 - (p3 + 60);  // the passes of the hold at counter 60
  EXPECT_TRUE(scrolling == 3639 || scrolling == 3640) << scrolling;
  EXPECT_EQ(At(p5).HeroY, 224 - 1820);
  EXPECT_EQ(At(p5).Counter, 0);
  // It waits with the stars still moving.
  EXPECT_EQ(At(p5 + 19).State, 5);
  EXPECT_EQ(At(p5 + 19).Counter, 0);
  EXPECT_EQ(At(p5 + 19).FadeState, 2);
}

// ---- The stars ----

TEST(EndingStars, TwoBandsInEachThirdAndASpeedForEachThird) {
  EndingRig r;
  TMoveStar stars(&r.game(), 0, 0, 0, 18);
  ASSERT_EQ(stars.FStarX.size(), 18u);
  for (int i = 0; i < 18; ++i) {
    SCOPED_TRACE(i);
    const int x = stars.FStarX[static_cast<size_t>(i)], y = stars.FStarY[static_cast<size_t>(i)];
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 256);
    const int band = (i % 6) / 3;  // in each third, three above the band and three below
    EXPECT_GE(y, band * 144);
    EXPECT_LT(y, band * 144 + 64);
    EXPECT_EQ(stars.Third(i), i / 6);
  }
  for (int i = 0; i < 18; ++i) stars.FStarX[static_cast<size_t>(i)] = 100;
  stars.FStarX[17] = -14;  // the fastest third: -17 comes back in at 239
  stars.FStarX[0] = -16;   // the slowest: -17 too
  stars.FStarX[6] = -14;   // the middle: -16 stays
  stars.Action();
  EXPECT_EQ(stars.FStarX[1], 99);
  EXPECT_EQ(stars.FStarX[7], 98);
  EXPECT_EQ(stars.FStarX[13], 97);
  EXPECT_EQ(stars.FStarX[17], 239);
  EXPECT_EQ(stars.FStarX[0], 239);
  EXPECT_EQ(stars.FStarX[6], -16);
  EXPECT_FALSE(stars.IsGone());
  // Fewer stars than six, or none, make a field that moves and draws without fault.
  for (int count : {0, 1, 5}) {
    TMoveStar few(&r.game(), 0, 0, 0, count);
    EXPECT_EQ(few.FStarX.size(), static_cast<size_t>(count));
    few.Action();
    few.Draw(kVisible);
  }
}

// ---- Pictures ----

// Draws a cell mirrored, as the parade sprite (facing left) is drawn.
void MirroredCell(Picture& p, const CBitmap8& b, int x, int y, int sx, int sy, int w, int h) {
  for (int dy = 0; dy < h; ++dy)
    for (int dx = 0; dx < w; ++dx) {
      const int X = x + dx, Y = y + dy, col = sx + (w - 1 - dx), row = sy + dy;
      if (X < 0 || X >= 256 || Y < 0 || Y >= 224 || col < 0 || col >= b.Width || row < 0 || row >= b.Height) continue;
      const uint8_t c = b.Pixels[static_cast<size_t>(row * b.Width + col)];
      if (c != 255) p.px[static_cast<size_t>(Y * 256 + X)] = c;
    }
}

void StarsInto(Picture& p, EndingRig& r) {
  const TMoveStar* st = r.s().Stars;
  ASSERT_TRUE(st);
  for (size_t i = 0; i < st->FStarX.size(); ++i)
    p.Cell(r.Bitmap("ed_star"), st->FStarX[i], st->FStarY[i], st->Third(static_cast<int>(i)) * 16, 0, 16, 16, true);
}

TEST(EndingPictures, TheHeadingTheTypedCardAndTheStaffRoll) {
  EndingRig r;
  ASSERT_TRUE(r.RunUntil([&] { return r.s().State == 2; }, 3000));
  r.Pass(100);
  {
    Picture p;
    p.Fill(0, 0, 256, 224, 141);
    p.Cell(r.Bitmap("sel_start1"), 0, 80, 0, 0, 256, 64, true);
    StarsInto(p, r);
    p.Text(r.Bitmap("text"), kBossHeading, -65536, 108);
    ExpectPicture(r.game(), p, "the heading");
  }
  // Card 0 at the 79th and 80th tick of its hold: the first character of the name comes.
  ASSERT_TRUE(r.RunUntil([&] { return r.s().Typed == 78 && !r.s().Line1.empty(); }, 2000));
  for (int typed : {79, 80}) {
    SCOPED_TRACE(typed);
    const TAnimater* parade = r.s().Parade;
    ASSERT_TRUE(parade);
    const int drawn = parade->FAnimIndex;  // the cell this pass draws, before it steps
    r.Pass();
    ASSERT_EQ(r.s().Typed, typed);
    const TBossCard& c = kBossCards[0];
    Picture p;
    p.Fill(0, 0, 256, 224, 141);
    p.Cell(r.Bitmap("sel_start1"), 0, 80, 0, 0, 256, 64, true);
    StarsInto(p, r);
    int sx = 0, sy = 0;
    ASSERT_TRUE(parade->CellSource(parade->FAnimFrames[static_cast<size_t>(drawn)], sx, sy));
    MirroredCell(p, r.Bitmap(c.Bitmap), parade->FX, parade->FY, sx, sy, c.Width, c.Height);
    p.Text(r.Bitmap("text"), c.Line1, 24, 104);
    p.Text(r.Bitmap("text"), c.Line2.substr(0, static_cast<size_t>(typed / 8 - 9)), 160, 104);
    ExpectPicture(r.game(), p, "the typed card");
  }
  // The staff roll part way.
  ASSERT_TRUE(r.RunUntil([&] { return r.s().State == 3; }, 5000));
  r.Pass(1000);
  {
    const TAnimater* roll = r.s().Hero;
    ASSERT_TRUE(roll);
    EXPECT_LT(roll->FY, 0);
    Picture p;
    p.Fill(0, 0, 256, 224, 141);
    p.Cell(r.Bitmap("ed_staff"), 0, roll->FY, 0, 0, 256, 1820, true);
    StarsInto(p, r);
    ExpectPicture(r.game(), p, "the staff roll");
  }
}

// ---- The exit ----

TEST(EndingExit, OnlyAttackOrJumpEndsItAndTheContinueScreenShowsTheAllClearGrid) {
  struct Case {
    const char* what;
    int key;
  };
  for (const Case& c : {Case{"attack", kVkAttack}, Case{"jump", kVkJump}}) {
    SCOPED_TRACE(c.what);
    EndingRig r;
    r.game().FBossSet.set(3);  // progress that the all-clear grid does not show
    // Keys held through the staff roll do nothing, and a key still held when the roll stops
    // has not gone down.
    ASSERT_TRUE(r.RunUntil([&] { return r.s().State == 3; }, 8000));
    r.Key(kVkAttack, true);
    r.Key(kVkJump, true);
    r.ToTheEnd();
    r.Pass(30);
    EXPECT_EQ(r.s().Counter, 0);
    r.Key(kVkAttack, false);
    r.Key(kVkJump, false);
    r.Pass();
    // Any other key does nothing.
    for (int vk : {kVkQ, kVkUp, kVkDown, kVkLeft, kVkRight, kVkA, kVkS}) r.Tap(vk);
    r.Pass(100);
    EXPECT_EQ(r.s().State, 5);
    EXPECT_EQ(r.s().Counter, 0);
    EXPECT_EQ(r.game().FNextScene, kNoScene);
    r.Events();

    // The key: a fade-out and silence; from then on nothing is drawn, from 20 the view is
    // colour 13, at 30 the continue screen is requested with the game cleared.
    std::fill(r.game().FFrameBuffer.begin(), r.game().FFrameBuffer.end(), uint8_t{7});
    r.Key(c.key, true);
    r.Pass();
    EXPECT_EQ(r.s().Counter, 1);
    EXPECT_EQ(r.game().FFadeState, 1);
    EXPECT_EQ(CountEvents(r.Events(), "bgm stop"), 1);
    r.Key(c.key, false);
    for (int counter = 2; counter <= 30; ++counter) {
      r.Pass();
      ASSERT_EQ(r.s().Counter, counter);
      const uint8_t want = counter >= 20 ? 13 : 7;
      ASSERT_EQ(r.game().FFrameBuffer, std::vector<uint8_t>(256 * 224, want)) << counter;
      if (counter < 30) {
        ASSERT_EQ(r.game().FNextScene, kNoScene) << counter;
      }
    }
    EXPECT_EQ(r.game().FNextScene, kSceneGameOver);
    EXPECT_EQ(r.game().FCleared, 1);
    EXPECT_EQ(r.game().FFadeState, 0);

    // The continue screen with the all-clear grid, then the title.
    r.Pass();
    EXPECT_EQ(r.game().FScene, kSceneGameOver);
    EXPECT_EQ(EndingScene(), nullptr);
    const TGameOverScene* go = GameOverScene();
    ASSERT_TRUE(go);
    EXPECT_EQ(go->Grid, EncodePassword({}, {}, true));
    r.Pass(70);
    r.Tap(kVkAttack);
    ASSERT_TRUE(r.RunUntil([&] { return r.game().FScene == kSceneOpening; }, 200));
    EXPECT_EQ(r.game().FCleared, 0);
    EXPECT_TRUE(r.game().FBossSet.none());
  }
}

// ---- The way in ----

TEST(EndingEntry, AStageThatFadedOutAndRequestedSceneEightLeadsIntoTheCollapse) {
  StagePlay play;
  play.EnterPlaying("morbek4", 0);
  play.Stand(20);
  TGame& g = play.g();
  g.FadeOut();
  for (int i = 0; i < 40 && g.FFadeLevel > 0; ++i) play.Pass(1);
  ASSERT_EQ(g.FFadeLevel, 0);
  g.FNextScene = kSceneEnding;  // as the capsule's escape requests it
  play.Pass(1);
  ASSERT_EQ(g.FScene, kSceneEnding);
  const TEndingScene* s = EndingScene();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->State, 0);
  EXPECT_EQ(g.FEffects->Count(), 3);  // the castle, the ground, the hero; nothing of the stage
  EXPECT_EQ(g.FEnemies->Count(), 0);
  play.Pass(20);
  EXPECT_EQ(g.FFadeLevel, 16);
  EXPECT_EQ(g.FCamera->X, 0);
  EXPECT_EQ(g.FCamera->Y, 0);
  play.Pass(100);
  EXPECT_GT(s->NextBlast, 90);
}

TEST(EndingEntry, TheDriverPlaysItThroughToTheContinueScreenAndTheTitle) {
  TempDir dir;
  std::filesystem::copy(ContentDir(), dir.path(), std::filesystem::copy_options::recursive);
  // X pressed every 100 passes from the end of the staff roll on: it ends the ending, leaves
  // the continue screen, skips the opening and starts a game at the title.
  std::string keys;
  for (int pass = 10200; pass <= 10600; pass += 100)
    keys += std::to_string(pass) + " 88 1\n" + std::to_string(pass + 2) + " 88 0\n";
  dir.write("keys.txt", keys);
  const RunResult r = RunDriver("--dir " + ShellQuote(dir.path()) + " --scene 8 --passes 10700 --keys " +
                                ShellQuote(dir.file("keys.txt")) + " --state " + ShellQuote(dir.file("state.jsonl")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = ReadLines(dir.file("state.jsonl"));
  ASSERT_EQ(states.size(), 10700u);
  std::vector<std::pair<long long, int>> scenes;  // each scene and the pass it came on
  for (size_t i = 0; i < states.size(); ++i) {
    const long long scene = JsonInt(states[i], "FScene");
    if (scenes.empty() || scenes.back().first != scene) scenes.emplace_back(scene, static_cast<int>(i));
  }
  ASSERT_EQ(scenes.size(), 4u);
  EXPECT_EQ(scenes[0].first, kSceneEnding);
  EXPECT_EQ(scenes[1].first, kSceneGameOver);
  EXPECT_EQ(scenes[1].second, 10200 + 30);  // the 30 ticks after the key
  EXPECT_EQ(scenes[2].first, kSceneOpening);
  EXPECT_EQ(scenes[3].first, kSceneStageSelect);
}

}  // namespace
}  // namespace vqx

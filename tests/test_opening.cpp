// Opening and title: the timeline's phases on their ticks, the skip at full brightness, the
// title menu and its confirm, the idle time-out, and the scene's pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/bitmap.h"
#include "engine/game.h"
#include "engine/text.h"
#include "screens/animater.h"
#include "screens/opening.h"
#include "stage/effect.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

using test::GameRig;

constexpr int kUp = 38, kDown = 40, kAttack = 88, kQ = 'Q';
constexpr int kCentre = -65536;

// Absolute ticks (passes of the rig, the first pass running tick 1) where each phase starts
// with t 0 when nothing is skipped.
constexpr int kPhase1 = 300, kPhase2 = kPhase1 + 1529, kPhase3 = kPhase2 + 1140, kPhase4 = kPhase3 + 799,
              kPhase5 = kPhase4 + 570, kPhase9 = kPhase5 + 660, kPhase10 = kPhase9 + 60;

// The game in scene 0, the default start scene.
class OpeningRig {
 public:
  explicit OpeningRig(const std::string& ini = "") : rig(ini) {}
  TGame& game() { return rig.game(); }
  const TOpeningScene& scene() {
    const TOpeningScene* s = OpeningScene();
    if (!s) throw std::runtime_error("the opening is not running");
    return *s;
  }
  int passes = 0;
  void Pass(int n = 1) {
    for (int i = 0; i < n; ++i, ++passes) rig.Pass();
  }
  void RunTo(int pass) { Pass(pass - passes); }
  void Tap(int vk) {
    rig.Key(vk, true);
    Pass();
    rig.Key(vk, false);
  }
  // Events logged since the last call, without their pass numbers.
  std::vector<std::string> Events() {
    std::vector<std::string> r;
    for (const std::string& l : rig.host->log.lines) r.push_back(l.substr(l.find('\t') + 1));
    rig.host->log.lines.clear();
    return r;
  }
  const CBitmap8* Bitmap(const char* key) { return game().FBitmaps->Find(key); }
  // Skips the opening at its first full-brightness tick and runs on to the waiting title.
  void ToTitle() {
    RunTo(16);
    Tap(kAttack);    // pass 17: phase 9
    RunTo(17 + 60);  // phase 10, t 1
    Events();
  }
  GameRig rig;
};

int Count(const std::vector<std::string>& events, const std::string& text) {
  int n = 0;
  for (const std::string& e : events) n += e.find(text) != std::string::npos ? 1 : 0;
  return n;
}

// What a tick left behind, for the checks of the timeline.
struct Snap {
  int Phase = 0, T = 0;
  uint8_t FadeState = 0;
  std::string PCKey;
  uint8_t PCState = 0;
  const CBitmap8* Picture = nullptr;
  int PictureX = 0, PictureY = 0, PictureW = 0, PictureH = 0;
  std::u16string Caption;
  int CaptionX = 0, CaptionY = 0, CaptionCounter = 0;
  int Effects = 0;
  bool Presents = false;
  const CBitmap8* Small = nullptr;
  int SmallX = 0, HeroX = 0, HeroY = 0, RivalX = 0, RivalY = 0;
  std::vector<std::string> Events;
};

Snap Take(OpeningRig& r) {
  const TOpeningScene& s = r.scene();
  TGame& g = r.game();
  Snap n;
  n.Phase = s.Phase;
  n.T = s.T;
  n.FadeState = g.FFadeState;
  n.PCKey = g.FPCKey;
  n.PCState = g.FPCState;
  if (TAnimater* p = s.Picture) {
    n.Picture = p->FBitmap;
    n.PictureX = p->FX;
    n.PictureY = p->FY;
    n.PictureW = p->FWidth;
    n.PictureH = p->FHeight;
  }
  n.Caption = s.Caption;
  n.CaptionX = s.CaptionX;
  n.CaptionY = s.CaptionY;
  n.CaptionCounter = s.CaptionCounter;
  n.Effects = g.FEffects ? g.FEffects->Count() : -1;
  n.Presents = s.Presents.Get() != nullptr;
  if (TAnimater* m = s.Small) {
    n.Small = m->FBitmap;
    n.SmallX = m->FX;
  }
  if (TAnimater* h = s.Hero) n.HeroX = h->FX, n.HeroY = h->FY;
  if (TAnimater* v = s.Rival) n.RivalX = v->FX, n.RivalY = v->FY;
  n.Events = r.Events();
  return n;
}

// ---- The timeline ----

class OpeningTimeline : public ::testing::Test {
 protected:
  // The whole opening, once for all the checks below: snaps[n] is the state after pass n.
  static void SetUpTestSuite() {
    rig_ = new OpeningRig();
    snaps_.push_back(Snap{});
    for (int pass = 1; pass <= kPhase10 + 3; ++pass) {
      rig_->Pass();
      snaps_.push_back(Take(*rig_));
    }
  }
  static void TearDownTestSuite() {
    delete rig_;
    rig_ = nullptr;
    snaps_.clear();
  }
  const Snap& At(int pass) { return snaps_.at(static_cast<size_t>(pass)); }
  const CBitmap8* Bitmap(const char* key) { return rig_->Bitmap(key); }
  // The first pass in [from, to] whose events hold `text`, or -1.
  int FirstEvent(const std::string& text, int from, int to) {
    for (int p = from; p <= to; ++p)
      if (Count(At(p).Events, text) > 0) return p;
    return -1;
  }
  static OpeningRig* rig_;
  static std::vector<Snap> snaps_;
};
OpeningRig* OpeningTimeline::rig_ = nullptr;
std::vector<Snap> OpeningTimeline::snaps_;

TEST_F(OpeningTimeline, PhasesFollowEachOtherOnTheirTicks) {
  struct Case {
    int pass, phase, t;
  };
  const Case cases[] = {
      {1, 0, 1},           {299, 0, 299},        {kPhase1, 1, 0},      {kPhase1 + 1, 1, 1},
      {kPhase2 - 1, 1, 1528}, {kPhase2, 2, 0},   {kPhase3 - 1, 2, 1139}, {kPhase3, 3, 0},
      {kPhase4 - 1, 3, 798}, {kPhase4, 4, 0},    {kPhase5 - 1, 4, 569}, {kPhase5, 5, 0},
      {kPhase9 - 1, 5, 659}, {kPhase9, 9, 0},    {kPhase10 - 1, 9, 59}, {kPhase10, 10, 0},
      {kPhase10 + 1, 10, 1}, {kPhase10 + 2, 10, 1}, {kPhase10 + 3, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pass);
    EXPECT_EQ(At(c.pass).Phase, c.phase);
    EXPECT_EQ(At(c.pass).T, c.t);
  }
}

TEST_F(OpeningTimeline, TunesAndFadesOfEveryPhase) {
  // Tunes start where their phases say, never looping.
  EXPECT_EQ(FirstEvent("bgm start\tpresents", 1, kPhase10 + 3), 1);
  EXPECT_EQ(FirstEvent("bgm start\top1", 1, kPhase10 + 3), kPhase1 + 1);
  EXPECT_EQ(FirstEvent("bgm fadeout\top1\t2000", 1, kPhase10 + 3), kPhase2 + 900);
  EXPECT_EQ(FirstEvent("bgm start\top2", 1, kPhase10 + 3), kPhase3);
  EXPECT_EQ(FirstEvent("bgm stop", kPhase9, kPhase10 + 3), kPhase9 + 1);
  EXPECT_EQ(FirstEvent("bgm start\ttitle", 1, kPhase10 + 3), kPhase10 + 1);
  for (int p = 1; p <= kPhase10 + 3; ++p) EXPECT_EQ(Count(At(p).Events, "bgm loop\t1"), 0) << p;
  // Fade-outs (state 1) and fade-ins (state 0) started on these ticks.
  const int outs[] = {240, kPhase1 + 450, kPhase2 + 240, kPhase2 + 840, kPhase2 + 1080,
                      kPhase3 + 770, kPhase4 + 510, kPhase9 + 1};
  const int ins[] = {1, kPhase1 + 1, kPhase1 + 480, kPhase2 + 360, kPhase2 + 900, kPhase2 + 1110,
                     kPhase4, kPhase5 + 1, kPhase10 + 1};
  for (int p : outs) EXPECT_EQ(At(p).FadeState, 1) << p;
  for (int p : ins) EXPECT_EQ(At(p).FadeState, 0) << p;
}

TEST_F(OpeningTimeline, TheLogoGoesAndTheVillainsPicturesComeWithTheFadeChange) {
  EXPECT_TRUE(At(299).Presents);
  EXPECT_EQ(At(299).Effects, 5);
  EXPECT_FALSE(At(kPhase1).Presents);
  EXPECT_EQ(At(kPhase1).Effects, 4);
  // Caption 1 shown at once at the centre.
  EXPECT_EQ(At(kPhase1 + 1).Caption, OpeningCaption(1));
  EXPECT_EQ(At(kPhase1 + 1).CaptionX, kCentre);
  EXPECT_EQ(At(kPhase1 + 1).CaptionY, kCentre);
  EXPECT_EQ(At(kPhase1 + 1).CaptionCounter, 65537);
  EXPECT_EQ(At(kPhase1 + 479).Picture, nullptr);
  // The seven pictures: X 0 for odd, 64 for even, the last centred; each faded in backward.
  const int xs[7] = {0, 64, 0, 64, 0, 64, 32};
  for (int k = 1; k <= 7; ++k) {
    const int p = kPhase1 + 480 + 150 * (k - 1);
    SCOPED_TRACE(k);
    const std::string key = "op_morbek" + std::to_string(k);
    EXPECT_EQ(At(p - 1).Picture, k == 1 ? nullptr : Bitmap(("op_morbek" + std::to_string(k - 1)).c_str()));
    EXPECT_EQ(At(p).Picture, Bitmap(key.c_str()));
    EXPECT_EQ(At(p).PictureX, xs[k - 1]);
    EXPECT_EQ(At(p).PictureY, 16);
    EXPECT_EQ(At(p).PCKey, "fade");
    EXPECT_EQ(At(p).PCState, 1);
    EXPECT_EQ(At(p).CaptionX, 32);
    EXPECT_EQ(At(p).CaptionY, 160);
    if (k <= 6) {  // then faded out forward
      EXPECT_EQ(At(p + 119).PCState, 2);
      EXPECT_EQ(At(p + 120).PCKey, "fade");
      EXPECT_EQ(At(p + 120).PCState, 0);
    }
  }
  // Captions: cleared with the first picture, 3 typed with the third, 2 with the seventh.
  EXPECT_TRUE(At(kPhase1 + 480).Caption.empty());
  EXPECT_TRUE(At(kPhase1 + 779).Caption.empty());
  EXPECT_EQ(At(kPhase1 + 780).Caption, OpeningCaption(3));
  EXPECT_EQ(At(kPhase1 + 780).CaptionCounter, 1);  // typed: from 0, one a drawn tick
  EXPECT_EQ(At(kPhase1 + 1379).Caption, OpeningCaption(3));
  EXPECT_EQ(At(kPhase1 + 1380).Caption, OpeningCaption(2));
  EXPECT_EQ(At(kPhase1 + 1380).CaptionCounter, 1);
}

TEST_F(OpeningTimeline, PeaceTheWarningAndTheEightRobots) {
  EXPECT_EQ(At(kPhase2 + 240).PCKey, "fade");
  EXPECT_EQ(At(kPhase2 + 240).PCState, 0);
  EXPECT_EQ(At(kPhase2 + 360).Picture, Bitmap("op_newspaper"));
  EXPECT_EQ(At(kPhase2 + 360).PCState, 1);
  EXPECT_EQ(At(kPhase2 + 360).Caption, OpeningCaption(4));
  EXPECT_EQ(At(kPhase2 + 900).Picture, nullptr);
  EXPECT_EQ(At(kPhase2 + 900).Caption, OpeningCaption(5));
  EXPECT_EQ(At(kPhase2 + 900).CaptionX, kCentre);
  EXPECT_EQ(At(kPhase2 + 900).CaptionY, kCentre);
  EXPECT_EQ(At(kPhase2 + 1110).Caption, OpeningCaption(6));
  EXPECT_EQ(At(kPhase2 + 1110).CaptionX, 32);
  EXPECT_EQ(At(kPhase2 + 1110).CaptionY, 168);
  const char* robots[8] = {"op_glacio", "op_scrapo", "op_kablo", "op_nimbo", "op_hoppo", "op_rendo", "op_duskel", "op_velox"};
  for (int k = 0; k < 8; ++k) {
    const int p = kPhase3 + 100 * k + 1;
    SCOPED_TRACE(robots[k]);
    EXPECT_EQ(At(p).Picture, Bitmap(robots[k]));
    EXPECT_EQ(At(p).PictureX, 64);
    EXPECT_EQ(At(p).PictureY, kCentre);
    EXPECT_EQ(At(p).PictureW, 128);
    EXPECT_EQ(At(p).PictureH, 96);
    EXPECT_EQ(At(p).PCKey, "op_boss");
    EXPECT_EQ(At(p).PCState, 1);
    EXPECT_EQ(At(p + 68).PCState, 2);
    EXPECT_EQ(At(p + 69).PCKey, "op_boss");
    EXPECT_EQ(At(p + 69).PCState, k < 7 ? 0 : 2);  // the last robot stays up
  }
  EXPECT_EQ(At(kPhase3 + 399).Caption, OpeningCaption(6));
  EXPECT_EQ(At(kPhase3 + 400).Caption, OpeningCaption(8));
  // The town: the palette change stopped, caption 7 typed.
  EXPECT_EQ(At(kPhase4).Picture, Bitmap("op_town"));
  EXPECT_EQ(At(kPhase4).PictureX, 0);
  EXPECT_EQ(At(kPhase4).PictureY, 16);
  EXPECT_EQ(At(kPhase4).PictureW, 256);
  EXPECT_EQ(At(kPhase4).PictureH, 128);
  EXPECT_EQ(At(kPhase4).PCKey, "");
  EXPECT_EQ(At(kPhase4).Caption, OpeningCaption(7));
  EXPECT_EQ(At(kPhase4).CaptionY, 168);
}

TEST_F(OpeningTimeline, TheTownBlastsAndTheSmallRobot) {
  // A blast every 5 ticks below 540; each lives 15 or 20 ticks, then is gone.
  int spawned = 0;
  for (int t = 1; t < 570; ++t) {
    const int p = kPhase4 + t;
    const int change = At(p).Effects - At(p - 1).Effects;
    if (t % 5 == 0 && t < 540) {
      ++spawned;
      EXPECT_EQ(change, 1) << t;
    } else if (t % 5 == 4) {  // blasts end 14 or 19 ticks after their own
      EXPECT_LE(change, 0) << t;
    } else {
      EXPECT_EQ(change, 0) << t;
    }
  }
  EXPECT_EQ(spawned, 107);
  EXPECT_EQ(At(kPhase4 + 4).Effects, 4);
  EXPECT_EQ(At(kPhase4 + 5).Effects, 5);
  EXPECT_EQ(At(kPhase4 + 569).Effects, 4);  // the last blasts are gone
  // The small robot gets its sheet, waits, then flies left by 1.5 until it is off the view.
  EXPECT_EQ(At(kPhase4 + 209).Small, nullptr);
  EXPECT_EQ(At(kPhase4 + 210).Small, Bitmap("op_mini"));
  EXPECT_EQ(At(kPhase4 + 210).Caption, OpeningCaption(9));
  EXPECT_EQ(At(kPhase4 + 240).SmallX, 256);
  EXPECT_EQ(At(kPhase4 + 241).SmallX, 254);  // 254.5
  EXPECT_EQ(At(kPhase4 + 242).SmallX, 253);
  // 256 - 1.5 x 181 = -15.5, still above -16 (truncated toward zero), so one more step.
  EXPECT_EQ(At(kPhase4 + 240 + 181).SmallX, -15);
  EXPECT_EQ(At(kPhase4 + 240 + 182).SmallX, -17);
  EXPECT_EQ(At(kPhase4 + 449).SmallX, -17);
}

TEST_F(OpeningTimeline, TheRivalSceneAndTheTitle) {
  const Snap& s = At(kPhase5 + 1);
  EXPECT_EQ(s.Picture, Bitmap("op_back"));
  EXPECT_EQ(s.PictureW, 256);
  EXPECT_EQ(s.PictureH, 135);
  EXPECT_EQ(s.Caption, OpeningCaption(10));
  EXPECT_EQ(s.HeroX, 256);
  EXPECT_EQ(s.HeroY, 83);
  EXPECT_EQ(s.RivalX, -96);
  EXPECT_EQ(s.RivalY, 22);
  EXPECT_EQ(At(kPhase5 + 2).HeroX, 255);
  EXPECT_EQ(At(kPhase5 + 3).HeroX, 255);  // even ticks only
  EXPECT_EQ(At(kPhase5 + 2).RivalX, -95);
  EXPECT_EQ(At(kPhase5 + 416).HeroX, 48);
  EXPECT_EQ(At(kPhase5 + 417).HeroX, 48);
  EXPECT_EQ(At(kPhase5 + 416).RivalX, 112);
  EXPECT_EQ(At(kPhase5 + 660).RivalX, 112);
  EXPECT_EQ(At(kPhase5 + 480).Caption, OpeningCaption(11));
  // The title replaces everything.
  EXPECT_EQ(At(kPhase10 - 1).Effects, 4);
  EXPECT_EQ(At(kPhase10).Effects, 2);
  EXPECT_TRUE(At(kPhase10).Caption.empty());
  EXPECT_EQ(At(kPhase10).Picture, nullptr);  // the opening's sprites are gone
  const TOpeningScene& sc = rig_->scene();
  ASSERT_TRUE(sc.Title && sc.Cursor);
  EXPECT_EQ(sc.Title->FBitmap, Bitmap("op_title"));
  EXPECT_EQ(sc.Cursor->FX, 40);
  EXPECT_EQ(sc.Cursor->FY, 135);
}

// ---- Skip ----

TEST(OpeningSkip, OnlyAtFullBrightnessAndOnlyInTheOpening) {
  struct Case {
    int pass;  // the pass whose tick sees the key go down
    int vk;
    bool skips;
  };
  const Case cases[] = {
      {16, kAttack, false},  // the fade-in is at level 15
      {17, kAttack, true},   {17, kQ, true},  {17, 90, false},  // Jump does not skip
      {241, kAttack, false},  // the logo is fading out
      {kPhase1 + 5, kQ, false}, {kPhase1 + 20, kQ, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pass);
    OpeningRig r;
    r.RunTo(c.pass - 1);
    const int phase = r.scene().Phase;
    r.Events();
    r.Tap(c.vk);
    if (c.skips) {
      EXPECT_EQ(r.scene().Phase, 9);
      EXPECT_EQ(r.scene().T, 1);
      EXPECT_EQ(r.game().FFadeState, 1);
      const auto events = r.Events();
      EXPECT_EQ(Count(events, "bgm stop"), 1);
      r.Pass(58);
      EXPECT_EQ(r.scene().Phase, 9);
      r.Pass();
      EXPECT_EQ(r.scene().Phase, 10);
      EXPECT_EQ(r.game().FEffects->Count(), 2);
    } else {
      EXPECT_EQ(r.scene().Phase, phase);
      EXPECT_NE(r.scene().Phase, 9);
    }
  }
}

TEST(OpeningSkip, InTheRobotsPhaseAndNotAgainOnTheWayToTheTitle) {
  OpeningRig r;
  r.RunTo(kPhase3 + 150);
  ASSERT_EQ(r.game().FFadeLevel, 16);
  r.Tap(kAttack);
  EXPECT_EQ(r.scene().Phase, 9);
  r.Pass(10);
  r.Tap(kQ);  // phase 9 takes no skip
  EXPECT_EQ(r.scene().T, 12);
  r.RunTo(kPhase3 + 151 + 59);
  EXPECT_EQ(r.scene().Phase, 10);
  EXPECT_EQ(r.game().FPCKey, "");
}

// ---- The title ----

TEST(OpeningTitle, TheCursorMovesBetweenTheTwoEntries) {
  struct Case {
    std::vector<int> keys;
    int choice, y, sounds;
  };
  const Case cases[] = {
      {{kDown}, 1, 151, 1},
      {{kDown, kUp}, 0, 135, 2},
      {{kDown, kDown}, 1, 151, 1},
      {{kUp}, 0, 135, 0},
      {{kUp, kDown, kUp, kUp}, 0, 135, 2},
  };
  for (const Case& c : cases) {
    OpeningRig r;
    r.ToTitle();
    for (int vk : c.keys) r.Tap(vk);
    const auto events = r.Events();
    SCOPED_TRACE(c.keys.size());
    EXPECT_EQ(r.scene().Choice, c.choice);
    EXPECT_EQ(r.scene().Cursor->FY, c.y);
    EXPECT_EQ(r.scene().Cursor->FX, 40);
    EXPECT_EQ(Count(events, "se play\t7\tselect\tonce"), c.sounds);
    EXPECT_EQ(Count(events, "se play"), c.sounds);
  }
}

TEST(OpeningTitle, AConfirmRequestsTheChosenScene117TicksLater) {
  for (int choice : {0, 1}) {
    SCOPED_TRACE(choice);
    OpeningRig r;
    r.ToTitle();
    if (choice == 1) r.Tap(kDown);
    r.Events();
    r.Tap(choice == 0 ? kQ : kAttack);  // the press
    const auto events = r.Events();
    EXPECT_EQ(Count(events, "se play\t7\tstart\tonce"), 1);
    EXPECT_EQ(Count(events, "bgm stop"), 1);
    EXPECT_EQ(r.scene().T, 4);
    EXPECT_EQ(r.game().FFadeState, 1);
    EXPECT_GT(r.game().FFlash, 0);
    // Keys after the confirm change nothing.
    r.Tap(choice == 0 ? kDown : kUp);
    r.Tap(kAttack);
    EXPECT_EQ(r.scene().Choice, choice);
    EXPECT_EQ(Count(r.Events(), "se play"), 0);
    r.Pass(113);  // the 115th tick after the press
    EXPECT_EQ(r.game().FNextScene, kNoScene);
    r.Pass();  // the 116th
    EXPECT_EQ(r.game().FNextScene, choice == 0 ? 1 : 3);
    EXPECT_EQ(r.game().FScene, 0);
    r.Pass();  // the 117th: the scene changes
    EXPECT_EQ(r.game().FScene, choice == 0 ? 1 : 3);
    EXPECT_EQ(OpeningScene(), nullptr);
    EXPECT_EQ(r.game().FEffects, nullptr);  // the opening's lists are freed
  }
}

TEST(OpeningTitle, LeftAloneItResetsTheGameAndPlaysTheOpeningAgain) {
  OpeningRig r("[Debug]\nStartLife=5\n[Boss]\nHoppoMan=1\n");
  ASSERT_EQ(r.game().FLives, 5);
  r.ToTitle();  // pass 77: t 1 of the title
  r.Tap(kDown);  // moves do not count as a confirm; the idle count goes on
  r.RunTo(77 + 899);
  EXPECT_EQ(r.scene().Idle, 899);
  EXPECT_EQ(r.game().FNextScene, kNoScene);
  const std::vector<uint8_t> before = r.game().FFrameBuffer;
  r.Events();
  r.Pass();  // the 900th waiting tick
  EXPECT_EQ(r.game().FNextScene, 0);
  EXPECT_EQ(r.game().FSkipTicks, 30);
  EXPECT_EQ(r.game().FLives, 2);
  EXPECT_FALSE(r.game().FBossSet.test(0));
  EXPECT_EQ(r.game().FFrameBuffer, before);  // nothing drawn on that tick
  EXPECT_EQ(Count(r.Events(), "bgm stop"), 1);
  // Thirty skipped ticks, then the opening again from phase 0.
  r.Pass(30);
  EXPECT_EQ(r.scene().Phase, 10);
  r.Pass();
  const auto events = r.Events();
  EXPECT_EQ(Count(events, "scene leave\t0"), 1);
  EXPECT_EQ(Count(events, "scene enter\t0"), 1);
  EXPECT_EQ(r.scene().Phase, 0);
  EXPECT_EQ(r.scene().T, 1);
  EXPECT_EQ(r.scene().Idle, 0);
  EXPECT_EQ(r.game().FEffects->Count(), 5);
  // ... and it times out again the next time the title is reached.
  const int start = r.passes;
  r.RunTo(start + 16);
  r.Tap(kAttack);
  r.RunTo(start + 17 + 60 + 899);
  EXPECT_EQ(r.game().FNextScene, kNoScene);
  r.Pass();
  EXPECT_EQ(r.game().FNextScene, 0);
}

// ---- Pictures ----

// The expected picture, drawn from the sheets pixel by pixel.
struct Picture {
  std::vector<uint8_t> px = std::vector<uint8_t>(256 * 224, 141);
  void Cell(const CBitmap8& b, int x, int y, int sx, int sy, int w, int h) {
    for (int dy = 0; dy < h; ++dy)
      for (int dx = 0; dx < w; ++dx) {
        const int X = x + dx, Y = y + dy, col = sx + dx, row = sy + dy;
        if (X < 0 || X >= 256 || Y < 0 || Y >= 224 || col >= b.Width || row >= b.Height) continue;
        const uint8_t c = b.Pixels[static_cast<size_t>(row * b.Width + col)];
        if (c != 255) px[static_cast<size_t>(Y * 256 + X)] = c;
      }
  }
  void Text(const CBitmap8& font, std::u16string_view s, int x, int y, int chars) {
    int column = 0;
    for (size_t i = 0; i < s.size() && static_cast<int>(i) < chars; ++i) {
      if (s[i] == u'；') {
        column = 0;
        y += 10;
        continue;
      }
      const int cell = FontIndex(s[i]);
      Cell(font, x + 8 * column++, y, (cell % 16) * 8, (cell / 16) * 8, 8, 8);
    }
  }
};

void ExpectPicture(TGame& g, const Picture& want, const std::string& what) {
  int wrong = 0;
  for (int i = 0; i < 256 * 224; ++i)
    if (g.FFrameBuffer[static_cast<size_t>(i)] != want.px[static_cast<size_t>(i)] && ++wrong <= 3)
      ADD_FAILURE() << what << ": pixel " << i % 256 << "," << i / 256 << " is "
                    << int(g.FFrameBuffer[static_cast<size_t>(i)]) << ", not " << int(want.px[static_cast<size_t>(i)]);
  EXPECT_EQ(wrong, 0) << what;
}

TEST(OpeningPicture, TheLogoTheCentredFirstCaptionARobotAndTheTitle) {
  OpeningRig r;
  TGame& g = r.game();
  const CBitmap8& font = *r.Bitmap("text");
  {  // the logo's first cell, centred: (256 - 88) / 2, (224 - 30) / 2
    r.Pass();
    Picture p;
    p.Cell(*r.Bitmap("op_presents"), 84, 97, 0, 0, 88, 30);
    ExpectPicture(g, p, "logo");
  }
  {  // caption 1: 18 characters from x 56 at y 108
    r.RunTo(kPhase1 + 1);
    ASSERT_EQ(OpeningCaption(1).size(), 18u);
    Picture p;
    p.Text(font, OpeningCaption(1), 56, 108, 255);
    ExpectPicture(g, p, "caption 1");
  }
  {  // the first robot centred at (64, 64), caption 6 typed to its fourth character
    r.RunTo(kPhase3 + 1);
    const TOpeningScene& s = r.scene();
    ASSERT_EQ(s.CaptionCounter / 7, 4);
    Picture p;
    p.Cell(*r.Bitmap("op_glacio"), 64, 64, 0, 0, 128, 96);
    p.Text(font, OpeningCaption(6), 32, 168, 4);
    ExpectPicture(g, p, "robot");
  }
  {  // the title and its cursor on each entry
    r.Pass(10);
    ASSERT_EQ(r.game().FFadeLevel, 16);
    r.Tap(kAttack);
    r.Pass(59);
    ASSERT_EQ(r.scene().Phase, 10);
    Picture p;
    p.Cell(*r.Bitmap("op_title"), 0, 0, 0, 0, 256, 224);
    Picture q = p;
    p.Cell(*r.Bitmap("op_cursor"), 40, 135, 0, 0, 4, 8);
    ExpectPicture(g, p, "title");
    r.Pass();  // t 1; the menu waits from the next tick
    r.Tap(kDown);
    q.Cell(*r.Bitmap("op_cursor"), 40, 151, 0, 0, 4, 8);
    ExpectPicture(g, q, "title, password");
  }
}

// ---- Through the driver, on the placeholder set (which starts in scene 0) ----

TEST(OpeningDriver, SkipAtFullBrightnessThenThePasswordEntry) {
  test::TempDir out;
  // Pass p runs tick p + 1. Attack on tick 16 (fade level 15) does nothing, Q on tick 17
  // skips; the title waits from tick 78; Down on tick 79, the confirm on tick 81.
  out.write("keys.txt", "15 88 1\n16 88 0\n16 81 1\n17 81 0\n78 40 1\n79 40 0\n80 88 1\n81 88 0\n");
  const test::RunResult r =
      test::RunDriver("--dir " + test::ShellQuote(test::ContentDir()) + " --passes 200 --keys " +
                      test::ShellQuote(out.file("keys.txt")) + " --state " + test::ShellQuote(out.file("state.json")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto lines = test::ReadLines(out.file("state.json"));
  ASSERT_EQ(lines.size(), 200u);
  EXPECT_EQ(test::JsonInt(lines[0], "FScene"), 0);
  EXPECT_EQ(test::JsonInt(lines[0], "OpPhase"), 0);
  EXPECT_EQ(test::JsonInt(lines[15], "OpPhase"), 0);
  EXPECT_EQ(test::JsonInt(lines[15], "OpT"), 16);
  EXPECT_EQ(test::JsonInt(lines[16], "OpPhase"), 9);
  EXPECT_EQ(test::JsonInt(lines[16], "OpT"), 1);
  EXPECT_EQ(test::JsonInt(lines[75], "OpPhase"), 10);
  EXPECT_EQ(test::JsonInt(lines[78], "OpChoice"), 1);
  EXPECT_EQ(test::JsonInt(lines[80], "OpT"), 4);
  EXPECT_EQ(test::JsonInt(lines[195], "FNextScene"), kNoScene);
  EXPECT_EQ(test::JsonInt(lines[196], "FNextScene"), 3);
  EXPECT_EQ(test::JsonInt(lines[197], "FScene"), 3);
}

// ---- The scene sprites ----

TEST(SceneSprites, AnAnimaterStaysAndAnAutoAnimaterGoesWhenItsAnimationEnds) {
  OpeningRig r;
  r.Pass();
  TGame& g = r.game();
  TAnimater stay(&g, 10, 20, 0);
  stay.FWidth = 100;
  stay.SetAnim("0,1", "1,0");
  stay.StepAnim();
  EXPECT_FALSE(stay.IsGone());
  stay.CenterX();
  EXPECT_EQ(stay.FX, 78);
  TAutoAnimater go(&g, 0, 0, 0);
  go.SetAnim("0,1", "2,0");
  EXPECT_FALSE(go.IsGone());
  go.StepAnim();
  EXPECT_FALSE(go.IsGone());
  go.StepAnim();
  EXPECT_TRUE(go.IsGone());
}

TEST(SceneSprites, AnAutoAnimaterInTheOpeningIsRemovedWhenDone) {
  OpeningRig r;
  r.Pass();
  TGame& g = r.game();
  auto* s = new TAutoAnimater(&g, 0, 0, 0);
  s->FBitmap = r.Bitmap("op_mini");
  s->FWidth = s->FHeight = 16;
  s->SetAnim("0,1", "3,3");
  g.AddEffect(s);
  TRef<TAutoAnimater> ref(s);
  r.Pass(5);
  EXPECT_TRUE(ref);
  r.Pass();
  EXPECT_FALSE(ref);
  EXPECT_EQ(g.FEffects->Count(), 5);
}

}  // namespace
}  // namespace vqx

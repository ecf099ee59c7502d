// The elder brother's second meeting through the stage tick, in section 3 of the placeholder
// "velox" (the floor's top at y 944 from x 2304, the view at (2304, 896)): when it happens,
// the walk to X 2336, the whistle, the beam, the typewriter pages by the plates owned, the
// leave, and what it records and gives back; and the stage's own meeting room (section 11),
// entered from section 10 left of the meeting point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/velox/velox_scarlo.h"
#include "engine/keys.h"
#include "engine/music.h"
#include "tests/test_velox.h"

namespace vqx {
namespace {

constexpr int kSection = 3;
constexpr int kFloorY = 944, kHeroY = kFloorY - 31;  // standing
constexpr int kLandX = 2400, kLandY = kFloorY - 32;
constexpr int kAttackKey = 'X';

struct Meeting : test::VeloxPlay {
  explicit Meeting(uint8_t met1 = 1, uint8_t met2 = 0, int heroX = 2300) : test::VeloxPlay(kSection, false) {
    ClearObjects();
    Stand(heroX, kHeroY);
    g().FScarloMet1 = met1;
    g().FScarloMet2 = met2;
    log = LogSize();
    brother = Spawn<TVeloxScarlo>("veloxscarlo," + std::to_string(kLandX / 16) + "," + std::to_string(kLandY / 16) +
                                  ",cdLeft");
  }
  bool LoggedSince(const std::string& what) const { return Logged(what, log); }
  // Runs to the talk's first page.
  void ToTalk() {
    for (int i = 0; i < 1000 && brother->FPage != 0; ++i) Pass();
    ASSERT_EQ(brother->FPage, 0);
  }
  // The pages shown, in order, with no key pressed, to the end of the talk.
  std::vector<int> Pages() {
    std::vector<int> pages;
    for (int i = 0; i < 5000 && brother->FPage != TVeloxScarlo::kTalkOver; ++i) {
      if (pages.empty() || pages.back() != brother->FPage) pages.push_back(brother->FPage);
      Pass();
    }
    return pages;
  }
  size_t log = 0;
  TVeloxScarlo* brother = nullptr;
};

TEST(VeloxScarlo, ItHappensOnlyAfterTheFirstMeetingAndBeforeTheSecond) {
  struct Case {
    uint8_t Met1, Met2;
    bool Happens;
  };
  for (const Case& c : {Case{0, 0, false}, Case{1, 0, true}, Case{1, 1, false}, Case{0, 1, false}}) {
    Meeting p(c.Met1, c.Met2);
    ASSERT_NE(p.brother, nullptr);
    p.Pass(120);
    EXPECT_EQ(p.brother->FActive, c.Happens ? 1 : 0) << int(c.Met1) << int(c.Met2);
    EXPECT_EQ(p.hero().FControl, c.Happens ? 0 : 1);
    EXPECT_EQ(p.LoggedSince("bgm stop"), c.Happens);
    EXPECT_EQ(p.brother->FTargetable, 0);
  }
}

TEST(VeloxScarlo, TheWholeMeetingWithoutThePlatesFromTheWalkToTheTuneAgain) {
  Meeting p;
  TGame& g = p.g();
  TVeloxScarlo* s = p.brother;
  EXPECT_EQ(s->FY, kLandY / 224 * 224 - 32) << "above the landing point's screen row";
  EXPECT_EQ(s->FTargetY, kLandY);
  EXPECT_EQ(s->FDir, 0) << "the line's direction changes nothing";
  // 1. The hero walks right to X 2336 without control, then stands.
  p.Pass();
  EXPECT_EQ(p.hero().FControl, 0);
  EXPECT_EQ(p.hero().FDir, 0);
  int walked = 0;
  while (s->FCounter < 2 && walked < 200) {
    p.Pass(), ++walked;
    if (p.hero().FX < TVeloxScarlo::kMeetingX) {
      EXPECT_EQ(p.hero().FState, hsWalk);
    }
  }
  EXPECT_GE(p.hero().FX, TVeloxScarlo::kMeetingX);
  EXPECT_LT(p.hero().FX, TVeloxScarlo::kMeetingX + 4);
  EXPECT_EQ(p.hero().FState, hsStand);
  // 2. 28 ticks later the tune stops and the whistle sounds; the beam at 240.
  while (s->FCounter < 29) p.Pass();
  EXPECT_FALSE(p.LoggedSince("bgm stop"));
  p.Pass();
  EXPECT_TRUE(p.LoggedSince("bgm stop"));
  EXPECT_EQ(p.Played("scarlo"), 1);
  while (s->FPhase == TVeloxScarlo::vsWalkIn) p.Pass();
  EXPECT_EQ(s->FCounter, 240);
  // 3. Down 8 px a tick to the landing point; "teleportin", the landing.
  int fell = 0;
  while (s->FPhase == TVeloxScarlo::vsDescend && fell < 100) {
    const int y = s->FY;
    p.Pass(), ++fell;
    if (s->FPhase == TVeloxScarlo::vsDescend) {
      EXPECT_EQ(s->FY, y + 8);
    }
  }
  EXPECT_EQ(s->FY, kLandY);
  EXPECT_EQ(p.Played("teleportin"), 1);
  // 4. 60 ticks: the status display off, page 0; one character per 5 counts.
  EXPECT_EQ(p.hero().FHudOn, 1);
  p.ToTalk();
  EXPECT_EQ(p.hero().FHudOn, 0);
  const int chars0 = TVeloxScarlo::PageChars(0);
  EXPECT_EQ(chars0, 16 + 8);
  int typed = 0;
  while (s->FElapsed < 5 * chars0 && typed < 1000) p.Pass(), ++typed;
  EXPECT_EQ(typed, 5 * chars0);
  // 5. Waiting 180 ticks, then page 1 (not all plates), then the end of the talk.
  int waited = 0;
  while (s->FPage == 0 && waited < 400) p.Pass(), ++waited;
  EXPECT_EQ(waited, 180);
  EXPECT_EQ(s->FPage, 1);
  EXPECT_EQ(p.Pages(), (std::vector<int>{1}));
  // 6. 120 ticks later "teleportout", he beams up out of view; 61 ticks on the second meeting
  // is recorded, the stage tune plays again and the hero has his control and display back.
  int t = 0;
  while (s->FPhase == TVeloxScarlo::vsTalk && t < 400) p.Pass(), ++t;
  EXPECT_EQ(t, 120);
  EXPECT_EQ(p.Played("teleportout"), 1);
  EXPECT_EQ(p.hero().FControl, 0);
  EXPECT_FALSE(p.LoggedSince("bgm start\tvelox"));
  t = 0;
  while (s->FActive && t < 600) p.Pass(), ++t;
  EXPECT_EQ(s->FActive, 0);
  EXPECT_LE(s->FY + 32, p.cam().Y);
  EXPECT_EQ(g.FScarloMet2, 1);
  EXPECT_TRUE(p.LoggedSince("bgm start\tvelox"));
  EXPECT_EQ(p.hero().FControl, 1);
  EXPECT_EQ(p.hero().FHudOn, 1);
  // Loaded again, the section has no meeting.
  Meeting again(1, 1);
  again.Pass(60);
  EXPECT_EQ(again.brother->FActive, 0);
}

TEST(VeloxScarlo, WithAllFourPlatesTheTalkIsPagesZeroTwoThreeAndFourAndThreeAreNotEnough) {
  struct Case {
    std::vector<size_t> Plates;
    std::vector<int> Pages;
  };
  const Case cases[] = {{{}, {0, 1}}, {{0, 1, 2}, {0, 1}}, {{1, 2, 3}, {0, 1}}, {{0, 1, 2, 3}, {0, 2, 3, 4}}};
  for (const Case& c : cases) {
    Meeting p;
    for (size_t bit : c.Plates) p.g().FItemSet.set(bit);
    p.ToTalk();
    EXPECT_EQ(p.Pages(), c.Pages) << c.Plates.size();
  }
}

TEST(VeloxScarlo, HoldingAttackTypesTenTimesAsFastAndLettingGoTurnsACompletePage) {
  Meeting p;
  TVeloxScarlo* s = p.brother;
  p.ToTalk();
  const int whole = 5 * TVeloxScarlo::PageChars(0);
  // Held: 10 counts a tick, capped at the page's end.
  p.rig.Key(kAttackKey, true);
  p.Pass();
  EXPECT_EQ(s->FElapsed, 10);
  int t = 1;
  while (s->FElapsed < whole && t < 100) p.Pass(), ++t;
  EXPECT_EQ(s->FElapsed, whole);
  EXPECT_EQ(t, (whole + 9) / 10);
  // Complete and still held: it waits.
  p.Pass(20);
  EXPECT_EQ(s->FPage, 0);
  EXPECT_EQ(s->FPageWait, 20);
  // Let go: the page turns on that tick.
  p.rig.Key(kAttackKey, false);
  p.Pass();
  EXPECT_EQ(s->FPage, 1);
  EXPECT_EQ(s->FElapsed, 0);
  EXPECT_EQ(s->FPageWait, 0);
  // A release while the page is still typing does not turn it.
  p.Pass(3);
  p.Tap(kAttackKey);
  EXPECT_EQ(s->FPage, 1);
}

// The stage's own meeting room, entered as the way enters it: the hero walks right out of
// section 10 through its exit into section 11, comes in left of the meeting point, is walked
// on to it without his control and stands there; the brother then lands in the view.
TEST(VeloxScarlo, TheStagesMeetingRoomIsEnteredLeftOfTheMeetingPointAndWalksTheHeroIn) {
  test::VeloxPlay p(10, false);
  TGame& g = p.g();
  g.FScarloMet1 = 1;
  const TSceneTrigger* exit = nullptr;
  for (const TSceneTrigger& tr : g.FTriggers)
    if (tr.Kind != 0 && tr.Target == 11) exit = &tr;
  ASSERT_NE(exit, nullptr) << "section 10 leads into the meeting room";
  p.Stand(exit->X - 40, exit->Y);
  p.rig.Key(VK_RIGHT, true);
  for (int i = 0; i < 300 && g.FSceneNo != 11; ++i) p.Pass();
  p.rig.Key(VK_RIGHT, false);
  ASSERT_EQ(g.FSceneNo, 11);
  TVeloxScarlo* s = p.LastOf<TVeloxScarlo>(*g.FEnemies);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->FActive, 1);
  const int entered = p.hero().FX;
  EXPECT_LT(entered + 100, TVeloxScarlo::kMeetingX) << "in at the room's left, well short of the meeting point";
  EXPECT_GE(entered, p.cam().Left - 10) << "inside the room";
  // Walked, not by his keys, step by step to the point, then standing.
  int walked = 0;
  int x = entered;
  while (s->FCounter < 2 && walked < 400) {
    p.Pass(), ++walked;
    EXPECT_EQ(p.hero().FControl, 0);
    if (p.hero().FX < TVeloxScarlo::kMeetingX) {
      EXPECT_EQ(p.hero().FState, hsWalk);
    }
    EXPECT_GE(p.hero().FX, x);
    x = p.hero().FX;
  }
  EXPECT_GT(walked, 60);
  EXPECT_GE(p.hero().FX, TVeloxScarlo::kMeetingX);
  EXPECT_LT(p.hero().FX, TVeloxScarlo::kMeetingX + 4);
  EXPECT_EQ(p.hero().FState, hsStand);
  // The whistle and the beam; he lands on the floor in front of the hero, in the view.
  for (int i = 0; i < 600 && s->FPhase != TVeloxScarlo::vsTalk; ++i) p.Pass();
  ASSERT_EQ(s->FPhase, TVeloxScarlo::vsTalk);
  EXPECT_EQ(p.Played("scarlo"), 1);
  EXPECT_GT(s->FX, p.hero().FX + 32);
  EXPECT_LE(s->FX + 32, p.cam().X + 256);
  EXPECT_GE(s->FY, p.cam().Y);
  EXPECT_TRUE(g.IsTileBlocked(s->FX + 16, s->FY + 32)) << "standing on the floor";
}

TEST(VeloxScarlo, AHeroAlreadyPastTheMeetingPointIsOnlyStopped) {
  Meeting p(1, 0, 2400);
  p.hero().SetState(hsWalk, 0);
  int t = 0;
  while (p.brother->FCounter < 2 && t < 100) p.Pass(), ++t;
  EXPECT_EQ(p.brother->FCounter, 2);
  EXPECT_EQ(p.hero().FState, hsStand);
  EXPECT_GE(p.hero().FX, 2400);
}

}  // namespace
}  // namespace vqx

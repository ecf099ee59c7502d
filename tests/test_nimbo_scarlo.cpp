// The elder brother's first meeting in section 9 of the placeholder "nimbo" (X 4608-6399,
// the hero starting at X 4768, right of the meeting point 4640; the brother's spawn point
// (4800, 160), in view beside it), driven through the stage tick from the hero's landing to
// the stage tune coming back: the walk to the meeting point, the whistle, the beam, the two
// dialogue pages with their typewriter and page turns, the leave and the recorded meeting.
#include <gtest/gtest.h>

#include <string>

#include "enemies/nimbo/nimbo_scarlo.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/sound.h"
#include "stage/hero.h"
#include "tests/stage_play.h"

namespace vqx {
namespace {

constexpr int kAttack = 88;  // X

struct Meeting : test::StagePlay {
  explicit Meeting(const std::string& configIni = "") : test::StagePlay(test::ContentDir(), configIni) {
    EnterPlaying("nimbo", 9);
    for (TNimboScarlo* s : g().FEnemies->OfType<TNimboScarlo>()) brother = s;
  }
  // Passes until `done` holds (at most `limit`); answers how many ran.
  template <class F>
  int Until(F done, int limit = 2000) {
    int t = 0;
    while (!done() && t < limit) Pass(), ++t;
    return t;
  }
  uint8_t At(int x, int y) { return g().FFrameBuffer[static_cast<size_t>(y * 256 + x)]; }
  // Every pixel of the rectangle is black.
  bool Black(int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (At(i, j) != 15) return false;
    return true;
  }
  TNimboScarlo* brother = nullptr;
};

TEST(NimboMeeting, TheWholeMeetingFromTheHerosLandingToTheStageTuneComingBack) {
  Meeting p;
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  TNimboScarlo* s = p.brother;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->FActive, 1);
  EXPECT_EQ(s->FTargetable, 0);
  EXPECT_EQ(s->FLandY, 160);
  EXPECT_EQ(s->FY, -32) << "just above its screen row";
  // It waits for the hero to land from his teleport.
  EXPECT_EQ(s->FCounter, 0);
  EXPECT_NE(hero.FState, hsStand);
  p.Until([&] { return s->FCounter != 0; });
  EXPECT_EQ(hero.FControl, 0);
  EXPECT_EQ(hero.FDir, 1) << "facing left";
  // Walked left to the meeting point, then standing and facing right.
  EXPECT_GT(hero.FX, TNimboScarlo::kMeetingX);
  int walked = 0;
  while (s->FCounter == 1 && walked < 300) {
    p.Pass(), ++walked;
    if (s->FCounter == 1) {
      EXPECT_EQ(hero.FState, hsWalk);
    }
  }
  EXPECT_LE(hero.FX, TNimboScarlo::kMeetingX);
  EXPECT_GT(hero.FX, TNimboScarlo::kMeetingX - 2);
  EXPECT_EQ(hero.FState, hsStand);
  EXPECT_EQ(hero.FDir, 0);
  // Count 30: the tune stops and the whistle sounds; 240: the beam.
  size_t log = p.LogSize();
  EXPECT_EQ(p.Until([&] { return s->FCounter == 30; }), 28);
  EXPECT_TRUE(p.Logged("bgm stop", log));
  EXPECT_TRUE(p.Logged("\tscarlo\t", log));
  EXPECT_EQ(p.Until([&] { return s->FState == TNimboScarlo::ssBeamingDown; }), 210);
  // 8 px a tick onto his spawn point, then "teleportin" and the materialising entries.
  log = p.LogSize();
  EXPECT_EQ(p.Until([&] { return s->FState == TNimboScarlo::ssTalking; }), 24 + 1);
  EXPECT_EQ(s->FY, 160);
  EXPECT_TRUE(p.Logged("\tteleportin\t", log));
  EXPECT_EQ(s->FAnimIndex, seAppear);
  p.Pass(7);
  EXPECT_EQ(s->FAnimIndex, seStand);
  // 60 counts: the status display off, page 1.
  EXPECT_EQ(p.Until([&] { return s->FPage == 1; }), 60 - 7);
  EXPECT_EQ(hero.FHudOn, 0);
  EXPECT_TRUE(p.Black(0, 0, 256, 64)) << "nothing of the page typed yet";
  // Typed one character per 5 counts; the characters not yet reached covered.
  p.Pass(5 * 3);
  EXPECT_EQ(s->FCharTicks, 15);
  EXPECT_FALSE(p.Black(48, 8, 8 * 3, 8)) << "three characters shown";
  EXPECT_TRUE(p.Black(48 + 8 * 3, 8, 256 - 48 - 24, 8));
  EXPECT_TRUE(p.Black(0, 24, 256, 8)) << "the second line not reached";
  // Attack held: ten counts a tick; the complete page waits until Attack is released.
  p.rig.Key(kAttack, true);
  const int left1 = 5 * TNimboScarlo::PageChars(1) - s->FCharTicks;
  EXPECT_EQ(p.Until([&] { return s->FCharTicks >= 5 * TNimboScarlo::PageChars(1); }), (left1 + 9) / 10);
  EXPECT_FALSE(p.Black(48, 24, 8 * 14, 8)) << "both lines shown";
  p.Pass(20);
  EXPECT_EQ(s->FPage, 1);
  EXPECT_EQ(s->FPageWait, 20);
  p.rig.Key(kAttack, false);
  p.Pass();
  EXPECT_EQ(s->FPage, 2);
  EXPECT_EQ(s->FCharTicks, 0);
  EXPECT_EQ(s->FPageWait, 0);
  // Page 2 typed at one count a tick; complete, it turns by itself after 180 ticks.
  const int chars2 = TNimboScarlo::PageChars(2);
  EXPECT_EQ(TNimboScarlo::PageChars(1), 30);
  EXPECT_EQ(chars2, 62);
  EXPECT_EQ(p.Until([&] { return s->FCharTicks >= 5 * chars2; }), 5 * chars2);
  EXPECT_EQ(p.Until([&] { return s->FPage == 0; }), 180);
  EXPECT_EQ(hero.FHudOn, 1);
  EXPECT_EQ(s->FCounter, 60) << "the count stood while the pages showed";
  // 121 counts later: "teleportout" and the dematerialising entries, then the rise.
  log = p.LogSize();
  EXPECT_EQ(p.Until([&] { return s->FState == TNimboScarlo::ssLeaving; }), 121);
  EXPECT_TRUE(p.Logged("\tteleportout\t", log));
  EXPECT_EQ(p.Until([&] { return s->FAnimIndex == seBeamAway; }), 5);
  const int y = s->FY;
  EXPECT_EQ(p.Until([&] { return s->FY + 32 <= p.cam().Y; }), (y + 32) / 8);
  // Above the view, 61 counts: done.
  log = p.LogSize();
  EXPECT_EQ(g.FScarloMet1, 0);
  EXPECT_EQ(p.Until([&] { return s->FActive == 0; }), 61);
  EXPECT_EQ(g.FScarloMet1, 1);
  EXPECT_TRUE(p.Logged("bgm start\tnimbo", log));
  EXPECT_EQ(hero.FControl, 1);
}

TEST(NimboMeeting, WithEitherMeetingRecordedTheBrotherNeverShowsAndTheTunePlaysOn) {
  for (const char* ini : {"[Event]\r\nNimboScarlo=1\r\n", "[Event]\r\nVeloxScarlo=1\r\n"}) {
    SCOPED_TRACE(ini);
    Meeting p(ini);
    ASSERT_NE(p.brother, nullptr);
    EXPECT_EQ(p.brother->FActive, 0);
    const size_t log = p.LogSize();
    p.Pass(600);
    EXPECT_EQ(p.brother->FActive, 0);
    EXPECT_FALSE(p.Logged("bgm stop", log));
    EXPECT_FALSE(p.Logged("\tscarlo\t", log));
    EXPECT_EQ(p.hero().FControl, 1);
  }
}

TEST(NimboMeeting, AHeroLeftOfTheMeetingPointJustTurnsAndOneInTheAirIsWaitedFor) {
  Meeting p;
  TVoltaro& hero = p.hero();
  TNimboScarlo* s = p.brother;
  // In the air (held there), the brother waits.
  hero.SetState(hsAir, 0);
  hero.FHover = 1;
  hero.SetX(TNimboScarlo::kMeetingX - 40);
  hero.SetY(100);
  p.Pass(50);
  EXPECT_EQ(s->FCounter, 0);
  // Standing left of 4641: no walk; he turns right at once.
  p.Stand(TNimboScarlo::kMeetingX);
  hero.FDir = 1;
  hero.FHover = 0;
  p.Pass();
  EXPECT_EQ(s->FCounter, 1);
  p.Pass();
  EXPECT_EQ(s->FCounter, 2);
  EXPECT_EQ(hero.FX, TNimboScarlo::kMeetingX);
  EXPECT_EQ(hero.FDir, 0);
  EXPECT_EQ(hero.FState, hsStand);
}

TEST(NimboMeeting, ACompletePageWaitsForAttackToGoUpNotDown) {
  Meeting p;
  TNimboScarlo* s = p.brother;
  p.Until([&] { return s->FPage == 1; }, 3000);
  ASSERT_EQ(s->FPage, 1);
  p.Until([&] { return s->FCharTicks >= 5 * TNimboScarlo::PageChars(1); });
  // Pressed and held: the page stays; released: it turns.
  p.rig.Key(kAttack, true);
  p.Pass(3);
  EXPECT_EQ(s->FPage, 1);
  p.rig.Key(kAttack, false);
  p.Pass();
  EXPECT_EQ(s->FPage, 2);
}

}  // namespace
}  // namespace vqx

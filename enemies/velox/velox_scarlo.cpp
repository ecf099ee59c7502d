// The elder brother's second meeting.
#include "enemies/velox/velox_scarlo.h"

#include <algorithm>

#include "enemies/common_dialogue.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/palette.h"
#include "stage/hero.h"

namespace vqx {

namespace {

// After the landing: the dialogue at 60; after the pages, the leave above 180.
constexpr int kDialogue = 60;
constexpr int kLeave = 180;
// The hero's walking when he is neither standing, sliding nor walking.
constexpr double kNudge = 1.4;

// The pages' lines, and how many each has.
// clang-format off
constexpr std::array<std::array<std::u16string_view, 3>, 5> kPageText = {{
    {{u"ホ゛ルタロ。ＤＡＫＯフ゜レートは", u"あつめているか？"}},
    {{u"きっと　やくにたつときか゛　くるから、", u"かならす゛　４まい　あつめておくんた゛。"}},
    {{u"おや、と゛うやら　すへ゛てのフ゜レートを", u"あつめたらしいな。"}},
    {{u"た゛か゛、けして　ゆた゛んするなよ。"}},
    {{u"あは゛よ、ホ゛ルタロ。", u"おまえとは　また、と゛こかて゛", u"て゛あうかもな。"}},
}};
// clang-format on
constexpr std::array<size_t, 5> kPageLines = {2, 2, 2, 1, 3};

// The four letter plates are items 0 to 3.
bool AllPlates(const TGame& g) {
  for (size_t i = 0; i < 4; ++i)
    if (!g.FItemSet.test(i)) return false;
  return true;
}

}  // namespace

TVeloxScarlo::TVeloxScarlo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TScarloMeeting(game, x, y, dir, hero) {
  ClearAnim();
  SetAnim("0,1,2,3", "0,3,3,0", eBeam, "veloxscarlo");
  SetAnim("2,1,0", "3,3,0", eLeave, "veloxscarlo");
  FDir = 0;  // the line's direction is read but changes nothing
  FTargetY = y;
  // Due once the first meeting is recorded and while the second is not.
  if (!HoldAbove(y, game->FScarloMet1 == 1 && game->FScarloMet2 == 0)) return;
  FSpawnState = 0;
  FElapsed = 0;
  FPageWait = 0;
  FPage = kNoPage;
}

std::span<const std::u16string_view> TVeloxScarlo::PageLines(int page) {
  if (page < 0 || page >= kPages) return {};
  const size_t p = static_cast<size_t>(page);
  return std::span<const std::u16string_view>(kPageText[p].data(), kPageLines[p]);
}

int TVeloxScarlo::PageChars(int page) { return DialogueChars(PageLines(page)); }

void TVeloxScarlo::Action() {
  TGame& g = *FGame;
  switch (FPhase) {
    case vsWalkIn:
      WalkIn();
      break;
    case vsDescend:
      if (BeamDown(FTargetY, eLand)) FPhase = vsTalk;
      break;
    case vsTalk:
      Talk();
      break;
    default:  // leaving
      if (BeamUp(eBeamAway, g.FScarloMet2, "velox"))
        if (TVoltaro* hero = FHero) hero->FHudOn = 1;
      break;
  }
}

void TVeloxScarlo::WalkIn() {
  TVoltaro* hero = FHero;
  if (!hero) return;
  if (FCounter == 0) {
    FCounter = 1;
    hero->FControl = 0;
    hero->FSlideTimer = 0;
    hero->FJetTimer = 0;
    hero->FSpeedY = 0;
    hero->FDir = 0;
  } else if (FCounter == 1) {
    if (hero->FX < kMeetingX) {
      if (!WalkHeroOn(*hero)) hero->MoveX(kFollowCamera, kNudge);
    } else if (hero->FState == hsWalk) {
      hero->SetState(hsStand, 0);
    } else if (hero->FState == hsStand) {
      FCounter = 2;
    }
  } else if (WaitForBeam()) {
    FPhase = vsDescend;
  }
}

void TVeloxScarlo::Talk() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  if (FCounter < kDialogue) {
    ++FCounter;
    return;
  }
  if (FCounter == kDialogue) {
    if (hero) hero->FHudOn = 0;
    FPage = 0;
    ++FCounter;
    return;
  }
  if (FPage >= 0 && FPage < kPages) {
    // The typewriter, then the complete page waits for Attack to be let go.
    const int whole = kTicksPerChar * PageChars(FPage);
    if (!TypeDialoguePage(g, whole, g.KeyDown(kSlotAttack) ? 10 : 1, kPageWait, FElapsed, FPageWait)) return;
    if (FPage == 0)
      FPage = AllPlates(g) ? 2 : 1;
    else if (FPage == 1 || FPage == kPages - 1)
      FPage = kTalkOver;
    else
      ++FPage;
    return;
  }
  if (++FCounter > kLeave) {
    FPhase = vsLeave;
    StartLeaving(eLeave);
  }
}

void TVeloxScarlo::Draw(uint8_t visible) {
  TEnemy::Draw(visible);
  if (FPage >= 0 && FPage < kTalkOver) DrawDialogue();
}

void TVeloxScarlo::DrawDialogue() {
  TGame& g = *FGame;
  g.FillRect(0, 0, 256, 64, kColourBlack);
  int before = 0;  // characters of lines 0 to i together
  int i = 0;
  for (std::u16string_view line : PageLines(FPage)) {
    const int y = 8 + 16 * i;
    const int length = static_cast<int>(line.size());
    before += length;
    g.DrawText(line, 48, y);
    // The part not yet revealed is covered (a line not yet begun from its start).
    if (FElapsed < kTicksPerChar * before)
      g.FillRect(48 + 8 * std::max(0, FElapsed / kTicksPerChar + length - before), y, 256, 8, kColourBlack);
    ++i;
  }
}

}  // namespace vqx

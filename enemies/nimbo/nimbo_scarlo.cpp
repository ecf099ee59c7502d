// The elder brother's first meeting.
#include "enemies/nimbo/nimbo_scarlo.h"

#include "enemies/common_dialogue.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/palette.h"
#include "stage/hero.h"

namespace vqx {

namespace {

// After the beam-in: the dialogue at 60; after the pages, the leave above 180.
constexpr int kDialogue = 60;
constexpr int kLeave = 180;

}  // namespace

TNimboScarlo::TNimboScarlo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TScarloMeeting(game, x, y, dir, hero) {
  ClearAnim();
  SetAnim(kNimboScarloFrames, kNimboScarloDurations, 0, "nimboscarlo");
  FState = ssPositioning;
  FLandY = y;
  // Due while neither meeting is recorded.
  if (!HoldAbove(y, game->FScarloMet1 == 0 && game->FScarloMet2 == 0)) return;
  FPage = 0;
  FCharTicks = 0;
  FPageWait = 0;
}

std::span<const std::u16string_view> TNimboScarlo::PageLines(int page) {
  if (page == 1) return kNimboScarloPage1;
  if (page == 2) return kNimboScarloPage2;
  return {};
}

int TNimboScarlo::PageChars(int page) { return DialogueChars(PageLines(page)); }

void TNimboScarlo::Action() {
  TGame& g = *FGame;
  switch (FState) {
    case ssPositioning:
      Position();
      break;
    case ssBeamingDown:
      if (BeamDown(FLandY, seAppear)) FState = ssTalking;
      break;
    case ssTalking:
      Talk();
      break;
    default:  // leaving
      BeamUp(seBeamAway, g.FScarloMet1, "nimbo");
      break;
  }
}

void TNimboScarlo::Position() {
  TVoltaro* hero = FHero;
  if (!hero) return;
  if (FCounter == 0) {
    // Waits for the hero to stand or walk.
    if (hero->FState != hsStand && hero->FState != hsWalk) return;
    FCounter = 1;
    hero->FControl = 0;
    hero->FDir = 1;
  } else if (FCounter == 1) {
    if (hero->FX > kMeetingX) {
      WalkHeroOn(*hero);
    } else {
      hero->SetState(hsStand, 0);
      hero->FDir = 0;
      FCounter = 2;
    }
  } else if (WaitForBeam()) {
    FState = ssBeamingDown;
  }
}

void TNimboScarlo::Talk() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  if (FPage == 0) {
    ++FCounter;
    if (FCounter == kDialogue) {
      if (hero) hero->FHudOn = 0;
      FPage = 1;
    } else if (FCounter > kLeave) {
      FState = ssLeaving;
      StartLeaving(seVanish);
    }
    return;
  }
  // A page shows: the counter stands, the typewriter runs.
  if (FCharTicks < kTicksPerChar * PageChars(FPage)) {
    FCharTicks += g.KeyDown(kSlotAttack) ? 10 : 1;
    return;
  }
  ++FPageWait;
  if (!g.KeyReleased(kSlotAttack) && FPageWait < kPageWait) return;
  FCharTicks = 0;
  FPageWait = 0;
  if (FPage == 1) {
    FPage = 2;
  } else {
    FPage = 0;
    if (hero) hero->FHudOn = 1;
  }
}

void TNimboScarlo::Draw(uint8_t visible) {
  TEnemy::Draw(visible);
  if (FPage == 1 || FPage == 2) DrawDialogue();
}

void TNimboScarlo::DrawDialogue() {
  TGame& g = *FGame;
  g.FillRect(0, 0, 256, 64, kColourBlack);
  int before = 0;  // characters of the lines above
  int i = 0;
  for (std::u16string_view line : PageLines(FPage)) {
    const int y = 8 + 16 * i;
    const int length = static_cast<int>(line.size());
    // A line shows once the typewriter has reached it; the rest of it is covered.
    if (FCharTicks < kTicksPerChar * before) break;
    g.DrawText(line, 48, y);
    const int shown = FCharTicks / kTicksPerChar - before;
    if (shown < length) g.FillRect(48 + 8 * shown, y, 256, 8, kColourBlack);
    before += length;
    ++i;
  }
}

}  // namespace vqx

// The steps of the elder brother's meetings.
#include "enemies/common_meeting.h"

#include "engine/actor_steps.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/music.h"
#include "stage/hero.h"

namespace vqx {

namespace {

// The counts of the wait before the beam: the whistle at 30, the beam at 240.
constexpr int kWhistle = 30;
constexpr int kBeam = 240;
// Out of view: the end after 60 more.
constexpr int kGone = 60;
constexpr double kBeamSpeed = 8;

}  // namespace

TScarloMeeting::TScarloMeeting(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEnemy(game, x, y, dir, hero, "scarlo") {}

// The meeting's first call. 224 is the screen height, so landY is rounded down to its row's top
// and he waits 32 px above it: landY 400 gives 224 - 32 = 192.
bool TScarloMeeting::HoldAbove(int landY, bool due) {
  SetY(landY / 224 * 224 - 32);
  FTargetable = 0;
  if (!due) {
    FActive = 0;
    FSpawnState = 2;  // never
    return false;
  }
  FActive = 1;
  return true;
}

bool TScarloMeeting::WalkHeroOn(TVoltaro& hero) {
  if (hero.FState == hsStand || hero.FState == hsSlide)
    hero.SetState(hsWalk, 0);
  else if (hero.FState == hsWalk)
    hero.StepWalk();
  else
    return false;
  return true;
}

bool TScarloMeeting::WaitForBeam() {
  ++FCounter;
  if (FCounter == kWhistle) {
    FGame->FBGM->Stop();
    PlayOnce(*FGame, "scarlo");
  }
  return FCounter == kBeam;
}

// FY is not snapped at the end, so the distance to landY should be a multiple of 8. From 192 to
// 400 he takes 26 moves, and the 27th call returns true.
bool TScarloMeeting::BeamDown(int landY, int landEntry) {
  if (FY < landY) {
    AddY(kBeamSpeed);
    return false;
  }
  // WaitForBeam left the counter at 240.
  FCounter = 0;
  FAnimIndex = landEntry;
  FAnimTick = 0;
  PlayOnce(*FGame, "teleportin");
  return true;
}

void TScarloMeeting::StartLeaving(int leaveEntry) {
  PlayOnce(*FGame, "teleportout");
  FAnimIndex = leaveEntry;
  FAnimTick = 0;
  FCounter = 0;
}

bool TScarloMeeting::BeamUp(int beamEntry, uint8_t& met, std::string_view tune) {
  TGame& g = *FGame;
  if (FAnimIndex != beamEntry) return false;
  // His lower edge, FY + 32, is still below the top of the view.
  if (g.FCamera->Y < FY + 32) {
    AddY(-kBeamSpeed);
    return false;
  }
  // StartLeaving zeroed the counter, so this passes on the 61st tick out of view.
  if (++FCounter <= kGone) return false;
  FActive = 0;
  FSpawnState = 0;
  met = 1;
  g.FBGM->Play(tune, kBgmLoop, kBgmNoAlt);
  if (TVoltaro* hero = FHero) hero->FControl = 1;
  return true;
}

}  // namespace vqx

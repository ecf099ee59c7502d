#include "bosses/fortress_end.h"

#include <cstdlib>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/boss.h"
#include "stage/hero.h"
#include "stage/stage_clear.h"

namespace vqx {

void FortressBossWalkOut(TBoss& boss, int walkAt, int nextStage) {
  TGame& g = *boss.FGame;
  TVoltaro* hero = boss.FHero;
  if (!hero) return;
  const int middle = g.FCamera->X + 128;
  if (boss.FCounter == walkAt) {
    if (hero->FControl) {
      hero->FControl = 0;
      StopHeroWeapons(g, *hero);
      g.FSE->Stop(kSeAllChannels);
    }
    if (hero->FState == hsStand || hero->FState == hsWalk || hero->FState == hsSlide) {
      hero->FDir = middle > hero->FX + 16 ? 0 : 1;
      hero->SetState(hsWalk, 0);
      hero->FAutoWalk = 1;
    }
    if (hero->FState == hsWalk) boss.FCounter = walkAt + 1;
  } else if (boss.FCounter == walkAt + 1) {
    hero->StepWalk();
    if (std::abs(hero->FX + 16 - middle) <= 3) {
      hero->SetState(hsTeleportOut, 0);
      hero->FScriptInvincible = 0;
      g.FSE->Play("teleportout", kSeOnce, kSeHeroChannel, kSeForce);
      g.FFortressStage = nextStage;
      boss.FCounter = walkAt + 2;
    }
  }
}

}  // namespace vqx

/*
 * Plays a beaten machine's last scene as a script on the boss's own counter. FortressMachineEnd
 * adds one to it a tick and acts at the set counts; from end.walk on it leaves the counter to
 * FortressBossWalkOut, which moves it only when the hero is ready. Both rely on one call a tick.
 */
#include "bosses/fortress_end.h"

#include <cstdlib>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/music.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/boss.h"
#include "stage/effect.h"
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
    // In the air or in another state the counter stays at walkAt and the next tick tries again;
    // the cleared FControl keeps the stop above from running twice.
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

void FortressMachineEnd(TBoss& boss, const TFortressMachineEnd& end, int& nextBlast, uint8_t& hidden) {
  TGame& g = *boss.FGame;
  const auto blast = [&] {
    g.FSE->Play("explosion", kSeOnce, kSeEffectChannel, kSeForce);
    const int dx = Random(end.spreadX);
    const int dy = Random(end.spreadY);
    g.AddEffect(new TSinglePyoon(&g, boss.FX + 16 + dx, boss.FY + 16 + dy, 0));
  };
  const int counter = boss.FCounter;
  if (counter >= end.blasts && counter < end.rapid && counter == nextBlast) {
    blast();
    // With a pace of 120, a blast at 60 gives 60 / 120 * 15 = 7.5, cut to 7, so the next is due 13
    // ticks on, at 73.
    nextBlast = counter + 20 - Trunc(counter / end.pace * 15);
  }
  if (counter >= end.rapid && counter < end.flash && counter % 5 == 0) blast();
  if (counter == end.flash) {
    g.Flash(16);
    hidden = 1;
    g.StopShake();
  }
  if (counter == end.victory) g.FBGM->Play("victory", kBgmOnce, kBgmNoAlt);
  if (counter < end.walk) {
    ++boss.FCounter;
    return;
  }
  FortressBossWalkOut(boss, end.walk, end.nextStage);
}

}  // namespace vqx

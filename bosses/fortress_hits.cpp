/*
 * Couples a timed invulnerability with a backward palette run: a hit that lands starts both, and
 * the per-tick call counts the timer down and restarts the run whenever FPCStep is back at 0.
 */
#include "bosses/fortress_hits.h"

#include "engine/game.h"
#include "stage/boss.h"

namespace vqx {

void FortressMachineHit(TBoss& boss, int damage, const char* palette) {
  TGame& g = *boss.FGame;
  if (boss.FInvulTimer != 0) return;
  boss.FHP = HPAfterHeroHit(boss.FHP, damage, g.FHeroDamage);
  if (boss.FHP <= 0) {
    boss.Die();
    return;
  }
  boss.FHitFlash = 0;
  boss.FInvulTimer = kBossHitTicks;
  g.StartPaletteChange(palette);
  g.PaletteChangeBackward();
}

void FortressMachineHitColours(TBoss& boss, const char* palette) {
  TGame& g = *boss.FGame;
  if (boss.FInvulTimer > 0) {
    --boss.FInvulTimer;
    if (g.FPCStep == 0) {
      g.StartPaletteChange(palette);
      g.PaletteChangeBackward();
    }
  }
}

}  // namespace vqx

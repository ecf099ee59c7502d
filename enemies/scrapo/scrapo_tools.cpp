/*
 * Tells from the hero's height whether an object's sides block him (top 100: Y above 71 grounded,
 * 77 airborne), and starts fixtures active and untargetable.
 */
#include "enemies/scrapo/scrapo_tools.h"

#include "stage/hero.h"

namespace vqx {

namespace scrapo {

bool LiftSideApplies(const TRealObj& obj, const TVoltaro& hero) {
  const int top = obj.FY + obj.FSolidBox.Top;
  return hero.FY > top - (hero.FState == hsAir ? 23 : 29);
}

}  // namespace scrapo

TScrapoFixture::TScrapoFixture(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, std::string_view name)
    : TEnemy(game, x, y, dir, hero, name) {
  FActive = 1;
  FTargetable = 0;
}

}  // namespace vqx

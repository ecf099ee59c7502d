// What the hero asks of the actor classes and what he leaves to them: the solid objects his
// collision meets, the effects and goo pieces he leaves behind, the current boss's gauge.
// Each body says what it does while the class it needs is not built yet.
#include "engine/game.h"
#include "stage/hero.h"

namespace vqx {

bool AskSolids(TVoltaro& hero, bool enemies, int sideA, int sideB, bool& answerA, bool& answerB) {
  // The enemies' and enemy attacks' CheckSolidSide join here with their base classes: every
  // active enemy (or every enemy attack) in list order, both sides asked each time, until
  // one answers true. Until then there are no solid objects.
  (void)hero, (void)enemies, (void)sideA, (void)sideB;
  answerA = answerB = false;
  return false;
}

void AddDeathExplosion(TVoltaro& hero, int x, int y) {
  // TPyoon, the ring of orbs, joins the effects here with the shared effects.
  (void)hero, (void)x, (void)y;
}

void AddHitMark(TVoltaro& hero, int x, int y) {
  // TVulnerable joins the effects here with the shared effects.
  (void)hero, (void)x, (void)y;
}

void AddSplash(TVoltaro& hero, int x, int y) {
  // TSibuki joins the effects here with the shared effects.
  (void)hero, (void)x, (void)y;
}

void AddIceShards(TVoltaro& hero, int x, int y) {
  // TKumoIce (the ice variant) joins the effects here with the shared effects.
  (void)hero, (void)x, (void)y;
}

void AddSlideDust(TVoltaro& hero, int x, int y, uint8_t dir) {
  // TKemuri joins the effects here with the shared effects.
  (void)hero, (void)x, (void)y, (void)dir;
}

void AddBubble(TVoltaro& hero, int x, int y) {
  // TAwa joins the effects here with the shared effects.
  (void)hero, (void)x, (void)y;
}

void AddGooPieces(TVoltaro& hero, int x, int y) {
  // TBetoBroken joins the enemy attacks here with their base class.
  (void)hero, (void)x, (void)y;
}

bool CurrentBossGauge(TGame& game, int& bossNo, int& hp, const CBitmap8*& bitmap) {
  // The current boss (TBoss with FBarShown) answers here with the boss base.
  (void)game;
  bossNo = hp = 0;
  bitmap = nullptr;
  return false;
}

}  // namespace vqx

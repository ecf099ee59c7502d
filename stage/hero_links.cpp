// What the hero asks of the actor classes and what he leaves to them: the solid objects his
// collision meets, the effects and goo pieces he leaves behind; and where he stands.
#include <memory>

#include "engine/game.h"
#include "stage/effect.h"
#include "stage/enemy.h"
#include "stage/enemy_attack.h"
#include "stage/factory.h"
#include "stage/hero.h"

namespace vqx {

namespace {
// An effect into the effect list of the scene that runs the hero (a scene without one shows
// none).
template <class T, class... Args>
void AddEffect(TVoltaro& hero, Args... args) {
  if (hero.FGame->FEffects) hero.FGame->FEffects->Make<T>(hero.FGame, args...);
}
}  // namespace

bool AskSolids(TVoltaro& hero, bool enemies, int sideA, int sideB, bool& answerA, bool& answerB) {
  // Every active enemy (or every enemy attack) in list order, both sides asked each time,
  // until one answers true.
  answerA = answerB = false;
  TGame& g = *hero.FGame;
  TTwinList* list = enemies ? g.FEnemies.get() : g.FEnemyAttacks.get();
  if (!list) return false;
  for (TRealObj* obj : *list) {
    if (enemies) {
      auto* e = dynamic_cast<TEnemy*>(obj);
      if (!e || e->FActive != 1) continue;
      answerA = e->CheckSolidSide(sideA);
      answerB = e->CheckSolidSide(sideB);
    } else {
      auto* a = dynamic_cast<TEAObj*>(obj);
      if (!a) continue;
      answerA = a->CheckSolidSide(sideA);
      answerB = a->CheckSolidSide(sideB);
    }
    if (answerA || answerB) return true;
  }
  return false;
}

void AddDeathExplosion(TVoltaro& hero, int x, int y) {
  AddEffect<TPyoon>(hero, x, y, uint8_t{0});
}

void AddHitMark(TVoltaro& hero, int x, int y) {
  AddEffect<TVulnerable>(hero, x, y, hero.FDir, &hero);
}

void AddSplash(TVoltaro& hero, int x, int y) {
  AddEffect<TSibuki>(hero, x, y, uint8_t{0});
}

void AddIceShards(TVoltaro& hero, int x, int y) {
  AddEffect<TKumoIce>(hero, x, y, 0, uint8_t{1});
}

void AddSlideDust(TVoltaro& hero, int x, int y, uint8_t dir) {
  AddEffect<TKemuri>(hero, x, y, dir);
}

void AddBubble(TVoltaro& hero, int x, int y) {
  AddEffect<TAwa>(hero, x, y);
}

void AddGooPieces(TVoltaro& hero, int x, int y) {
  if (std::unique_ptr<TRealObj> pieces = MakeNamedObject(*hero.FGame, "TBetoBroken", x, y, 0))
    hero.FGame->AddEnemyAttack(pieces.release());
}

}  // namespace vqx

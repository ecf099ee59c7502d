// The wind fan.
#include "enemies/nimbo/bohuu.h"

#include <cstdlib>

#include "enemies/nimbo/nimbo_common.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/hero.h"

namespace vqx {

namespace {
constexpr int kWindChannel = 6;
}  // namespace

TBohuu::TBohuu(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "bohuu") {
  FaceHero();
}

// Facing right it first moves the hero left, toward itself, and facing left the other way.
void TBohuu::FaceHero() {
  FDir = FacingHero(FX, FHero);
  FMode = FDir == 0 ? 1 : 0;
}

void TBohuu::Respawn() {
  TEnemy::Respawn();
  FaceHero();
}

void TBohuu::Action() {
  TGame& g = *FGame;
  if (FAnimIndex == beBlow || FAnimIndex == beBlowLast) {
    if (FAnimIndex == beBlow && FAnimTick == 0) g.FSE->Play("wind", kSeOnce, kWindChannel, kSeNoForce);
    TVoltaro* hero = FHero;
    if (hero && hero->FHP > 0 && hero->FState <= hsSlide && std::abs(hero->FX - FX) <= 127 &&
        std::abs(hero->FY - FY) <= 73 && (FDir == 1 ? hero->FX < FX : hero->FX > FX)) {
      hero->MoveX(kFollowCamera, FMode == 0 ? kPush : -kPush);
      hero->CollideWalls(1);
    }
    // Every blowing tick counts, whether or not the hero is in the wind.
    if (++FCounter >= kBlowTicks) {
      g.FSE->Stop(kWindChannel);
      FAnimIndex = bePause;
      FAnimTick = 0;
      FCounter = 0;
    }
  } else if (FAnimIndex == beTurn && FAnimTick == 0) {
    FMode = FMode == 0 ? 1 : 0;
  }
}

void TBohuu::Die() {
  TEnemy::Die();
  FGame->FSE->Stop(kWindChannel);
}

void TBohuu::CheckDespawn() {
  TEnemy::CheckDespawn();
  if (FActive == 0) FGame->FSE->Stop(kWindChannel);
}

}  // namespace vqx

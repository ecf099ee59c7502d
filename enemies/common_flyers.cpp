// The floating mine and the wave flyer.
#include "enemies/common_flyers.h"

#include "engine/assets.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/enemy_attack.h"

namespace vqx {

// ---- The floating mine ----

TCfn24::TCfn24(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "cfn24") {
  if (game->StageId() == TStageId::Kablo && game->FSceneNo == 12) FBitmap = game->FBitmaps->Find("cfn24_a");
}

void TCfn24::Respawn() {
  TEnemy::Respawn();
  FBobDown = 1;
  FOnSurface = 0;
}

void TCfn24::Action() {
  if (FOnSurface) {
    SetY(FGame->FLiquidY);
  } else {
    // Bobs 32 px below its spawn point and back.
    if (FBobDown) {
      AddY(0.75);
      if (FExactY >= FSpawnY + 32) FBobDown = 0;
    } else {
      AddY(-0.75);
      if (FExactY <= FSpawnY) FBobDown = 1;
    }
    if (FGame->FLiquidOn && FGame->FLiquidY >= FY) {
      SetY(FGame->FLiquidY);
      FOnSurface = 1;
    }
  }
}

void TCfn24::Burst(int power) {
  FActive = 0;
  FSpawnState = 0;
  FGame->AddEnemyAttack(new TGeneralBomb(FGame, FX - 16, FY - 16, 0, FHero, power));
}

// The contact damage is dealt already: the burst itself is harmless.
void TCfn24::HeroTouched() { Burst(0); }

// Shot down: a harmful burst instead of the usual explosion, and no drop.
void TCfn24::Die() { Burst(2); }

// ---- The wave flyer ----

TOndulo::TOndulo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "ondulo") {}

void TOndulo::Respawn() {
  TEnemy::Respawn();
  FTravel = 0;
}

void TOndulo::Action() {
  if (FGame->FLiquidOn) {
    // Leaps out of the liquid, twenty times.
    AddY(FSpeedY / 4.0);
    if (FSpeedY < 16) ++FSpeedY;
    if (FY >= FGame->FLiquidY) {
      FSpeedY = -16;
      ++FCounter;
      if (FCounter == 20) {
        Die();
        FGame->FSE->Play("athit", kSeOnce, kSeAnyChannel, kSeForce);
      }
    }
    return;
  }
  AddX(FDir == 0 ? 0.75 : -0.75);
  FTravel += 0.75;
  if (FTravel >= 256) {
    FDir = 0;
    FTravel = 0;
  }
  AddY(FSpeedY / 48.0);
  if (FY - FSpawnY < 32)
    ++FSpeedY;
  else
    --FSpeedY;
}

}  // namespace vqx

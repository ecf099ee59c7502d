// The shield soldier and its shot.
#include "enemies/nimbo/gardo.h"

#include "engine/assets.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/hero.h"

namespace vqx {

namespace {

bool InFortress2(const TGame& g) { return g.StageId() == TStageId::Morbek2; }

}  // namespace

// ---------------------------------------------------------------------------------------
// The soldier

TGardo::TGardo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "gardo") {
  if (InFortress2(*game)) FBitmap = game->FBitmaps->Find("gardo_a");
  // Its feet a pixel into the floor row, where a landing puts them too.
  FSpawnY = y + 1;
  SetY(FSpawnY);
}

void TGardo::Action() {
  TGame& g = *FGame;
  // 1. By entry.
  if (FAnimIndex == geStand) {
    if (++FCounter > kChoiceTicks) {
      FCounter = 0;
      const int choice = Random(6);
      if (choice <= 3) {
        FAnimIndex = geShoot;
      } else {
        FAnimIndex = geCrouch;
        FSpeedY = choice == 4 ? -20 : -24;
      }
      FAnimTick = 0;
    }
  } else if (FAnimIndex == geFire && FAnimTick == 0) {
    g.FSE->Play("minishot", kSeOnce, kSeScreenChannel, kSeForce);
    g.AddEnemyAttack(new TGardoAt(&g, FDir == 0 ? FX + 26 : FX - 4, FY + 24, FDir, FHero));
  } else if (FAnimIndex == geAir) {
    Jump();
  }
  // 2. Its spot and facing, with the boxes of the facing; the shield down while it shoots
  // or jumps.
  SetX(FSpawnX);
  FDir = 0;
  SetBoxes(FSavedBoxes);
  TVoltaro* hero = FHero;
  if (hero && hero->FX < FX) {
    FDir = 1;
    FTouchBox = FLeftTouch;
    FDamageBox = FLeftDamage;
    FGuardBox = FLeftGuard;
    FSolidBox = FLeftSolid;
  }
  if (FAnimIndex == geLower || FAnimIndex == geFire || FAnimIndex == geCrouch || FAnimIndex == geAir)
    FGuardBox = TRect{};
}

void TGardo::Jump() {
  TGame& g = *FGame;
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
  if (g.IsTileBlocked(FX + 24, FY + 14)) {
    // Its head against a ceiling, rising or falling.
    SetY((FY + 14) / 16 * 16 + 2);
    FSpeedY = 0;
  } else if (g.IsTileBlocked(FX + 24, FY + 41)) {
    FAnimIndex = geStand;
    FAnimTick = 0;
    FSpeedY = 0;
    FCounter = 0;
    SetY((FY + 41) / 16 * 16 - 47);
  }
}

// ---------------------------------------------------------------------------------------
// The shot

TGardoAt::TGardoAt(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find(InFortress2(*game) ? "gardo_at_a" : "gardo_at");
  FWidth = FHeight = 16;
  FPower = 2;
  FHitKind = 0;
  FShieldProof = 0;
  SetAnim("0,1,-1", "4,4,0");
  FTouchBox = {3, 2, 12, 12};
}

void TGardoAt::Action() { AddX(FDir == 0 ? 4 : -4); }

}  // namespace vqx

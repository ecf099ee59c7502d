// The wheel loop and the traffic lights of the car stage.
#include "enemies/velox/velox_gimmicks.h"

#include "enemies/velox/velox_tools.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "stage/item.h"

namespace vqx {

// ---- The wheel loop ----

TWheel::TWheel(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "wheel") {
  ClearAnim();
  SetAnim("1", "0", eStill);
  // Nine pictures of 10 ticks each, so one push plays for 90 ticks before the jump.
  SetAnim("0,1,2,1,0,1,2,1,0,-1", "10,10,10,10,10,10,10,10,10,0", ePush);
  FActive = 1;
  FSpawnState = 0;
}

// One lap takes 880 ticks: 72 down the right, 736 along the bottom and 72 up the left; the jump
// across the top costs none, as the wheel already moves down in that same tick.
void TWheel::Action() {
  // The top of the left side leads straight across to the top of the right side.
  if (FX <= kLeft && FY <= kTop) {
    SetX(kRight);
    SetY(kTop);
  }
  // The order of the tests turns the corners: the bottom is tested before the right side, or a
  // wheel reaching (1888, 908) would go on down instead of turning left.
  if (FX <= kLeft)
    AddY(-1.0);
  else if (FY > kBottom - 1)
    AddX(-1.0);
  else if (FX >= kRight)
    AddY(1.0);
}

void TWheel::StartPush() {
  // A push under way plays to its end; repeated contact doesn't restart it.
  if (FAnimIndex == eStill) RestartAnim(*this, ePush);
}

void TWheel::BlockHeroLeft() {
  TEnemy::BlockHeroLeft();
  // Set after the base call, so the shove is the speed that stays: 30 eighths, 3.75 px a tick to
  // the left.
  FHero->FSpeedX = -kShove;
  StartPush();
}

void TWheel::BlockHeroRight() {
  TEnemy::BlockHeroRight();
  FHero->FSpeedX = kShove;
  StartPush();
}

void CreateWheelLoop(TGame& game) {
  game.AddEnemy(new TWheel(&game, TWheel::kLeft, TWheel::kTop, 0, game.FVoltaro));
  // With the top wheel these stand 110 px apart along the whole path, 8 x 110 = 880: from (1190,
  // 908) it is 38 px left and 72 up to (1152, 836).
  for (int i = 0; i < 7; ++i) game.AddEnemy(new TWheel(&game, 1190 + 110 * i, TWheel::kBottom, 0, game.FVoltaro));
}

// ---- The traffic lights ----

void DrawSignalLamp(TGame& game, const CBitmap8* sheet, int x, int y, int e) {
  if (e < 0 || e > 2) return;
  const TCamera& cam = *game.FCamera;
  game.DrawBitmap(sheet, x + 16 * e - cam.X, y - cam.Y, TNormalSignal::kLampX + 16 * e, TNormalSignal::kLampY, 16, 32,
                  kNoMirror, kDrawTransparent, kUpright);
}

TNormalSignal::TNormalSignal(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("stg_velox");
  FWidth = 16;
  FHeight = 32;
  FActive = 1;
  FSpawnState = 0;
}

void TNormalSignal::Action() { ++FCounter; }

void TNormalSignal::Draw(uint8_t visible) {
  // Count 95 gives 95 / 30 = 3, the dark quarter of the cycle.
  const int e = FCounter % kCycle / kLampTicks;
  FAnimIndex = e;
  if (visible != 0) DrawSignalLamp(*FGame, FBitmap, FX, FY, e);
}

TSpecialSignal::TSpecialSignal(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("spsignal");
  FWidth = 16;
  FHeight = 32;
  FDamageBox = TRect{0, 0, 47, 31};  // the three lamps
  FSpawnState = 0;
  FActive = game->FItemSet.test(kDropBit) ? 0 : 1;
}

bool TSpecialSignal::HitByShot(TVAObj* shot) {
  const uint8_t kind = shot->FWeaponKind;
  if (kind != wkStrike && kind != wkStrikeMini) return false;
  if (!BoxesMeet(*shot, shot->FTouchBox, *this, FDamageBox)) return false;
  // Leaving 0 is what starts the sequence in Action.
  ++FCounter;
  FDamageBox = TRect{};  // no later shot can switch it on again
  // HitTarget may end the shot, so it is removed only if the reference still holds.
  const TRef<TVAObj> live(shot);
  shot->HitTarget(this);
  if (live) FGame->FHeroAttacks->Remove(shot);
  return true;
}

void TSpecialSignal::Action() {
  if (FCounter <= 0) return;
  TGame& g = *FGame;
  ++FCounter;
  // Draw cuts single lamps from this sheet from the same count on, so both must switch at
  // kBlinkEnd.
  if (FCounter == kBlinkEnd) FBitmap = g.FBitmaps->Find("stg_velox");
  if (FCounter == kDropAt) {
    g.AddEnemyAttack(new TSA(&g, FX + 16, FY - 16, FHero, ikPermanent, kDropBit));
    FActive = 0;
  }
}

void TSpecialSignal::Draw(uint8_t visible) {
  if (visible == 0 || FCounter <= 0 || FCounter >= kDropAt) return;
  TGame& g = *FGame;
  if (FCounter < kBlinkEnd) {
    // The three lamps blink together.
    if (FCounter % 6 < 3) return;
    const TCamera& cam = *g.FCamera;
    for (int i = 0; i < 3; ++i)
      g.DrawBitmap(FBitmap, FX + 16 * i - cam.X, FY - cam.Y, 0, 0, 16, 32, kNoMirror, kDrawTransparent, kUpright);
    return;
  }
  // Counts 60, 90 and 120 light lamps 0, 1 and 2; 150 to 179 are dark, so the drop at 180 ends
  // exactly one cycle.
  const int e = (FCounter - kBlinkEnd) % TNormalSignal::kCycle / TNormalSignal::kLampTicks;
  FAnimIndex = e;
  DrawSignalLamp(g, FBitmap, FX, FY, e);
}

}  // namespace vqx

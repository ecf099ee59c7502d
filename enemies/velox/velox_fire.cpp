// The fire blocks, the spreading fire and the road's camera setter.
#include "enemies/velox/velox_fire.h"

#include <string>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/hero_attack.h"

namespace vqx {

namespace {

std::string BlockKey(uint8_t barDir, int pictureSet) {
  return std::string(pictureSet == 1 ? "fireblock_w" : "fireblock_g") + (barDir == TFireBlock::kBarDown ? "2" : "1");
}

}  // namespace

// ---- The fire blocks ----

TFireBlock::TFireBlock(TGame* game, int x, int y, uint8_t barDir, TVoltaro* hero, int period1, int period2, int hold1,
                       int hold2, int start, int pictureSet)
    : TFireBlock(game, x, y, barDir, hero, period1, period2, hold1, hold2, start, BlockKey(barDir, pictureSet),
                 "firebar") {}

TFireBlock::TFireBlock(TGame* game, int x, int y, uint8_t barDir, TVoltaro* hero, int period1, int period2, int hold1,
                       int hold2, int start, std::string_view blockKey, std::string_view barKey)
    : TEnemy(game, x, y, 0, hero),
      FBarDir(barDir),
      FPeriod1(period1),
      FPeriod2(period2),
      FHold1(hold1 != 0 ? 1 : 0),
      FHold2(hold2 != 0 ? 1 : 0) {
  FBitmap = game->FBitmaps->Find(blockKey);
  FBarBitmap = game->FBitmaps->Find(barKey);
  FWidth = FHeight = 32;
  FPower = 4;
  SetAnim("0", "0");
  FTargetable = 0;
  FCounter = start;
  FActive = 1;
  FSpawnState = 0;
}

TFireBlockW::TFireBlockW(TGame* game, int x, int y, uint8_t barDir, TVoltaro* hero, int period1, int period2, int hold1,
                         int hold2, int start)
    : TFireBlock(game, x, y, barDir, hero, period1, period2, hold1, hold2, start,
                 barDir == kBarRight ? "fireblock_g3" : "fireblock_g4", "firebar_a") {}

void TFireBlock::Action() {
  if (FFrozen > 0) {
    // Frozen, the block waits where it stood.
    if (--FFrozen > 0) return;
  }
  TGame& g = *FGame;
  const int p = Period();
  ++FCounter;
  if (FCounter < p + kIdle) {
    // idle
  } else if (FCounter == p + kIdle && FBarLength < kMaxBar) {
    // Growing; the counter is held while the bar grows.
    const TCamera& cam = *g.FCamera;
    if (FBarLength == 0 && cam.X < FX + 32 && FX < cam.X + 256)
      g.FSE->Play("fire", kSeOnce, kSeEffectChannel, kSeForce);
    --FCounter;
    FBarLength += kBarStep;
  } else if (!Holds() || FCounter >= p + kIdle + kHoldTicks) {
    // Shrinking; at 0 the other phase begins. A bar that never grew (a start counter past
    // the growth) stays at 0 and the phase does not end: the block shows no flame.
    if (FBarLength > 0) {
      FBarLength -= kBarStep;
      if (FBarLength <= 0) {
        FBarLength = 0;
        FFirstPhase = FFirstPhase == 1 ? 0 : 1;
        FCounter = 0;
      }
    }
  }
  SetBarBoxes();
}

void TFireBlock::SetBarBoxes() {
  const int l = FBarLength;
  if (l < kMinBar) {
    FTouchBox = FDamageBox = FSolidBox = TRect{};
    return;
  }
  TRect box;
  switch (FBarDir) {
    case kBarUp:
      box = TRect{6, 13 - l, 25, -1};
      break;
    case kBarDown:
      box = TRect{6, 32, 25, l + 19};
      break;
    case kBarRight:
      box = TRect{20, 1, l + 23, 30};
      break;
    default:
      box = TRect{13 - l, 1, -1, 30};
      break;
  }
  FTouchBox = FDamageBox = box;
  FSolidBox = TRect{};
}

bool TFireBlock::HitByShot(TVAObj* shot) {
  const uint8_t kind = shot->FWeaponKind;
  if (kind != wkCracker && kind != wkCrackerMini) return false;
  if (!BoxesMeet(*shot, shot->FTouchBox, *this, FDamageBox)) return false;
  ShotArrived(shot);
  // The frozen bar is a platform and a wall for a while.
  FFrozen = kFrozenTicks;
  FSolidBox = FTouchBox;
  FTouchBox = FDamageBox = TRect{};
  const TRef<TVAObj> live(shot);
  shot->HitTarget(this);
  if (!live || shot->FPierceOnKill != 0) return false;  // the block has no HP: it goes on
  if (shot->FPierceAlways != 0) return false;
  FGame->FHeroAttacks->Remove(shot);
  return true;
}

void TFireBlock::DrawBar() {
  const int l = FBarLength;
  // The flicker: three cells of 5 drawn frames each; it stands while the bar is frozen.
  if (FFrozen == 0 && ++FAnimTick >= kFlickerWrap) FAnimTick = 0;
  const bool frozen = FFrozen > 0;
  if (frozen && FFrozen <= kFrozenFlash && FFrozen % 4 <= 1) return;  // flashing before it thaws
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  const int cell = FAnimTick % 15 / 5;
  const int x = FX - cam.X, y = FY - cam.Y;
  if (FBarDir == kBarUp || FBarDir == kBarDown) {
    const int row = frozen ? 64 : 0;
    if (FBarDir == kBarUp)
      g.DrawBitmap(FBarBitmap, x, y - l, cell * 32, row, 32, l, kNoMirror, kDrawTransparent, kUpright);
    else
      g.DrawBitmap(FBarBitmap, x, y + 32, cell * 32, row, 32, l, kNoMirror, kDrawTransparent, kUpsideDown);
  } else {
    const int row = frozen ? 32 : 0;
    const int srcX = cell * 64 + 64 - l;
    if (FBarDir == kBarRight)
      g.DrawBitmap(FBarBitmap, x + 32, y, srcX, row, l, 32, kNoMirror, kDrawTransparent, kUpright);
    else
      g.DrawBitmap(FBarBitmap, x - l, y, srcX, row, l, 32, kMirror, kDrawTransparent, kUpright);
  }
}

void TFireBlock::Draw(uint8_t visible) {
  if (visible == 0) return;
  if (FBarLength > 0 && FBarBitmap) DrawBar();
  // The block: cell 1 idle, 2 and 3 warming up, 4 and 5 by turns just before the flame, 4
  // while it burns.
  const int p = Period(), c = FCounter;
  int cell;
  if (c < p)
    cell = 1;
  else if (c < p + kWarmUp)
    cell = (c - p) / 30 + 1;
  else if (c >= p + kIdle || FBarLength > 0)
    cell = 4;
  else
    cell = (c - p + kWarmUp) % 6 / 3 + 4;
  FAnimIndex = cell;
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  g.DrawBitmap(FBitmap, FX - cam.X, FY - cam.Y, cell * 32, 0, 32, 32, kNoMirror, kDrawTransparent, kUpright);
}

// ---- The spreading fire ----

TDeathFire::TDeathFire(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int delay)
    : TEnemy(game, x, y, dir, hero), FDelay(delay) {
  FBitmap = game->FBitmaps->Find("deathfire");
  FWidth = FHeight = 16;
  FTouchBox = TRect{0, 0, 15, 15};
  FPower = 100;
  SetAnim("0,1,2,-1", "5,5,5,0");
  FSpeedX = 0;
  FActive = 1;
  FSpawnState = 0;
}

void TDeathFire::Action() {
  TGame& g = *FGame;
  if (FCounter < FDelay) {
    ++FCounter;
    const TCamera& cam = *g.FCamera;
    // Heard only when it starts within the view's height; it spreads all the same.
    if (FCounter == FDelay && cam.Y < FY + 16 && FY < cam.Y + 224)
      g.FSE->Play("fire", kSeOnce, kSeEffectChannel, kSeForce);
    return;
  }
  if (FSpeedX == kStopped) return;
  // The box reaches back to the start.
  if (FDir == 1) {
    AddX(-kSpread);
    FTouchBox.Right += kSpread;
  } else {
    AddX(kSpread);
    FTouchBox.Left -= kSpread;
  }
  if (g.IsTileBlocked(FX + 8, FY + 8)) FSpeedX = kStopped;
}

void TDeathFire::Draw(uint8_t visible) {
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  const int d = FAnimIndex * 16;
  const uint8_t mirror = FDir == 1 ? kMirror : kNoMirror;
  const int y = FY - cam.Y;
  if (visible != 0 && FBitmap) {
    if (FCounter >= FDelay) {
      // The tail at the start.
      const int tailX = FDir == 1 ? FSpawnX : FSpawnX + 8;
      g.DrawBitmap(FBitmap, tailX - cam.X, y, d + 8, 16, 8, 16, mirror, kDrawTransparent, kUpright);
    }
    // The body over the tile columns between the start and the front.
    const int from = FDir == 1 ? (FX - 4) / 16 + 1 : FSpawnX / 16 + 1;
    const int to = FDir == 1 ? FSpawnX / 16 - 1 : FX / 16;
    for (int column = from; column <= to; ++column)
      g.DrawBitmap(FBitmap, column * 16 - cam.X, y, d, 16, 16, 16, mirror, kDrawTransparent, kUpright);
  }
  // The front while it spreads; once stopped the animation steps on for the body's flicker.
  TRealObj::Draw(FSpeedX == kStopped ? 0 : visible);
}

// ---- The road's camera setter ----

void TCSV1::Action() {
  TCamera& cam = *FGame->FCamera;
  if (cam.Right < kRightLimit) cam.SetRight(cam.Right + kStep);
}

}  // namespace vqx

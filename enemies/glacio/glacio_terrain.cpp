// The meltable ice strip, the ice foothold and its shards, the camera setter.
#include "enemies/glacio/glacio_terrain.h"

#include "enemies/glacio/glacio_tools.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "engine/stagemap.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

using glacio::CellAttr;

// ---------------------------------------------------------------------------------------
// The meltable ice

TMeltIce::TMeltIce(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int width) : TEnemy(game, x, y, dir, hero) {
  FWidth = width;
  FHeight = 16;
  FTargetable = 0;
  FDamageBox = TRect{0, 0, width - 1, 15};
  FActive = 1;
  // The strip's solid tiles turn to ice (writes off the map change nothing).
  const int row = y / 16;
  // The end column is exclusive: x 32 with width 64 gives columns 2 to 5. Cells that are not solid
  // are passed over, so one that is already ice does not have its chip shifted twice.
  for (int c = x / 16; c < (x + width) / 16; ++c)
    if (CellAttr(*game, c, row) == kAttrSolid) {
      game->SetTileAttr(c, row, kAttrIce);
      game->SetBackChip(c, row, static_cast<uint16_t>(game->BackChip(c, row) - kMeltChipStep));
    }
}

bool TMeltIce::HitByShot(TVAObj* shot) {
  if (shot->FWeaponKind == wkFlameWheel && BoxesMeet(*shot, shot->FTouchBox, *this, FDamageBox)) ShotArrived(shot);
  return false;
}

// Attribute and back chip change together. The ice test comes first: once melted, the cell no
// longer reads as ice, so the wheel's next tick over it cannot add the chip step again.
void TMeltIce::ShotArrived(TVAObj* shot) {
  TGame& g = *FGame;
  // The point under the middle of the rolling wheel.
  const int px = shot->FX + 16, py = shot->FY + 32;
  if (!g.IsIceTile(px, py)) return;
  const int column = px / 16, row = py / 16;
  g.SetBackChip(column, row, static_cast<uint16_t>(g.BackChip(column, row) + kMeltChipStep));
  g.SetTileAttr(column, row, kAttrSolid);
}

// ---------------------------------------------------------------------------------------
// The ice foothold

TIceAsiba::TIceAsiba(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FWidth = 64;
  FHeight = 16;
  FBitmap = game->FBitmaps->Find("iceasiba");
  FSolidBox = TRect{0, 0, 63, 15};
  // The entries with duration 0 are held, so Action itself moves the foothold off the whole entry
  // and times the broken one.
  SetAnim("0,1,2,3", "0,20,20,0");
  // Solid for every tile test too.
  const int row = y / 16;
  for (int c = x / 16; c < (x + 64) / 16; ++c) game->SetTileAttr(c, row, kAttrSolid);
}

void TIceAsiba::LandHero() {
  TEAObj::LandHero();
  ++FCounter;
}

void TIceAsiba::Action() {
  TGame& g = *FGame;
  // Separate visits add up, since LandHero only counts upward. Leaving eWhole makes this branch
  // run once, so one shard effect is created.
  if (FAnimIndex == eWhole && FCounter >= kCrackAfter) {
    glacio::GoToEntry(*this, eCrack);
    // The short circuit keeps the tick from being counted here on other entries.
    g.AddEffect(new TIceAsibaEffect(&g, FX, FY, 0));
  } else if (FAnimIndex == eBroken && ++FAnimTick == kBreakAfter) {
    const int row = FY / 16;
    // Frees the same columns the constructor made solid; otherwise an unseen floor would stay
    // behind.
    for (int c = FX / 16; c < (FX + 64) / 16; ++c) g.SetTileAttr(c, row, kAttrEmpty);
    g.FSE->Play("turara_break", kSeOnce, kSeAnyChannel, kSeForce);
    g.FEnemyAttacks->Remove(this);
  }
}

TIceAsibaEffect::TIceAsibaEffect(TGame* game, int x, int y, uint8_t dir) : TEFObj(game, x, y, dir) {
  FWidth = FHeight = 16;
  FBitmap = game->FBitmaps->Find("iceasiba");
  for (size_t i = 0; i < kShards; ++i) {
    // The 8 is half a shard's width, so the random offset applies to the shard's middle.
    FShardX[i] = x + Random(64) - 8;
    FShardY[i] = y;
  }
}

// Shards 0 to 14 start four ticks apart, at counts 0 to 56. Shards 15 to 22 follow one tick apart,
// at 60 to 67.
bool TIceAsibaEffect::Started(int i) const { return i < 15 ? 4 * i <= FCounter : FCounter >= i + 45; }

void TIceAsibaEffect::Action() {
  ++FCounter;
  for (int i = 0; i < kShards; ++i) {
    if (!Started(i)) continue;
    const size_t n = static_cast<size_t>(i);
    // Speed is in quarter pixels, so the cap of 28 means 7 pixels a tick.
    FShardY[n] += FShardVY[n] / 4.0;
    if (FShardVY[n] < 28) ++FShardVY[n];
    // The speed floor lets a shard clear the foothold's own tiles, which are still solid when the
    // first ones start: speed 13 is reached after 19.5 pixels of fall.
    if (FShardBounced[n] == 0 && FShardVY[n] > 12 && FGame->IsTileBlocked(FShardX[n] + 8, Trunc(FShardY[n]) + 8)) {
      FShardBounced[n] = 1;
      FShardVY[n] = -12;
    }
  }
}

void TIceAsibaEffect::Draw(uint8_t visible) {
  if (visible == 0) return;
  const TCamera& cam = *FGame->FCamera;
  for (int i = 0; i < kShards; ++i) {
    // Each started shard shows for three ticks and hides for three, with the phase shifted by its
    // index.
    if (!Started(i) || (i + FCounter) % 6 >= 3) continue;
    const size_t n = static_cast<size_t>(i);
    const int srcX = (i < 15 ? 32 : 0) + 16 * (i % 2);
    FGame->DrawBitmap(FBitmap, FShardX[n] - cam.X, Trunc(FShardY[n]) - cam.Y, srcX, 64, 16, 16, kNoMirror,
                      kDrawTransparent, kUpright);
  }
}

// ---------------------------------------------------------------------------------------
// The camera setter

TCameraSetterG2::TCameraSetterG2(TGame* game, TVoltaro* hero) : TCameraSetter(game, hero) {
  FTargetable = 0;
  if (hero && hero->FX > kUpperLeft) game->FCamera->SetLeft(kUpperLeft);
}

void TCameraSetterG2::Action() {
  const TVoltaro* hero = FHero;
  // Up to kFromX the limit stays as it was last set; a hero exactly at kLevelY changes nothing
  // either.
  if (!hero || hero->FX <= kFromX) return;
  if (hero->FY < kLevelY)
    FGame->FCamera->SetLeft(kUpperLeft);
  else if (hero->FY > kLevelY)
    FGame->FCamera->SetLeft(kLowerLeft);
}

}  // namespace vqx

// The burning trees, the beehives and their bees, and the support bird's cage.
#include "enemies/rendo/rendo_trees.h"

#include <cmath>
#include <numbers>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

namespace {

constexpr double kPi = std::numbers::pi;
// Chip 47 behind a burnt tile: the tile becomes a ladder.
constexpr uint16_t kLadderBackChip = 47;
constexpr uint8_t kLadderAttr = 3;
// The trunk chips that burn to a charred trunk 26 chips lower.
constexpr uint16_t kTrunks[] = {307, 308, 323, 324, 339, 340};
constexpr uint16_t kCharred = 26;

uint16_t FrontChipAt(const TGame& g, int x, int y) { return g.FrontChip(x / 16, y / 16); }

bool BoxesOverlap(const TRealObj& a, const TRect& ab, const TRealObj& b, const TRect& bb) {
  return BoxesMeet(a, ab, b, bb);
}

void Byon(TGame& g, int channel) { g.FSE->Play("byon", kSeOnce, channel, kSeForce); }

}  // namespace

// The two exceptions are needed because 355 and 356 leave remainders 3 and 4 and would otherwise
// burn.
bool BurnableChip(uint16_t chip) { return chip != kNoFrontChip && chip % 16 <= 8 && chip != 355 && chip != 356; }

// ---- The tree ----

TTree::TTree(TGame* game, int x, int y, TVoltaro* hero, int widthTiles, int heightTiles)
    : TEnemy(game, x, y, 0, hero) {
  // CheckSpawn is empty for this class, so the region has to be active from the start, and once it
  // is switched off nothing here switches it on again.
  FActive = 1;
  FSpawnState = 0;
  // The far edges are inclusive: a region of 3 x 2 tiles gets a box from 0 to 47 and from 0 to 31.
  FDamageBox = TRect{0, 0, 16 * widthTiles - 1, 16 * heightTiles - 1};
  FSavedBoxes.Damage = FDamageBox;
}

bool TTree::HitByShot(TVAObj* shot) {
  if (shot->FWeaponKind != wkFlameWheel || !BoxesOverlap(*shot, shot->FTouchBox, *this, FDamageBox)) return false;
  TGame& g = *FGame;
  const int cx = shot->FX + shot->FWidth / 2, cy = shot->FY;
  if (!BurnableChip(FrontChipAt(g, cx, cy))) return false;
  // Each region ignites once.
  FActive = 0;
  FSpawnState = 0;
  // The fire is 32 px wide and centred on a 16 px tile, hence the -8. With cx = 100 it stands at
  // 88, and its constructor finds tile (88 + 16) / 16 = 6 again, the tile that was tested.
  g.AddEffect(new TTreeFire(&g, cx / 16 * 16 - 8, cy / 16 * 16 - 8, 0));
  return false;
}

// ---- The fire ----

TTreeFire::TTreeFire(TGame* game, int x, int y, uint8_t dir) : TEFObj(game, x, y, dir) {
  TGame& g = *game;
  FWidth = FHeight = 32;
  FBitmap = g.FBitmaps->Find("king_fire");
  SetAnim("3,4,5,-1", "4,4,4,0");
  g.FSE->Play("fire", kSeOnce, kSeEffectChannel, kSeNoForce);
  const int tx = (FX + 16) / 16, ty = (FY + 16) / 16;
  if (g.BackChip(tx, ty) == kLadderBackChip) g.SetTileAttr(tx, ty, kLadderAttr);
  // The chip must be read before the cell is emptied, because IsGone needs it to decide about the
  // charred trunk.
  FOldChip = g.FrontChip(tx, ty);
  // The cell is emptied at once and not when the fire ends. It then fails BurnableChip, so neither
  // a neighbouring fire nor a second wheel can light the same tile again.
  g.SetFrontChip(tx, ty, kNoFrontChip);
}

void TTreeFire::Action() {
  // On its second loop, ticks 0-3 of entry 1 look above, right, below and left in turn.
  if (FAnimLoops != 1 || FAnimIndex != 1 || FAnimTick < 0 || FAnimTick > 3) return;
  static constexpr TPoint kNeighbour[4] = {{0, -16}, {16, 0}, {0, 16}, {-16, 0}};
  const TPoint d = kNeighbour[FAnimTick];
  TGame& g = *FGame;
  // This is the corner of the new fire; the chip tested lies 16 px further in, at its centre. One
  // direction is tried per tick, and the new fire's constructor claims its tile immediately, so
  // two fires cannot both take a shared neighbour.
  const int nx = FX + d.X, ny = FY + d.Y;
  if (BurnableChip(FrontChipAt(g, nx + 16, ny + 16))) g.AddEffect(new TTreeFire(&g, nx, ny, 0));
}

bool TTreeFire::IsGone() {
  if (FAnimLoops < 3) return false;
  TGame& g = *FGame;
  const int tx = (FX + 16) / 16, ty = (FY + 16) / 16;
  bool trunk = false;
  for (uint16_t c : kTrunks) trunk = trunk || c == FOldChip;
  // The trunk is left only if the tile lies more than 48 px below the camera's Y and the cell
  // seven rows down is empty. Chip 307 becomes 281, whose remainder by 16 is 9; all six charred
  // chips give 9 or 10, so they do not burn again.
  if (g.FCamera->Y + 48 < FY + 16 && g.FrontChip(tx, ty + 7) == kNoFrontChip && trunk)
    g.SetFrontChip(tx, ty, static_cast<uint16_t>(FOldChip - kCharred));
  return true;
}

// ---- The hive ----

THive::THive(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "hive") {
  ClearAnim();
  SetAnim("0", "0", eHang);
  SetAnim("1,2,1,0,3,4,3,0,-2", "4,4,4,4,4,4,4,4,4", eShake);
  SetAnim("5", "0", eFall);
}

// Looks at the map cell that holds the hive. TTreeFire empties that cell when it burns, and this
// is the only link between the fire and the hive.
bool THive::BranchBurnt() const { return FrontChipAt(*FGame, FX + 24, FY + 8) == kNoFrontChip; }

void THive::CheckSpawn() {
  if (FGone == 0) TEnemy::CheckSpawn();
}

void THive::Respawn() {
  TEnemy::Respawn();
  FFalling = 0;
  // Done after the base respawn, so that the hive ends up inactive. FGone then keeps CheckSpawn
  // from trying again.
  if (BranchBurnt()) {
    FActive = 0;
    FSpawnState = 0;
    FGone = 1;
  }
}

void THive::ShotArrived(TVAObj*) {
  Byon(*FGame, kSeScreenChannel);
  // Only a still hive starts to shake; shots at a shaking one make the sound but do not restart
  // the animation, so they cannot put off the release of the bees.
  if (FAnimIndex == eHang) {
    FAnimIndex = eShake;
    FAnimTick = 0;
  }
}

void THive::AddBee(int x, int y, uint8_t dir) { FGame->AddEnemyAttack(new TBee(FGame, x, y, dir, FHero, this)); }

void THive::Action() {
  TGame& g = *FGame;
  // 1. Falling, blinking all the way.
  if (FFalling == 1) {
    if (FFlashTimer == 0) FFlashTimer = 8;
    // FSpeedX serves here as a mark that the hive has bounced, not as a speed. From then on the
    // ground is no longer tested and the hive drops through it.
    if (FSpeedX != 0) {
      AddY(FSpeedY / 4.0);
      if (FSpeedY < 28) ++FSpeedY;
    } else if (FCounter < 30) {
      ++FCounter;
    } else {
      AddY(FSpeedY / 4.0);
      if (FSpeedY < 28) ++FSpeedY;
      if (g.IsTileBlocked(FX + 24, FY + 23)) {
        SetY((FY + 23) / 16 * 16 - 23);
        // In quarter pixels: the bounce starts at 3 px up per tick.
        FSpeedY = -12;
        FSpeedX = 1;
      }
    }
    return;
  }
  // 2. Its branch has burnt.
  if (BranchBurnt()) {
    FFalling = 1;
    FAnimIndex = eFall;
    FAnimTick = 0;
    FDamageBox = FTouchBox = TRect{};
    FGone = 1;
    FCounter = 0;
    FSpeedY = 0;
    return;
  }
  // Counts the enemy attacks of the whole game, not just this hive's bees.
  const int attacks = g.FEnemyAttacks->Count();
  if (FAnimIndex == eHang) {
    // 3. Hanging still: a bee every 61 ticks while the screen is quiet.
    if (FCounter == 0) {
      if (attacks <= 1) FCounter = 1;
    } else if (FCounter < 60) {
      ++FCounter;
    } else {
      // If too many attacks are about when the time is up, this bee is skipped and the wait starts
      // over.
      if (attacks < 2) {
        Byon(g, kSeAnyChannel);
        if (FHero && FHero->FX >= FX + 8)
          AddBee(FX + 16, FY + 8, 0);
        else
          AddBee(FX, FY + 8, 1);
      }
      FCounter = 0;
    }
    return;
  }
  // 4. Shaking: after two loops, four bees.
  if (FAnimLoops >= 2 && FAnimIndex == eShakeRelease && attacks <= 9) {
    FAnimIndex = eHang;
    FAnimTick = 0;
    // Without this reset the next shake would let its bees go before completing two loops.
    FAnimLoops = 0;
    Byon(g, kSeAnyChannel);
    AddBee(FX, FY + 8, 1);
    AddBee(FX - 4, FY + 12, 1);
    AddBee(FX + 16, FY + 8, 0);
    AddBee(FX + 20, FY + 12, 0);
  }
}

// ---- The bee ----

TBee::TBee(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, THive* hive)
    : TEAObj(game, x, y, dir, hero), FHive(hive) {
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("bee");
  FHP = 10;
  FTouchBox = FDamageBox = TRect{9, 6, 23, 20};
  FPower = 2;
  SetAnim("0,1,2,1,-1", "3,3,3,3,0", eFly);
  SetAnim("3", "0", eDead);
  const int heroX = FHero ? FHero->FX : FX;
  // A bee whose hero lies ahead waits up to a random number of ticks and then chases him.
  // Otherwise 100 skips the chase, and the arc's centre is set so that the figure starts at the
  // bee: 20 times pi/2 truncates to 31, and the sine gives 20.
  if ((dir == 1 && heroX < FX) || (dir == 0 && FX < heroX)) {
    FCounter = -Random(10);
  } else {
    FCounter = 100;
    if (dir == 1) {
      FArcAngle = kPi / 2;
      FArcX = FX - 31;
      FArcY = FY + 20;
    } else {
      FArcAngle = -kPi / 2;
      FArcX = FX + 31;
      FArcY = FY + 20;
    }
  }
}

void TBee::Action() {
  // 1. Dead: it hangs 20 ticks, then drops.
  if (FAnimIndex == eDead) {
    if (FFlashTimer == 0) FFlashTimer = 8;
    if (FCounter < 20) {
      ++FCounter;
    } else {
      AddY(FSpeedY / 4.0);
      if (FSpeedY < 28) ++FSpeedY;
    }
    return;
  }
  // 2. Its hive falls: it dies with it.
  if (THive* hive = FHive; hive && hive->FActive == 1 && hive->FAnimIndex == THive::eFall) {
    FAnimIndex = eDead;
    FAnimTick = 0;
    FTouchBox = FDamageBox = TRect{};
    FCounter = 0;
    FSpeedY = 0;
    return;
  }
  // 3.
  if (FCounter < 0) {
    ++FCounter;
    return;
  }
  // 4. The chase.
  if (FCounter <= 18) {
    const int hx = FHero ? FHero->FX : FX, hy = FHero ? FHero->FY : FY;
    double theta = 0;
    if (hx == FX)
      theta = hy < FY ? -kPi / 2 : kPi / 2;
    else
      theta = std::atan2(static_cast<double>(hy - FY), static_cast<double>(hx - FX));
    AddX(2.6 * std::cos(theta));
    AddY(2.6 * std::sin(theta));
    ++FCounter;
    return;
  }
  // 5. The figure starts where the chase ended.
  if (FCounter == 19) {
    if (FDir == 1) {
      FArcAngle = -kPi / 2;
      FArcX = FX + 31;
      FArcY = FY - 20;
    } else {
      FArcAngle = kPi / 2;
      FArcX = FX - 31;
      FArcY = FY - 20;
    }
    // At 20 the counter matches none of the earlier steps, so the bee flies the figure from now
    // on.
    ++FCounter;
    return;
  }
  // 6. The figure-of-eight.
  constexpr double kArcStep = 0.0942477796;
  // The angle runs between -pi and pi in about 67 ticks, is clamped at the end, and turns FDir
  // round. X swings 62 px to each side, while the opposite sign of the sine on the way back makes
  // the two paths cross.
  if (FDir == 0) {
    if (FArcAngle < kPi) {
      FArcAngle += kArcStep;
      if (FArcAngle >= kPi) {
        FArcAngle = kPi;
        FDir = 1;
      }
    }
    SetX(FArcX + Trunc(20 * FArcAngle));
    SetY(FArcY + Trunc(20 * std::sin(FArcAngle)));
  } else {
    if (FArcAngle > -kPi) {
      FArcAngle -= kArcStep;
      if (FArcAngle <= -kPi) {
        FArcAngle = -kPi;
        FDir = 0;
      }
    }
    SetX(FArcX + Trunc(20 * FArcAngle));
    SetY(FArcY - Trunc(20 * std::sin(FArcAngle)));
  }
}

void TBee::Die() {
  AddSinglePyoon(*FGame, FX, FY);
  TEAObj::Die();
}

// ---- The cage ----

TJail::TJail(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero) {
  TGame& g = *game;
  FSpawnState = 0;
  if (g.FItemSet.test(kBirdItemBit)) {
    FActive = 0;  // the bird is owned: no cage for good
    return;
  }
  FWidth = 64;
  FHeight = 48;
  FBitmap = g.FBitmaps->Find("jail");
  FBirdBitmap = g.FBitmaps->Find("pipo");
  FChainBitmap = g.FBitmaps->Find("jail_chain");
  // The cage has a guard box and no damage box of its own, so shots reach it through ShotGuarded.
  FGuardBox = TRect{0, 0, 63, 47};
  FSavedBoxes.Guard = FGuardBox;
  ClearAnim();
  SetAnim("2,1,0,2,1,0,2,1,0,3,-2", "6,6,6,6,6,6,6,6,6,6,0");
  FAngle = kPi / 2;
  FBirdX = FX + 16;
  FBirdY = FY + 8;
  FBirdFacing = 1;
  FActive = 1;
}

void TJail::ShotGuarded(TVAObj* shot) {
  if (FCut != 0) return;
  if (shot->FWeaponKind == wkChargeShot) {
    // From here FSpeedX changes from swing speed to a bounce mark, so the old value must be
    // cleared. FFallY takes over the anchor's height with its fractions.
    FCut = 1;
    FSpeedX = 0;
    FSpeedY = 0;
    FFallY = FSpawnY;
    FGuardBox = TRect{};
    return;
  }
  // A larger angle lies further left, so a shot with FDir 1 adds speed. The limit of 60 is 0.2
  // radians per tick.
  if (shot->FDir == 1)
    FSpeedX = FSpeedX + 20 > 60 ? 60 : FSpeedX + 20;
  else
    FSpeedX = FSpeedX - 20 < -60 ? -60 : FSpeedX - 20;
}

void TJail::Action() {
  if (FCut == 0)
    Swing();
  else if (FCageShown)
    Fall();
  else
    FlyOff();
}

void TJail::Swing() {
  if (FAngle < kPi / 2)
    ++FSpeedX;
  else if (FAngle > kPi / 2)
    --FSpeedX;
  FAngle += FSpeedX / 300.0;
  if (FAngle < 0) FAngle = 0;
  if (FAngle > kPi) FAngle = kPi;
  // Friction acts only near the lowest point, taking a fifth of the speed: 20 becomes 16. Below 2
  // the cage is stopped at exactly pi/2, where neither pull above applies, so it stays at rest.
  if (std::fabs(FAngle - kPi / 2) < kPi / 64) {
    if (std::abs(FSpeedX) >= 2) {
      FSpeedX = Trunc(0.8 * FSpeedX);
    } else {
      FSpeedX = 0;
      FAngle = kPi / 2;
    }
  }
  SetX(FSpawnX + 32 * std::cos(FAngle));
  SetY(FSpawnY + 32 * std::sin(FAngle));
  FBirdX = FX + 16;
  FBirdY = FY + 8;
  FBirdFacing = FHero && FBirdX > FHero->FX ? 1 : 0;
}

void TJail::Fall() {
  TGame& g = *FGame;
  AddY(FSpeedY / 4.0);
  // Draw hangs the chain from FSpawnY, so the anchor has to fall with the cage. The exact sum is
  // kept apart because steps such as 0.25 px would be lost in a whole number.
  FFallY += FSpeedY / 4.0;
  FSpawnY = Trunc(FFallY);
  if (FSpeedY < 28) ++FSpeedY;
  if (FSpeedX == 0) {
    if (g.IsTileBlocked(FX + 32, FY + 47)) {
      FSpeedX = 1;
      FSpeedY = -12;
    }
  } else if (g.FCamera->Bottom < FY - 64) {
    FCageShown = 0;
    // FlyOff reuses both: FSpeedY becomes the number of its stage and FSpeedX the bird's sideways
    // speed in sixteenths of a pixel. The bird has stayed where it was when the chain was cut.
    FSpeedX = 0;
    FSpeedY = 0;
  }
}

void TJail::FlyOff() {
  TGame& g = *FGame;
  // Stage 0 swings left for 32 ticks, stage 1 right for 56, and the last one speeds up to the left
  // without a limit until the bird is above the view.
  switch (FSpeedY) {
    case 0:
      FBirdFacing = 1;
      FBirdX -= FSpeedX / 16.0;
      FBirdY -= 0.5;
      ++FCounter;
      if (FCounter <= 15)
        ++FSpeedX;
      else if (FCounter <= 31)
        --FSpeedX;
      else {
        FSpeedX = 0;
        FSpeedY = 1;
        FCounter = 0;
      }
      break;
    case 1:
      FBirdFacing = 0;
      FBirdX += FSpeedX / 16.0;
      FBirdY -= 0.5;
      ++FCounter;
      if (FCounter <= 23)
        ++FSpeedX;
      else if (FCounter <= 31) {
      } else if (FCounter <= 55)
        --FSpeedX;
      else {
        FSpeedX = 0;
        FSpeedY = 2;
        FCounter = 0;
      }
      break;
    default:
      FBirdFacing = 1;
      FBirdX -= FSpeedX / 16.0;
      FBirdY -= 1.0;
      ++FSpeedX;
      if (FBirdY + 32 < g.FCamera->Top) {
        FActive = 0;
        // The bird is owned only now, after it has left the view; the constructor reads this bit
        // to keep the cage from coming back.
        g.FItemSet.set(kBirdItemBit);
      }
      break;
  }
}

void TJail::Draw(uint8_t visible) {
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  const int frame = FAnimIndex >= 0 && FAnimIndex < kAnimEntries ? FAnimFrames[static_cast<size_t>(FAnimIndex)] : 0;
  // 1. The bird.
  g.DrawBitmap(FBirdBitmap, Trunc(FBirdX) - cam.X, Trunc(FBirdY) - cam.Y, (frame % 4) * 32, 0, 32, 32, FBirdFacing,
               kDrawTransparent, kUpright);
  // Must come before the returns below, or the bird would stop flapping while the cage blinks and
  // after it has gone.
  StepAnim();
  if (!FCageShown) return;
  const bool shown = FCut == 0 || (g.FTick & 4) == 0;
  if (!shown) return;
  // 2. The cage.
  if (visible != 0)
    g.DrawBitmap(FBitmap, FX - cam.X, FY - cam.Y, 0, 0, 64, 48, FDir, kDrawTransparent, kUpright);
  // 3. The chain.
  for (int i = 0; i < 7; ++i)
    g.DrawBitmap(FChainBitmap, FSpawnX + Trunc(5 * i * std::cos(FAngle)) + 24 - cam.X,
                 FSpawnY + Trunc(5 * i * std::sin(FAngle)) - 8 - cam.Y, 0, 0, 16, 16, kNoMirror, kDrawTransparent,
                 kUpright);
}

}  // namespace vqx

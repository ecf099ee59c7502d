// The hatching egg and its hatchling.
#include "enemies/rendo/ovulor.h"

#include <cstdlib>

#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/hero.h"

namespace vqx {


TOvulor::TOvulor(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "ovulor") {
  ClearAnim();
  SetAnim("0", "0", eStill);
  // The -2 jumps back to entry 1, the start of the wobble; in the same way the -26 of the walk
  // leads to entry 25.
  SetAnim("0,1,0,2,-2", "8,8,8,8,0", eWobble);
  SetAnim("3,4,5,6,5", "8,8,8,8,8", eCrack);
  SetAnim("13,12,14,15", "5,0,30,8", eHatch);
  SetAnim("18,19,20,21,-26", "8,8,8,8,0", eWalk);
  SetAnim("12", "0", eJump);
}

void TOvulor::Respawn() {
  TEnemy::Respawn();
  // This replaces the record's HP until Hatch puts it back.
  FHP = kEggHP;
  FPieces.fill(TPiece{});
  while (FGame->IsTileOpen(FX + 16, FY + 31)) AddY(1.0);
}

void TOvulor::ShotArrived(TVAObj* shot) {
  (void)shot;
  // A shot starts the hatching wobble at once.
  if (FAnimIndex <= 10 && FAnimLoops < kHatchingLoops) {
    // Only an egg still whole and not yet hatching reacts, so further shots cannot restart the
    // wobble and delay the cracking.
    RestartAnim(*this, eWobble);
    FAnimLoops = kHatchingLoops;
  }
}

void TOvulor::StartPiece(int n, double x, double y, int speedX, int speedY, int cell) {
  TPiece& p = FPieces[static_cast<size_t>(n)];
  p.Active = 1;
  p.X = x;
  p.Y = y;
  p.SpeedX = speedX;
  p.SpeedY = speedY;
  p.Cell = cell;
}

// One branch runs a tick, and their order matters. FAnimLoops is also the egg's memory: 0 not yet
// warned, 2 warned, 100 and up hatching.
void TOvulor::Action() {
  const int entry = FAnimIndex;
  const int heroX = FHero->FX;
  // The egg cannot be worn down.
  if (entry < eHatch) FHP = kEggHP;
  if (entry == eStill && FAnimLoops == 0) {
    // The warning wobble.
    if (std::abs(heroX - FX) < 86) RestartAnim(*this, eWobble);
  } else if (entry >= eWobble && entry <= eWobbleLast && FAnimLoops == 2) {
    // The warning wobble ends; its two loops stay counted, so it does not come again.
    RestartAnim(*this, eStill);
  } else if (entry < eCrack && FAnimLoops < kHatchingLoops) {
    // This is reached during the warning wobble as well as after it, so a hero who comes straight
    // in cuts the warning short.
    if (std::abs(heroX - FX) < 65) {
      RestartAnim(*this, eWobble);
      FAnimLoops = kHatchingLoops;
    }
  } else if (entry >= eCrack && entry <= eCrack + 2 && FAnimTick == 1) {
    // Testing for tick 1 starts each piece once, one for each of the first three crack entries.
    static constexpr double kDX[3] = {2, 5, -1}, kDY[3] = {2, 2, 0};
    static constexpr int kSpeedX[3] = {-3, 3, -3};
    const int n = entry - eCrack;
    StartPiece(n, FX + kDX[n], FY + kDY[n], kSpeedX[n], 0, 7);
  } else if (entry >= eStill && entry <= eWobbleLast && FAnimLoops == kHatchingLoops + 2) {
    // Two loops of the hatching wobble: the shell cracks.
    RestartAnim(*this, eCrack);
    // The count must be cleared by hand, since RestartAnim leaves it as it is.
    FAnimLoops = 0;
  } else if (entry == eCrackLast && FAnimTick + 1 == FAnimDurations[eCrackLast]) {
    // The hatching begins on the last tick of the crack, before the animation can run past its
    // final entry.
    Hatch();
  } else if (entry == eHatch || entry == eHatchAir) {
    AddY(FSpeedY / 4.0);
    if (FSpeedY < 28) ++FSpeedY;
    if (FGame->IsTileBlocked(FX + 16, FY + 31)) {
      // The foot row goes to the top of its tile: FY + 31 = 197 gives 192, so FY becomes 161.
      SetY((FY + 31) / 16 * 16 - 31);
      FSpeedY = 0;
      RestartAnim(*this, eHatchLanded);
    }
  } else if (entry >= eWalk && entry <= eWalkLoop) {
    Walk();
  } else if (entry == eJump) {
    JumpAtHero();
  }
}

void TOvulor::Hatch() {
  TGame& g = *FGame;
  g.FSE->Play("bubble", kSeOnce, kSeAnyChannel, kSeForce);
  FSpeedY = -6;
  RestartAnim(*this, eHatch);
  // From eHatch on, Action no longer refills the egg's HP, so the hatchling can be worn down from
  // here.
  FHP = FData->HP;
  FDir = FHero->FX < FX ? 1 : 0;
  static constexpr int kCells[4] = {11, 10, 8, 9}, kSpeedX[4] = {-3, 0, 3, 3};
  for (int i = 0; i < 4; ++i) StartPiece(3 + i, FX, FY, kSpeedX[i], -10, kCells[i]);
}

void TOvulor::Walk() {
  TGame& g = *FGame;
  // It falls only when both feet are over open tiles; with one still on the floor it walks on
  // across the edge.
  if (g.IsTileOpen(FX + 8, FY + 31) && g.IsTileOpen(FX + 24, FY + 31)) {
    // Nothing under it: it falls.
    AddY(FSpeedY / 4.0);
    if (FSpeedY < 28) ++FSpeedY;
    if (g.IsTileBlocked(FX + 16, FY + 31)) {
      SetY((FY + 31) / 16 * 16 - 31);
      FSpeedY = 0;
    }
    return;
  }
  const int heroX = FHero->FX;
  if (FDir == 0) {
    AddX(2.0);
    const int ahead = heroX - FX;
    // Only a hero in front and at most 32 px away sets off the jump. Once he is behind, it walks
    // on and turns only at a wall.
    if (ahead > 0 && ahead <= 32) {
      // In quarter pixels, -14 rising by 1 a tick lifts it 105 / 4 = 26.25 px in 14 ticks before
      // it falls.
      FSpeedY = -14;
      RestartAnim(*this, eJump);
    } else if (g.IsTileBlocked(FX + 24, FY + 16)) {
      FDir = 1;
    }
  } else {
    AddX(-2.0);
    const int ahead = FX - heroX;
    if (ahead > 0 && ahead <= 32) {
      FSpeedY = -14;
      RestartAnim(*this, eJump);
    } else if (g.IsTileBlocked(FX + 8, FY + 16)) {
      FDir = 0;
    }
  }
}

void TOvulor::JumpAtHero() {
  TGame& g = *FGame;
  if (FDir == 0) {
    AddX(2.0);
    // The probes stay above the foot row 31, so the floor is not taken for a wall. On contact the
    // probe is set back to the wall's first column: 197 becomes 192.
    if (g.IsTileBlocked(FX + 26, FY + 15) || g.IsTileBlocked(FX + 26, FY + 30)) SetX((FX + 26) / 16 * 16 - 26);
  } else {
    AddX(-2.0);
    // Here the probe must end just right of the wall, hence + 16 - 6 = + 10: FX + 6 = 190 gives FX
    // = 186 and the probe at 192.
    if (g.IsTileBlocked(FX + 6, FY + 15) || g.IsTileBlocked(FX + 6, FY + 30)) SetX((FX + 6) / 16 * 16 + 10);
  }
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
  if (g.IsTileBlocked(FX + 8, FY + 31) || g.IsTileBlocked(FX + 24, FY + 31)) {
    SetY((FY + 31) / 16 * 16 - 31);
    FSpeedY = 0;
    RestartAnim(*this, eWalk);
  }
}

void TOvulor::Draw(uint8_t visible) {
  TEnemy::Draw(visible);
  // The pieces move in this method, so while the egg is not drawn they stand still as well.
  if (visible == 0 || !FBitmap) return;
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  // The shell pieces fly on while the egg is drawn; six cells to a row of the egg's sheet.
  for (TPiece& p : FPieces) {
    if (p.Active == 0) continue;
    p.X += p.SpeedX / 4.0;
    p.Y += p.SpeedY / 4.0;
    if (p.SpeedY < 28) ++p.SpeedY;
    if (p.Y > cam.Bottom) {
      p.Active = 0;
      continue;
    }
    // Cell 11, for example, is column 5 of row 1. The whole part of the position is used, while
    // the quarters add up in X and Y.
    g.DrawBitmap(FBitmap, Trunc(p.X) - cam.X, Trunc(p.Y) - cam.Y, (p.Cell % 6) * FWidth, (p.Cell / 6) * FHeight, FWidth,
                 FHeight, kNoMirror, kDrawTransparent, kUpright);
  }
}

}  // namespace vqx

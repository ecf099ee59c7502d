// The floating log and the rideable dinosaur.
#include "enemies/rendo/rendo_platforms.h"

#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/hero.h"

namespace vqx {


namespace {

// A hero who lands on a one-way platform: one in the air still rising passes through (false);
// a falling one stops and stands.
bool LandOnPlatform(TVoltaro& hero) {
  // A hero already on his feet passes whatever his speed, so LandHero can place him on the
  // platform again at every call.
  if (hero.FState != hsAir) return true;
  if (hero.FSpeedY <= 0) return false;
  hero.FSpeedY = 0;
  hero.SetState(hsStand, 1);
  hero.PlaySound("tyakuti", kSeHeroChannel);
  return true;
}

}  // namespace

// ---- The floating log ----

TMaruta::TMaruta(TGame* game, int x, int y, TVoltaro* hero, int phase) : TEnemy(game, x, y, 0, hero) {
  FBitmap = game->FBitmaps->Find("maruta");
  FWidth = 48;
  FHeight = 16;
  FActive = 1;
  FSavedBoxes.Solid = FSolidBox = TRect{8, 1, 39, 8};
  SetAnim("0,3,6,9,12,15", "6,6,6,6,6,6", eRise);
  SetAnim("1,4,7,10,13,16", "6,6,6,6,6,6", eFloat);
  SetAnim("2,5,8,11,14,17,-7", "6,6,6,6,6,6,0", eSink);
  SetAnim("15,12,9,6,3", "2,2,2,2,2", eDip);
  // Logs of one group bob out of step.
  FAnimTick = -kPhaseTicks * phase;
}

// Starts from the saved base box each time, so the offsets never add up. Entry 0 gives down = 12
// and a box from 11 to 20; floating gives 0 and a box from -1 to 8. The dip mirrors the rise:
// entries 20 and 24 give 2 and 10, just as entries 5 and 1 do.
void TMaruta::PlaceSolidBox() {
  FSolidBox = FSavedBoxes.Solid;
  int down = 0;
  if (FAnimIndex >= eRise && FAnimIndex <= eRiseLast)
    down = 12 - 2 * FAnimIndex;
  else if (FAnimIndex >= eDip)
    down = 2 * FAnimIndex - 38;
  FSolidBox.Top += down - 2;
  FSolidBox.Bottom += down;
}

void TMaruta::OnAnimFrame(int, int) { PlaceSolidBox(); }
void TMaruta::OnAnimLoop(int, int) { PlaceSolidBox(); }

void TMaruta::LandHero() {
  TVoltaro& hero = *FHero;
  const bool wasFalling = hero.FState == hsAir;
  if (!LandOnPlatform(hero)) return;
  // The new entry is 25 minus the old one: 5 goes to 20 and 1 to 24, each with the same frame and
  // height, so nothing jumps. Entry 0 is left out because it would give 25, past the end of the
  // dip.
  if (wasFalling && FAnimIndex >= eRise + 1 && FAnimIndex <= eRiseLast) {
    // Landed on while rising: it dips back under the weight, and rises again faster.
    RestartAnim(*this, eDip + eRiseLast - FAnimIndex);
    FAnimLoops = 0;
    FGame->FSE->Play("waterin", kSeOnce, kSeAnyChannel, kSeForce);
    FSinking = 1;
    PlaceSolidBox();
  }
  // PlaceSolidBox must have run before this, since the hero is set 29 px above the top of the box
  // as it is after the dip.
  hero.SetY(FY + FSolidBox.Top - 29);
  FRiding = 1;
}

void TMaruta::Action() {
  FFallStep = 0;
  // The sink begins at entry 12. When the animation has jumped back to the floating entries, the
  // index no longer tells that the log is sinking, but the loop count is then above zero and keeps
  // it going down.
  if (FAnimLoops == 0 && !(FAnimIndex >= eSink && FAnimIndex <= eSinkLoop)) {
    // Rising, floating or dipping.
    if (FAnimIndex == eDipLast && AtLastAnimTick(*this)) {
      // The dip has no jump entry at its end, so its last tick is caught here and the rise started
      // by hand.
      RestartAnim(*this, eRise);
      FAnimLoops = 0;
      PlaceSolidBox();
    }
    // Two extra ticks per call hurry the log through the rise and the first three floating entries
    // after a dip.
    if (FSinking == 1 && FAnimIndex >= eRise && FAnimIndex <= eFloat + 2) FAnimTick += 2;
    FRiding = 0;
    return;
  }
  // Sinking away, with a rider; far below the view it comes up again at its place.
  FFallStep = FSpeedY / 8.0;
  AddY(FFallStep);
  if (FRiding == 1 && FHero) FHero->MoveY(kFollowCamera, FFallStep);
  // The speed counts eighths of a pixel, so the fall grows from 0 to at most 3 px per tick.
  if (FSpeedY < 24) ++FSpeedY;
  if (FY > FGame->FCamera->Bottom + 224) {
    RestartAnim(*this, eRise);
    FAnimLoops = 0;
    PlaceSolidBox();
    FCounter = 0;
    FSpeedY = 0;
    FSinking = 0;
    SetY(FSpawnY);
  }
  FRiding = 0;
}

// ---- The rideable dinosaur ----

TSaddlor::TSaddlor(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "saddlor") {
  ClearAnim();
  SetAnim("0,1,2,3,4,5", "0,10,10,10,10,0", eAsleep);
  SetAnim("6,7,8,9,10,11,-11", "6,6,6,6,6,6,0", eWalk);
  // Entry 22 has duration 0 and holds until Fly finds ground and moves on to 23. The closing -11
  // leads back to entry 10, the walk.
  SetAnim("12,13,14,15,16,5,-11", "10,30,0,10,10,20,0", eCrouch);
  SetAnim("18,19,20,21,22,23,-31", "6,6,6,6,6,6,0", eDuck);
}

void TSaddlor::Carry(double dx, double dy) {
  if (FRiding != 1 || !FHero) return;
  if (dx != 0) FHero->MoveX(kFollowCamera, dx);
  if (dy != 0) FHero->MoveY(kFollowCamera, dy);
}

void TSaddlor::PlaceSaddle(int entry) {
  // The saddle's point in the picture for each frame (frame 17 is not drawn).
  static constexpr TPoint kPoints[24] = {
      {42, 48},   {154, 48},  {263, 36},  {380, 28},  {492, 28},  {604, 28},  {44, 103},  {156, 104},
      {268, 105}, {380, 103}, {492, 104}, {604, 105}, {44, 208},  {156, 176}, {268, 180}, {380, 208},
      {492, 196}, {0, 0},     {45, 263},  {157, 264}, {269, 265}, {381, 263}, {493, 264}, {605, 265},
  };
  // A zero size must stop here, because the remainders below divide by FWidth and FHeight.
  if (entry < 0 || entry >= kAnimEntries || FWidth <= 0 || FHeight <= 0) return;
  const int frame = FAnimFrames[static_cast<size_t>(entry)];
  // Jump entries hold negative frames; they leave the saddle where it was.
  if (frame < 0 || frame >= 24 || frame == 17) return;
  // The old corner is kept before the box is replaced, so that Carry can shift the rider by
  // exactly what the saddle moved, including its leap to the other side when the animal turns.
  const int oldLeft = FSolidBox.Left, oldTop = FSolidBox.Top;
  // The remainder turns a point of the whole picture into one inside its cell: with cells 112 px
  // wide, 154 would become 42.
  const int a = kPoints[frame].X % FWidth, b = kPoints[frame].Y % FHeight;
  FSolidBox = TRect{a, b - 2, a + 26, b + 5};
  FGuardBox = TRect{a, b + 6, a + 26, b + 28};
  if (FDir == 1) {
    MirrorBoxX(FSolidBox, FWidth);
    MirrorBoxX(FGuardBox, FWidth);
  }
  Carry(FSolidBox.Left - oldLeft, FSolidBox.Top - oldTop);
}

void TSaddlor::OnAnimFrame(int, int newIndex) {
  // The footfalls.
  if (newIndex == eWalk + 2 || newIndex == eWalk + 5 || newIndex == eDuck + 2 || newIndex == eDuck + 5)
    FGame->FSE->Play("tec", kSeOnce, kSeEffectChannel, kSeForce);
  PlaceSaddle(newIndex);
}

void TSaddlor::OnAnimLoop(int, int newIndex) { PlaceSaddle(newIndex); }

void TSaddlor::LandHero() {
  TVoltaro& hero = *FHero;
  if (!LandOnPlatform(hero)) return;
  hero.SetY(FY + FSolidBox.Top - 29);
  FRiding = 1;
}

void TSaddlor::Respawn() {
  // The animal is then lowered one pixel at a time until the tile under its middle is no longer
  // open, so a spawn point needs ground somewhere below it.
  TEnemy::Respawn();
  while (FGame->IsTileOpen(FX + 56, FY + 72)) AddY(1.0);
  // Cleared before PlaceSaddle, which would otherwise drag a former rider along with the box.
  FRiding = 0;
  FFallStep = 0;
  PlaceSaddle(eAsleep);
}

void TSaddlor::CheckDespawn() {
  const TCamera& cam = *FGame->FCamera;
  const bool inX = cam.X - 2 * FWidth <= FX && FX <= cam.X + 272;
  const bool inY = cam.Y - 2 * FHeight <= FY && FY <= cam.Y + 240;
  if (!inX || !inY) {
    FActive = 0;
    FSpawnState = 0;
  }
}

void TSaddlor::Action() {
  const int entry = FAnimIndex;
  if (entry == eAsleep) {
    // Woken by a rider; the count is kept while he is off.
    if (FRiding == 1 && ++FCounter > kWakeTicks) {
      FCounter = 0;
      RestartAnim(*this, eWaking);
      PlaceSaddle(eWaking);
    }
  } else if (entry == eAwake) {
    if (++FCounter > kWakeTicks) {
      FCounter = 0;
      RestartAnim(*this, eWalk);
      PlaceSaddle(eWalk);
    }
  } else if ((entry >= eWalk && entry <= eWalkLoop) || (entry >= eDuck && entry <= eDuckLoop)) {
    Walk();
  } else if (entry == eRise || entry == eAir) {
    Fly();
  }
  // Cleared last, because the carrying above relies on the mark left by the latest LandHero.
  // Without a new landing the hero is not carried next tick.
  FRiding = 0;
}

void TSaddlor::Walk() {
  TGame& g = *FGame;
  const double step = FDir == 0 ? 1.8 : -1.8;
  AddX(step);
  Carry(step, 0);
  const int right = FX + FSolidBox.Right, left = FX + FSolidBox.Left, top = FY + FSolidBox.Top;
  // A gap ahead: it jumps.
  if (g.IsTileOpen(FDir == 0 ? right : left, FY + FHeight)) {
    RestartAnim(*this, eCrouch);
    PlaceSaddle(eCrouch);
    // Fly uses this in quarter pixels once the crouch is over: 5 px up at first, and 52.5 px in
    // all over 20 ticks.
    FSpeedY = -20;
    return;
  }
  const int near = FDir == 0 ? right + 8 : left - 8, far = FDir == 0 ? right + 24 : left - 24;
  // Ducking looks only at the far point, 24 px ahead, but straightening needs the near point open
  // too, so the animal does not rise under the ceiling's edge.
  if (FAnimIndex >= eDuck) {
    // Ducked: it straightens up once the ceiling ahead is gone.
    if (g.IsTileOpen(near, top - 8) && g.IsTileOpen(far, top - 8)) FAnimIndex -= eDuck - eWalk;
    return;
  }
  // A low ceiling ahead: it ducks; a wall: it turns.
  if (g.IsTileBlocked(far, top - 8) && g.IsTileOpen(far, top + 8)) {
    // Adding 20 keeps the stride: entry 12 becomes 32 and the tick count is untouched. The open
    // point below the ceiling tells it from a wall.
    FAnimIndex += eDuck - eWalk;
  } else if (FDir == 0 && g.IsTileBlocked(right + 4, FY + 48)) {
    FDir = 1;
    AddX(3.0);
    PlaceSaddle(FAnimIndex);
  } else if (FDir == 1 && g.IsTileBlocked(left - 4, FY + 48)) {
    FDir = 0;
    AddX(-3.0);
    PlaceSaddle(FAnimIndex);
  }
}

void TSaddlor::Fly() {
  TGame& g = *FGame;
  if (FDir == 1) {
    const int left = FX + FSolidBox.Left;
    if (g.IsTileOpen(left, FY + 16) && g.IsTileOpen(left, FY + 48)) {
      AddX(-1.8);
      Carry(-1.8, 0);
    }
  } else {
    const int right = FX + FSolidBox.Right;
    if (g.IsTileOpen(right, FY + 16) && g.IsTileOpen(right, FY + 48)) {
      AddX(1.8);
      Carry(1.8, 0);
    }
  }
  FFallStep = FSpeedY / 4.0;
  AddY(FFallStep);
  if (FSpeedY < 20) ++FSpeedY;
  Carry(0, FFallStep);
  if (g.IsTileBlocked(FX + 56, FY + 63)) {
    g.FSE->Play("tec", kSeOnce, kSeAnyChannel, kSeForce);
    // Puts the feet, 72 px below FY, on top of the tile that was hit: with FY = 97 the row starts
    // at 160 and FY becomes 88.
    SetY((FY + 63) / 16 * 16 - 72);
    // The snap can lift the animal by several pixels, so the rider is placed afresh instead of
    // being moved by a step.
    if (FRiding == 1 && FHero) FHero->SetY(FY + FSolidBox.Top - 29);
    RestartAnim(*this, FAnimIndex + 1);
    PlaceSaddle(FAnimIndex);
  }
}

}  // namespace vqx

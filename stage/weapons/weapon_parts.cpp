/*
 * Small helpers shared by the weapons: sound on the weapon channel, placing a shot at the hero's
 * buster, drawing a single cell, and steering. TurnAndMove builds on TurnHeading, and the caller
 * keeps the heading it returns for the next tick.
 */
#include "stage/weapons/weapon_parts.h"

#include "engine/bitmap.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/hero.h"

namespace vqx {

bool ChannelZeroPlays(TGame& game, std::string_view key) {
  // Both tests are needed: the stored key alone does not tell that the sound is still running.
  return game.FSE->IsPlaying(kSeWeaponChannel) && game.FSE->FChannelKeys[kSeWeaponChannel] == key;
}

void PlayOnChannelZero(TGame& game, std::string_view key) { game.FSE->Play(key, kSeOnce, kSeWeaponChannel, kSeForce); }

void HoldAtBuster(TRealObj& shot, const TVoltaro& hero, const THoldPlace& place) {
  shot.SetX(hero.FDir == 0 ? hero.FX + place.Right : hero.FX - place.Left);
  const int dy = hero.FState == hsAir ? place.Air : hero.FState == hsLadder ? place.Ladder : place.Other;
  shot.SetY(hero.FY + dy);
}

void DrawCellAt(const TRealObj& obj, int cell, int x, int y, int rowShift) {
  int srcX = 0, srcY = 0;
  if (!obj.FGame || !obj.CellSource(cell, srcX, srcY)) return;
  // Without a camera, world positions are used as screen positions.
  const int camX = obj.FGame->FCamera ? obj.FGame->FCamera->X : 0;
  const int camY = obj.FGame->FCamera ? obj.FGame->FCamera->Y : 0;
  obj.FGame->DrawBitmap(obj.FBitmap, x - camX, y - camY, srcX, srcY + rowShift, obj.FWidth, obj.FHeight, obj.FDir,
                        kDrawTransparent, kUpright);
}

int TurnHeading(int h, int a) {
  // A missing heading takes the wanted angle at once; a missing angle leaves the heading as it is.
  if (h == -1) return a;
  if (a == -1) return h;
  const int apart = h > a ? h - a : a - h;
  if (apart <= 180) {
    if (h < a)
      h += 10;
    else if (h > a)
      h -= 10;
  } else {
    h += h > a ? 10 : -10;  // the other way, across 0/360
  }
  // Back into 0 to 359: from 350 towards 20 the step gives 360, which becomes 0.
  h %= 360;
  if (h < 0) h += 360;
  return h;
}

int TurnAndMove(TRealObj& obj, int heading, int angle, double speed) {
  heading = TurnHeading(heading, angle);
  // Still -1 when neither heading nor angle is known; the object then keeps its place and facing.
  if (heading < 0) return heading;
  obj.MoveByAngle(heading, speed);
  obj.FDir = heading <= 90 || heading >= 270 ? 0 : 1;
  return heading;
}

}  // namespace vqx

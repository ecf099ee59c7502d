// The plated walker, its cutters and its missiles.
#include "enemies/rendo/dorsaplax.h"

#include <cstdlib>

#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"

namespace vqx {


namespace {

// Runs a walker that strides, attacks and turns, with the cutters and missiles it launches. The
// walker is driven by its animation: Action moves it, throws or jumps elsewhere on certain ticks
// of an entry, so the order of entries set in the constructor is part of the logic. ChooseAttack
// picks the weapon by the hero's side, and FTurnAfter decides whether a turn or the walk follows,
// which gives attack, turn, attack, walk. The projectiles join the enemy attacks, steer themselves
// and end in Burst. Direction 0 is right, 1 is left.
double Forward(uint8_t dir, double step) { return dir == 0 ? step : -step; }

void GoTo(TRealObj& o, int entry) {
  o.FAnimIndex = entry;
  o.FAnimTick = 0;
  // The walk attacks when its loop count is exactly 4, so it has to start again from 0 here.
  o.FAnimLoops = 0;
}

// The burst of a cutter or a missile.
void Burst(TEAObj& o) {
  TGame& g = *o.FGame;
  g.FSE->Play("explosion", kSeOnce, kSeAnyChannel, kSeForce);
  AddSinglePyoon(g, o.FX, o.FY);
  // Comes last, once the position has been read; the cutter's Action returns straight after Die.
  g.FEnemyAttacks->Remove(&o);
}

}  // namespace

// ---- The walker ----

TDorsaplax::TDorsaplax(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEnemy(game, x, y, dir, hero, "dorsaplax") {
  ClearAnim();
  SetAnim("0,1,2,3,4,5,-1", "12,8,8,8,8,8,0", eWalk);
  SetAnim("6,7,8,7,6", "8,8,8,8,8", eCutter1);
  SetAnim("12,13,14,13,12", "8,8,8,8,8", eCutter1Last + 1);
  SetAnim("18,19,20,19,18", "8,8,8,8,8", eCutter2Last + 1);
  SetAnim("9,10,11,16,17", "8,8,8,8,8", eCutterLast - 4);
  SetAnim("0,26,30,31,32,33,34,35", "24,8,8,8,8,8,8,16", eTurn);
  SetAnim("34,33,32,31,30,24,25,26,0", "8,8,8,30,8,8,8,8,24", eTurnFlip + 1);
  SetAnim("0,16,17,16,0,16,17,16,0", "8,8,8,8,16,8,8,8,8", eMissile);
}

bool TDorsaplax::LastTick() const { return AtLastAnimTick(*this); }

void TDorsaplax::MirrorBoxes() {
  for (TRect* box : {&FTouchBox, &FDamageBox, &FGuardBox})
    if (RectIsSet(*box)) MirrorBoxX(*box, FWidth);
}

void TDorsaplax::Respawn() {
  TEnemy::Respawn();
  if (FHero->FX < FX) {
    FDir = 1;
    MirrorBoxes();
    AddX(kTurnShift);
  } else {
    FDir = 0;
  }
  // The first attack comes after two more strides.
  FAnimLoops = 2;
  FTurnAfter = 1;
}

void TDorsaplax::Action() {
  TGame& g = *FGame;
  // Kept from the start of the tick: the switch below may change FAnimIndex, and the later tests
  // must still judge the entry this tick began with.
  const int entry = FAnimIndex;
  if (entry >= eWalk && entry <= eWalkStamp) {
    if (entry == eWalkStamp && FAnimTick == 1) {
      g.StartShake(16, 1, 0);  // vertical
      g.FSE->Play("eq", kSeOnce, kSeScreenChannel, kSeForce);
    }
    const int frame = FAnimFrames[static_cast<size_t>(entry)];
    // Four frames carry it 3 px each, so one stride covers 12 px.
    if (LastTick() && frame >= 1 && frame <= 4) AddX(Forward(FDir, 3.0));
    if (entry == eWalk && LastTick() && FAnimLoops == 4) {
      FTurnAfter = 1;
      ChooseAttack();
    }
    return;
  }
  if (LastTick()) {
    switch (entry) {
      case eCutter1Last:
        ThrowCutter2();
        break;
      case eCutter2Last:
        ThrowCutter3();
        break;
      case eCutterLast:
        // Without a turn to follow, back to walking; otherwise on into the turn.
        if (FTurnAfter == 0) GoTo(*this, eWalk);
        break;
      case eMissileLast:
        GoTo(*this, FTurnAfter == 1 ? eTurn : eWalk);
        break;
      case eTurnLast:
        FTurnAfter = 0;
        ChooseAttack();
        break;
      default:
        break;
    }
  }
  if (entry == eMissile2 && FAnimTick == 1) FireMissile();
  if (entry == eTurnFlip && FAnimTick == 1) {
    // MirrorBoxes works in place, so the unmirrored boxes are put back first; only a turn to the
    // left then mirrors them.
    FTouchBox = FSavedBoxes.Touch;
    FDamageBox = FSavedBoxes.Damage;
    FGuardBox = FSavedBoxes.Guard;
    if (FDir == 0) {
      AddX(kTurnShift);
      MirrorBoxes();
    } else {
      AddX(-kTurnShift);
    }
    FDir = FDir == 0 ? 1 : 0;
  }
}

void TDorsaplax::ChooseAttack() {
  FAnimLoops = 0;
  FAnimTick = 0;
  const int heroX = FHero->FX;
  // FX + 48 is the dividing line. With FX 200, a hero at 260 gets cutters from a walker facing
  // right and missiles from one facing left; at exactly 248 he gets missiles either way.
  if ((FDir == 0 && FX + 48 < heroX) || (FDir == 1 && heroX < FX + 48)) {
    FAnimIndex = eCutter1;
    ThrowCutter1();
  } else {
    FAnimIndex = eMissile;
    FireMissile();
  }
}

// Each pair of X offsets adds up to 64, which mirrors the 32 px sprite about FX + 48, the line
// ChooseAttack uses. A new pair should keep that sum.
void TDorsaplax::Throw(int kind, int rightX, int leftX, int dy) {
  FGame->AddEnemyAttack(new TDorsaCutter(FGame, FDir == 0 ? FX + rightX : FX + leftX, FY + dy, FDir, FHero, kind));
}

void TDorsaplax::ThrowCutter1() { Throw(1, 64, 0, 9); }
void TDorsaplax::ThrowCutter2() { Throw(2, 60, 4, 4); }
void TDorsaplax::ThrowCutter3() { Throw(3, 54, 10, -4); }

void TDorsaplax::FireMissile() {
  FGame->FSE->Play("boostmini", kSeOnce, kSeAnyChannel, kSeForce);
  FGame->AddEnemyAttack(new TDorsaMissile(FGame, FDir == 0 ? FX + 65 : FX - 1, FY + 2, FDir, FHero));
}

void TDorsaplax::Die() {
  TGame& g = *FGame;
  FActive = 0;
  FSpawnState = 0;
  const int w = FTouchBox.Right - FTouchBox.Left, h = FTouchBox.Bottom - FTouchBox.Top;
  g.AddEffect(new TD6S2(&g, FX + FTouchBox.Left + (w - 64) / 2, FY + FTouchBox.Top + (h - 64) / 2, 0));
  g.FSE->Play("d6s2", kSeOnce, kSeAnyChannel, kSeForce);
  int dx = 0, dy = 0;
  TouchBoxCentre(dx, dy);
  DropItem(FX + dx, FY + dy);
}

// ---- The cutters ----

namespace {
// SpeedY is in quarter pixels a tick, SpeedX in whole ones. Higher kinds fly steeper: kind 1
// climbs 19.5 px in 12 ticks, kind 3 climbs 52.5 px in 20.
struct TCutterKind {
  TRect Box;
  const char* Held;
  const char* Fly;
  int SpeedY;
  double SpeedX;
};
constexpr TCutterKind kCutterKinds[3] = {
    {{10, 10, 22, 22}, "3,13,23,33,-1", "0,10,20,30,-11", -12, 2.4},
    {{9, 9, 23, 23}, "4,14,24,34,-1", "1,11,21,31,-11", -16, 1.6},
    {{7, 7, 25, 25}, "5,15,25,35,-1", "2,12,22,32,-11", -20, 0.8},
};
}  // namespace

TDorsaCutter::TDorsaCutter(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int kind)
    : TEAObj(game, x, y, dir, hero),
      FKind(kind < 1   ? 1
            : kind > 3 ? 3
                       : kind) {
  const TCutterKind& k = kCutterKinds[FKind - 1];
  FBitmap = game->FBitmaps->Find("dorsaplax_at");
  FWidth = FHeight = 32;
  FPower = 3;
  FTouchBox = FGuardBox = k.Box;
  SetAnim(k.Held, "2,2,2,2,0", eHeld);
  SetAnim(k.Fly, "2,2,2,2,0", eFly);
  FSpeedY = k.SpeedY;
  FFlySpeed = k.SpeedX;
  FLanded = 0;
  game->FSE->Play("spin", kSeOnce, kSeEffectChannel, kSeForce);
}

// Moves one tick down and returns true on ground, with the box's bottom set to the tile's top row.
// With bottom 22 and FY 100, 122 rounds down to 112 and FY becomes 90. That row still counts as
// blocked, so a rolling cutter finds its floor again each tick and starts to fall where the floor
// ends.
bool TDorsaCutter::Fall() {
  TGame& g = *FGame;
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
  const int bottom = FTouchBox.Bottom;
  if (!g.IsTileBlocked(FX + FTouchBox.Left, FY + bottom) && !g.IsTileBlocked(FX + FTouchBox.Right, FY + bottom))
    return false;
  SetY((FY + bottom) / 16 * 16 - bottom);
  FSpeedY = 0;
  return true;
}

void TDorsaCutter::Action() {
  TGame& g = *FGame;
  // Held where it was thrown for 21 ticks.
  if (FAnimIndex < eFly) {
    // Moves to the same place in the flying set, so the spin goes on without a jump.
    if (++FCounter > 20) FAnimIndex += eFly - eHeld;
    return;
  }
  const int left = FTouchBox.Left, right = FTouchBox.Right;
  if (FLanded == 0) {
    // The arc; a wall stops it in the air, against the wall.
    AddX(Forward(FDir, FFlySpeed));
    if (FDir == 1) {
      // The box's left edge goes to the first pixel past the tile: from 125 to 128.
      if (g.IsTileBlocked(FX + left, FY + 16)) SetX((FX + left) / 16 * 16 - left + 16);
    } else if (g.IsTileBlocked(FX + right, FY + 16)) {
      SetX((FX + right) / 16 * 16 - right);
    }
    if (Fall()) {
      FLanded = 1;
      FCounter = 0;
      if (FKind == 3) g.FSE->Stop(kSeEffectChannel);
    }
    return;
  }
  // A pause where it landed, then the roll, faster and faster, into the next wall.
  if (FCounter <= 20) ++FCounter;
  if (FCounter <= 20) return;
  // Eighths of a pixel, so the roll tops out at 4 px a tick.
  AddX(Forward(FDir, FSpeedX / 8.0));
  if (FSpeedX < 32) ++FSpeedX;
  if ((FDir == 1 && g.IsTileBlocked(FX + left, FY + 16)) || (FDir == 0 && g.IsTileBlocked(FX + right, FY + 16))) {
    Die();
    return;
  }
  Fall();
}

void TDorsaCutter::Die() { Burst(*this); }

// ---- The missiles ----

TDorsaMissile::TDorsaMissile(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("dorsaplax_at");
  FWidth = FHeight = 32;
  FHP = 10;
  FPower = 2;
  FTouchBox = FDamageBox = TRect{10, 8, 21, 19};
  FAngle = dir == 1 ? 135 : 45;
  // The heading picks the sprite, so the direction must not mirror it as well.
  FDir = 0;
  SetAnim("0,0,-1", "5,5,0");
  PickSprite();
}

void TDorsaMissile::PickSprite() {
  static constexpr int kSprites[8] = {6, 7, 8, 9, 26, 27, 28, 29};
  FAngle = (FAngle % 360 + 360) % 360;
  const int a = FAngle;
  // The heading is always 5 degrees off a multiple of 10: up, up-right, right, down-right,
  // down, up-left, left, down-left.
  int index;
  if (a < 20 || a >= 340)
    index = 2;
  else if (a < 70)
    index = 1;
  else if (a < 110)
    index = 0;
  else if (a < 160)
    index = 5;
  else if (a < 200)
    index = 6;
  else if (a < 250)
    index = 7;
  else if (a < 290)
    index = 4;
  else
    index = 3;
  // Replaces the placeholder frames, so SetAnim has to run before the first call.
  FAnimFrames[0] = kSprites[index];
  FAnimFrames[1] = kSprites[index] + 10;
}

void TDorsaMissile::Action() {
  MoveByAngle(FAngle, 2.0);
  if (FCounter < kHomingTicks) ++FCounter;
  // Turns on every third tick until the homing time is up, then flies straight on.
  if (FCounter >= kHomingTicks || FCounter % 3 != 0) return;
  TVoltaro* hero = FHero;
  const int c = hero ? AngleTo(*hero) : -1;
  if (c == -1) return;
  // Always the shorter way round.
  const int d = FAngle;
  // From 355 towards 20 the difference is 335, so it turns up by 10 to 365, which PickSprite wraps
  // to 5.
  if (std::abs(c - d) <= 180)
    FAngle += c > d ? 10 : -10;
  else
    FAngle += c > d ? -10 : 10;
  PickSprite();
}

void TDorsaMissile::Die() { Burst(*this); }

}  // namespace vqx

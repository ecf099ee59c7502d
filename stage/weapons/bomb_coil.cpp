/*
 * Moves the bubble, its blast, the mine and the bouncing coils, one step per Action. The animation
 * entry doubles as the phase: the bubble is held or floats by it, the blast ends by it, and the
 * coil both reads and sets it to change between flight, squash and bump. The durations in the
 * SetAnim strings are therefore timing rules, not only looks. The bubble and the mine end by
 * adding a blast through AddBubbleBomb, while the coil adds an effect and removes itself.
 */
#include "stage/weapons/bomb_coil.h"

#include "engine/assets.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"
#include "stage/weapons/weapon_parts.h"

namespace vqx {

namespace {
constexpr THoldPlace kWrapHold{20, 21, -5, -3, 2};
}  // namespace

// Centres the 64 x 64 blast on the 32 x 32 object that bursts: the middle column is from.FX + 16
// for both.
void AddBubbleBomb(TGame& game, const TVAObj& from) {
  game.AddHeroAttack(new TVHazaroBomb(&game, from.FX - 16, from.FY - 16, from.FDir, from.FOwner));
}

// ---- The bubble ----

TVHazaroWrap::TVHazaroWrap(TGame* game, double x, double y, uint8_t dir, int aim, TVoltaro* owner)
    : TVAObj(game, x, y, dir, owner), FAim(aim) {
  FWeaponKind = wkBubbleWrap;
  FPierceOnKill = 0;
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("va_hwrap");
  SetAnim("0,1,2,3,4,-4", "3,3,3,10,10,0");
  FTouchBox = TRect{9, 8, 22, 22};
}

void TVHazaroWrap::Action() {
  TGame& g = *FGame;
  if (FAnimIndex <= HeldLast) {
    if (TVoltaro* hero = FOwner) HoldAtBuster(*this, *hero, kWrapHold);
  } else {
    const double speed = FAim == Fast ? 2 : FAim == Slow ? 0.25 : 1;
    AddX(FDir == 0 ? speed : -speed);
    AddY(FSpeedY / 16.0);
    // The speed counts in sixteenths of a pixel and stops at -40, so the rise settles at 2.5 px a
    // tick.
    if (FSpeedY >= -39) --FSpeedY;
  }
  // The four corners of the touch box are tested in the held phase too, so a bubble held into a
  // wall bursts at once.
  if (g.IsTileBlocked(FX + 9, FY + 8) || g.IsTileBlocked(FX + 22, FY + 22) || g.IsTileBlocked(FX + 9, FY + 22) ||
      g.IsTileBlocked(FX + 22, FY + 8)) {
    AddBubbleBomb(g, *this);
    FHP = 0;  // the removal pass bursts it once more
  }
}

void TVHazaroWrap::Explode() {
  AddBubbleBomb(*FGame, *this);
  FGame->FHeroAttacks->Remove(this);
}

void TVHazaroWrap::HitTarget(TEnemy* target) {
  (void)target;
  AddBubbleBomb(*FGame, *this);
  FHP = 0;
}

TVHazaroBomb::TVHazaroBomb(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner)
    : TVAObj(game, x, y, dir, owner) {
  FWeaponKind = wkBubbleBomb;
  FPierceOnKill = 1;
  FPierceAlways = 1;
  FWidth = FHeight = 64;
  FBitmap = game->FBitmaps->Find("bomb");
  SetAnim("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1");
  FTouchBox = TRect{11, 11, 53, 53};
  PlayOnChannelZero(*game, "d6s2");
}

void TVHazaroBomb::Action() {
  // Cleared here and not in HitTarget, so the first hit does not take the box away from other
  // targets met in the same tick.
  if (FHit) FTouchBox = TRect{};
}

bool TVHazaroBomb::IsGone() {
  // The range is checked before the array is read; a negative index would become a huge subscript.
  return FAnimIndex < 0 || FAnimIndex >= kAnimEntries || FAnimDurations[static_cast<size_t>(FAnimIndex)] == 0;
}

void TVHazaroBomb::Reflect() { FTouchBox = TRect{}; }

void TVHazaroBomb::HitTarget(TEnemy* target) {
  (void)target;
  FHit = 1;
}

// ---- The mine ----

TVHazaroTrap::TVHazaroTrap(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner)
    : TVAObj(game, x, y, dir, owner) {
  FWeaponKind = wkBubbleBomb;
  FPierceOnKill = 0;
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("va_hwrap");
  SetAnim("5,5,6,7,-2", "60,4,4,4,0");
  FTouchBox = TRect{13, 12, 19, 19};
}

void TVHazaroTrap::Action() {
  TGame& g = *FGame;
  AddY(FSpeedY / 4.0);
  // Quarter pixels: the fall is capped at 5 px a tick, less than a 16 px tile, so it cannot skip
  // over a floor.
  if (FSpeedY < 20) ++FSpeedY;
  // With FY 100 the foot row is 119; 119 / 16 * 16 = 112, so Y becomes 93 and the foot row lies on
  // the tile's first row.
  if (g.IsTileBlocked(FX + 13, FY + 19) || g.IsTileBlocked(FX + 19, FY + 19))
    SetY((FY + 19) / 16 * 16 - 19);  // back onto the row; the speed stays
  if (FAnimLoops >= kLoops) {
    AddBubbleBomb(g, *this);
    FHP = 0;  // the removal pass bursts it once more
  }
}

void TVHazaroTrap::Explode() {
  AddBubbleBomb(*FGame, *this);
  FGame->FHeroAttacks->Remove(this);
}

void TVHazaroTrap::HitTarget(TEnemy* target) {
  (void)target;
  AddBubbleBomb(*FGame, *this);
  FHP = 0;
}

// ---- The coils ----

TZiboCoil::TZiboCoil(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner, uint8_t kind,
                     const char* bounceSound)
    : TVAObj(game, x, y, dir, owner), FBounceSound(bounceSound) {
  FWeaponKind = kind;
  FPierceOnKill = 0;
  FWidth = 16;
  FHeight = 32;
  FBitmap = game->FBitmaps->Find("va_zibo_c");
  SetAnim("0", "0", FirstFlight);
  SetAnim("2,1,0", "2,2,2", SquashFirst);
  SetAnim("1,2,3", "2,2,0", Rise);
  // The jump at the end leads back to entry 0, so the landing after a bump counts as a first one
  // and bounces without a squash.
  SetAnim("2,1,-1", "2,2,0", BumpFirst);
  FTouchBox = TRect{3, 16, 12, 29};
}

void TZiboCoil::Action() {
  TGame& g = *FGame;
  const int entry = FAnimIndex;
  if (entry == FirstFlight || (entry >= Rise && entry <= Flight)) {
    AddX(FDir == 0 ? 2 : -2);
    const int front = FDir == 0 ? FX + 13 : FX + 3;
    // Explode takes the coil off the list, so nothing below may run after it.
    if (g.IsTileBlocked(front, FY + 15) || g.IsTileBlocked(front, FY + 28)) {
      Explode();
      return;
    }
    AddY(FSpeedY / 4.0);
    if (FSpeedY < 28) ++FSpeedY;
  }
  // Entries 4 and 5 leave here as well: the start of a bounce moves the coil but does not look for
  // floor or ceiling.
  if (entry != FirstFlight && entry != Flight) return;  // squashed or bumped: it stands still
  const bool floor = g.IsTileBlocked(FX + 5, FY + 29) || g.IsTileBlocked(FX + 11, FY + 29);
  const bool ceiling = g.IsTileBlocked(FX + 5, FY + 14) || g.IsTileBlocked(FX + 11, FY + 14);
  if (!floor && !ceiling) return;
  FAnimTick = 0;
  if (floor) {
    // The first landing bounces at once; a later one squashes the coil first.
    FAnimIndex = entry == FirstFlight ? Rise : SquashFirst;
    SetY((FY + 29) / 16 * 16 - 29);
    // Set before the squash but unused until the Rise entry, because the squash entries skip the
    // movement above.
    FSpeedY = FBounceSpeed;
  } else {
    FAnimIndex = BumpFirst;
    // Puts row FY + 14 just below the ceiling tile: FY 50 gives 64 / 16 * 16 + 2 = 66, and 66 + 14
    // = 80 is the next tile's first row.
    SetY((FY + 14) / 16 * 16 + 2);
    FSpeedY = -FSpeedY;
  }
  g.FSE->Play(FBounceSound, kSeOnce, kSeCoilChannel, kSeForce);
}

void TZiboCoil::Explode() {
  TGame& g = *FGame;
  g.FSE->Play("explosion", kSeOnce, kSeCoilChannel, kSeForce);
  g.AddEffect(new TSinglePyoon(&g, FX - 8, FY, FDir));
  g.FHeroAttacks->Remove(this);
}

void TZiboCoil::Reflect() {
  PlayOnChannelZero(*FGame, "atreflect");
  Explode();
}

void TZiboCoil::HitTarget(TEnemy* target) {
  (void)target;
  PlayOnChannelZero(*FGame, "athit");
}

TZiboCoil1::TZiboCoil1(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner)
    : TZiboCoil(game, x, y, dir, owner, wkCoil1, "coil1") {}

TZiboCoil2::TZiboCoil2(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner, std::string_view mode)
    : TZiboCoil(game, x, y, dir, owner, wkCoil2, "coil2") {
  // One quarter pixel of speed is lost per tick, so -30 climbs (30 + 29 + ... + 1) / 4, about 116
  // px, -24 climbs 75 px and -8 climbs 9 px.
  FBounceSpeed = mode == "High" ? -30 : mode == "Low" ? -8 : -24;
}

void TZiboCoil2::Action() {
  ++FCounter;
  // Runs after the count because it may remove the coil.
  TZiboCoil::Action();
}

void TZiboCoil2::Draw(uint8_t visible) {
  if (visible != 0 && FAnimIndex >= 0 && FAnimIndex < kAnimEntries) {
    const int frame = FAnimFrames[static_cast<size_t>(FAnimIndex)];
    DrawCell(frame + (FCounter / 10 % 2 == 0 ? 4 : 8));
  }
  // Outside the test, so a hidden coil still advances through the entries that Action depends on.
  StepAnim();
}

}  // namespace vqx

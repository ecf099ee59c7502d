/*
 * Runs the claw that follows the hero and the two noises that fly off on their own. All of them
 * take their touch box from a table by animation entry: the claw when an entry begins, the noises
 * on its last tick through UpdateBox. The shared noise base does the box work and asks each noise
 * for its rows through EntryBox. The first noise also steers its animation by hand to bounce off
 * walls, and hands the hero a charge when he touches it.
 */
#include "stage/weapons/claw_noise.h"

#include <cstdlib>

#include "engine/assets.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/enemy.h"
#include "stage/hero.h"
#include "stage/weapons/weapon_parts.h"

namespace vqx {

// ---- The claw ----

TRendoClaw::TRendoClaw(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner)
    : TVAObj(game, x, y, dir, owner) {
  FWeaponKind = wkClaw;
  FPierceOnKill = 1;
  FPierceAlways = 1;
  FPassGuard = 1;
  FWidth = 48;
  FHeight = 32;
  FBitmap = game->FBitmaps->Find("va_rendoc");
  SetAnim("0,1,2,3,4", "4,4,4,4,4");
  FTouchBox = BoxOf(First, dir);  // the later entries set theirs as they come
}

TRect TRendoClaw::BoxOf(int entry, uint8_t dir) {
  static constexpr TRect kBoxes[5] = {{0, 16, 15, 22}, {4, 17, 31, 24}, {10, 12, 38, 25}, {31, 11, 46, 25},
                                      {40, 11, 47, 21}};
  // An entry outside the table gets an empty box instead of a read past its end.
  if (entry < First || entry > Last) return TRect{};
  const TRect b = kBoxes[entry];
  // Entry 0, for example, grows from {0, 16, 15, 22} to {-4, 12, 19, 26} before any mirroring.
  TRect box{b.Left - 4, b.Top - 4, b.Right + 4, b.Bottom + 4};
  if (dir != 0) MirrorBoxX(box, 48);
  return box;
}

void TRendoClaw::Action() {
  if (TVoltaro* hero = FOwner) {
    FDir = hero->FDir;
    // Keeps the middle of the 48 px picture 12 px ahead of column hero->FX + 16 on either side: FX
    // + 4 + 24 = FX + 28, and FX - 20 + 24 = FX + 4.
    SetX(hero->FDir == 0 ? hero->FX + 4 : hero->FX - 20);
    switch (hero->FState) {
      case hsStand: SetY(hero->FY); break;
      case hsAir: SetY(hero->FY - 6); break;
      case hsLadder: SetY(hero->FY - 4); break;
      default: break;  // the height it had
    }
  }
  if (FAnimIndex == Last && FAnimTick == 2) FGame->FHeroAttacks->Remove(this);
}

void TRendoClaw::OnAnimFrame(int oldIndex, int newIndex) {
  (void)oldIndex;
  // This also brings back the box that HitTarget cleared, which is what allows another hit on each
  // new entry.
  FTouchBox = BoxOf(newIndex, FDir);
}

void TRendoClaw::Reflect() { PlayOnChannelZero(*FGame, "atreflect"); }

void TRendoClaw::HitTarget(TEnemy* target) {
  (void)target;
  FTouchBox = TRect{};
  // Several targets hit close together share one sound instead of restarting it.
  if (!ChannelZeroPlays(*FGame, "athit")) PlayOnChannelZero(*FGame, "athit");
}

// ---- The noises ----

TKlaxoNoise::TKlaxoNoise(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner)
    : TVAObj(game, x, y, dir, owner) {
  FPierceOnKill = 0;
}

void TKlaxoNoise::TakeEntryBox(int entry) {
  TRect box;
  int shift = 0;
  if (!EntryBox(entry, box, shift)) return;
  // The shift stands in for mirroring: the first noise's entry 0 spans 3 to 6, and 22 more gives
  // 25 to 28, its mirror image in a 32 px picture. A changed box needs its shift changed too.
  if (FDir != 0) box = TRect{box.Left + shift, box.Top, box.Right + shift, box.Bottom};
  FTouchBox = box;
}

void TKlaxoNoise::UpdateBox() {
  if (FAnimIndex < 0 || FAnimIndex >= kAnimEntries) return;
  const int duration = FAnimDurations[static_cast<size_t>(FAnimIndex)];
  // Until this tick the previous entry's box stays in force. Jump entries have duration 0 and so
  // no last tick.
  if (duration > 0 && FAnimTick == duration - 1) TakeEntryBox(FAnimIndex);
}

void TKlaxoNoise::Reflect() {
  PlayOnChannelZero(*FGame, "atreflect");
  FGame->FHeroAttacks->Remove(this);
}

void TKlaxoNoise::HitTarget(TEnemy* target) {
  (void)target;
  PlayOnChannelZero(*FGame, "athit");
}

TKlaxoNoise1::TKlaxoNoise1(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner)
    : TKlaxoNoise(game, x, y, dir, owner) {
  FWeaponKind = wkNoise1;
  FWidth = 32;
  FHeight = 16;
  FBitmap = game->FBitmaps->Find("va_kn1");
  SetAnim("0,1,2,3,4,5,-5", "2,2,2,2,5,5,0", Growing);
  SetAnim("3,2,-3", "2,2,0", Bounce);
  // Must be called from this constructor and not from the base one, where the virtual EntryBox is
  // still pure.
  TakeEntryBox(Growing);
}

bool TKlaxoNoise1::EntryBox(int entry, TRect& box, int& leftShift) const {
  struct Row {
    TRect Box;
    int Shift;
  };
  static constexpr Row kRows[6] = {{{3, 5, 6, 10}, 22},  {{3, 3, 13, 12}, 15}, {{3, 1, 21, 14}, 7},
                                   {{3, 2, 25, 13}, 3},  {{3, 1, 31, 14}, -3}, {{3, 2, 31, 13}, -3}};
  // The bounce entries 7 and 8 have no row, so the noise keeps its flight box while it shrinks at
  // a wall.
  if (entry < 0 || entry > 5) return false;
  box = kRows[entry].Box;
  leftShift = kRows[entry].Shift;
  return true;
}

bool TKlaxoNoise1::FrontBlocked() const {
  const TGame& g = *FGame;
  // Looks 3 px inside the front edge: the full box facing right ends at 31, so column FX + 28 is
  // tested; facing left it starts at 0, so FX + 3.
  const int x = FDir == 0 ? FX + FTouchBox.Right - 3 : FX + FTouchBox.Left + 3;
  return g.IsTileBlocked(x, FY + FTouchBox.Top) || g.IsTileBlocked(x, FY + FTouchBox.Bottom);
}

void TKlaxoNoise1::Action() {
  TGame& g = *FGame;
  const double step = FDir == 0 ? 3 : -3;
  if (FBouncing) {
    // Still the old direction: the noise sinks on into the wall until it reaches the Regrow entry.
    AddX(step);
    if (FAnimIndex == Regrow && FAnimTick == 0) {
      // Back from the wall: it turns and leaps off it.
      FDir = FDir == 0 ? 1 : 0;
      AddX(FDir == 0 ? 13 : -13);
      FBouncing = 0;
      FJustBounced = 1;
    }
  } else {
    if (FJustBounced && FAnimIndex > Grown) {
      // Entry 4 lasts 5 ticks, so adding 4 to tick 0 makes this its last one, and UpdateBox below
      // takes the flying box at once.
      FAnimTick += 4;
      FJustBounced = 0;
    }
    if (FAnimIndex > Grown) {
      AddX(step);
      // The distance to the last bounce keeps it from bouncing again on the spot. After the
      // seventh bounce walls are no longer tested and it flies through them.
      if (FBounces < kMaxBounces && FrontBlocked() && std::abs(FX - FLastBounceX) > 15) {
        FBouncing = 1;
        FAnimIndex = Bounce;
        FAnimTick = 0;
        FAnimLoops = 0;
        ++FBounces;
        FLastBounceX = FX;
        TakeEntryBox(Bounce);
      }
    }
    TVoltaro* hero = FOwner;
    // Comes after the wall test, so a noise that begins a bounce on this tick cannot be caught.
    if (!FBouncing && hero && BoxesMeet(*this, FTouchBox, *hero, hero->FTouchBox)) {
      // Caught: the hero's noise weapon is charged.
      PlayOnChannelZero(g, "charge");
      hero->FCharge = 30;
      hero->FShootTimer = 0;
      g.FHeroAttacks->Remove(this);
      return;
    }
  }
  UpdateBox();
}

TKlaxoNoise2::TKlaxoNoise2(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner)
    : TKlaxoNoise(game, x, y, dir, owner) {
  FWeaponKind = wkNoise2;
  FWidth = 48;
  FHeight = 32;
  FBitmap = game->FBitmaps->Find("va_kn2");
  SetAnim("0,1,2,3,4,5,6,-6", "1,1,2,2,2,5,5,0");
  TakeEntryBox(0);
}

bool TKlaxoNoise2::EntryBox(int entry, TRect& box, int& leftShift) const {
  struct Row {
    TRect Box;
    int Shift;
  };
  static constexpr Row kRows[7] = {{{1, 10, 7, 20}, 39}, {{1, 8, 9, 22}, 37},  {{1, 8, 15, 22}, 31},
                                   {{1, 6, 23, 24}, 23}, {{1, 4, 31, 26}, 15}, {{1, 6, 35, 24}, 11},
                                   {{0, 4, 37, 26}, 10}};
  if (entry < 0 || entry > 6) return false;
  box = kRows[entry].Box;
  leftShift = kRows[entry].Shift;
  return true;
}

void TKlaxoNoise2::Action() {
  // It stands still while growing, 1 + 1 + 2 + 2 + 2 = 8 ticks, then flies without any tile test.
  if (FAnimIndex > Grown) AddX(FDir == 0 ? 3 : -3);
  UpdateBox();
}

}  // namespace vqx

/*
 * Runs the two forms of the support dog from the drop to the departure. Both share DropStep, which
 * moves the dog and reports whether it landed or gave up; each Action turns that answer into its
 * own mode. FAnimIndex is part of the control flow, since waiting, launching and rising are
 * recognised by the animation entry reached. The launch pad then watches for a falling hero, while
 * the docking dog freezes the world, flies to a point above the hero and comes down on him.
 */
#include "stage/weapons/support_dog.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/hero.h"

namespace vqx {

// ---- The drop ----

TDakoDog::TDakoDog(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner)
    : TVAObj(game, dir == 0 ? x + 24 : x - 24, game->FCamera->Y - 31, dir, owner) {
  // The base was given a start above the view, so the height of the call has to be kept apart for
  // the landing rule.
  FCallY = static_cast<int>(y);
  FWeaponKind = wkBuster;
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("dako");
}

TDakoDog::TDrop TDakoDog::DropStep() {
  TGame& g = *FGame;
  AddY(6);
  // Floors higher up are ignored: for a call at Y 200 the dog passes through everything until its
  // FY reaches 144.
  if (FY < FCallY - 56) return TDrop::Falling;
  // One foot on a blocked tile is enough to count as floor.
  if (!g.IsTileBlocked(FX + 9, FY + 31) && !g.IsTileBlocked(FX + 22, FY + 31)) return TDrop::Falling;
  const TVoltaro* hero = FOwner;
  const int heroY = hero ? hero->FY : FCallY;
  // This uses the hero's height now, so a floor good at the call can be refused later. If he was
  // at 200 and has dropped to 240, a floor met at FY 180 is short of the required 208.
  if (FY >= heroY - 32 && !g.IsTileBlocked(FX + 9, FY + 16) && !g.IsTileBlocked(FX + 22, FY + 16)) {
    // The feet row moves to the tile's top: FY 150 has its feet at 181, which rounds down to 176
    // and gives FY 145.
    SetY((FY + 31) / 16 * 16 - 31);
    FAnimIndex = 1;  // the landing
    FAnimTick = 0;
    return TDrop::Landed;
  }
  // A refused floor above the view does not count; the dog falls on until it can be seen giving
  // up.
  return FY >= g.FCamera->Y ? TDrop::GaveUp : TDrop::Falling;
}

// ---- The launch pad ----

TDakoCoil::TDakoCoil(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner)
    : TDakoDog(game, x, y, dir, owner) {
  SetAnim("0,1,2,3,4,2,1,0", "0,5,5,0,0,5,5,0");
  FDamageBox = TRect{8, 16, 24, 24};  // the launch area
}

void TDakoCoil::Leave() {
  FMode = Leaving;
  FAnimIndex = FoldFirst;
  FAnimTick = 0;
}

void TDakoCoil::Action() {
  switch (FMode) {
    case Dropping:
      switch (DropStep()) {
        case TDrop::Landed:
          FMode = Landed;
          FCounter = 0;
          break;
        case TDrop::GaveUp:
          Leave();  // it folds up and rises away as after its wait
          break;
        default:
          break;
      }
      break;
    case Landed: {
      ++FCounter;
      TVoltaro* hero = FOwner;
      // A positive speed means falling, so a hero jumping up through the pad does not set it off.
      // Either of two points near his feet may touch the area.
      if (FAnimIndex == Waiting && hero && hero->FState == hsAir && hero->FSpeedY > 0 &&
          (PointInBox(hero->FX + 12, hero->FY + 25, FX, FY, FDamageBox) ||
           PointInBox(hero->FX + 20, hero->FY + 25, FX, FY, FDamageBox))) {
        FAnimIndex = Launch;
        FAnimTick = 0;
        // The 90 ticks start at the launch. The entry has left Waiting, so one pad throws the hero
        // only once.
        FCounter = 0;
        hero->FSpeedY = hero->FInWater ? -25 : -28;
        hero->FJumpCut = 0;  // releasing Jump does not cut this rise
        hero->SpendEnergy(9, 20);
        hero->PlaySound("tyakuti", kSeHeroChannel);
      }
      if ((FAnimIndex == Waiting && FCounter >= kWaitTicks) || (FAnimIndex == Launch && FCounter >= kAfterLaunchTicks))
        Leave();
      break;
    }
    default:
      // The dog stays on the ground while it folds up, for two entries of 5 ticks, and only then
      // rises.
      if (FAnimIndex >= RiseAway) AddY(-6);
      break;
  }
}

bool TDakoCoil::IsGone() {
  const TCamera& cam = *FGame->FCamera;
  switch (FMode) {
    case Dropping:
      // Only the bottom edge is tested, because the drop starts above the view.
      return FY >= cam.Y + 224;
    case Landed:
      return FX + 32 <= cam.X || FX >= cam.X + 256 || FY >= cam.Y + 224;
    default:
      return cam.Y >= FY + 32;
  }
}

// ---- The docking dog ----

TDakoEquip::TDakoEquip(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner)
    : TDakoDog(game, x, y, dir, owner) {
  SetAnim("0,1,2,3", "0,5,5,0", Drop);
  SetAnim("9", "0", Approach);
  SetAnim("9,10,11,12,13", "3,3,3,3,0", Shaping);
  SetAnim("2,1,0", "5,5,0", FoldFirst);
}

void TDakoEquip::Leave() {
  FMode = Leaving;
  FAnimIndex = FoldFirst;
  FAnimTick = 0;
}

void TDakoEquip::StartDocking(TVoltaro& hero) {
  TGame& g = *FGame;
  FMode = Approaching;
  FAnimIndex = Approach;
  FAnimTick = 0;
  FCounter = 0;
  FStartX = FExactX;
  FStartY = FExactY;
  // The facing also gives the sign of the approach steps in Action.
  FDir = hero.FX < FX ? 1 : 0;
  // The world stands still over the picture of this tick.
  g.FWorldFrozen = 1;
  g.FCaptureFrame = 1;
  hero.HaltForDocking();
  if (hero.FState == hsStand || hero.FState == hsWalk) hero.SetState(hsStand, 0);
  // On a ladder the docking is counted in FAnimLoops, so it must start from 0.
  hero.FAnimLoops = 0;
}

void TDakoEquip::Action() {
  TGame& g = *FGame;
  TVoltaro* hero = FOwner;
  switch (FMode) {
    case DroppingOrWaiting:
      if (FAnimIndex == Drop) {
        const TDrop drop = DropStep();
        if (drop == TDrop::Landed) FCounter = 0;
        if (drop == TDrop::GaveUp) Leave();
      } else if (FAnimIndex == Waiting) {
        ++FCounter;
        const bool free = hero && (hero->FState == hsStand || hero->FState == hsWalk || hero->FState == hsLadder) &&
                          hero->IsStatusFree() && hero->FControl != 0;
        // Docking is tried before the timeout, so a hero who becomes free on tick 120 itself still
        // gets the dog.
        if (FCounter >= kFirstDockTick && free)
          StartDocking(*hero);
        else if (FCounter >= kWaitTicks)
          Leave();
      }
      break;
    case Approaching:
      if (!hero) break;
      ++FCounter;
      // Fifteen steps that end 48 px above the hero.
      AddX((FDir == 0 ? 1 : -1) * std::abs(hero->FX - FStartX) / kApproachTicks);
      // Dividing the way from the fixed start keeps the steps equal. With both at Y 100 each step
      // is -48 / 15 = -3.2 px, and the 15th ends at 52.
      AddY((hero->FY - FStartY - 48) / kApproachTicks);
      if (FCounter >= kApproachTicks) {
        FAnimIndex = Shaping;
        FAnimTick = 0;
        FMode = Descending;
        FDir = hero->FDir;
        FCounter = 0;
      }
      break;
    case Descending:
      // Moves begin on tick 31. From 48 px above, the sixth step of 8 px brings the dog level with
      // the hero and docks it; after five it is still 8 px too high.
      if (!hero || ++FCounter <= kHoverTicks) break;
      AddY(8);
      if (hero->FY < FY + 6) {
        // Docked: the hero's pose takes over and counts the docking on.
        if (hero->FState == hsLadder)
          ++hero->FAnimLoops;
        else
          ++hero->FAnimIndex;
        g.FSE->Play("combine", kSeOnce, kSeAnyChannel, kSeForce);
        g.FHeroAttacks->Remove(this);
      }
      break;
    default:
      if (FAnimIndex >= RiseAway) AddY(-6);
      break;
  }
}

}  // namespace vqx

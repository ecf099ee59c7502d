// The turret and its shot, the thrower and its boomerang, the bat and the press.
#include "enemies/duskel/castle_enemies.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "enemies/duskel/duskel_tools.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/parse.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"

namespace vqx {

using duskel::CentreDistance;

// ---- The turret ----

TZankro::TZankro(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "zankro") {
  // The animation is replaced by the lists below. Frames and ticks are paired by position, and the
  // named entries are indexes into them, so inserting an item shifts the entries behind it.
  ClearAnim();
  SetAnim("0,1,0,1,0,1,0,2,3,2,-1,6,7,8,-13,6,0,4,5,0,9,10,0,12,13,14,15,16,17,-28,0,-12",
          "60,5,30,5,5,5,10,5,30,3,0,5,5,5,0,5,20,5,10,10,5,10,20,5,5,5,5,5,5,0,20,0", 0, "zankro");
}

void TZankro::Action() {
  const TVoltaro& hero = *FHero;
  if (FAnimIndex >= eWatch && FAnimIndex <= eFaceLast) {
    // With the hero at exactly the same x the turret keeps its facing.
    if (hero.FX < FX)
      FDir = 1;
    else if (hero.FX > FX)
      FDir = 0;
  }
  // Tick 0 of an entry showing the fire frame gives one shot per showing. The range check keeps
  // the taunt entries from firing.
  if (FAnimIndex >= eWatch && FAnimIndex <= eLoop && FAnimTick == 0 &&
      FAnimFrames[static_cast<size_t>(FAnimIndex)] == kFireFrame) {
    FGame->FSE->Play("generalea", kSeOnce, kSeAnyChannel, kSeForce);
    const bool right = FDir == 0;
    FGame->AddEnemyAttack(new TZankroAt(FGame, right ? FX + 28 : FX - 4, FY + 16, FDir, FHero, this));
  }
  // The taunts end by loop count: the laugh goes on to its closing entries, the bow straight back
  // to watching. The count is cleared so that the next taunt runs in full.
  if ((FAnimIndex == eLaugh || FAnimIndex == eBow) && FAnimTick == 0 && FAnimLoops >= kTauntLoops) {
    RestartAnim(*this, FAnimIndex == eLaugh ? eLaughEnd : eWatch);
    FAnimLoops = 0;
  }
}

// Called by the turret's own shot when it touches the hero; it breaks off whatever entry is
// playing.
void TZankro::PlayHitAnim() {
  RestartAnim(*this, eTauntStart);
  FAnimLoops = 0;
}

TZankroAt::TZankroAt(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, TZankro* owner)
    : TEAObj(game, x, y, dir, hero), FOwner(owner) {
  FWidth = FHeight = 8;
  FBitmap = game->FBitmaps->Find("generalea");
  SetAnim("0", "0");
  FPower = 2;
  FTouchBox = {0, 0, 7, 7};
  FShieldProof = 0;
  const TVoltaro* h = FHero;
  // Aims at a point 12 px inside the hero. Without a hero the target is the shot itself, which
  // leads to the level shot below.
  const int tx = h ? h->FX + 12 : FX, ty = h ? h->FY + 12 : FY;
  constexpr double pi = std::numbers::pi;
  if (FX == tx)
    FAngle = dir == 0 ? 0.0 : pi;
  else
    FAngle = std::atan2(static_cast<double>(ty - FY), static_cast<double>(tx - FX));
  // Facing right it keeps within 45 degrees of level; facing left it cannot aim into the
  // quarter behind it, above or below.
  if (dir == 0) {
    // Screen y grows downwards, so positive angles point down. A hero 10 px right and 100 below is
    // at about 84 degrees, and the shot leaves at 45.
    if (FAngle > pi / 4) FAngle = pi / 4;
    if (FAngle < -pi / 4) FAngle = -pi / 4;
  } else {
    // Facing left, straight left is pi: an angle of 60 degrees becomes 135, and -60 becomes -135.
    if (FAngle > 0 && FAngle < 3 * pi / 4) FAngle = 3 * pi / 4;
    if (FAngle > -3 * pi / 4 && FAngle < 0) FAngle = -3 * pi / 4;
  }
}

void TZankroAt::Action() {
  // The angle was fixed at creation, so the shot flies straight at 3 px a tick and does not follow
  // the hero.
  AddX(std::cos(FAngle) * 3);
  AddY(std::sin(FAngle) * 3);
}

void TZankroAt::HeroTouched() {
  // With no owner to tell, the touch has no further effect here.
  if (TZankro* owner = FOwner) owner->PlayHitAnim();
}

// ---- The thrower and its boomerang ----

TBoomel::TBoomel(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "boomel") {
  ClearAnim();
  SetAnim("0,2,2,3,4,5,6,7,8,9,10,11,9,4,5,6", "0,0,60,5,5,13,5,30,5,5,5,0,30,5,0,0", 0, "boomel");
}

void TBoomel::Respawn() {
  TEnemy::Respawn();
  FHopLeft = 1;
  // A boomerang from before the respawn is no longer its own and will not be caught.
  FBoomerang = nullptr;
  // Waiting, it has no boxes at all. The drop brings back the touch and guard boxes, and eUnguard
  // exchanges the guard box for the damage box.
  ClearBoxes();
}

// Does the whole death itself without calling TEnemy::Die. The effect is 32 px wide, hence the
// centring on the thrower's own size.
void TBoomel::Die() {
  FActive = 0;
  FSpawnState = 0;
  AddSinglePyoon(*FGame, FX + (FWidth - 32) / 2, FY + (FHeight - 32) / 2 + 8);
  DropItem(-1, -1);
}

void TBoomel::Action() {
  TGame& g = *FGame;
  const TVoltaro& hero = *FHero;
  switch (FAnimIndex) {
    case eWait:
      if (CentreDistance(*this, hero) <= 32) {
        RestartAnim(*this, eDrop);
        FTouchBox = FSavedBoxes.Touch;
        FGuardBox = FSavedBoxes.Guard;
      }
      break;
    case eDrop:
      FallStep(*this);
      if (g.IsTileBlocked(FX + 24, FY + 47)) {
        SetY(SnapOntoTile(FY, 47));
        FSpeedY = 0;
        RestartAnim(*this, eLand);
      }
      break;
    case eUnguard:
      if (FAnimTick == 0) {
        FDamageBox = FSavedBoxes.Damage;
        FGuardBox = TRect{};
      }
      break;
    case eAim:
      // The side is chosen at the end of the aim and kept through the throw, so a hero who then
      // jumps across is not followed.
      if (AtLastAnimTick(*this)) FDir = FX + 8 >= hero.FX ? 1 : 0;
      break;
    case eThrow:
      if (AtLastAnimTick(*this)) {
        const bool right = FDir == 0;
        auto* boomerang = new TBoomelAt(&g, right ? FX + 16 : FX - 8, FY + 16, FDir, FHero);
        // Remembered so that eEmpty can watch for its return.
        FBoomerang = boomerang;
        g.AddEnemyAttack(boomerang);
        g.FSE->Play("spin", kSeOnce, kSeEffectChannel, kSeForce);
      }
      break;
    case eEmpty:
      if (TBoomelAt* b = FBoomerang) {
        // Only the horizontal distance between the centres counts; the boomerang may pass above or
        // below and still be caught.
        if (std::abs(b->FX + b->FWidth / 2 - (FX + FWidth / 2)) <= kCatchDistance) {
          g.FEnemyAttacks->Remove(b);
          FBoomerang = nullptr;
          FCounter = 0;
          g.FSE->Play("armreturn", kSeOnce, kSeEffectChannel, kSeForce);
          RestartAnim(*this, eCaught);
        }
      } else {
        // Its boomerang left the view or the list was cleared: it takes up a new one
        // without the catching sound.
        FCounter = 0;
        RestartAnim(*this, eCaught);
      }
      break;
    default:
      break;
  }
  if (FAnimIndex == eHop || FAnimIndex == eFall) {
    if (FDir == 0) {
      AddX(kHopSpeed);
      // Sets the probe on the wall's first column: FX 100 probes 132 in the tile starting at 128,
      // and FX becomes 96. On the left the probe ends on the first free column instead.
      if (g.IsTileBlocked(FX + 32, FY + 24) || g.IsTileBlocked(FX + 32, FY + 40)) SetX((FX + 32) / 16 * 16 - 32);
    } else {
      AddX(-kHopSpeed);
      if (g.IsTileBlocked(FX + 15, FY + 24) || g.IsTileBlocked(FX + 15, FY + 40)) SetX((FX + 15) / 16 * 16 + 1);
    }
    FallStep(*this);
    // Speed 0 is the top of the hop, where the rising entry gives way to the falling one.
    if (FSpeedY == 0 && FAnimIndex == eHop) RestartAnim(*this, eFall);
    if (g.IsTileBlocked(FX + 24, FY + 42)) {
      // The probe is at 42 but the feet are set at 47, onto the tile's top edge. The boxes raised
      // for the hop come back down with them.
      SetY((FY + 42) / 16 * 16 - 47);
      FSpeedY = 0;
      // Landing goes straight to the aim, so the guard is not taken up again between throws.
      RestartAnim(*this, eAim);
      g.FSE->Play("etyakuti", kSeOnce, kSeAnyChannel, kSeForce);
      FTouchBox = FSavedBoxes.Touch;
      FDamageBox = FSavedBoxes.Damage;
    }
  }
}

// The hop entry holds (its tick stays 0), so the hop starts once, as the entry begins; taken
// as "tick 0 of the entry" it would start again on every tick and the thrower would rise
// for ever.
void TBoomel::OnAnimFrame(int oldIndex, int newIndex) {
  (void)oldIndex;
  if (newIndex != eHop) return;
  FSpeedY = -16;
  // FHopLeft starts at 1 and is switched before use, so the first hop goes right and later ones
  // alternate.
  ToggleFlag(FHopLeft);
  FDir = FHopLeft;
  FTouchBox = FSavedBoxes.Touch;
  // The boxes move up with the drawn body while FY stays the reference for the tile probes.
  FTouchBox.Top -= kHopRaise;
  FTouchBox.Bottom -= kHopRaise;
  FDamageBox = FTouchBox;
}

TBoomelAt::TBoomelAt(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("boomel_at");
  SetAnim("0,1,2,3,-1", "2,2,2,2,0");
  FPower = 2;
  FTouchBox = FGuardBox = {5, 5, 26, 26};
  // Speeds are in eighths of a pixel across and fortieths down: it leaves at 1.875 px a tick and
  // climbs 0.375.
  FSpeedX = 15;
  FSpeedY = -15;
  FStartX = x;
  FFlipped = dir;
}

void TBoomelAt::Action() {
  if (FReturning == 0) {
    // Past the turning distance both speeds run to 0 together in 15 ticks, in which it drifts
    // about 13 px further. Then the direction flips, and it comes back speeding up and sinking.
    if (std::abs(FX - FStartX) >= kTurnDistance) {
      --FSpeedX;
      ++FSpeedY;
      if (FSpeedX == 0) {
        ToggleFlag(FFlipped);
        FReturning = 1;
      }
    }
  } else {
    if (FSpeedX < kReturnSpeed) ++FSpeedX;
    if (FSpeedY < kReturnSpeed) ++FSpeedY;
  }
  AddX((FFlipped != 0 ? -FSpeedX : FSpeedX) / 8.0);
  AddY(FSpeedY / 40.0);
}

bool TBoomelAt::IsGone() {
  const TCamera& cam = *FGame->FCamera;
  // Only leaving by the top or bottom counts. Beyond the sides it lives on, so it can still return
  // to its thrower.
  return FY <= cam.Y - FHeight || FY >= cam.Y + 224;
}

// ---- The bat ----

TNoctilo::TNoctilo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "noctilo") {
  ClearAnim();
  SetAnim("0,1,2,3,4,3,4,-6,2,1,-1", "0,10,10,10,10,10,7,0,10,10,0", 0, "noctilo");
}

void TNoctilo::Respawn() {
  TEnemy::Respawn();
  // Hanging, it is guarded over its whole touch box. The loop below then lifts it until its top
  // probe meets the ceiling, so the spawn point needs one above it.
  FGuardBox = FTouchBox;
  while (FGame->IsTileOpen(FX + 16, FY + 2)) AddY(-1.0);
  FDir = 0;
  FMode = mHang;
  // Starts fully rested, so the first drop needs only a hero within reach; after a return the rest
  // must be counted through.
  FCounter = kRest;
  FAngle = 0;
}

// The angle from the bat's corner to the hero's, y growing downwards. Equal x is taken apart as
// straight up or straight down.
void TNoctilo::Aim() {
  const TVoltaro& hero = *FHero;
  constexpr double pi = std::numbers::pi;
  if (hero.FX == FX)
    FAngle = hero.FY < FY ? -pi / 2 : pi / 2;
  else
    FAngle = std::atan2(static_cast<double>(hero.FY - FY), static_cast<double>(hero.FX - FX));
}

void TNoctilo::Action() {
  TGame& g = *FGame;
  const TVoltaro& hero = *FHero;
  switch (FMode) {
    case mHang:
      if (FAnimIndex == eHang) {
        if (FCounter < kRest) {
          ++FCounter;
        } else if (std::abs(hero.FX - FX) <= kReach) {
          // Only the horizontal distance matters here, so the hero may be at any height.
          RestartAnim(*this, eDrop);
          FCounter = 0;
        }
      } else if (FAnimIndex == eSink || FAnimIndex == eSink + 1) {
        // It dips one pixel a tick through two entries and climbs again in eRise before it sets
        // off.
        AddY(1.0);
      } else if (FAnimIndex == eRise) {
        AddY(-1.0);
        if (AtLastAnimTick(*this)) {
          FMode = mHome;
          // From here it can be hurt: the guard is dropped just as it begins to home in.
          FGuardBox = TRect{};
          Aim();
        }
      }
      break;
    case mHome:
      // Between these corrections it flies straight, which lets the hero dodge it.
      if (g.FTick % 10 == 0) Aim();
      AddX(std::cos(FAngle) * kHomeSpeed);
      AddY(std::sin(FAngle) * kHomeSpeed);
      break;
    case mBack:
      StepAnim();  // flaps twice as fast
      AddY(-kBackSpeed);
      if (g.IsTileBlocked(FX + 8, FY + 2) || g.IsTileBlocked(FX + 23, FY + 2)) {
        // Puts the head probe on the first pixel below the ceiling tile: FY 50 probes 52 in the
        // tile from 48 to 63, and FY becomes 62.
        SetY((FY + 2) / 16 * 16 + 14);
        FMode = mHang;
        FCounter = 0;
        RestartAnim(*this, eLand);
        FGuardBox = FTouchBox;
      }
      break;
    default:
      break;
  }
}

void TNoctilo::HeroTouched() {
  // Only a homing bat turns back; touching a hanging or returning one changes nothing.
  if (FMode == mHome) FMode = mBack;
}

// ---- The press ----

TPress::TPress(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "press") {}

void TPress::Respawn() {
  TEnemy::Respawn();
  FLanded = 0;
  if (FSpawnY % 16 == 0) {
    // FSpawnY itself is moved, because the fall, the shake and the end of the rise are all
    // measured from it.
    FSpawnY -= kRaise;
    SetY(FSpawnY);
  }
}

bool TPress::Falling() const { return FY > FSpawnY && FLanded == 0; }

void TPress::Action() {
  TGame& g = *FGame;
  if (FLanded == 0) {
    // FCounter 0 is the idle state. A hero within reach sets it to 1, and from then on the press
    // falls even if he leaves.
    if (FY == FSpawnY && FCounter == 0) {
      if (CentreDistance(*this, *FHero) <= kReach) FCounter = 1;
      return;
    }
    if (FY == FSpawnY) {
      ++FCounter;
      if (FCounter < kShake) {
        // Two ticks left, two right: counts 2 and 3 move it by -1, counts 4 and 5 by +1.
        AddX(FCounter % 4 > 1 ? -1.0 : 1.0);
        return;
      }
      // The shake may stop off centre, so x is put back before the fall.
      SetX(FSpawnX);
    }
    FallStep(*this);
    if (g.IsTileBlocked(FX + 32, FY + 143)) {
      SetY(SnapOntoTile(FY, 143));
      FLanded = 1;
      FSpeedY = 0;
      g.StartShake(60, 1, 0);
      g.FSE->Play("eq", kSeOnce, kSeAnyChannel, kSeForce);
      // The same counter now times the rest on the ground.
      FCounter = 0;
    }
    return;
  }
  if (FCounter < kRest) {
    ++FCounter;
    return;
  }
  g.FSE->Play("lift", kSeOnce, kSeEffectChannel, kSeNoForce);
  AddY(-1.0);
  if (FY <= FSpawnY) {
    SetY(FSpawnY);
    // Back at the top with the counter at 0, it waits for the hero again.
    FLanded = 0;
    FCounter = 0;
  }
}

void TPress::StopHeroHead() {
  TVoltaro& hero = *FHero;
  // A sliding hero is stood up instead of getting the usual head stop.
  if (hero.FState == hsSlide)
    hero.SetState(hsStand, 0);
  else
    TEnemy::StopHeroHead();
}

bool TPress::Rising() const { return FLanded == 1 && FCounter >= kRest; }

bool TPress::Carries(const TVoltaro& hero) const {
  // His feet may be up to one pixel below the top edge, because the press rises before he is
  // moved: with the edge at 100, feet at 101 still count as carried.
  return Rising() && (hero.FState == hsStand || hero.FState == hsWalk) && hero.FY + 31 <= FY + FSolidBox.Top + 1;
}

void TPress::LandHero() {
  TVoltaro& hero = *FHero;
  // Rising, it carries the hero who stands on it, and the view follows him.
  if (Rising() && hero.FState != hsSlide) hero.MoveY(kFollowCamera, -1.0);
  // The hero is lifted by this tick's pixel first, so that the usual landing finds him at the new
  // height.
  TEnemy::LandHero();
}

// Returns true only for a hero in the air, whose head is stopped; the callers then leave out the
// side push. A hero on the ground is hurt, but false is returned and he is pushed out as well.
bool TPress::Squash() {
  TVoltaro& hero = *FHero;
  // Nothing to squash unless the press is on its way down and its lower edge has reached the top
  // of the hero's touch box.
  if (!Falling() || FY + FSolidBox.Bottom < hero.FY + hero.FTouchBox.Top) return false;
  if (hero.FState == hsAir) {
    TEnemy::StopHeroHead();
    return true;
  }
  // Heroes on a ladder, in the states from hsTeleportIn on, or invincible are not hurt.
  if (hero.FState != hsLadder && hero.FState < hsTeleportIn && !hero.IsInvincible()) {
    hero.SetState(hsStand, 0);
    hero.TakeDamage(FPower, hkKnockBack, kWithKnockBack);
  }
  return false;
}

// The hero it carries: risen a pixel before him, its top edge meets his lowest side point
// before his feet; he is not pushed off.
void TPress::BlockHeroLeft() {
  // Must come first, or the side push would throw off the hero standing on the rising press.
  if (Carries(*FHero)) return;
  // Under the press, past its middle: pushed out to the right.
  if (FHero->FX + 16 > FX + FWidth / 2) {
    // BlockHeroRight makes its own squash test, so the return keeps him from being tested twice in
    // one call.
    BlockHeroRight();
    return;
  }
  if (!Squash()) TEnemy::BlockHeroLeft();
}

void TPress::BlockHeroRight() {
  if (Carries(*FHero)) return;
  if (!Squash()) TEnemy::BlockHeroRight();
}

}  // namespace vqx

// The polar bear and its ice, the skater, the icicle walker and its icicle, the bomb sled and
// its bombs.
#include "enemies/glacio/glacio_enemies.h"

#include "enemies/glacio/glacio_tools.h"
#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

using glacio::Fall;
using glacio::Forward;
using glacio::GoToEntry;
using glacio::SnapDown;

namespace {

// The shot goes on through its target: it is never used up, or it pierces what its damage
// destroyed (hp the target's hit points after the hit).
bool GoesThrough(const TVAObj& shot, int hp) { return shot.FPierceAlways != 0 || (shot.FPierceOnKill != 0 && hp <= 0); }

}  // namespace

// ---------------------------------------------------------------------------------------
// The polar bear

TSirokuma::TSirokuma(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, uint8_t icicleVariant)
    : TEnemy(game, x, y, dir, hero, "sirokuma"), FIcicleVariant(icicleVariant) {
  ClearAnim();
  // A negative frame is a jump to the entry one below its size: -5 at entry 6 goes back to entry
  // 4, eLift. A duration of 0 on an ordinary frame holds that entry until the code moves on.
  SetAnim("0,1,2,0,4,5,-5,6,7,8,7,0,1,2,3,0", "20,15,15,0,5,5,0,8,8,8,8,0,15,15,30,0", 0, "sirokuma");
}

// Forgetting the block here keeps a later throw from releasing one left over from an earlier
// throw. A mode other than roar or throw starts the icicle call.
void TSirokuma::SetMode(uint8_t mode) {
  FAnimTick = 0;
  FAnimIndex = mode == smRoar ? eRoar : mode == smThrow ? eLift : eCall;
  FMode = mode;
  // The roar is not recorded, because Action reads the last attack at the roar's end to choose the
  // next one.
  if (mode != smRoar) FLastAttack = mode;
  FIce = nullptr;
}

void TSirokuma::Respawn() {
  TEnemy::Respawn();
  FMode = smRoar;
  // With the icicles as the last attack, the first attack after a respawn is a throw in both
  // variants.
  FLastAttack = smIcicles;
  FIce = nullptr;
  // The bear's right edge is compared, so a hero overlapping it counts as being on its left (FDir
  // 1).
  FDir = FX + FWidth >= FHero->FX ? 1 : 0;
}

// Each event is tied to one entry and one tick of it, so it happens once per pass. FCounter runs
// only on the held entries and must be 0 again when a mode ends, since the next mode counts with
// it too.
void TSirokuma::Action() {
  TGame& g = *FGame;
  switch (FMode) {
    case smRoar:
      if (FAnimIndex == eShout && FAnimTick == 0) {
        PlayOnce(g, "sirokuma");
        g.StartShake(35, 1, 0);
      }
      if (FAnimIndex == eRoarHold && ++FCounter == 10) {
        // Variant 1 gives throw, icicles, throw and so on; variant 0 fails the first test and
        // throws every time.
        SetMode(FIcicleVariant == 1 && FLastAttack != smIcicles ? smIcicles : smThrow);
        FCounter = 0;
      }
      break;
    case smThrow:
      // The lifting entries repeat, so the loop count limits this to the first pass; otherwise
      // each round would add another block.
      if (FAnimIndex == eLift && FAnimTick == 1 && FAnimLoops == 0) {
        auto* ice = new TSirokumaIce(&g, FDir == 0 ? FX + 54 : FX - 8, FY + 20, FDir, FHero, this);
        g.AddEnemyAttack(ice);
        FIce = ice;
      }
      // Six rounds of two 5-tick entries give about 60 ticks of lifting, enough for the block to
      // end its 20-tick rest and start falling.
      if (FAnimLoops == 6) {
        GoToEntry(*this, eThrow);
        // Left at 6, the count would send the throw back to its first entry on every tick and keep
        // the next lift from making a block.
        FAnimLoops = 0;
      }
      // The block may have left the view or broken during the lift, so the reference is tested
      // first; the throw is then played to its end without one.
      if (FAnimIndex == eRelease && FAnimTick == 2 && FIce) FIce->FThrown = 1;
      if (FAnimIndex == eThrowHold && ++FCounter == 20) {
        SetMode(smRoar);
        FCounter = 0;
      }
      break;
    case smIcicles:
      if (FAnimIndex == eCallDrop && FAnimTick == 0) {
        const int top = g.FCamera->GetTop();
        // The places are fixed when the call is made: with the hero at X 100 the icicles hang at
        // 57, 108 and 159.
        for (int i = -1; i <= 1; ++i) g.AddEnemyAttack(new TSirokumaTurara(&g, FHero->FX + 8 + 51 * i, top, 0, FHero));
      }
      if (FAnimIndex == eCallHold && ++FCounter == 40) {
        SetMode(smRoar);
        FCounter = 0;
      }
      break;
    default:
      break;
  }
}

// The inactive state set here is also what makes a remaining ice block shatter at its next Action.
void TSirokuma::Die() {
  TGame& g = *FGame;
  FActive = 0;
  FSpawnState = 0;
  g.AddEffect(new TD6S2(&g, FX - 8, FY, 0));
  PlayOnce(g, "d6s2");
  DropItem(-1, -1);
}

TSirokumaIce::TSirokumaIce(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, TSirokuma* owner)
    : TEAObj(game, x, y, dir, hero), FOwner(owner) {
  FHP = 280;
  FWidth = FHeight = 16;
  FTouchBox = FGuardBox = TRect{0, 0, 15, 15};
  FPower = 2;
  FBitmap = game->FBitmaps->Find("sirokuma_at");
  SetAnim("0,1,2", "10,10,0");
}

void TSirokumaIce::Action() {
  TGame& g = *FGame;
  // This comes before the test of FThrown, so the bear's death breaks a waiting block as well as a
  // sliding one. Nothing may touch the block after Shatter(), which removes it.
  if (TSirokuma* owner = FOwner; owner && owner->FActive == 0) {
    Shatter();
    return;
  }
  if (FThrown == 0) {
    if (!AnimHolds()) return;  // the first 20 ticks
    Fall(*this, 28);
    if (g.IsTileBlocked(FX + 8, FY + 15)) {
      SnapDown(*this, 15);
      FSpeedY = 0;
    }
    return;
  }
  AddX(Forward(FDir, 3.5));
  // The walls are probed at half height, so the floor under the block, tested at FY + 15, is not
  // taken for a wall.
  if (g.IsTileBlocked(FX, FY + 8) || g.IsTileBlocked(FX + 15, FY + 8)) {
    Shatter();
    return;
  }
  Fall(*this, 28);
  // Cleared on every tick and set again only on contact, so the snow trail stops while the block
  // falls over a gap.
  FGrounded = 0;
  if (g.IsTileBlocked(FX + 8, FY + 15)) {
    SnapDown(*this, 15);
    FSpeedY = 0;
    FGrounded = 1;
  }
}

void TSirokumaIce::Shatter() {
  TGame& g = *FGame;
  g.AddEffect(new TKumoIce(&g, FX, FY, 0, 0));
  g.FEnemyAttacks->Remove(this);
}

void TSirokumaIce::Vanish() {
  // An older block leaving the view must not take the bear's current one from it.
  if (TSirokuma* owner = FOwner; owner && owner->FIce == this) owner->FIce = nullptr;
}

void TSirokumaIce::Draw(uint8_t visible) {
  TEAObj::Draw(visible);
  if (FThrown == 0 || FGrounded == 0) return;
  // Action leaves FCounter alone in this class, so it can serve as the clock of the trail.
  ++FCounter;
  const TCamera& cam = *FGame->FCamera;
  // Three cells of 4 ticks each: a count of 7 gives 7 / 4 = 1 and so source X 16; at 12 the cycle
  // starts over.
  const int srcX = (FCounter % 12) / 4 * 16;
  const int x = FDir == 0 ? FX - 8 : FX + 8;
  FGame->DrawBitmap(FBitmap, x - cam.X, FY - cam.Y, srcX, 16, 16, 16, FDir == 0 ? kNoMirror : kMirror, kDrawTransparent,
                    kUpright);
}

TSirokumaTurara::TSirokumaTurara(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEAObj(game, x, y, dir, hero) {
  FHP = 10;
  FWidth = 16;
  FHeight = 32;
  FTouchBox = FDamageBox = TRect{0, 0, 15, 22};
  FPower = 2;
  FBitmap = game->FBitmaps->Find("sirokuma_at");
  SetAnim("3", "0");
}

void TSirokumaTurara::Action() {
  if (++FCounter <= 30) return;
  Fall(*this, 28);
}

void TSirokumaTurara::Die() {
  AddSinglePyoon(*FGame, FX - 8, FY);
  TEAObj::Die();
}

// ---------------------------------------------------------------------------------------
// The skater

TSAttacker::TSAttacker(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int leftBound, int rightBound)
    : TEnemy(game, x, y, dir, hero, "sattacker"), FLeftBound(leftBound), FRightBound(rightBound) {
  ClearAnim();
  // The jump -2 leads to entry 1, so the glide repeats without the start; braking begins only when
  // Action goes to eBrake.
  SetAnim("0,1,2,0,-2,3,4,5", "10,3,3,3,0,10,10,0", 0, "sattacker");
}

// The shield must change sides together with FDir, so turns go through here instead of setting
// FDir alone.
void TSAttacker::SetFacing(uint8_t dir) {
  FDir = dir;
  FGuardBox = dir == 1 ? TRect{0, 0, 15, 31} : TRect{16, 0, 31, 31};
}

void TSAttacker::Respawn() {
  TEnemy::Respawn();
  SetFacing(FX >= FHero->FX ? 1 : 0);
}

void TSAttacker::Action() {
  if (FAnimIndex >= eGlide && FAnimIndex <= eGlideLast) {
    AddX(Forward(FDir, 2.5));
    // Only the bound ahead is tested. A step of 2.5 px can end a little past a bound, and after
    // the turn the skater must be able to glide away from there without braking again.
    if ((FDir == 1 && FX <= FLeftBound) || (FDir == 0 && FX >= FRightBound)) GoToEntry(*this, eBrake);
  } else if (FAnimIndex == eStand && ++FCounter == 10) {
    SetFacing(FDir == 0 ? 1 : 0);
    FCounter = 0;
    GoToEntry(*this, eStart);
  }
}

void TSAttacker::CheckDespawn() {
  const TCamera& cam = *FGame->FCamera;
  // FX is the left edge, so 4 widths on the left and 3 on the right both leave a gap of 3 widths.
  // With cam.X 1000 and FWidth 32 it stays active from X 872 to 1352.
  const bool inX = cam.X - 4 * FWidth <= FX && FX <= cam.X + 256 + 3 * FWidth;
  const bool inY = cam.Y - 4 * FHeight <= FY && FY <= cam.Y + 224 + 3 * FHeight;
  if (!inX || !inY) {
    FActive = 0;
    FSpawnState = 0;
  }
}

// ---------------------------------------------------------------------------------------
// The icicle walker

TTuraraTeku::TTuraraTeku(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEnemy(game, x, y, dir, hero, "turarateku") {
  ClearAnim();
  // The second half repeats the first without the icicle, entry for entry and with equal
  // durations; BreakIcicle relies on this to change over in mid-walk.
  SetAnim("0,1,0,2,4,5,4,6,0,1,0,8,9,8,10,12,13,12,14,8,9,8", "8,8,8,8,8,8,8,8,8,8,8,8,8,8,8,8,8,8,8,8,8,8", eWalk,
          "turarateku");
  SetAnim("0,3,0,3,0,9", "5,5,5,5,30,0", eDrop, "turarateku");
  SetAnim("0", "0", eStand, "turarateku");
  SetAnim("8", "0", eBare, "turarateku");
  SetAnim("8,11,8,11,8,7", "5,5,5,5,30,0", eRegrow, "turarateku");
}

void TTuraraTeku::Respawn() {
  TEnemy::Respawn();
  // The icicle starts with as many hit points as the data gives the body, counted separately from
  // then on.
  FIcicleHP = FData ? FData->HP : 0;
  FIcicleBox = TRect{17, 25, 30, 40};
  FHasIcicle = 1;
  FDir = FX >= FHero->FX ? 1 : 0;
  FAnimIndex = eStand;
}

void TTuraraTeku::Action() {
  const int s = FDir == 0 ? 1 : -1;
  const int e = FAnimIndex;  // the steps below go by the entry the tick began with
  // 1. Standing with the icicle: the next decision.
  if (e == eStand) {
    if (++FCounter > 30) {
      FCounter = 0;
      FAnimTick = 0;
      // The distance decides only between walking and dropping. The walk goes the way it already
      // faces, and only TurnCheck changes that.
      if (CentreDelta(FX, FWidth, FHero->FX, FHero->FWidth, true) > 56) {
        FAnimIndex = eWalk;
        TurnCheck();
      } else {
        FAnimIndex = eDrop;
      }
    }
    return;
  }
  // 2. Walking: 12 px a walk, in steps of 4 and 2.
  if (FAnimTick == 0) {
    // Moving only on an entry's first tick gives one step per entry. Walking right from X 100 it
    // stands at 104, 106, 108 and 112 after entries 3, 4, 7 and 8; the other numbers are the same
    // steps of the bare walk.
    if (e == 3 || e == 8 || e == 14 || e == 19) AddX(4 * s);
    if (e == 4 || e == 7 || e == 15 || e == 18) AddX(2 * s);
  }
  // 3. The walk's end.
  if (FAnimTick == 7 && e == eWalkLast) GoToEntry(*this, eStand);
  // Tick 7 is the last of an 8-tick entry. Without these two jumps the walk would run on from
  // entry 10 into the bare walk, and the bare walk from 21 into the drop.
  if (FAnimTick == 7 && e == eBareWalkLast) GoToEntry(*this, eBare);
  if (e == eDropHold) {
    // 4. The drop: the icicle falls on the held entry's first tick.
    const int old = FCounter++;
    // The count must be 0 on arrival or no icicle would fall; the standing branch clears it before
    // it starts the drop.
    if (old == 0) DropIcicle();
    if (old == 9) {
      FCounter = 0;
      GoToEntry(*this, eBare);
    }
  } else if (e == eBare) {
    // 5. Standing bare.
    if (++FCounter > 90) {
      FCounter = 0;
      GoToEntry(*this, eRegrow);
    }
  } else if (e == eRegrowHold) {
    // 6. The icicle has grown again.
    if (++FCounter == 10) {
      // Starting at 20 shortens the next wait: the decision comes on the 11th tick of standing
      // instead of the 31st.
      FCounter = 20;
      GoToEntry(*this, eStand);
      RestoreIcicle();
    }
  }
}

// The leading edge is probed at FY for a wall, and at FY and FY - 8 for open space, which means no
// ceiling is left. The walk itself tests no tiles, so this is the only guard for its 12 px.
void TTuraraTeku::TurnCheck() {
  TGame& g = *FGame;
  const int x = FDir == 0 ? FX + 47 : FX;
  const bool reverse = g.IsTileBlocked(x, FY) || (g.IsTileOpen(x, FY) && g.IsTileOpen(x, FY - 8));
  if (reverse) FDir = FDir == 0 ? 1 : 0;
}

// Returns true only when the shot was used up and removed here. The icicle is tested first, so a
// shot that meets both boxes harms the icicle and leaves the body alone for this call.
bool TTuraraTeku::HitByShot(TVAObj* shot) {
  TGame& g = *FGame;
  // HitTarget and Reflect may remove the shot: it is read again only while it is there.
  const TRef<TVAObj> live(shot);
  if (!RectIsSet(shot->FTouchBox)) return false;
  const uint8_t kind = shot->FWeaponKind;
  if (FHasIcicle == 1 && BoxesMeet(*shot, shot->FTouchBox, *this, FIcicleBox)) {
    // The body's damage table serves the icicle too, but a damage of 0 is not reflected in this
    // branch.
    FIcicleHP = HPAfterHeroHit(FIcicleHP, DamageFor(FDamageTable, kind), g.FHeroDamage);
    if (FIcicleHP > 0)
      FFlashTimer = 7;
    else
      BreakIcicle();
    shot->HitTarget(this);
    // Judged by the icicle's own hit points, so a shot that pierces on a kill flies on after
    // breaking it.
    if (!live || GoesThrough(*shot, FIcicleHP)) return false;
    g.FHeroAttacks->Remove(shot);
    return true;
  }
  if (!BoxesMeet(*shot, shot->FTouchBox, *this, FDamageBox)) return false;
  ShotArrived(shot);
  const int damage = DamageFor(FDamageTable, kind);
  if (damage == 0) {
    shot->Reflect();
    return false;
  }
  TakeDamage(damage);
  if (!live) return false;
  shot->HitTarget(this);
  if (!live || GoesThrough(*shot, FHP)) return false;
  g.FHeroAttacks->Remove(shot);
  return true;
}

void TTuraraTeku::BreakIcicle() {
  FHasIcicle = 0;
  FTouchBox = FDamageBox;
  AddSinglePyoon(*FGame, FX + 8, FY + 16);
  // Leaving the drop keeps eDropHold from releasing an icicle that is already broken. From
  // standing, FCounter is kept: broken at a count of 20, it waits 71 more ticks before regrowing.
  // In the walk, entry 7 becomes 18, which has the same 2 px step.
  if (FAnimIndex >= eDrop && FAnimIndex <= eDropHold)
    GoToEntry(*this, eBare);
  else if (FAnimIndex == eStand)
    FAnimIndex = eBare;
  else if (FAnimIndex >= eWalk && FAnimIndex <= eWalkLast)
    FAnimIndex += eBareWalk - eWalk;  // the walk goes on bare, in the same phase
}

void TTuraraTeku::DropIcicle() {
  TGame& g = *FGame;
  PlayOnce(g, "fall");
  FHasIcicle = 0;
  FTouchBox = FDamageBox;
  // The new object's box starts 1 px in, so it covers X 17 to 30 and Y 25 to 40 of the walker,
  // exactly where FIcicleBox was.
  g.AddEnemyAttack(new TTuraraAttack(&g, FX + 16, FY + 25, FDir, FHero));
}

void TTuraraTeku::RestoreIcicle() {
  FHasIcicle = 1;
  // Dropping and breaking both shrink the touch box to the body; the saved box brings back the
  // full one.
  FTouchBox = FSavedBoxes.Touch;
  FIcicleHP = FData ? FData->HP : 0;
}

TTuraraAttack::TTuraraAttack(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FWidth = FHeight = 16;
  FBitmap = game->FBitmaps->Find("turaraattack");
  // The fall holds entry 0 until Action finds a floor. Lying then takes 60 + 5 + 5 ticks, and the
  // held last entry another 91.
  SetAnim("0,0,1,2,0", "0,60,5,5,0");
  FPower = 3;
  FHP = 20;
  FTouchBox = FDamageBox = TRect{1, 0, 14, 15};
}

void TTuraraAttack::Action() {
  TGame& g = *FGame;
  Fall(*this, 28);
  // Tested while lying too, so it stays supported each tick and falls again if the floor goes; the
  // sound and the change into a block happen only from eFall.
  if (g.IsTileBlocked(FX + 5, FY + 12) || g.IsTileBlocked(FX + 10, FY + 12)) {
    SnapDown(*this, 12);
    FSpeedY = 0;
    if (FAnimIndex == eFall) {
      PlayOnce(g, "gcracker");
      GoToEntry(*this, eLying);
      // The solid box must be copied before the touch box is emptied, or the block would have no
      // extent.
      FSolidBox = FTouchBox;
      FTouchBox = FDamageBox = TRect{};
    }
  }
  if (FAnimIndex == eLyingHold && ++FCounter > 90) g.FEnemyAttacks->Remove(this);
}

void TTuraraAttack::Draw(uint8_t visible) {
  // From a count of 61 it is hidden for two ticks out of every four: hidden at 64 and 65, shown at
  // 66 and 67.
  if (FAnimIndex == eLyingHold && FCounter > 60 && FCounter % 4 < 2) visible = kInvisible;
  TEAObj::Draw(visible);
}

void TTuraraAttack::HeroTouched() { Die(); }

void TTuraraAttack::Die() {
  AddSinglePyoon(*FGame, FX - 8, FY - 8);
  TEAObj::Die();
}

// ---------------------------------------------------------------------------------------
// The bomb sled

TBombSleigh::TBombSleigh(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEnemy(game, x, y, dir, hero, "bombsleigh") {
  ClearAnim();
  // Each group's jump leads to its own first entry, so the animation cannot change the group; only
  // a dropped bomb does.
  SetAnim("0,4,8,-1,1,5,9,-5,2,6,10,-9,3,7,11,-13", "3,3,3,0,3,3,3,0,3,3,3,0,3,3,3,0", 0, "bombsleigh");
}

void TBombSleigh::Respawn() {
  TEnemy::Respawn();
  if (FX < FHero->FX) {
    FDir = 0;
  } else {
    FDir = 1;
    // The box moves 16 px to the left for a sled facing left. The shift is relative, so it needs
    // the same starting box at every respawn.
    FTouchBox.Left -= 16;
    FTouchBox.Right -= 16;
    FDamageBox = FTouchBox;
  }
}

void TBombSleigh::Action() {
  TGame& g = *FGame;
  // 1. Sliding; a wall wrecks it.
  AddX(Forward(FDir, 2.5));
  if ((FDir == 1 && g.IsTileBlocked(FX, FY + 19)) || (FDir == 0 && g.IsTileBlocked(FX + 63, FY + 19))) {
    PlayOnce(g, "athit");
    Die();
    return;
  }
  // 2. On the floor.
  Fall(*this, 24);
  if (g.IsTileBlocked(FX + 48, FY + 31) || g.IsTileBlocked(FX + 16, FY + 31)) {
    SnapDown(*this, 31);
    FSpeedY = 0;
  }
  // 3-5. The bombs: 30, 45 and 60 ticks after the hero first came within 64 px.
  const int group = FAnimIndex / kGroupEntries;
  if (group == 0) {
    // The distance matters only until the count has started; after that the bombs follow even if
    // the hero gets away.
    if (FCounter == 0 && CentreDelta(FX, FWidth, FHero->FX, FHero->FWidth, true) > 64) return;
    if (++FCounter == 30) {
      FCounter = 0;
      DropBomb(false);
      // Adding a whole group keeps the place within the loop, so the sliding animation does not
      // jump.
      FAnimIndex += kGroupEntries;
    }
  } else if (group < kLastGroup) {
    if (++FCounter == 15) {
      FCounter = 0;
      DropBomb(false);
      FAnimIndex += kGroupEntries;
    }
  }
}

// The group is read from the current entry, so callers advance FAnimIndex only after the drop.
// Facing right, groups 0, 1 and 2 drop at FX + 16, 24 and 32; facing left, at FX + 32, 24 and 16,
// so it goes from rear to front either way.
void TBombSleigh::DropBomb(bool forward) {
  TGame& g = *FGame;
  g.FSE->Play("fall", kSeOnce, kSeEffectChannel, kSeForce);
  const int group = FAnimIndex / kGroupEntries;
  const int x = FDir == 1 ? FX - 8 * group + 32 : FX + 8 * group + 16;
  const uint8_t dir = forward ? FDir : static_cast<uint8_t>(FDir == 0 ? 1 : 0);
  g.AddEnemyAttack(new TBombSleighAt(&g, x, FY + 7, dir, FHero, group));
}

void TBombSleigh::Die() {
  // Wrecked at entry 5 (group 1), it drops bombs 1 and 2 as the entry goes to 9 and then 13, where
  // the loop ends. With all three gone it drops none.
  while (FAnimIndex < kLastGroup * kGroupEntries) {
    DropBomb(true);
    FAnimIndex += kGroupEntries;
  }
  TEnemy::Die();
}

TBombSleighAt::TBombSleighAt(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int group)
    : TEAObj(game, x, y, dir, hero) {
  FWidth = FHeight = 16;
  FBitmap = game->FBitmaps->Find("bombsleigh_at");
  SetAnim("0,1,2,3,4,5,-1,6,7,-8", "5,5,5,5,5,5,0,5,5,0");
  FPower = 4;
  FHP = 10;
  FTouchBox = FDamageBox = TRect{0, 0, 15, 15};
  // A group outside 0 to 2 is brought to the nearest valid one before it indexes the table.
  const TSpeeds& s = kSpeeds[group < 0 ? 0 : group > 2 ? 2 : group];
  FSpeedX = s.X;
  FSpeedY = s.Y;
}

void TBombSleighAt::Action() {
  TGame& g = *FGame;
  const bool rolling = FAnimIndex < eFuse;
  // 1. Rolling, turned by walls.
  if (rolling) {
    if (FDir == 1) {
      // FSpeedX stays positive and FDir carries the sign, so a wall only has to flip FDir: 13
      // moves it 1.3 px a tick.
      AddX(-FSpeedX / 10.0);
      if (g.IsTileBlocked(FX, FY + 8)) FDir = 0;
    } else {
      AddX(FSpeedX / 10.0);
      if (g.IsTileBlocked(FX + 15, FY + 8)) FDir = 1;
    }
  }
  // 2. Three bounces, then it rests.
  Fall(*this, 28);
  if (g.IsTileBlocked(FX + 4, FY + 15) || g.IsTileBlocked(FX + 12, FY + 15)) {
    if (FBounces > 2) {
      FSpeedY = 0;
      SnapDown(*this, 15);
    } else {
      // The rebounds weaken: -16, -12 and -8 quarter pixels, or 4, 3 and 2 px a tick upwards.
      FSpeedY = FBounces * 4 - 16;
      ++FBounces;
    }
  }
  // 3. The rest, then the fuse.
  if (rolling) {
    // The bomb still rolls sideways during this count; the change to eFuse is what stops it.
    if (FSpeedY == 0 && ++FCounter == 60) {
      FCounter = 0;
      GoToEntry(*this, eFuse);
    }
  } else if (++FCounter == 60) {
    PlayOnce(g, "explosion");
    Die();
  }
}

void TBombSleighAt::HeroTouched() { Die(); }

void TBombSleighAt::Die() {
  TGame& g = *FGame;
  // The 32 px explosion is set 8 px up and left, so its centre falls on that of the 16 px bomb. It
  // is added first because the position is read from the bomb about to be removed.
  g.AddEnemyAttack(new TBombSleighBomb(&g, FX - 8, FY - 8, 0, FHero));
  g.FEnemyAttacks->Remove(this);
}

TBombSleighBomb::TBombSleighBomb(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEAObj(game, x, y, dir, hero) {
  FWidth = FHeight = 32;
  FPower = 4;
  FTouchBox = TRect{4, 4, 27, 27};
  FBitmap = game->FBitmaps->Find("bombsleigh_bomb");
  SetAnim("0,1,2,3,4", "3,3,3,3,3");
}

// The animation alone sets the explosion's life: five entries of 3 ticks, so changing the
// durations changes how long it harms.
bool TBombSleighBomb::IsGone() { return AnimHolds(); }

}  // namespace vqx

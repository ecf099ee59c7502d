/*
 * Flies a fist that goes out and comes back, and a bird that follows the hero and swoops on
 * weakened enemies. Both steer with TurnAndMove when they chase and head straight for their goal
 * when they return. The fist picks its target once, in the constructor, while the bird looks for
 * one whenever it is perched. A hit or a reflection clears the touch box and changes the mode, so
 * the way back does no harm to enemies. FFistReady on the hero is the fist's shared state: it
 * tells that the hand is free.
 */
#include "stage/weapons/support_fist_bird.h"

#include <cmath>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/enemy.h"
#include "stage/hero.h"
#include "stage/item.h"
#include "stage/weapons/weapon_parts.h"

namespace vqx {

// ---- The fist ----

TKnukko::TKnukko(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner) : TVAObj(game, x, y, dir, owner) {
  FWeaponKind = wkFist;
  FPierceOnKill = 1;
  FPierceAlways = 1;
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("knukko");
  SetAnim("0,1,2,-1", "2,2,2,0");
  FTouchBox = TRect{8, 11, 24, 21};
  if (!game->FItemSet.test(ibHoming)) return;
  // The homing item: the nearest enemy ahead that is in view and within reach.
  TEnemy* nearest = nullptr;
  double best = 0;
  if (game->FEnemies)
    for (TEnemy* e : game->FEnemies->As<TEnemy>()) {
      if (e->FActive != 1 || e->FTargetable == 0 || !RectIsSet(e->FDamageBox) || e->FHP <= 0) continue;
      // An enemy at exactly the same X counts as not ahead.
      if (dir == 0 ? !(e->FX > FX) : !(e->FX < FX)) continue;
      if (!game->IsOnScreen(*e)) continue;
      const double d = DistanceTo(*e);
      if (d >= kReach) continue;
      // On equal distances the enemy earlier in the list is kept.
      if (!nearest || d < best) {
        nearest = e;
        best = d;
      }
    }
  if (nearest) {
    FHoming = 1;
    FTarget = nearest;
  } else {
    FRange = kHomingItemRange;
  }
}

TKnukko::~TKnukko() {
  TVoltaro* hero = FOwner;
  if (!hero) return;
  // Action marks the hand free on arrival, so a new fist may be out before this one is destroyed.
  // Setting the flag again then would free the hand while that fist is still flying.
  if (FGame->FHeroAttacks)
    for (TKnukko* other : FGame->FHeroAttacks->OfType<TKnukko>())
      if (other != this) return;  // a fist fired since is out
  hero->FFistReady = 1;
}

bool TKnukko::TargetValid() const {
  const TEnemy* t = FTarget;
  // Looser than the choice in the constructor: an enemy that stops being targetable in flight, or
  // is passed by, is still chased.
  return t && t->FActive == 1 && RectIsSet(t->FDamageBox) && t->FHP > 0;
}

void TKnukko::Action() {
  TGame& g = *FGame;
  TVoltaro* hero = FOwner;
  if (!hero) {
    g.FHeroAttacks->Remove(this);
    return;
  }
  if (FMode == Out) {
    ++FCounter;
    if (FHoming) {
      TEnemy* target = FTarget;
      // TargetValid comes first because it also guards the use of the target pointer. The reach is
      // measured from the hero, not from the target, and the 180th tick already calls the fist
      // back.
      if (TargetValid() && DistanceTo(*hero) < kReach && FCounter < kHomingTicks && g.IsOnScreen(*target))
        FHeading = TurnAndMove(*this, FHeading, AngleTo(*target), 4);
      else
        Recall();
    } else {
      AddX(FDir == 0 ? 4 : -4);
      // At 4 px a tick the 64 px take 16 ticks and the 96 px take 24.
      FFlown += 4;
      if (FFlown >= FRange) Recall();
    }
    return;
  }
  const int angle = AngleTo(*hero);
  if (angle != -1) {
    MoveByAngle(angle, 4);
    FDir = angle <= 90 || angle >= 270 ? 0 : 1;
  }
  // An angle of -1 gives no direction to fly in and counts as arrival. The 8 px are two steps.
  if (angle == -1 || DistanceTo(*hero) <= 8) {
    // Home.
    hero->FFistReady = 1;
    if (FHarmful) {
      hero->TakeDamage(4, hkKnockBack, kWithKnockBack);
      if (IsRemoved()) return;  // the blow killed him and his attacks went with him
    }
    // The channel is played with force, so the return sound waits its turn rather than cut off a
    // hit still sounding.
    if (!ChannelZeroPlays(g, "athit")) PlayOnChannelZero(g, "armreturn");
    g.FHeroAttacks->Remove(this);
  }
}

void TKnukko::FollowHero() {
  Recall();
  // Called at once, so the fist already flies a step home in this call.
  Action();
}

void TKnukko::Reflect() {
  FTouchBox = TRect{};
  Recall();
  PlayOnChannelZero(*FGame, "atreflect");
}

void TKnukko::HitTarget(TEnemy* target) {
  (void)target;
  // Nothing sets the box again, so one fist lands one hit at most.
  FTouchBox = TRect{};
  Recall();
  PlayOnChannelZero(*FGame, "athit");
}

// ---- The bird ----

TPipo::TPipo(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner) : TVAObj(game, x, y, dir, owner) {
  FWeaponKind = wkBird;
  FPierceOnKill = 1;
  FPierceAlways = 1;
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("pipo");
  SetAnim("2,1,0,2,1,0,2,1,0,3,-2", "6,6,6,6,6,6,6,6,6,6,0");
  FGuardBox = TRect{7, 7, 23, 23};  // the attack box, the touch box while it swoops
}

bool TPipo::MayPick(const TEnemy& enemy) {
  return enemy.BirdMayTarget() && enemy.FActive == 1 && enemy.FHP < kMaxTargetHP && enemy.FTargetable != 0;
}

void TPipo::PerchPoint(double& x, double& y) const {
  // Needs an owner; Action tests for one before it calls the methods that come here.
  const TVoltaro& hero = *FOwner;
  x = hero.FDir == 0 ? hero.FX - 16 : hero.FX + 16;
  y = hero.FY - 20;
}

void TPipo::Action() {
  if (!FOwner) {
    FGame->FHeroAttacks->Remove(this);
    return;
  }
  switch (FMode) {
    case Following: Follow(); break;
    case Perched: LookOut(); break;
    case Attacking: Attack(); break;
    default: {
      const TCamera& cam = *FGame->FCamera;
      MoveByAngle(45, 3);
      // Gone once wholly past the right or the top edge.
      if (FX > cam.X + 256 || FY + 32 < cam.Y) FGame->FHeroAttacks->Remove(this);
      break;
    }
  }
}

void TPipo::Follow() {
  TVoltaro& hero = *FOwner;
  // Energy is looked at only while following. Since each hit leads back to this mode, a spent bird
  // leaves right after the hit that emptied it.
  if (hero.FEnergy[12] <= 0) {
    FMode = Leaving;
    return;
  }
  double x = 0, y = 0;
  PerchPoint(x, y);
  MoveToward(x, y, 3);
  if (std::hypot(x - FExactX, y - FExactY) <= 2) {
    FMode = Perched;
    FDir = hero.FDir;
  }
}

void TPipo::LookOut() {
  TGame& g = *FGame;
  if (g.FEnemies)
    for (TEnemy* e : g.FEnemies->As<TEnemy>())
      if (MayPick(*e) && g.IsOnScreen(*e) && RectIsSet(e->FDamageBox)) {
        // The first match in list order is taken, not the nearest.
        FTarget = e;
        FMode = Attacking;
        FTouchBox = FGuardBox;
        return;
      }
  const TVoltaro& hero = *FOwner;
  double x = 0, y = 0;
  PerchPoint(x, y);
  // While both face the same way the bird is carried along sideways. When the hero turns, the
  // perch jumps 32 px to his other side, which is over the 2 px limit, so the bird flies there
  // instead.
  if (hero.FDir == FDir) SetX(x);
  if (std::hypot(x - FExactX, y - FExactY) > 2) FMode = Following;
}

void TPipo::Attack() {
  TEnemy* target = FTarget;
  if (!target || target->FActive != 1 || !FGame->IsOnScreen(*target) || !RectIsSet(target->FDamageBox)) {
    DropTarget();
    return;
  }
  FHeading = TurnAndMove(*this, FHeading, AngleTo(*target), 3);
}

void TPipo::DropTarget() {
  FTarget = nullptr;
  FMode = Following;
  FTouchBox = TRect{};
  // With -1 the next swoop takes its target's angle at once instead of turning towards it.
  FHeading = -1;
}

void TPipo::HitTarget(TEnemy* target) {
  if (!target) return;  // enemy attacks ignore the bird
  int value = DamageFor(target->FDamageTable, wkBird);
  if (MayPick(*target)) {
    // The damage that finishes it: its HP.
    value = target->FHP > 0 ? target->FHP : 10;
    // The value goes into this enemy's own damage table, where the bird's damage is read from.
    target->FDamageTable[wkBird] = value;
  }
  if (TVoltaro* hero = FOwner) hero->SpendEnergy(12, value);
  PlayOnChannelZero(*FGame, "athit");
  // One hit a swoop: the box stays empty until LookOut finds the next target.
  FTouchBox = TRect{};
  FMode = Following;
}

void TPipo::Reflect() {
  PlayOnChannelZero(*FGame, "atreflect");
  FTouchBox = TRect{};
  FMode = Following;
}

}  // namespace vqx

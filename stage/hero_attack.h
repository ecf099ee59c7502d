// Hero attacks: the base of everything the hero puts into the hero-attack list (his shots,
// the boss weapons, the dog, the coil, the fist and the bird), and the three buster shots.
//
// The stage tick runs an attack's Action, tests it against the active enemies and the enemy
// attacks (which read its touch box, its weapon kind and the three flags below, and call
// Reflect and HitTarget), and then removes it when IsGone holds: freed when its HP is above
// 0, through Explode otherwise. An attack sets its HP to 0 to leave with an explosion.
#pragma once

#include <cstdint>

#include "engine/object.h"

namespace vqx {

class TEnemy;
class TGame;
class TVoltaro;

// Weapon kinds: the index of an attack into the targets' 24-entry damage tables.
enum : uint8_t {
  wkBuster = 0,
  wkMiniShot = 1,
  wkChargeShot = 2,
  wkCracker = 3,
  wkCrackerMini = 4,
  wkStrike = 5,
  wkStrikeMini = 6,
  wkScrapShield = 7,
  wkFlameWheel = 8,
  wkClaw = 9,
  wkNoise1 = 10,
  wkNoise2 = 11,
  wkBubbleWrap = 12,
  wkBubbleBomb = 13,  // the bomb and the mine
  wkCoil1 = 14,
  wkCoil2 = 15,
  wkFist = 16,
  wkBird = 17,  // enemy attacks ignore it
};

class TVAObj : public TRealObj {
 public:
  // Position (exact and integer), both speeds 0, FDir, counter 0, HP 300, the owner,
  // FPierceOnKill 1, FPierceAlways 0, FPassGuard 0, animation and boxes cleared. Subclass
  // constructors then set kind, size, bitmap, animation, touch box and flags.
  TVAObj(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner);
  ~TVAObj() override;

  // Virtual operations after those of TRealObj, in slot order. (The constructor takes the
  // first slot, Create, of the original layout.)
  // True unless the attack is strictly inside the view widened by its own size on the
  // left and top, and its HP is above 0.
  virtual bool IsGone();
  // A TSinglePyoon at the attack's position joins the effects and the attack removes
  // (frees) itself from the hero-attack list. Do not touch the attack after the call.
  virtual void Explode();
  // A target's guard box (or a guarding damage-table entry) met the attack: "atreflect"
  // on channel 0 (forced), then Explode. Overrides may keep the attack.
  virtual void Reflect();
  // The attack hit a target: target is the enemy hit, or null for an enemy attack. Every
  // override must accept null.
  virtual void HitTarget(TEnemy* target);
  // Whether the attack travels with the hero on the frames of a section change (the scrap
  // shield and the fist answer true): each such frame it follows him (FollowHero) and is
  // drawn, while every other object stands still.
  virtual bool FollowsHero() const { return false; }
  // One frame of a section change for an attack that follows the hero; by default it does
  // nothing.
  virtual void FollowHero() {}

  TRef<TVoltaro> FOwner;       // the hero that fired it
  uint8_t FWeaponKind = 0;     // wk...
  uint8_t FPierceOnKill = 1;   // goes on through a target its damage destroyed
  uint8_t FPierceAlways = 0;   // a hit never uses it up
  uint8_t FPassGuard = 0;      // a target's guard box does not end it
};

// The buster's shots: a hit on anything plays "athit" on channel 0.
class TBusterShot : public TVAObj {
 public:
  using TVAObj::TVAObj;
  void HitTarget(TEnemy* target) override;
};

// The plain buster shot (kind 0): 4 px a tick; the first reflection sends it back and up
// at 45 degrees without a touch box.
class TBuster : public TBusterShot {
 public:
  TBuster(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner, uint8_t fromDog);
  void Action() override;
  void Reflect() override;
  uint8_t FReflected = 0;
};

// The half-charged shot (kind 1): 5 px a tick, goes on through what it destroys.
class TMiniShot : public TBusterShot {
 public:
  TMiniShot(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner);
  void Action() override;
};

// The full charge shot (kind 2): 5 px a tick, goes on through what it destroys.
class TChargeShot : public TBusterShot {
 public:
  TChargeShot(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner);
  void Action() override;
};

}  // namespace vqx

// The enemy-attack base TEAObj: everything of the enemy-attack list (bullets and explosions,
// the items, the stage clear, the dog jet, solid and ridable blocks and platforms). It hurts
// the hero with a power and a hit kind when their touch boxes meet, can be shot (damage table,
// guard box), can be stood on and pushed against through its solid box, and leaves once it is
// out of view.
//
// The shared attacks of many enemies: TGeneralEA (a bullet at an angle), TGeneralBomb (a
// harmful explosion) and TTransparentRect (an invisible box that its creator makes a hazard
// or a shot deflector).
#pragma once

#include <cstdint>

#include "engine/object.h"
#include "engine/parse.h"

namespace vqx {

class TGame;
class TVoltaro;
class TVAObj;

class TEAObj : public TRealObj {
 public:
  TEAObj(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);

  // Skipped entirely (not drawn, animation held) on the ticks of the hit blink.
  void Draw(uint8_t visible) override;

  // Virtual operations, in slot order.
  // Out of view (strict bounds): the stage tick then tells Vanish and frees the object.
  virtual bool IsGone();
  // The touch boxes meet (strictly) while the hero lives.
  virtual bool TouchesHero();
  // After the hero took the damage (items are collected here).
  virtual void HeroTouched();
  // True when the shot was used up (and removed from the hero attacks).
  virtual bool HitByShot(TVAObj* shot);
  virtual void ShotHit(TVAObj* shot);
  virtual void ShotGuarded(TVAObj* shot);
  // Shot down: removes (and frees) the object.
  virtual void Die();
  virtual void StopHeroHead();
  virtual void LandHero();
  virtual void BlockHeroLeft();
  virtual void BlockHeroRight();
  // Told before the object leaves by IsGone or the hero's shield.
  virtual void Vanish();
  virtual bool CheckSolidSide(int side);

  void TakeDamage(int damage);
  // A shot that met the damage box: reflected by a zero damage, else the damage, the shot's
  // hit hook, ShotHit, the shot used up unless it pierces, then the blink or Die. True when
  // the shot was used up.
  bool TakeShot(TVAObj* shot);
  // A random drop at the centre of the cell.
  void DropItem();

  TRef<TVoltaro> FHero;
  int FPower = 0;
  int FHitKind = 0;
  int FFlashTimer = 0;
  TDamageTable FDamageTable{};
  uint8_t FShieldProof = 1;
};

// A bullet flying at a table angle (degrees) with a speed in pixels a tick; the shield
// destroys it.
class TGeneralEA : public TEAObj {
 public:
  TGeneralEA(TGame* game, int x, int y, int angle, double speed, TVoltaro* hero, int power);
  void Action() override;

  int FAngle = 0;
  double FSpeed = 0;
};

// A harmful explosion of sixteen one-tick frames.
class TGeneralBomb : public TEAObj {
 public:
  TGeneralBomb(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int power);
  void Action() override;
};

// An invisible 4 x 4 box that stays until its creator removes it; the creator sets its
// position, power and boxes.
class TTransparentRect : public TEAObj {
 public:
  TTransparentRect(TGame* game, int x, int y, TVoltaro* hero);
  void Action() override {}
  bool IsGone() override { return false; }
};

}  // namespace vqx

// Four enemies of the haunted castle: the turret TZankro (turns to the hero, fires an aimed
// shot TZankroAt and taunts when it hits), the thrower TBoomel (drops from the ceiling when
// the hero comes near, throws its returning boomerang TBoomelAt, catches it and hops about),
// the bat TNoctilo (hangs from the ceiling, swoops at the hero and flies back up once it has
// touched him) and the press TPress (144 pixels tall: shakes, falls with a quake, squashes a
// hero it pins and rises again).
#pragma once

#include <cstdint>

#include "stage/enemy.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TBoomelAt;

class TZankro : public TEnemy {
 public:
  // The entries of its animation (made by the constructor): the watch-and-fire cycle from
  // eWatch (it faces the hero up to eFaceLast, fires on entering eFire, then the jump eLoop
  // back to eWatch); the taunt from eTaunt to eTauntLast, entered at eTauntStart. In the
  // taunt, eLaugh repeats three times before eLaughEnd, and eBow three times before the
  // turret watches again.
  enum TEntry : int {
    eWatch = 0,
    eFaceLast = 6,
    eFire = 8,
    eLoop = 10,
    eTaunt = 11,
    eLaugh = 13,
    eLaughEnd = 15,
    eBow = 28,
    eTauntLast = 29,
    eTauntStart = 30,
  };
  static constexpr int kFireFrame = 3;  // the cell that fires when its entry begins
  static constexpr int kTauntLoops = 3;

  TZankro(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  // Its shot hit the hero: the taunt from its start.
  void PlayHitAnim();
};

// The turret's shot: aimed at the hero when fired (within 45 degrees of the turret's facing,
// or anywhere but the 90 degrees behind it facing left), 3 px a tick; the shield destroys it.
class TZankroAt : public TEAObj {
 public:
  TZankroAt(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, TZankro* owner);
  void Action() override;
  // After its damage: the turret taunts; the shot flies on.
  void HeroTouched() override;

  double FAngle = 0;  // radians, 0 right, positive downward
  TRef<TZankro> FOwner;
};

class TBoomel : public TEnemy {
 public:
  // The entries of its animation (made by the constructor).
  enum TEntry : int {
    eWait = 0,  // on the ceiling, no boxes (held)
    eDrop = 1,  // falling (held)
    eLand = 2,  // 2-6 landed; from tick 0 of eUnguard it can be hurt
    eUnguard = 3,
    eAim = 7,     // faces the hero on its last tick
    eThrow = 9,   // throws on its last tick
    eEmpty = 11,  // waits for the catch (held)
    eCaught = 12,
    eCrouch = 13,
    eHop = 14,   // rising (held)
    eFall = 15,  // coming down (held)
  };
  static constexpr int kCatchDistance = 8;
  static constexpr double kHopSpeed = 1.7;
  static constexpr int kHopRaise = 6;  // its touch box is this much higher while it hops

  TBoomel(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override;
  void Die() override;
  // Entering the hop: the speed, the facing and the raised boxes.
  void OnAnimFrame(int oldIndex, int newIndex) override;

  uint8_t FHopLeft = 1;        // the next hop goes left when 1 (it toggles before each hop)
  TRef<TBoomelAt> FBoomerang;  // in flight, or none
};

// The returning boomerang: guard box only (it turns shots away); it slows down 64 px out,
// turns and speeds back, sinking all the while, and is gone only once it is wholly above or
// below the view.
class TBoomelAt : public TEAObj {
 public:
  static constexpr int kTurnDistance = 64;
  static constexpr int kReturnSpeed = 20;

  TBoomelAt(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  bool IsGone() override;

  // FSpeedX in eighths and FSpeedY in fortieths of a pixel a tick.
  int FStartX = 0;
  uint8_t FReturning = 0;
  uint8_t FFlipped = 0;  // its travel direction: 0 right, 1 left
};

class TNoctilo : public TEnemy {
 public:
  // The entries of its animation (made by the constructor): hanging in eHang (held), the
  // drop from eDrop (it sinks in eSink and eSink + 1, rises in eRise and takes off on its
  // last tick), the flight from eFly to the jump eFlyLoop, the landing from eLand back to
  // eHang.
  enum TEntry : int { eHang = 0, eDrop = 1, eSink = 2, eRise = 4, eFly = 5, eFlyLoop = 7, eLand = 8 };
  enum TMode : uint8_t { mHang = 0, mHome = 1, mBack = 2 };
  static constexpr int kRest = 120;  // ticks on the ceiling before it may drop
  static constexpr int kReach = 48;
  static constexpr double kHomeSpeed = 0.8, kBackSpeed = 2.4;

  TNoctilo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void HeroTouched() override;
  void Respawn() override;

  uint8_t FMode = mHang;
  double FAngle = 0;  // radians toward the hero

 private:
  void Aim();
};

class TPress : public TEnemy {
 public:
  static constexpr int kHeight = 144;
  static constexpr int kRaise = 121;  // a spawn Y on a tile boundary hangs this much higher
  static constexpr int kReach = 56;
  static constexpr int kShake = 30;
  static constexpr int kRest = 60;  // ticks on the floor before it rises

  TPress(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Respawn() override;
  void StopHeroHead() override;
  void LandHero() override;
  void BlockHeroLeft() override;
  void BlockHeroRight() override;

  int FLanded = 0;  // 1 from the landing until it is back up

 private:
  bool Falling() const;
  bool Rising() const;  // landed, rested, on its way back up
  // The hero stands on its top while it rises.
  bool Carries(const TVoltaro& hero) const;
  // The side contact while it falls; true when it was handled (the base then does nothing).
  bool Squash();
};

}  // namespace vqx

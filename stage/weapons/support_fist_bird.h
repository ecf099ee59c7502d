// The power adaptor's rocket fist TKnukko (kind 16, weapon 11 docked) and the support bird
// TPipo (kind 17, weapon 12).
//
// The fist flies 64 px straight on (96 px with the homing item when nothing is ahead) or homes
// for at most 180 ticks on the nearest enemy ahead, then comes back to the hero's hand; it
// goes with him through section changes. The bird comes in from the view's top-left corner,
// perches behind and above the hero, and swoops on the first weakened enemy in view, which its
// hit destroys at the price of that enemy's HP in the bird's energy; it leaves when the energy
// is spent.
#pragma once

#include <cstdint>

#include "stage/hero_attack.h"

namespace vqx {

class TKnukko : public TVAObj {
 public:
  enum Mode : uint8_t { Out = 0, Returning = 1 };
  static constexpr int kRange = 64, kHomingItemRange = 96, kReach = 224, kHomingTicks = 180;
  // Chooses its target here when the hero owns the homing item (bit 6 of FItemSet).
  TKnukko(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner);
  // However the fist goes, home or cleared away with its list, the hand is free again.
  ~TKnukko() override;
  void Action() override;
  bool IsGone() override { return false; }
  // Back to the hand: "atreflect" or "athit", no touch box any more.
  void Reflect() override;
  void HitTarget(TEnemy* target) override;
  bool OutlivesSectionChange() const override { return true; }
  // It goes along with the hero into the next section: called back, it flies home on the
  // way.
  bool FollowsHero() const override { return true; }
  void FollowHero() override;

  // It turns back to the hero.
  void Recall() { FMode = Returning; }
  // Its return hurts the hero (the bubble-bomb boss's reply to a fist).
  void MarkHarmful() { FHarmful = 1; }

  uint8_t FMode = Out;
  uint8_t FHoming = 0;
  TRef<TEnemy> FTarget;
  int FRange = kRange;
  int FFlown = 0;     // pixels flown straight
  int FHeading = -1;  // degrees, -1 none
  uint8_t FHarmful = 0;

 private:
  // The target is still worth chasing.
  bool TargetValid() const;
};

class TPipo : public TVAObj {
 public:
  enum Mode : uint8_t { Attacking = 0, Following = 1, Perched = 2, Leaving = 3 };
  // Animation entries 0-9 the wing beats (6 ticks each), 10 the jump back to 1.
  enum Entry : int { WingFirst = 0, WingLoop = 1 };
  static constexpr int kMaxTargetHP = 160;
  // Starts at the view's top-left corner, facing right, following.
  TPipo(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner);
  void Action() override;
  bool IsGone() override { return false; }
  void Reflect() override;
  // A hit on an enemy the bird may pick destroys it (at a hero damage setting of 100 %) and
  // costs that enemy's HP in energy; any other enemy takes the ordinary kind-17 damage.
  void HitTarget(TEnemy* target) override;

  // Whether the bird may pick the enemy: active, targetable, below 160 HP and not one of the
  // enemies that answer no (bosses, the big set pieces).
  static bool MayPick(const TEnemy& enemy);

  uint8_t FMode = Following;
  TRef<TEnemy> FTarget;
  int FHeading = 0;

 private:
  // The point behind and above the hero where the bird perches.
  void PerchPoint(double& x, double& y) const;
  void Follow();
  void LookOut();
  void Attack();
  void DropTarget();
};

}  // namespace vqx

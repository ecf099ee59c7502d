// The robot dog's jet form TDakoJet (weapon 10): an enemy attack that drops in from above the
// view 24 px ahead of the hero, lands and unfolds into a platform, and once the hero has
// landed on it carries him forward, draining the jet's weapon energy, until it meets a wall
// or the energy is spent; then it drops its rider and flies away.
//
// Only its top is solid: it never blocks the hero's head or sides, and it has no touch,
// damage or guard box (it neither hurts nor is hit). The rider steers it with Up and Down,
// read straight from the platform's key state.
#pragma once

#include <cstdint>

#include "stage/enemy_attack.h"

namespace vqx {

class TGame;
class TVoltaro;

class TDakoJet : public TEAObj {
 public:
  enum JetState : uint8_t { Dropping = 0, Unfolding = 1, Waiting = 2, Carrying = 3, Leaving = 4 };
  // Animation entries: 0 folded; 1-5 unfolding (5 held); 6-7 flying, looping; 9-11 folding
  // up (11 held: it rises away).
  enum Entry : int { Folded = 0, UnfoldFirst = 1, Unfolded = 5, Flying = 6, FoldFirst = 9, FoldSecond = 10,
                     RiseAway = 11 };
  static constexpr double kSpeedWith = 1.4, kSpeedAgainst = 1.0;  // the rider faces its way / the other
  static constexpr int kDrainEvery = 60, kDrain = 10;
  static constexpr int kWeapon = 10;
  // Called with the hero's position and facing.
  TDakoJet(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  // The rider: a hero falling onto it lands (and a waiting jet sets off); one standing on the
  // carrying jet goes with it and steers it.
  void LandHero() override;
  void StopHeroHead() override {}
  void BlockHeroLeft() override {}
  void BlockHeroRight() override {}

  double FSpeed = kSpeedWith;
  uint8_t FRidden = 0;  // the hero stood on it since its last action
  uint8_t FJetState = Dropping;
  int FTargetY = 0;  // the hero's Y when he called it

 private:
  // One step of the drain counter: every kDrainEvery steps the energy falls by kDrain. The
  // counter steps in each action while carrying and again in each landing of the rider, so a
  // ridden jet drains twice as fast.
  void CountDrain();
  void Leave(uint8_t entry);
  bool FCarrying = false;  // the rider's wall collision of a landing is running
};

// A dog jet is in the enemy-attack list (it keeps weapon 10 from calling another one, and
// from being switched away).
bool DakoJetOut(TGame& game);
// Every dog jet leaves the enemy-attack list.
void RemoveDakoJets(TGame& game);

}  // namespace vqx

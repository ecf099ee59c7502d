// The jungle's platforms that the hero stands on: the floating log TMaruta (it bobs up,
// floats and sinks away, dips under the hero's weight, and comes up again at its place) and
// the dinosaur TSaddlor (asleep until the hero has stood on its saddle for 61 ticks, then it
// walks, ducks under low ceilings, jumps gaps and turns at walls, carrying him along). Their
// solid boxes are one-way platforms: only the landing acts.
#pragma once

#include <cstdint>

#include "stage/enemy.h"

namespace vqx {

class TMaruta : public TEnemy {
 public:
  // The entries of its animation (made by the constructor).
  enum TEntry : int {
    eRise = 0,  // 0-5 rising out of the water
    eRiseLast = 5,
    eFloat = 6,  // 6-11 floating
    eSink = 12,  // 12-17 sinking, then the jump eSinkLoop back to eFloat
    eSinkLoop = 18,
    eDip = 20,  // 20-24 dipping under the hero's weight, back toward eRise
    eDipLast = 24,
  };
  // The delay of a log's first step for each Phase.
  static constexpr int kPhaseTicks = 30;

  // Phase delays the log's first step by 30 x Phase ticks.
  TMaruta(TGame* game, int x, int y, TVoltaro* hero, int phase);
  void Action() override;
  void OnAnimFrame(int oldIndex, int newIndex) override;
  void OnAnimLoop(int oldIndex, int newIndex) override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  void StopHeroHead() override {}
  void LandHero() override;
  void BlockHeroLeft() override {}
  void BlockHeroRight() override {}

  // The solid box for the current entry: the base box lowered while rising or dipping, its
  // top 2 px higher.
  void PlaceSolidBox();

  uint8_t FSinking = 0;  // the hero landed on it while it rose
  uint8_t FRiding = 0;   // the hero stood on it during the last tick
  double FFallStep = 0;  // this tick's fall
};

class TSaddlor : public TEnemy {
 public:
  // The entries of its animation (made by the constructor).
  enum TEntry : int {
    eAsleep = 0,  // held
    eWaking = 1,  // 1-4
    eAwake = 5,   // held
    eWalk = 10,   // 10-15, then the jump eWalkLoop back to eWalk
    eWalkLoop = 16,
    eCrouch = 20,  // the jump: crouch, rise, in the air (held), landing, recovering,
    eRise = 21,    // standing, back to walking
    eAir = 22,
    eLanding = 23,
    eJumpLoop = 26,
    eDuck = 30,  // 30-35 walking ducked, then the jump eDuckLoop back to eDuck
    eDuckLoop = 36,
  };
  // Ticks ridden before it wakes, and awake before it walks, are this many plus one.
  static constexpr int kWakeTicks = 60;

  TSaddlor(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void OnAnimFrame(int oldIndex, int newIndex) override;
  void OnAnimLoop(int oldIndex, int newIndex) override;
  void CheckDespawn() override;
  void Respawn() override;
  void StopHeroHead() override {}
  void LandHero() override;
  void BlockHeroLeft() override {}
  void BlockHeroRight() override {}

  // The saddle (solid box) and the belly under it (guard box) for the frame of `entry`,
  // from the point of that frame in the picture; a riding hero moves with the saddle.
  void PlaceSaddle(int entry);

  uint8_t FRiding = 0;   // the hero stood on it during the last tick
  double FFallStep = 0;  // this tick's fall

 private:
  void Walk();
  void Fly();
  // Moves a riding hero along.
  void Carry(double dx, double dy);
};

}  // namespace vqx

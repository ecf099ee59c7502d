// The bubble bomb (weapon 7) and the bouncing coil (weapon 8).
//
// The bubble TVHazaroWrap (kind 12) is held at the buster for 9 ticks, then floats forward
// while rising ever faster; a wall, a hit or its removal bursts it into a TVHazaroBomb (kind
// 13), a 64 x 64 blast of 16 ticks that hurts what it touches on its first hit. The mine
// TVHazaroTrap (kind 13) lies on the floor and bursts after 132 ticks. The coils TZiboCoil1
// (kind 14) and the charged TZiboCoil2 (kind 15) leave in pairs, one each way, bounce along
// the floor, bump under ceilings and explode at a wall.
#pragma once

#include <cstdint>
#include <string_view>

#include "stage/hero_attack.h"

namespace vqx {

class TVHazaroWrap : public TVAObj {
 public:
  // Animation entries: 0-2 held at the buster (3 ticks each), 3-4 floating.
  enum Entry : int { HeldLast = 2 };
  // Aim 0 forward at 1 px a tick, 1 fast (2 px), 2 slow (0.25 px).
  enum Aim : int { Forward = 0, Fast = 1, Slow = 2 };
  TVHazaroWrap(TGame* game, double x, double y, uint8_t dir, int aim, TVoltaro* owner);
  void Action() override;
  // A bomb, and the wrap is gone.
  void Explode() override;
  void Reflect() override { Explode(); }
  // A bomb; HP 0 (the target then removes the wrap).
  void HitTarget(TEnemy* target) override;

  int FAim = Forward;
};

class TVHazaroBomb : public TVAObj {
 public:
  // Frames 0-15 one tick each; entry 16 (duration 0) ends it.
  enum Entry : int { End = 16 };
  TVHazaroBomb(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner);
  void Action() override;
  // Once its animation has run out.
  bool IsGone() override;
  void Reflect() override;  // its box goes, nothing else
  // Its box goes on the next tick: it hurts what it touches on the tick of its first hit.
  void HitTarget(TEnemy* target) override;

  uint8_t FHit = 0;
};

class TVHazaroTrap : public TVAObj {
 public:
  // Animation entries: 0 lying still (60 ticks), 1-3 the blink, 4 the jump back to 1 (a loop
  // of 12 ticks); it bursts after the sixth loop.
  enum Entry : int { Lying = 0, BlinkFirst = 1 };
  static constexpr int kLoops = 6;
  TVHazaroTrap(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner);
  void Action() override;
  void Explode() override;
  void Reflect() override { Explode(); }
  void HitTarget(TEnemy* target) override;
};

// The bomb of the bubble and the mine at (x - 16, y - 16).
void AddBubbleBomb(TGame& game, const TVAObj& from);

// What both coils share: the flight, the bounces and the explosion.
class TZiboCoil : public TVAObj {
 public:
  // Animation entries: 0 the first flight; 1-3 the squash before a later bounce; 4-6 the
  // rise of a bounce and the flight (6 held); 7-9 the bump under a ceiling, back to 0.
  enum Entry : int { FirstFlight = 0, SquashFirst = 1, SquashLast = 3, Rise = 4, Flight = 6, BumpFirst = 7,
                     BumpLast = 9 };
  void Action() override;
  // "explosion" on channel 6, a TSinglePyoon at (X - 8, Y), and the coil is gone.
  void Explode() override;
  void Reflect() override;  // "atreflect", then the explosion
  void HitTarget(TEnemy* target) override;  // "athit"

  int FBounceSpeed = -16;  // the vertical speed of a bounce off the floor, in quarter pixels

 protected:
  TZiboCoil(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner, uint8_t kind, const char* bounceSound);
  const char* FBounceSound;
};

class TZiboCoil1 : public TZiboCoil {
 public:
  TZiboCoil1(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner);
};

class TZiboCoil2 : public TZiboCoil {
 public:
  // Mode "High" bounces at -30, "Low" at -8, "Normal" and any other text at -24.
  TZiboCoil2(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner, std::string_view mode);
  void Action() override;  // counts its ticks too
  // The frame's charged colours: frame + 4 and frame + 8 by turns every 10 ticks.
  void Draw(uint8_t visible) override;
};

}  // namespace vqx

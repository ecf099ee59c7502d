// The scrap yard's rides. The crane: chains TChain scrolling up with scrap blocks
// TMagnetDust on them, and magnets TMagnet that shuttle sideways, pick a block off the chain,
// carry it while it sheds debris TMagnetDustAt, drop it, and catch a jumping hero; the
// generator switches them. The propeller rides: platforms TPropelleride flying out and back
// along an angle, blocks TPropDust that the dispenser TPropDustGen drops onto them, and the
// zig-zag sparks TPropDustAt that the blocks fire.
#pragma once

#include <cstdint>

#include "enemies/scrapo/scrapo_tools.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TMagnetDust;
class TPropDust;

class TChain : public TScrapoFixture {
 public:
  static constexpr int kCells = 14;
  TChain(TGame* game, int x, int y, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;

  uint8_t FRunning = 0;
};

class TMagnet : public TScrapoFixture {
 public:
  // The entries of its record's animation: stopped in eStopped; running from eRunning (a
  // loop); holding in eHolding (held).
  enum TEntry : int { eStopped = 0, eRunning = 1, eHolding = 7 };
  static constexpr double kSpeed = 0.6, kReach = 76.8;

  TMagnet(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Run(bool on);

  uint8_t FRunning = 0;
  uint8_t FHolding = 0;  // the hero hangs from it
  TRef<TMagnetDust> FBlock;  // the block it made last; null once that block is gone
  int FColumnX = 0;      // its chain's X, read on its first tick
  uint8_t FColumnRead = 0;

 private:
  void Shuttle();
  void CatchHero();
};

class TMagnetDust : public TEAObj {
 public:
  enum TBlockState : uint8_t { dsOnChain = 0, dsCarried = 1, dsDropped = 2 };

  TMagnetDust(TGame* game, int x, int y, TVoltaro* hero, TMagnet* magnet);
  void Action() override;
  bool IsGone() override;
  void Die() override;
  void LandHero() override;
  void BlockHeroLeft() override;
  void BlockHeroRight() override;
  void Drop() { FBlockState = dsDropped; }

  uint8_t FRising = 1;
  uint8_t FBlockState = dsOnChain;
  TRef<TMagnet> FMagnet;
  uint8_t FStoodOn = 0;
};

class TMagnetDustAt : public TEAObj {
 public:
  TMagnetDustAt(TGame* game, int x, int y, TVoltaro* hero);
  void Action() override;
};

class TPropelleride : public TScrapoFixture {
 public:
  static constexpr double kStep = 0.8426667;  // 6.32 x 16 / 120 px a tick
  static constexpr int kCycle = 480;

  TPropelleride(TGame* game, int x, int y, int angle, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void LandHero() override;
  void BlockHeroLeft() override;
  void BlockHeroRight() override;
  // The frame of the propeller for the current picture tick.
  int PropellerFrame() const;

  int FAngle = 0;
  double FStepX = 0, FStepY = 0;
  uint8_t FLoaded = 0;
  TRef<TPropDust> FBlock;
  int FMoveTick = 0;  // the cycle tick of this tick's move
  int FPropTick = 0;  // the propeller picture's tick, 0-119
};

class TPropDustGen : public TCameraSetter {
 public:
  static constexpr int kCycle = 480;
  TPropDustGen(TGame* game, TVoltaro* hero);
  void Action() override;

 private:
  void DropAt(int x);
};

class TPropDust : public TEAObj {
 public:
  static constexpr int kDropY = 208;
  TPropDust(TGame* game, int x, int y, TVoltaro* hero);
  void Action() override;
  bool IsGone() override;
  void Die() override;

  uint8_t FOnRide = 0;
  TRef<TPropelleride> FRide;
};

class TPropDustAt : public TEAObj {
 public:
  TPropDustAt(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
};

}  // namespace vqx

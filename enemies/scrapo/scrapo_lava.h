// The scrap yard's molten scrap: the pool THLava, the falls TVLava1 (two tiles wide) and
// TVLava2 (three, mirrored, pulling the view out to the right), and the drop TScrapoLava
// that falls into a pool and sinks, or shatters on a frozen one (TScrapoLavaEffect).
//
// The pools and falls mark their tiles deadly (attribute 2) when they are made; the ice
// weapon (kinds 3 and 4) freezes them, and the tiles turn solid (15) until the object is
// made anew. Every other weapon passes through lava.
#pragma once

#include <array>
#include <cstdint>

#include "enemies/scrapo/scrapo_tools.h"
#include "stage/effect.h"

namespace vqx {

class TVAObj;

// Weapon kinds that freeze lava.
bool FreezesLava(const TVAObj& shot);

class THLava : public TScrapoFixture {
 public:
  // The entries of its record's animation: molten from eMolten (a loop); frozen in eFrozen
  // (held).
  enum TEntry : int { eMolten = 0, eFrozen = 4 };

  THLava(TGame* game, int x, int y, TVoltaro* hero, int length);
  void Action() override;
  void Draw(uint8_t visible) override;
  bool HitByShot(TVAObj* shot) override;
  void ShotArrived(TVAObj* shot) override;

  int FLength = 0;
  uint8_t FMolten = 1;

 private:
  void MarkTiles(uint8_t attr);
};

class TVLava1 : public TScrapoFixture {
 public:
  // The entries of its record's animation: molten from eMolten (a loop); frozen in eFrozen
  // (held); breaking up in eBroken (held), 90 ticks after the freeze.
  enum TEntry : int { eMolten = 0, eFrozen = 4, eBroken = 5 };
  static constexpr int kBreakAfter = 90;

  TVLava1(TGame* game, int x, int y, TVoltaro* hero, int length);
  void Action() override;
  void Draw(uint8_t visible) override;
  bool TouchesHero() override;
  bool HitByShot(TVAObj* shot) override;
  void ShotArrived(TVAObj* shot) override;
  bool CheckSolidSide(int side) override { (void)side; return false; }

  int FLength = 0;
  uint8_t FMolten = 1;

 protected:
  // Without marking any tile (the three-tile fall marks its own).
  TVLava1(TGame* game, int x, int y, TVoltaro* hero, int length, int);
  // The deadly tiles: their columns and rows.
  struct TTile {
    int Column, Row;
  };
  virtual std::array<TTile, 4> Tiles(int& count) const;
  virtual TRect TouchArea() const;
  virtual TRect ShotArea(int n) const;  // n 0, then 1 when the first misses
  void MarkTiles(uint8_t attr);
  // The broken-ice pieces of the frozen fall: from `first` to `last`.
  void BrokenRange(int& first, int& last) const;
  // A 16 x 16 piece (w x 16 for the foot) of the sheet at (srcX, srcY), at (x, y) of the stage.
  void Piece(int srcX, int srcY, int w, int x, int y, uint8_t mirror) const;

 private:
  bool FHit = false;
};

class TVLava2 : public TVLava1 {
 public:
  TVLava2(TGame* game, int x, int y, TVoltaro* hero, int length);
  void Action() override;
  void Draw(uint8_t visible) override;

 protected:
  std::array<TTile, 4> Tiles(int& count) const override;
  TRect TouchArea() const override;
  TRect ShotArea(int n) const override;
};

class TScrapoLava : public TEnemy {
 public:
  static constexpr int kHangTicks = 120;

  TScrapoLava(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void CheckSpawn() override;
  void Respawn() override;
  void Die() override;
  void LandHero() override;
  void StopHeroHead() override;
  void BlockHeroLeft() override;
  void BlockHeroRight() override;

  // The pool it falls into: the first pool among the next two objects of the enemy list,
  // or none (then it sinks as into a molten pool).
  TRef<THLava> FPool;
  uint8_t FFalling = 1;

 private:
  bool PoolFrozen() const { return FPool && FPool->FMolten == 0; }
  void Shatter();
};

// Eight drops of molten scrap flung up from a frozen pool.
class TScrapoLavaEffect : public TEFObj {
 public:
  TScrapoLavaEffect(TGame* game, int x, int y);
  void Action() override;
  void Draw(uint8_t visible) override;
  bool IsGone() override;

  struct TParticle {
    double X = 0, Y = 0;
    int SpeedX = 0, SpeedY = 0;
  };
  std::array<TParticle, 8> FParticles{};
};

}  // namespace vqx

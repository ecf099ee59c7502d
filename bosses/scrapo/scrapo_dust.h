// The scrap of the scrap-yard boss, drawn from "scrapo_dust1" (48 x 48 block cells) and
// "scrapo_dust2" (16 x 16 pieces, frame n in column n):
//   TScrapoDust1   the debris of his intro (an effect);
//   TScrapoDust2   scrap falling from the ceiling after his quake; it cannot be shot and
//                  frees a sunk hero it touches;
//   TScrapoDust3   the block: sixteen pieces fly together, it settles, then slides when
//                  kicked, blocks and carries the hero, and hurts him once against a wall;
//   TScrapoDust4   the ring of eight pieces: orbiting the boss, thrown, and holding the hero
//                  until he breaks free by his keys;
//   TScrapoDust5   the aimed shot of the long jump;
//   TScrapoBroken  three fragments flying apart (an effect);
//   TScrapoAsiba   the invisible floor under a sunk hero.
#pragma once

#include <array>
#include <cstdint>

#include "stage/effect.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TGame;
class TVoltaro;
class TVAObj;
class TScrapoMan;

// The sheets' cell sizes.
inline constexpr int kScrapPiece = 16;
inline constexpr int kScrapBlock = 48;
// The channel of the block's hammering and of its smash.
inline constexpr int kSeScrapChannel = 5;

class TScrapoDust1 : public TEFObj {
 public:
  TScrapoDust1(TGame* game, int x, int y, uint8_t dir);
  void Action() override;
  // It leaves only when it lands.
  bool IsGone() override { return false; }
};

class TScrapoDust2 : public TEAObj {
 public:
  TScrapoDust2(TGame* game, int x, int y, TVoltaro* hero, int delay);
  void Action() override;
  // After the contact damage: a hero without control (sunk by the boss) is freed.
  void HeroTouched() override;

  int FDelay = 0;
};

class TScrapoDust3 : public TEAObj {
 public:
  static constexpr int kHP = 360;
  // The entries of its animation: forming in 0-2 (held; its Action moves them on), then
  // frames 3-6 looping from eSettled.
  enum TEntry : int { eForming = 0, eSettled = 3 };

  TScrapoDust3(TGame* game, int x, int y, TVoltaro* hero, TScrapoMan* boss);
  void Action() override;
  // Its cell, then the pieces still flying in.
  void Draw(uint8_t visible) override;
  void Die() override;
  void LandHero() override;
  void StopHeroHead() override {}
  void BlockHeroLeft() override;
  void BlockHeroRight() override;

  struct TPiece {
    int Frame = 0;
    double X = 0, Y = 0;
    double Heading = 0;  // radians, y down
    double Speed = 0;
    uint8_t Arrived = 0;
  };
  TRef<TScrapoMan> FBoss;
  std::array<TPiece, 16> FPieces{};
  uint8_t FMoving = 0;  // 0 settling, 1 live
  uint8_t FPinned = 0;  // pressing the hero, or near a room edge

 private:
  void Slide();
};

class TScrapoDust4 : public TEAObj {
 public:
  static constexpr int kHP = 2800;
  static constexpr int kPieces = 8;
  enum TMode : uint8_t { rmOrbit = 0, rmThrown = 1, rmHolding = 2 };

  TScrapoDust4(TGame* game, int x, int y, TVoltaro* hero, TScrapoMan* boss);
  void Action() override;
  void Draw(uint8_t visible) override;
  bool IsGone() override;
  // Only thrown it catches the hero (and then answers no touch: it does no contact damage).
  bool TouchesHero() override;
  // Orbiting, a shot hits one piece.
  bool HitByShot(TVAObj* shot) override;
  void Die() override;
  // Off from the boss's hand: the stream.
  void Throw();

  struct TPiece {
    int Frame = 0;
    double X = 0, Y = 0;
    double Angle = 0;  // radians
    int Speed = 0;     // quarter pixels a tick
  };
  TRef<TScrapoMan> FBoss;
  std::array<TPiece, kPieces> FPieces{};
  uint8_t FMode = rmOrbit;
  int FHeldX = 0;

 private:
  bool PieceMeets(const TPiece& p, const TRealObj& other, const TRect& box) const;
  void Orbit();
  void Stream();
  void Hold();
};

class TScrapoDust5 : public TEAObj {
 public:
  TScrapoDust5(TGame* game, int x, int y, TVoltaro* hero);
  void Action() override;

  double FHeading = 0;  // radians, y down
};

class TScrapoBroken : public TEFObj {
 public:
  TScrapoBroken(TGame* game, int x, int y, uint8_t dir);
  void Action() override;
  void Draw(uint8_t visible) override;
  bool IsGone() override;

  struct TFragment {
    double X = 0, Y = 0;
    int SpeedX = 0, SpeedY = 0;  // quarter pixels
    int Frame = 0;
  };
  std::array<TFragment, 3> FFragments{};
};

class TScrapoAsiba : public TEAObj {
 public:
  static constexpr int kWidth = 224;
  // 16 px right of the view's left limit, 6 px under the floor found by a search up from
  // the bottom limit (one that finds no floor below the top limit puts it 10 px above the
  // bottom limit).
  TScrapoAsiba(TGame* game, TVoltaro* hero);
  void Action() override {}
};

}  // namespace vqx

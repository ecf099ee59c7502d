// The coil stage's fixed gimmicks, which launch and push the hero through their solid boxes:
// the coil pads on floors and ceilings (TCoil1) and on walls (TCoil2), placed in rows by
// CreateCoilRow; the bouncy block (TByonBlock); and the punch block (TPBlock), which punches
// every 180 ticks and turns a quarter when the hero jumps off it. One marked punch block,
// facing left, shoves a wall out of the way.
#pragma once

#include <cstdint>
#include <string_view>

#include "stage/enemy.h"

namespace vqx {

class TGame;
class TVoltaro;

// Animation entries of the pads (their constructors set the tables).
enum : int {
  cpRest = 0,    // held
  cpSpring = 1,  // 1-9 the spring, then back to cpRest
};

// Kinds of pad.
enum : uint8_t { ckFloor = 0, ckCeiling = 1, ckPushRight = 2, ckPushLeft = 3 };

// A floor pad launches a falling hero (-20, or -30 with Jump held); a ceiling pad pushes a
// rising hero down (+20). Its sides do not block.
class TCoil1 : public TEnemy {
 public:
  TCoil1(TGame* game, int x, int y, uint8_t kind, TVoltaro* hero);
  void Action() override {}
  void StopHeroHead() override;
  void LandHero() override;
  void BlockHeroLeft() override {}
  void BlockHeroRight() override {}

  uint8_t FKind = ckFloor;
};

// A wall pad: the hero walking into its face is pushed away (FPushSpeed -+40) with a
// vertical speed of 14 (up with Jump held); no new push while his push that way runs.
class TCoil2 : public TEnemy {
 public:
  TCoil2(TGame* game, int x, int y, uint8_t kind, TVoltaro* hero);
  void Action() override {}
  void StopHeroHead() override {}
  void LandHero() override {}
  void BlockHeroLeft() override;
  void BlockHeroRight() override;

  uint8_t FKind = ckPushRight;

 private:
  void Push(int pushSpeed, int channel);
};

// Animation entries of TByonBlock.
enum : int {
  bbRest = 0,     // held
  bbFromTop = 1,  // 1-10 bounced from above, then back to bbRest
  bbFromBelow = 21,  // 21-30 struck from below, then back to bbRest
};

// A bouncy block: landing on it bounces the hero up, bumping it from below pushes him down;
// his state and position stay as they are. Its sides do not block.
class TByonBlock : public TEnemy {
 public:
  TByonBlock(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override {}
  void StopHeroHead() override;
  void LandHero() override;
  void BlockHeroLeft() override {}
  void BlockHeroRight() override {}
};

// The spawn routine of "coil1" and "coil2": Up and Down give count TCoil1 side by side,
// Right and Left count TCoil2 stacked; another word places nothing.
void CreateCoilRow(TGame& game, int x, int y, std::string_view word, int count, TVoltaro* hero);

// Animation entries of TPBlock (its constructor sets the table).
enum : int {
  pbRest = 0,        // held
  pbWarn = 1,        // 1-9 the warning
  pbPunch = 10,      // 10-22 the punch, then back to pbRest
  pbFistOutFrom = 13,  // the entries with the fist out (the wall moves)
  pbFistOutTo = 21,
  pbTurnA = 30,      // a quarter turn, then 31 held
  pbTurnB = 32,      // the other quarter turn, then 33 held
};

// Facings of TPBlock.
enum : uint8_t { pfUp = 0, pfDown = 1, pfRight = 2, pfLeft = 3 };

// Stage mark of the wall the marked punch block shoves away.
inline constexpr int kHoppoWallMark = 5;
// The wall's tiles and its start position.
inline constexpr int kHoppoWallColumn = 176, kHoppoWallRow = 30, kHoppoWallRows = 4;
inline constexpr int kHoppoWallX = 2816, kHoppoWallY = 480;

// A punch block: no record of its own; power 2, no damage box, not targetable. Every 180
// ticks it warns and punches (the fist is its touch box, by frame); a hero leaving it in the
// air turns it a quarter. The marked one (wall set) holds the wall's tiles solid and, facing
// left, pushes the wall sprite 4 px a tick while its fist is out; once the wall is left of
// the view the tiles clear and stage mark 5 is set.
class TPBlock : public TEnemy {
 public:
  TPBlock(TGame* game, int x, int y, TVoltaro* hero, std::string_view word, int wall);
  void Action() override;
  void Draw(uint8_t visible) override;
  void Respawn() override;
  void LandHero() override;
  void OnAnimFrame(int oldIndex, int newIndex) override;
  void OnAnimLoop(int oldIndex, int newIndex) override;

  // Places the block by its facing: bitmap, size, flips and solid box, which starts at the
  // spawn point + (8, 8); the touch box emptied.
  void SetFacing(uint8_t facing);
  // The fist (touch box) of the current frame.
  void SetFistBox();

  uint8_t FDirection = pfUp;  // the spawn line's facing
  uint8_t FFacing = pfUp;
  uint8_t FVFlip = 0;
  uint8_t FStoodOn = 0;
  uint8_t FWallOn = 0;
  int FWallX = kHoppoWallX, FWallY = kHoppoWallY;

 private:
  void SetEntry(int entry);
  void SetWallTiles(uint8_t attr);
  const CBitmap8* FBitmapY = nullptr;
  const CBitmap8* FBitmapX = nullptr;
  const CBitmap8* FWallBitmap = nullptr;
};

}  // namespace vqx

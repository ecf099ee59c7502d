// The jungle's tyrant lizard TKing: it drops in from above once the view reaches its place,
// walks in pushing the view's left edge ahead of it, then fights in a one-screen arena,
// stepping back and forth with a quake at every footfall, breathing fire (TKingFire) and
// firing volleys of energy balls (TKingEnergy), quicker the more it is hurt. Only its head
// (the damage box) can be hurt; the body (touch and guard box) hurts and turns shots away,
// and the head also hurts through an invisible box in the enemy attacks. While it is there
// the sky behind the map darkens (TKingBack, the stage's back object).
#pragma once

#include <cstdint>

#include "engine/assets.h"
#include "stage/enemy.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TTransparentRect;

class TKing : public TEnemy {
 public:
  // The entries of its animation (made by the constructor).
  enum TEntry : int {
    eDrop = 0,
    eFrontA = 2,       // planted on frame 0; 3-6 the forward step to frame 4
    eFrontALast = 6,   // ... its end goes on to eFrontB
    eFrontB = 9,       // planted on frame 5; 10-13 the forward step to frame 9
    eFrontBLast = 13,  // ... its end goes on to eFrontA
    eBackA = 16,       // 16-20 the backward step from frame 4, planted on frame 0 at 20
    eBackAEnd = 20,
    eBackB = 23,  // 23-27 the backward step from frame 9, planted on frame 5 at 27
    eBackBEnd = 27,
  };
  enum : uint8_t { ksDrop = 0, ksWalkIn = 1, ksFight = 2, ksVolleys = 3, ksDying = 4 };

  TKing(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void OnAnimFrame(int oldIndex, int newIndex) override;
  void OnAnimLoop(int oldIndex, int newIndex) override;
  void CheckSpawn() override;
  void CheckDespawn() override {}
  void Respawn() override;
  void Die() override;
  void TakeDamage(int damage) override;
  bool BirdMayTarget() const override { return false; }

  void DrawJaw();
  // The walk's displacement (and quake) from the frame of entry oldIndex to that of newIndex.
  void Step(int oldIndex, int newIndex);
  void PlaceBoxes();
  void Quake();
  void ChooseWalk();
  void FireEnergy();
  void BreatheFire();
  // The planted entries: 2, 9, 20 and 27.
  bool Planted() const;
  int Frame() const;

  uint8_t FKingState = ksDrop;
  int FJawX = 0, FJawY = 0;
  const CBitmap8* FJawBitmap = nullptr;  // "king_ago"
  int FBreath = 0;
  uint8_t FBreathing = 0;
  uint8_t FForward = 1;
  int FVolleys = 0;
  uint8_t FPictureGone = 0;  // the dying king's picture is gone
  TRef<TTransparentRect> FHeadBox;

 private:
  int Hurt() const;  // record HP less HP
  void SetBackFade(int direction);
  void GoToEntry(int entry);
};

// An energy ball: 4 px a tick along its angle (degrees, 90 up).
class TKingEnergy : public TEAObj {
 public:
  TKingEnergy(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int angle);
  void Action() override;
  int FAngle = 0;
};

// A puff of the fire breath: 4 px a tick at 300-329 degrees, gone after its 36-tick animation
// (nine frames of four ticks), inside the view or out of it.
class TKingFire : public TEAObj {
 public:
  static constexpr int kFrames = 9;

  TKingFire(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  // Only the animation's end: the view does not take it away.
  bool IsGone() override;
  int FAngle = 0;
};

// The sky behind the tyrant lizard's sections: FCounter the fade level 0-20, FSpeedX the fade
// direction (1 darker, -1 lighter, 0 still). It fills the whole view behind the map.
class TKingBack : public TEnemy {
 public:
  TKingBack(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}
};

}  // namespace vqx

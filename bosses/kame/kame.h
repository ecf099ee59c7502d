// The boss of the second fortress stage, the turtle machine TKame, with its fireballs
// TKameFire and the mini turtles TKameMini.
//
// It drops into the room, bounces once, opens its shell and fills its gauge. Its shell turns
// every shot back; only its head takes hits, while the shell is open. It goes round three
// modes: chains of fireballs; a jet charge across the room into the left wall and back (up to
// four in a row); and, every other time, it leaves its shell on the floor and rises out of
// view while three mini turtles of one number come out of the shell (1 hops, 2 flies bouncing
// off the walls, 3 burrows and jumps up under the hero); it comes back once they are all gone.
// A hit shows as a change of its colours. Beaten, it blasts apart as the fortress bosses do,
// and the fortress map shows the third fortress stage.
#pragma once

#include <cstdint>

#include "bosses/fortress_end.h"
#include "engine/object.h"
#include "stage/boss.h"
#include "stage/enemy_attack.h"

namespace vqx {

class CBitmap8;
class TGame;
class TKameMini;
class TTransparentRect;
class TVoltaro;

// Animation entries of TKame.
enum : int {
  kmShut = 0,        // in the shell (held)
  kmOpen = 1,        // 1-10 the opening
  kmOpenHead = 5,    // the head comes out: the damage box is back
  kmOpened = 10,     // held
  kmFire = 14,       // held
  kmClose = 17,      // 17-26 the closing
  kmCloseHead = 22,  // the head goes in: the damage box goes
  kmClosed = 26,     // held
  kmLifted = 29,     // held, off its shell
};
// Fixed cells of its sheet: the shell's back, the shell's front, the lids (row 2, columns 1-3).
inline constexpr int kKameShellX = 0, kKameShellY = 240, kKameFrontX = 384, kKameFrontY = 240, kKameLidRow = 2;

class TKame : public TBoss {
 public:
  enum : uint8_t { ksIntro = 0, ksFire = 1, ksJet = 2, ksShell = 3, ksDefeated = 5 };
  static constexpr int kBossNumber = 12;
  // The end after its defeat, on its counter: the blasts, the flash, the victory tune, the walk
  // out and the fortress map's next stage.
  static constexpr TFortressMachineEnd kEnd{.blasts = 60,
                                            .rapid = 420,
                                            .flash = 480,
                                            .victory = 540,
                                            .walk = 780,
                                            .pace = 420.0,
                                            .spreadX = 80,
                                            .spreadY = 48,
                                            .nextStage = 3};

  // Placed above the room's right part, whatever the spawn line says.
  TKame(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void TakeDamage(int damage) override;
  // Its own end (no stage clear); the mini turtles stay.
  void Die() override;

  uint8_t FState = ksIntro;
  uint8_t FLastMode = ksIntro;
  int FCount = 0;
  uint8_t FJetOn = 0;
  uint8_t FShellOn = 0;
  int FShellY = 0;
  int FLidFrame = 0;
  TRef<TTransparentRect> FShield;
  int FHomeX = 0, FHomeY = 0;
  int FNextBlast = 0;
  int FHold = 0;        // ticks a held entry has waited
  uint8_t FHidden = 0;  // no longer drawn (the end's flash)
  const CBitmap8* FJet1 = nullptr;
  const CBitmap8* FJet2 = nullptr;
  const CBitmap8* FNumber = nullptr;

 private:
  void Intro();
  void Fire();
  void Jet();
  void Shell();
  void EndScript();
  void ToFire();
  void ToJet();
  void ToShell();
  void ResetMode();
  // The closing of jet and shell mode: true on the tick it is over.
  bool Closing();
  void RemoveShield();
  bool MinisLeft() const;
  void SetEntry(int entry);
  void DrawPart(const CBitmap8* bitmap, int x, int y, int srcX, int srcY, int w, int h, uint8_t mirror) const;
};

// A fireball of a chain of four: the first homes on the hero's height, the others follow it.
class TKameFire : public TEAObj {
 public:
  TKameFire(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int index, TKameFire* leader);
  void Action() override;

  int FDelay = 0;
  double FTargetY = 0;
  TRef<TKameFire> FLeader;
};

// A mini turtle out of the shell, by its number: 1 hops, 2 spins and flies bouncing, 3
// burrows and jumps up under the hero. Each walks back into the shell at the end.
class TKameMini : public TEAObj {
 public:
  enum : int { kmWalk = 0, kmSpin = 6, kmHop = 15 };
  // Its steps.
  enum : int {
    msOut = 0,      // walking out of the shell
    msWait = 1,     // the wait before the spin (2, 3)
    msSpin = 2,     // the spin (2, 3)
    msHopper = 3,   // 1: walking and hopping
    msRise = 4,     // 2: up to the top of the room
    msFly = 5,      // 2: flying and bouncing
    msFall = 6,     // 2, 3: falling until it lands
    msSink = 7,     // 3: sinking into the floor
    msEmerge = 8,   // 3: coming up under the hero
    msRest = 9,     // 2, 3: resting
    msHome = 10,    // 2, 3: walking to the shell's front
    msIn = 11,      // walking into the shell
  };
  TKameMini(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int number);
  void Action() override;
  void Draw(uint8_t visible) override;
  // Its picture with its visible height, the animation left as it is (the boss draws the
  // minis still in the shell so).
  void DrawPicture() const;
  void Die() override;
  bool IsGone() override { return false; }

  int FNumber = 1;
  int FStartX = 0, FStartY = 0;
  uint8_t FOut = 0;
  int FVisibleH = 32;
  double FHeading = 0;
  uint8_t FFalling = 0;
  int FStep = msOut;
  int FBounces = 0;
  double FAirX = 0;  // the horizontal speed of a fall or a jump, px a tick

 private:
  bool Blocked(int dx, int dy) const;
  void SetEntry(int entry);
  // Falls by the vertical speed / 4 (growing by 1 a tick up to 28), sideways by FAirX with
  // the wall tests; true once it landed.
  bool FallStep();
  void SideWalls();
  void GoHome();
};

}  // namespace vqx

// The rival's first duel in the first fortress stage, TMorbek1Kresh, and his two shots
// TKreshBuster and TKreshShot (which the joined rival fires too).
//
// He drops into the room from above (closing its exit), speaks two pages while the hero stands
// still, fills his gauge and duels: stands, jumps across the room bouncing off its walls, fires
// a plain shot whenever he is level with the hero and, after every sixth landing, a charged
// shot from a long stand. Beaten, he keeps 10 HP, smokes, retreats to the room's right part,
// kneels, speaks a last page and beams away: the stage tune comes back and the room's exit
// opens as a door to the right.
//
// His animation entry is the sub-state of each state (the constructor sets the table; the
// record's animation is replaced).
#pragma once

#include <cstdint>

#include "bosses/kresh/kresh_rival.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TGame;
class TVoltaro;

// Animation entries of TMorbek1Kresh.
enum : int {
  mkFalling = 0,      // falling in (held)
  mkArrive = 1,       // 1-2 the landing of the drop-in
  mkArrived = 3,      // standing after the drop (held)
  mkLanding = 5,      // 3 ticks, then mkStand
  mkStand = 6,        // held
  mkAir = 7,          // held
  mkKneel = 10,       // 10-14 a loop (15 back to 10)
  mkKneelLoop = 15,
  mkBeamUp = 20,      // 20-21 the take-off of the teleport
  mkBeam = 22,        // the beam (held)
};

class TMorbek1Kresh : public TKreshRival {
 public:
  // His states.
  enum : uint8_t { ksDropIn = 0, ksDialogue = 1, ksDuel = 2, ksRetreat = 3, ksLastPage = 4, ksLeaving = 5 };
  static constexpr int kBossNumber = 9;
  static constexpr int kChargeShotAt = 90;

  // Placed above the room's top right, whatever the spawn line says.
  TMorbek1Kresh(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  // The boss's rule; before his gauge is filled a hit leaves him at least 10 HP, so that a
  // shot or a fist already out during the drop-in and the dialogue cannot beat him before the
  // duel (which would leave him, and the hero's control, in a state that never ends).
  void TakeDamage(int damage) override;
  // His energy gone: the retreat (he keeps 10 HP).
  void Die() override;

  uint8_t FState = ksDropIn;
  int FBusterWait = 0;
  int FJumps = 6;
  int FJumpSpeed = -24;
  uint8_t FMoveOn = 1;

 protected:
  void DrawBody(int frame) override;

 private:
  void DropIn();
  void Dialogue();
  void Duel();
  void Retreat();
  void LastPage();
  void Leaving();
  void Jump();
  // One tick in the air; true when he landed. sideways: the step across is made.
  bool FallStep(bool sideways);
  void PlainShotCheck();
  void PlainShot();
  void SetEntry(int entry);
};

// The plain shot: 4 px a tick, power 2.
class TKreshBuster : public TEAObj {
 public:
  TKreshBuster(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
};

// The charged shot: 5 px a tick in the first fortress stage (4 elsewhere), power 4.
class TKreshShot : public TEAObj {
 public:
  TKreshShot(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
};

}  // namespace vqx

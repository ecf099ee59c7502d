// The rival's second fight, in the second fortress stage: TSuperKresh, joined with his wolf
// TSuperLupex, and his rocket punch TKreshArm.
//
// He beams into a one-screen room, waits above it until the hero stands, lands and speaks two
// pages; his wolf beams in, growls and leaps up to him, they join in a flash and he fills his
// gauge. Then he fights by turns: a rise with a dash across the room (his shots turned back),
// a hover that ends in a rocket punch and sometimes a dive, and low hops with volleys of
// shots. While he acts the hero falls with half gravity. At 10 HP he smokes, kneels, speaks a
// last page and beams away: the stage tune returns, the checkpoint becomes section 7 and the
// room opens one screen to the right. His shots are those of his first duel.
#pragma once

#include <cstdint>

#include "bosses/kresh/kresh_rival.h"
#include "engine/object.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TGame;
class TSuperLupex;
class TVoltaro;

// Animation entries of TSuperKresh.
enum : int {
  skFalling = 0,    // falling in (held)
  skArrive = 1,     // 1-2 the landing of the drop-in
  skStanding = 3,   // held
  skJump = 4,       // the jump onto the wolf (held)
  skJumpTop = 5,    // held
  skJoin = 8,       // 8-9 the joining flash (10 back to 8)
  skJoined = 12,    // 12-14 the joined form shows
  skJoinedEnd = 14, // held
  skPowerUp = 16,   // 16-19 the power-up loop (20 back to 16)
  skAir = 23,       // in the air (held)
  skLanding = 24,   // 3 ticks, then skStand
  skStand = 25,     // held
  skRising = 28,    // 10 ticks, then skHover
  skHover = 29,     // held
  skDash = 32,      // 32-35 the dash loop (36 back to 32)
  skKneel = 40,     // 40-44 the kneeling loop (45 back to 40)
  skKneelEnd = 45,
  skBeamUp = 48,    // 48-49 the take-off of the teleport
  skBeam = 50,      // the beam (held)
};

// The room's cells: the column that the fight opens and closes again, the block its end opens.
inline constexpr int kSuperKreshColumn = 96, kSuperKreshColumnTop = 82, kSuperKreshColumnBottom = 105;
inline constexpr int kSuperKreshBlockLeft = 83, kSuperKreshBlockRight = 92;
inline constexpr int kSuperKreshBlockTop = 92, kSuperKreshBlockBottom = 104;
// His Y standing on the room's floor.
inline constexpr int kSuperKreshFloorY = 1664;

class TSuperKresh : public TKreshRival {
 public:
  enum : uint8_t {
    ssDropIn = 0,
    ssDialogue = 1,
    ssJoin = 2,
    ssAir = 3,
    ssHop = 4,
    ssDefeated = 5,
    ssLastPage = 6,
    ssLeaving = 7,
  };
  static constexpr int kBossNumber = 11;
  static constexpr int kCheckpoint = 7;

  // Placed above the room's top right, whatever the spawn line says; the room becomes one
  // screen.
  TSuperKresh(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  // The boss's rule; until the fight starts a hit leaves him at least 10 HP (a shot already
  // out during the drop-in, the dialogue or the fill cannot end the fight before it begins).
  void TakeDamage(int damage) override;
  // His energy gone: he keeps 10 HP and goes down.
  void Die() override;
  // The rocket arm is back.
  void ArmReturned();

  uint8_t FState = ssDropIn;
  int FShotWait = 0;
  int FJumps = 0;
  uint8_t FArmHome = 1;
  double FDiveAngle = 0;
  TRef<TSuperLupex> FWolf;
  int FRowShift = 0;  // rows below the frame's: the shooting pose, the glow

 protected:
  void DrawBody(int frame) override;

 private:
  void HalfGravity();
  void DropIn();
  void Dialogue();
  void Join();
  void Air();
  void Dash();
  void Hop();
  void Defeated();
  void LastPage();
  void Leaving();
  void FallStep();
  void Landing();
  bool Blocked(int dx, int dy) const;
  // He faces the hero (left while X + 8 ≥ the hero's X) and moves that way.
  void FaceHero();
  void PlainShot();
  void ShotCheck();
  void RocketPunch();
  void StartHop();
  void Rise();
  void PowerUp();
  void SetEntry(int entry);
  void SetColumnAttr(uint8_t attr);
};

// The rocket punch: out at the hero (never climbing more steeply than 45 degrees), back to its
// owner, 4 px a tick.
class TKreshArm : public TEAObj {
 public:
  TKreshArm(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, TSuperKresh* owner);
  void Action() override;
  bool IsGone() override { return false; }

  double FHeading = 0;
  TRef<TSuperKresh> FOwner;
};

// The wolf: beams in beside the rival, growls and leaps up to him; FSpeedX is its arrived flag.
class TSuperLupex : public TEAObj {
 public:
  enum : int { lxFalling = 0, lxGrowl = 15, lxLeap = 22, lxLeapEnd = 24 };
  TSuperLupex(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, TSuperKresh* owner);
  void Action() override;
  bool IsGone() override { return false; }
  bool Arrived() const { return FSpeedX > 0; }

  TRef<TSuperKresh> FOwner;
};

}  // namespace vqx

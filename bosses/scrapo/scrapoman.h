// The boss of the scrap yard, TScrapoMan: a heavy 64 x 64 robot. He jumps out of the floor
// amid a rain of scrap, fills his gauge and then runs four phases in turn:
//   1 the quake jump: his landing shakes the room, sinks a grounded hero into the floor
//     (he stands on the invisible TScrapoAsiba until freed) and brings scrap down from the
//     ceiling (TScrapoDust2);
//   2 the block: he builds a scrap block (TScrapoDust3), kicks it along the floor, flies off
//     the top of the screen and drops back onto it, smashing it;
//   3 the ring (after a smashed block): he gathers a ring of scrap (TScrapoDust4), hops and
//     throws it; it traps the hero it meets;
//   4 the hops (straight after the drop when there was no block to smash): hops toward the
//     hero until a wall, then a long jump back firing a scrap shot (TScrapoDust5); after
//     two long jumps the quake jump again.
// His scrap objects are in bosses/scrapo/scrapo_dust.h.
#pragma once

#include <cstdint>

#include "stage/boss.h"

namespace vqx {

class TGame;
class TVoltaro;
class TScrapoDust3;
class TScrapoDust4;

class TScrapoMan : public TBoss {
 public:
  // The entries of his record's animation ("scrapoman"); the held ones are marked.
  enum TEntry : int {
    eSpin = 0,          // 0-5 spinning in the air (intro, the flight of the block phase)
    eSpinLoop = 6,      // back to eSpin
    eLanded = 7,        // 7-9 the landed pose
    eFill = 10,         // held during the fill
    eWindUp = 11,       // 11-14 the quake jump's wind-up
    eRising = 15,       // held
    eTop = 16,          // held
    eFalling = 17,      // held
    eAfterQuake = 18,   // 150 ticks
    eAfterQuakeHeld = 19,
    eBuild = 20,        // building the block, 21-22 looping (23 back to 21)
    eBuildLoop = 23,
    eKick = 24,         // 24-28 the kick
    eKickStart = 26,    // the block starts sliding on its second tick
    eKickHeld = 29,     // held
    eDropLanded = 30,   // landed after the drop
    eDropHeld = 31,     // held: the phase's end, and the ring's gathering
    eRingCrouch = 32,
    eRingHop = 33,      // held
    eRingLand = 34,
    eRingTurn = 35,
    eThrow = 36,
    eThrowPose = 37,    // 120 ticks
    eThrowEnd = 38,     // held
    eHopCrouch = 39,
    eHopAir = 40,       // held
    eLongCrouch = 41,
    eLongRise = 42,     // held
    eLongTop = 43,
    eLongFire = 44,     // the shot leaves on its second tick
    eLongFall = 45,     // held
    eLongLand = 46,
    eLongHeld = 47,     // held
    ePause = 48,        // the 60-tick pause before the hops
    ePauseLoop = 49,    // on to eHopCrouch
  };
  // His phases.
  enum : uint8_t { ssIntro = 0, ssQuake = 1, ssBlock = 2, ssRing = 3, ssHops = 4 };
  // The intro pushes an airborne hero right while he is left of this X.
  static constexpr int kIntroPushX = 4640;

  TScrapoMan(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  // Frees a sunk hero, then the boss's defeat.
  void Die() override;

  // Every touch, damage and guard box that is set := the saved touch box, 16 px further
  // right when facing left; the spark's place by the facing.
  void SetBoxes();
  // About turn, 20 px over.
  void Turn();
  // Enters a phase with its first entry and vertical speed.
  void SetMode(uint8_t state);
  // A sunk hero gets his control back; the two floor cells opened under him are closed again
  // and he rises out of the floor. A hero without control who was not sunk only gets it
  // back.
  void FreeHero();

  uint8_t FState = ssIntro;
  TRef<TScrapoDust3> FBlock;
  TRef<TScrapoDust4> FRing;
  uint8_t FSmashed = 0;
  double FHopSpeed = 0;
  uint8_t FHitWall = 0;
  // The hero is sunk: the two cells (column, column + 1 of row) opened under him, which the
  // free closes again even when he has moved meanwhile.
  uint8_t FSunk = 0;
  int FSunkColumn = 0, FSunkRow = 0;

 private:
  void Intro();
  void QuakeJump();
  void Block();
  void Ring();
  void Hops();
  void SinkHero();
  // Y moves by the vertical speed / 4, which grows by 1 a tick up to 28.
  void FallStep();
  // Y onto the tile edge under the probe at Y + 63.
  void SnapToFloor();
  bool OnFloor(int probeX) const;
  void Quake();
  void LandingSound(const char* key);
  void SetEntry(int entry);
  bool AtTick(int entry, int tick) const { return FAnimIndex == entry && FAnimTick == tick; }
  // The hops' and long jumps' wall stops; true when a wall stopped him.
  bool StopAtWalls();
};

}  // namespace vqx

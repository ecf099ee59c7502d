// The boss of the coil stage, THoppoMan, and his two attacks.
//
// A coil-sprung robot that moves only by bouncing: he bounces in from above, fills his
// gauge, hops to the middle of the room and, from the top of a vertical hop, punches twice
// at the hero with a fist on a chain (THoppoManPunch); back on the floor he throws two
// bouncing coils (THoppoManCoil) and hops three times after the hero. Caught at close range,
// the hero is grabbed, carried up, slammed into the ceiling and thrown. The electric weapon
// does not hurt him: it magnetises him for 300 ticks, and he pulls the hero in.
#pragma once

#include <cstdint>
#include <string_view>

#include "stage/boss.h"
#include "stage/enemy_attack.h"

namespace vqx {

class CBitmap8;
class TGame;
class TVoltaro;
class TVAObj;

// Animation entries of THoppoMan (his constructor sets the table; the record holds it too).
enum : int {
  heIntroPose = 7,    // 7-21 the intro pose
  heBarShown = 17,    // its tick 1 shows the gauge
  heFill = 21,        // held during the fill
  heStand = 24,       // 24-27 the standing bounce, 28 back to 24
  heStandLast = 27,
  heSquash = 31,      // 31-35 the landing squash
  heSquashEnd = 35,
  heRising = 36,      // held
  heTop = 37,         // the top of a hop
  heFalling = 38,     // held
  heWindUp = 44,      // 44-47 the punch wind-up, 48 back to 44
  heWindUpLoop = 48,
  hePunching = 49,    // held
  heRecoil = 50,
  heThrow = 53,       // 53-57 the coil throw
  heThrowEnd = 57,
  heGrabFall = 60,    // held: falling with the hero
  heCrouch = 61,      // 61-65 crouching with him
  heCrouchEnd = 65,
  heGrabRise = 66,    // held
  heCeiling = 67,     // held: at the ceiling and falling
  heGrabLand = 68,    // 68-72 landing
  heThrowHero = 72,
  heGrabDone = 73,    // held
  heMagnet = 76,      // 76-84 magnetised, pulses loop 79-84
  hePulse = 79,
};
inline constexpr std::string_view kHoppoFrames =
    "0,0,0,0,0,0,0,11,4,5,4,5,4,5,4,5,6,11,2,12,13,14,0,0,0,1,2,1,-25,0,0,19,11,3,11,19,20,21,22,19,11,3,11,19,27,"
    "28,29,30,-45,31,22,0,0,24,25,26,25,24,0,0,34,34,33,32,33,34,35,36,34,33,32,33,37,38,0,0,11,3,11,8,16,9,17,10,18,"
    "-80";
inline constexpr std::string_view kHoppoDurations =
    "0,0,0,0,0,0,0,30,3,3,3,3,3,3,2,2,30,5,5,5,5,0,0,0,10,10,10,10,0,0,0,3,3,3,3,3,0,5,0,3,3,3,3,3,3,3,3,3,0,0,10,0,"
    "0,5,5,5,5,5,0,0,0,10,10,10,10,10,0,0,5,5,5,30,5,0,0,0,3,3,3,5,5,5,5,5,5,0";

class THoppoMan : public TBoss {
 public:
  enum : uint8_t { hsIntro = 0, hsToMiddle = 1, hsPunches = 2, hsCoils = 3, hsHolding = 4, hsMagnetised = 5 };

  THoppoMan(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  // The held hero first (his own drawing is off), then the boss.
  void Draw(uint8_t visible) override;
  // The electric weapon magnetises him in states 1, 3 and 5.
  void ShotGuarded(TVAObj* shot) override;

  void Hop();
  void PunchPhase();
  void CoilPhase();
  void Grab();
  void Jump();
  void Punch();
  void Magnetise();

  uint8_t FState = hsIntro;
  int FBounces = 0;
  int FStep = 0;
  double FHopSpeed = 0;
  const CBitmap8* FHeroBitmap = nullptr;

 private:
  void Intro();
  void ToMiddle();
  void Punches();
  void Coils();
  void Holding();
  void Magnetised();
  // Y moves the vertical speed / 4, which grows by 1 a tick up to 28.
  void FallStep();
  // Falling onto the floor at (X+24, Y+47): snapped onto it with "etyakuti".
  bool Landed();
  // On the rising entry at speed -5, on to the top of the hop.
  void RiseOn();
  bool GrabTest(bool magnetised) const;
  bool LastTickOf(int entry) const;
  void SetEntry(int entry, int tick = 0);
  // Where the held hero is drawn and placed: X+25 facing right, X-9 facing left; Y by frame.
  int HeldX() const;
  int HeldY() const;
};

// A fist on a chain: 20 ticks out at 8 px a tick, 20 held, 20 back; the five links at sixths
// of the way out and sevenths on the way back. Its guard box reflects shots.
class THoppoManPunch : public TEAObj {
 public:
  THoppoManPunch(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;

  int FBaseX = 0, FBaseY = 0;
  double FLinkX[5]{}, FLinkY[5]{};
  double FHeading = 0;  // radians, y downward
  int FFistCell = 1;
};

// A coil that bounces along the floor until destroyed.
class THoppoManCoil : public TEAObj {
 public:
  THoppoManCoil(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Die() override;
};

}  // namespace vqx

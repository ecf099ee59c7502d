// The boss of the ice stage, TGlacioMan, and his ice.
//
// He starts encased in ice, breaks out and fills his gauge, then waits for the hero to act:
// a shot makes him jump and fire a horizontal ice shot (TGYokoIce, shattering into six
// TGCracker on a wall); moving makes him walk to the next wall, where he turns and takes the
// next attack of a fixed rotation: the jump-and-shoot, a long jump dropping an ice ball
// (TGSitaIce) that ices the floor with two sliding TFloorIce, and an upward shot (TGUeIce)
// that spreads along the ceiling hanging icicles (TGTurara). The floor ice turns floor tiles
// into ice tiles; the icicles turn them back. The ice weapons heal him.
//
// The room's floor chips are those whose icy look lies 6 chips before them (6 to 13).
#pragma once

#include <cstdint>
#include <string_view>

#include "stage/boss.h"
#include "stage/effect.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TGame;
class TVoltaro;
class TVAObj;

// Animation entries of TGlacioMan (his constructor sets the table; the record holds it too).
enum : int {
  geIce = 0,    // 0-7 in the ice, shaking
  geBreak = 8,  // 8-10 breaking out: the shell breaks on 9, the gauge shows on 10
  geShellBreaks = 9,
  geBrokenOut = 10,
  gePose = 11,  // 11-19 the pose; 19 holds during the fill
  geFill = 19,
  geWait = 20,   // held
  geWalk = 21,   // 21-24 walking, 25 back to 21
  geDodge = 26,  // 26 crouch, 27 in the air (held)
  geDodgeAir = 27,
  geShoot = 28,  // 28 crouch, 29 rising, 30 falling, 31 landed (all but 28 held)
  geShootRise = 29,
  geShootFall = 30,
  geShootLanded = 31,
  geDrop = 32,  // 32 crouch, 33 jump, 34 drop pose, 35 after (held)
  geDropJump = 33,
  geDropPose = 34,
  geDropAfter = 35,
  geUp = 36,  // 36-43 the upward shot; 43 holds
  geUpHold = 43,
  geDropLanded = 50,  // held
};
inline constexpr std::string_view kGlacioFrames =
    "0,1,2,3,1,2,3,0,4,5,6,8,7,9,10,11,12,13,14,10,6,17,18,19,18,-22,9,20,9,20,24,25,9,20,21,22,"
    "16,26,27,26,27,28,29,30,0,0,0,0,0,0,16";
inline constexpr std::string_view kGlacioDurations =
    "90,5,5,5,5,5,5,60,5,5,90,10,10,4,4,4,4,4,4,0,0,7,7,7,7,0,3,0,3,0,0,0,3,0,7,0,"
    "15,5,5,5,5,5,5,0,0,0,0,0,0,0,0";

class TGlacioMan : public TBoss {
 public:
  // His states.
  enum : uint8_t { gsIntro = 0, gsWaiting = 1, gsWalking = 2, gsShoot = 3, gsDrop = 4, gsUp = 5 };

  TGlacioMan(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  // The cracker (both kinds) does him no damage: it heals him by 40 % of the hero's damage
  // setting, up to a full gauge.
  void ShotGuarded(TVAObj* shot) override;
  // A frozen hero thaws.
  void Die() override;

  // The facing, with the boxes and the spark on that side.
  void SetFacing(uint8_t dir);
  void Turn();
  void Walk();
  void DodgeJump();
  void Shoot();
  void Drop();
  void Up();

  uint8_t FState = gsIntro;
  uint8_t FLastAttack = gsUp;  // the attack last begun (3, 4 or 5)
  double FDropSpeed = 0;       // px a tick of the ice-drop jump

 private:
  void Intro();
  void Waiting();
  void Walking();
  void JumpAndShoot();
  void IceDrop();
  void UpwardShot();
  void FaceHero();
  // Y moves by the vertical speed / 4, which grows by 1 a tick up to 28.
  void FallStep();
  // Falling onto the floor under (X + 24, Y + 44).
  bool FallsOntoFloor() const;
  // Onto that floor, with "etyakuti".
  void Land();
};

// The horizontal ice shot: 4 px a tick; a wall breaks it into six crackers. It freezes the
// hero it touches.
class TGYokoIce : public TEAObj {
 public:
  TGYokoIce(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void HeroTouched() override;
};

// A piece of a broken ice shot: 3 px a tick at Index x 60 degrees for 20 ticks; it freezes
// once.
class TGCracker : public TEAObj {
 public:
  TGCracker(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int index);
  void Action() override;
  void HeroTouched() override;

  double FHeading = 0;  // radians, y downwards
};

// The ice ball of the drop: 6 px a tick down; on the floor it sends two floor icers.
class TGSitaIce : public TEAObj {
 public:
  TGSitaIce(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void HeroTouched() override;
};

// The floor icer: 3 px a tick along the floor, turning each floor tile it passes into ice;
// it ices the hero's feet once.
class TFloorIce : public TEAObj {
 public:
  TFloorIce(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void HeroTouched() override;
};

// The upward shot: rises to the ceiling, then spreads both ways under it, hanging an icicle
// every 32 px until each side meets a wall.
class TGUeIce : public TEAObj {
 public:
  TGUeIce(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  bool IsGone() override;

  uint8_t FSpreading = 0;
  int FLeftX = 0, FRightX = 0;
  uint8_t FLeftOn = 1, FRightOn = 1;
};

// An icicle under the ceiling: it forms (20 ticks), hangs 20 more and falls; landing on ice
// it thaws the floor under it.
class TGTurara : public TEAObj {
 public:
  TGTurara(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void HeroTouched() override;
};

// The flash at the muzzle of the ice shot: three frames of 5 ticks.
class TGYokoFlash : public TEFObj {
 public:
  TGYokoFlash(TGame* game, int x, int y, uint8_t dir);
};

}  // namespace vqx

// The boss of the nimbo stage, TNimboMan, and his attacks TNimboThunder1 (the bolt) and
// TNimboThunder2 (the floor spark).
//
// He comes down into his room from above it and charges by calling a thunder column
// (TNubeloThunder) onto himself: when it strikes him, a TLightning flashes and he charges
// for six loops of his charging entries, shots turned away by his guard box meanwhile. The
// first charge opens the fight: his gauge fills, 10 every third tick. Then, each after a
// charge, in turn:
//   1 the bolt: up at the room's top, a bolt at the hero (straight down, or at 300/240 or,
//     farther off, 315/225 degrees) that breaks on the floor into four sparks;
//   2 the gale: back down, the weather's gale (weather 1), which pushes a hero free of every
//     status 1.5 px a tick, one way or the other by chance;
//   3 the sparks: two charges, each sending four sparks along the floor;
//   4 the drift: the gale ends and he drifts to and fro above the floor for 300 counts,
//     turning where there is no floor 80 px below him; then back to the bolt.
// Every height is counted from the camera's top limit when he was made (FSpawnY). His room
// is narrowed by 128 px when its right limit is a multiple of 256.
#pragma once

#include <cstdint>
#include <string_view>

#include "stage/boss.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TGame;
class TVoltaro;

// Animation entries of TNimboMan (his constructor sets the table; the record holds it too).
enum : int {
  nmArrive = 0,    // held while he comes down
  nmFlourish = 1,  // 1-7 the intro flourish, 7 held
  nmCharge = 8,    // 8-10 charging, 11 back to 8
  nmPose = 12,     // 12-15 the intro pose, 15 held during the fill
  nmFill = 15,
  nmFloat = 16,  // 16-19 floating, 20 back to 16
  nmFloatLast = 19,
  nmBolted = 21,   // held after the bolt
  nmRelease = 22,  // after the gale or the sparks; 23 held
  nmReleased = 23,
};
inline constexpr std::string_view kNimboManFrames = "0,0,1,2,3,4,5,6,12,13,14,-9,6,7,8,9,6,7,8,7,-17,9,15,16";
inline constexpr std::string_view kNimboManDurations = "0,5,5,5,5,5,5,0,2,2,2,0,60,5,5,0,10,10,10,10,0,0,5,0";

class TNimboMan : public TBoss {
 public:
  enum : uint8_t { nsIntro = 0, nsBolt = 1, nsGale = 2, nsSparks = 3, nsDrift = 4 };
  // His touch box must take the point his column strikes through: x 24 over 8 px or more of
  // height (the column falls 8 px a tick). A record without it ends the program at his
  // creation, naming the record, instead of leaving the fight waiting for ever.
  static constexpr int kColumnProbeX = 24;

  TNimboMan(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  // The weather and its palette change end with him.
  void Die() override;

  uint8_t FState = nsIntro;

 private:
  // Each answers false when the tick ends early (the wind step is left out).
  bool Intro();
  bool Bolt();
  bool Gale();
  bool Sparks();
  bool Drift();
  void WindStep();
  void FaceHero();
  void CallThunder();
  void CallColumn();
  // The column has struck him while he floats (in the intro: on any entry below 8): the
  // charge begins, with the guard box while fighting.
  void ChargeCheck(bool fighting);
  bool ChargeEnds() const;
  void SetEntry(int entry);
  // Down to T + 144: 2 px a tick above T + 112, then 1. True once he is there.
  bool Descend();
  int Top() const { return FSpawnY; }
};

// The bolt: 6 px a tick along its heading, with up to two trail cells behind it that hurt
// like its head. A wall ends it; the floor ends it with four sparks. After the impact its
// trail sinks away.
class TNimboThunder1 : public TEAObj {
 public:
  TNimboThunder1(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  // The head (before the impact) or a trail cell that shows.
  bool TouchesHero() override;
  bool IsGone() override;

  int FHeading = 270;  // degrees
  int FStartX = 0, FStartY = 0;
  uint8_t FImpact = 0;
  int FImpactX = 0, FImpactY = 0;

 private:
  // The trail cells that show: 1 to the count, each 32 px farther back along the heading.
  int TrailCells() const;
  bool TrailShows(int i) const;
  TPoint TrailPoint(int i) const;
  void Impact(bool sparks);
};

// A floor spark: its speed (half pixels) grows by 1 a tick up to twice the given speed; it
// runs until the floor under it is open, bursting there when in view.
class TNimboThunder2 : public TEAObj {
 public:
  TNimboThunder2(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, double speed);
  void Action() override;
  bool IsGone() override;

  double FSpeed = 0;  // the target speed, pixels a tick
};

// The four sparks of a bolt's impact and of a spark charge, at (x, y): 6 and 2.5 px a tick
// each way.
void AddFourSparks(TGame& game, int x, int y, TVoltaro* hero);

}  // namespace vqx

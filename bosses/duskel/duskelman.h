// The boss of the duskel stage, TDuskelMan, the bat robot, and his attacks TDuskelBeam (the
// wave beam that stuns), TDuskelNoise1 (the noise ball that comes back to him) and
// TDuskelNoise2 (the charged ball he returns).
//
// He comes down from above his room, fills his gauge, flies up and crawls along the ceiling.
// After 150 counts of crawling he swoops at the hero at a chance of 1 in 30 a tick: the dive
// does no harm but grabs the hero, who is carried up and drained (a notch every 30 ticks,
// the boss gaining what the hero loses) until he works himself free. After one or two swoops
// he crawls to a wall, lands by it and fires two beams, then two noise balls that bounce
// off the far wall; each one he takes back he returns charged. The hero's own noise shots
// do him no harm: met while he rises, lands, beams or sends his balls (and is not guarding),
// they are taken in and answered the same way.
//
// A ball of his that is gone before it came back (it passed him and left the view) counts as
// lost: he goes on to wait for the next one, or rises, without a charged answer.
#pragma once

#include <cstdint>
#include <string_view>

#include "stage/boss.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TGame;
class TVoltaro;
class TVAObj;
class TDuskelNoise1;

// Animation entries of TDuskelMan (his constructor sets the table; the record holds it too).
enum : int {
  deArrive = 0,      // held while he comes down
  deFly = 1,         // 1-4 flying, 5 back to 1
  dePose = 7,        // 7-18 the intro pose
  deFillFirst = 13,  // 13-16 the fill, 16 held
  deFill = 16,
  deFillEnd = 17,
  dePoseEnd = 18,  // held
  deSwoop = 21,    // winding up
  deDive = 22,     // held: the dive
  deClimb = 23,    // held: the climb
  deHold = 26,     // 26-29 holding the hero, 30 back to 26
  deBeam = 33,     // 33, then 34-35 looping (36 back to 34)
  deBeamLoop = 34,
  deNoise = 40,  // 40-46: ball A from 41, ball B from 44; 46 waits for ball A
  deNoiseA = 41,
  deNoiseUp = 43,
  deNoiseB = 44,
  deNoiseDown = 45,
  deWaitA = 46,
  deTakeA = 50,  // 50-51 taking ball A back (52 back to 50), 53 returning it
  deReturnA = 53,
  deAfterA = 54,  // 54-62: 56 waits for ball B, 57-58 taking it back, 60 returning it
  deRiseB = 55,
  deWaitB = 56,
  deTakeB = 57,
  deReturnB = 60,
  deLowerB = 61,
  deNoiseEnd = 62,
};
inline constexpr std::string_view kDuskelManFrames =
    "0,8,9,10,9,-2,0,"          // 0-6
    "0,1,2,3,4,5,4,6,7,4,1,0,"  // 7-18
    "0,0,11,12,23,0,0,"         // 19-25
    "13,14,15,14,-27,0,0,"      // 26-32
    "0,30,31,-35,0,0,0,"        // 33-39
    "0,19,0,9,27,9,0,0,0,0,"    // 40-49
    "17,18,-51,19,"             // 50-53
    "0,9,24,25,26,-58,27,9,0";  // 54-62
inline constexpr std::string_view kDuskelManDurations =
    "0,8,8,8,8,0,0,"
    "60,10,30,5,5,15,5,10,10,0,10,0,"
    "0,0,8,0,0,0,0,"
    "8,8,8,8,0,0,0,"
    "30,4,4,0,0,0,0,"
    "30,15,50,5,15,5,0,0,0,0,"
    "3,3,0,15,"
    "30,5,0,4,4,0,15,5,60";

class TDuskelMan : public TBoss {
 public:
  enum : uint8_t {
    dsIntro = 0,
    dsRise = 1,
    dsCrawl = 2,
    dsHold = 3,
    dsLand = 4,
    dsBeam = 5,
    dsNoise = 6,
    dsAnswer = 7,
  };
  static constexpr int kSwoopFrom = 150;  // crawl counts before a swoop may start
  static constexpr int kDrainEvery = 30;
  static constexpr int kGrabTicks = 150;

  TDuskelMan(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  // The dive grabs the hero it touches.
  void HeroTouched() override;
  // The hero's noise shots are taken in (while he rises, lands, beams or sends his balls,
  // with no guard box up).
  void ShotGuarded(TVAObj* shot) override;
  // The hero's stun ends with him.
  void Die() override;

  uint8_t FState = dsIntro;
  double FSwoopSpeed = 0;
  int FSwoops = 0;
  uint8_t FTurnDir = 0;  // the way he crawls: 0 right, 1 left
  int FDrainTick = 0;
  TRef<TDuskelNoise1> FNoiseA, FNoiseB;

 private:
  void Intro();
  void Rising();
  void Crawling();
  void Swoop();
  void Holding();
  void Landing();
  void Beam();
  void Noise();
  void Answer();

  void Rise();
  void Crawl();
  void Grab();
  void Land();
  void BeamPhase();
  void NoisePhase();
  void Absorb();
  void FireBeam();
  void FireNoise();
  void FireCharged();
  void FaceHero();
  void SetEntry(int entry);
  int Frame() const;
  bool LastTickOf(int entry) const;
  bool AtFloor() const;
  bool AtCeiling() const;
  void SnapToFloor();
  // Ball A or B back within 16 px: taken in (entry `take`); a ball that is gone goes on to
  // `lost` (the next wait, or -1: the rise).
  void WaitForBall(TRef<TDuskelNoise1>& ball, int take, int lost);
  // One step toward the wall of side FTurnDir along the ceiling; true when it is reached.
  bool CrawlStep(double slow, double fast);
};

// The wave beam: 1.5 px a tick along a wave of 12 px about its centre line, a trail of two
// cells behind its head. It stuns the hero once.
class TDuskelBeam : public TEAObj {
 public:
  TDuskelBeam(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void HeroTouched() override;

  double FPhase = 0;
  int FStartX = 0;
  int FCentreY = 0;
};

// A noise ball: 2 px a tick; the first wall ahead turns it back once.
class TDuskelNoise1 : public TEAObj {
 public:
  TDuskelNoise1(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;

  uint8_t FTurned = 0;
};

// The charged answer: 2 px a tick, never turning.
class TDuskelNoise2 : public TEAObj {
 public:
  TDuskelNoise2(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
};

}  // namespace vqx

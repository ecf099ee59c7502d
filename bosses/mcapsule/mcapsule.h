// The villain's capsule TMCapsule, the last boss (the last fortress stage's section 12), with
// its attacks: the shots TMAttack, the lightning bolts TMThunder, the lightning ball
// TMThunderBall and the floor waves it breaks into, TMThunderWave.
//
// The capsule comes down into the view, opens and fills its gauge, then teleports from one of
// eight fixed points to another. Each time it shows itself it fires four shots that fly out
// diagonally, stop and aim at the hero twice; when it was hit while shown it calls down a pair
// of bolts, charges, and drops a ball that splits into four waves running along the floor.
// Only a few weapons hurt it.
//
// Beaten, the same object plays the closing scenes (mcapsule_end.cpp): the wreck drifts to a
// fixed spot while the hero is walked to his, blinks and blows up; the villain falls out
// (state 5) while the hero charges his buster, the alarm goes off, the fortress shakes and
// sheds debris, the rival's wolf carries the villain off; then the rival drops in (state 6),
// says goodbye and beams away, the hero teleports out and the game goes on to the ending.
#pragma once

#include <array>
#include <cstdint>

#include "engine/geometry.h"
#include "enemies/common_dialogue.h"
#include "stage/boss.h"
#include "stage/enemy_attack.h"

namespace vqx {

class CBitmap8;
class TGame;
class TVoltaro;

// The fortress's debris (harmless, no boxes). A piece that falls (falling 1) drops from above
// and stays where it lands, saying "eq"; a thrown one flies off sideways, bounces once and
// falls through everything. FSpeedX is the landed flag. All leave below the view's range.
inline constexpr uint8_t kScrapFalling = 1, kScrapThrown = 0;

// A scrap piece: 32x32 "morbek_scrapo1", frame 0-2 held (a random one for a negative frame).
class TMorbekScrapo1 : public TEAObj {
 public:
  TMorbekScrapo1(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int frame, uint8_t falling);
  void Action() override;
  bool IsGone() override;

  uint8_t FFalling = kScrapFalling;
  int FFrame = 0;
};

// A big scrap piece: 64x32 "morbek_scrapo2".
class TMorbekScrapo2 : public TEAObj {
 public:
  TMorbekScrapo2(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, uint8_t falling);
  void Action() override;
  bool IsGone() override;

  uint8_t FFalling = kScrapFalling;
};

// A bit of rubble out of the ceiling: 16x16 "morbek_scrapo3", kind 0-4 (a random one for a
// negative kind). It bounces once off the floor and falls through; the heavy kind 3 lands
// with a thud on the hero's channel.
class TMorbekScrapo3 : public TEAObj {
 public:
  static constexpr int kHeavy = 3;
  TMorbekScrapo3(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int kind);
  void Action() override;
  bool IsGone() override;
  bool Landed() const { return FSpeedX != 0; }

  uint8_t FHeavy = 0;
};

// The rival's wolf: drops in beside the villain, snarls, and rises away with him.
// 48x32 "lupex".
class TMorbekLupex : public TEAObj {
 public:
  enum TEntry : int { eFalling = 0, eLanded = 1, eSnarl = 10, eLeaving = 21, eRising = 22 };
  TMorbekLupex(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
};

class TMCapsule : public TBoss {
 public:
  enum : uint8_t { csIntro = 0, csAway = 1, csShown = 2, csLightning = 3, csDefeated = 4, csVillain = 5, csRival = 6 };
  // Animation entries.
  enum TEntry : int {
    eClosed = 0,     // held
    eOpening = 1,    // 1-2
    eOpen = 3,       // held
    eAway = 5,       // 5-8 teleporting away
    eAwayLast = 8,
    eIn = 12,        // 12-15 teleporting in, then eOpen
    eCharged = 20,   // 20-23, looping from 22
  };
  static constexpr int kBossNumber = 15;
  static constexpr int kWidth = 80, kHeight = 64;
  // The state clock's steps.
  enum : int {
    kIntroTune = 59, kIntroDescend = 60, kIntroOpen = 90, kIntroFill = 150,
    kAwayTicks = 180, kShowShots = 90, kShowEnd = 120,
    kBoltAt = 15, kBallAt = 20, kLightningEnd = 40,
  };
  // The closing scenes' spots (world coordinates of the stage's last room): where the wreck
  // drifts to, where the hero is walked to, where the rival comes down.
  static constexpr int kWreckX = 1184, kWreckY = 944, kHeroSpot = 1104, kRivalX = 1160;
  // The villain's animation entries, by the set in use.
  enum TVillainEntry : int {
    veFalling = 0, veSitting = 1,                   // out of the wreck
    veCharged = 0,                                  // cowering before the charged buster
    vePacing = 0, veHit = 3, veDazed = 4, veShaken = 5,  // the alarm; dazed holds
    veRising = 0,
  };
  // The rival's entries.
  enum TRivalEntry : int { reBeam = 0, reLanding = 1, reStanding = 3, reLeaving = 4, reBeamUp = 6 };
  // The appearance points (world coordinates of the top-left corner).
  static constexpr std::array<TPoint, 8> kPoints = {{{1024, 928}, {1144, 928}, {1152, 944}, {1080, 960},
                                                     {1200, 976}, {1024, 984}, {1192, 992}, {1024, 1024}}};

  // Placed above the view's middle, its empty gauge shown at once, whatever the spawn line says.
  TMCapsule(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void TakeDamage(int damage) override;
  // Its own end: no explosion object, no stage clear.
  void Die() override;

  void TeleportAway();
  void TeleportIn();
  void StartLightning();
  void FireShots();
  void ClearShots();
  // An explosion somewhere on the wreck.
  void Blast();
  // A bit of debris out of the ceiling somewhere across the view.
  void DropDebris();

  uint8_t FState = csIntro;
  const CBitmap8* FCockpitBitmap = nullptr;
  int FNextBlastTick = 0;
  int FHits = 0;
  std::array<TPoint, 8> FPoints = kPoints;
  TDialoguePages FPages;
  int FPage = -1;
  int FCharTicks = 0, FPageWait = 0;
  // The heavy piece of the quiet after the alarm, until it has landed.
  TRef<TMorbekScrapo3> FHeavyPiece;

 private:
  void Intro();
  void Away();
  void Shown();
  void Lightning();
  void Defeated();
  void VillainScene();
  void RivalFarewell();
  bool WalkHeroToTheSpot();
  void PaceVillain();
  bool ScrapHasLanded() const;
  void TypeDialogue();
  void SetEntry(int entry);
  void LiveBoxes();
  void NoBoxes();
};

// One of the capsule's four shots: out along its diagonal for 18 ticks, 18 ticks still, then
// it aims at the hero and flies, and again; the third flight goes on out of the view. It
// shocks, hits or freezes, by the kind drawn at its creation, and passes through a hero who is
// not free of every status.
class TMAttack : public TEAObj {
 public:
  TMAttack(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int index);
  void Action() override;
  bool IsGone() override;
  bool TouchesHero() override;
  void HeroTouched() override;

  int FIndex = 0;
  double FAngle = 0;
  int FKind = 0;  // the Random(3) of its creation
};

class TMCapsule;

// The pair of bolts out of the sky, 70 px apart: they come down onto the capsule, charge it
// and shrink into it. Harmless.
class TMThunder : public TEAObj {
 public:
  TMThunder(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, TMCapsule* owner);
  void Action() override;
  void Draw(uint8_t visible) override;

  TRef<TMCapsule> FOwner;
};

// The lightning ball: it falls and breaks on the floor into four waves.
class TMThunderBall : public TEAObj {
 public:
  TMThunderBall(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
};

// A wave along the floor: after 10 ticks it runs off, faster by 1/divisor px a tick each tick.
class TMThunderWave : public TEAObj {
 public:
  TMThunderWave(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int divisor);
  void Action() override;
};

}  // namespace vqx

// The elder brother's duel in the haunted castle, TScarlo, with his shots TScarloAt (the
// buster shot on a heading) and TScarloShot (one of the charged train), and his gift, the
// shield TScarloShield.
//
// He comes only after both earlier meetings and while the hero has no shield; from his
// arrival the room's exits are shut (its first trigger's kind 0). The stage tune stops, his
// whistle sounds, he drops in and speaks a page; then he duels: three buster shots, a dash
// to the wall, two hops with a level shot each and a high jump spraying five shots, and a
// charge ending in a train of four shots. His shield turns away shots at his front except
// while he shoots, hops or sprays. Beaten, he does not explode: the hero is walked to the
// view's left, the brother leaps back to where he arrived, speaks two pages, hands over the
// shield (the item that reopens the room's door, kind 7), speaks a last page and teleports
// away; the stage tune comes back.
//
// His charge poses: ((c - 30) mod 4) div 2 for counts 30-37, twice that from 38, three times
// from 46 (the pose entries 40-43), then 0, 4, 5 by turns from 90.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "stage/enemy.h"
#include "stage/enemy_attack.h"
#include "stage/item.h"

namespace vqx {

class TGame;
class TVoltaro;

// Animation entries of TScarlo (his constructor sets the table).
enum : int {
  scBeam = 0,   // held: the beam falling in
  scLand = 1,   // 1-2 landing
  scStand = 3,  // 3-4 standing (5 back to 3)
  scAim = 8,    // 8 aiming, 9 shooting (10 back to 8)
  scShoot = 9,
  scDash = 12,  // 12 starting, 13-14 running (15 back to 13), 16 stopping
  scDashStop = 16,
  scCrouch = 20,  // the hop: 20 crouch, 21 air, 22 shot pose, 23 falling, 24 landing
  scHopAir = 21,
  scHopShot = 22,
  scHopFall = 23,
  scHopLand = 24,
  scHighJump = 27,  // 27-33 the high jump with the spray
  scJumpLand = 36,  // then standing
  scCharge = 40,    // 40-45 the charge poses (set by hand), 46 firing
  scChargeFire = 46,
  scBeaten = 50,  // falling, 51 landing, 52-53 panting (54 back to 52)
  scBeatenLand = 51,
  scPant = 52,
  scTeleport = 57,  // 57-58 teleporting out, 59 the beam
  scTeleportBeam = 59,
  scGift = 60,  // 60-64 handing over the shield (65 back to 63)
  scGiftShield = 62,
};
inline constexpr std::string_view kScarloFrames =
    "0,1,2,3,4,-4,0,0,"             // 0-7
    "3,24,-9,0,"                    // 8-11
    "9,10,11,-14,9,-4,0,0,"         // 12-19
    "3,7,16,7,6,-21,0,"             // 20-26
    "7,12,13,14,15,16,7,0,0,"       // 27-35
    "6,-4,0,0,"                     // 36-39
    "18,19,20,21,22,23,24,-4,0,0,"  // 40-49
    "7,6,3,4,-53,0,0,"              // 50-56
    "2,1,0,"                        // 57-59
    "30,31,32,33,34,-64";           // 60-65
inline constexpr std::string_view kScarloDurations =
    "0,3,3,10,10,0,0,0,"
    "15,15,0,0,"
    "5,5,5,0,5,0,0,0,"
    "10,60,15,0,4,0,0,"
    "5,5,5,5,5,5,0,0,0,"
    "4,0,0,0,"
    "0,0,0,0,0,0,15,0,0,0,"
    "0,4,10,10,0,0,0,"
    "3,3,0,"
    "5,5,5,10,10,0";

// His four pages.
inline constexpr std::array<std::u16string_view, 3> kScarloPage0 = {u"ついに、ここまて゛きたか。", u"ホ゛ルタロ！",
                                                                    u"おまえの　ちから　みせてもらうそ゛！！"};
inline constexpr std::array<std::u16string_view, 3> kScarloPage1 = {
    u"ホ゛ルタロ。", u"おまえは　おれの　そうそ゛ういし゛ょうの", u"し゛つりょくを　もっていた。"};
inline constexpr std::array<std::u16string_view, 3> kScarloPage2 = {u"こいつは　これからさきの　たたかいて゛",
                                                                    u"やくに　たつた゛ろう。", u"もっていけ………"};
inline constexpr std::array<std::u16string_view, 2> kScarloPage3 = {u"それから………", u"やつには　きをつけろ………"};

class TScarlo : public TEnemy {
 public:
  enum : uint8_t {
    ssArrive = 0,
    ssFirstPage = 1,
    ssTalk = 2,
    ssShoot = 3,
    ssDash = 4,
    ssJumps = 5,
    ssCharge = 6,
    ssBeaten = 7,
  };
  static constexpr int kTicksPerChar = 5;
  static constexpr int kPageWait = 180;
  static constexpr int kHitTicks = 60;
  static constexpr int kShieldSlot = 4;  // the item bit of the shield

  TScarlo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  // Beaten: no explosion; the talk and the gift follow.
  void Die() override;
  void TakeDamage(int damage) override;
  bool BirdMayTarget() const override { return false; }

  // The lines of page 0-3 (none for another number).
  static std::span<const std::u16string_view> PageLines(int page);
  static int PageChars(int page);

  uint8_t FState = ssArrive;
  int FPage = -1;  // the page shown; -1 none, -2 after the first page
  int FElapsed = 0;
  int FPageWait = 0;
  int FCharge = 0;
  double FSpeed = 0;
  int FInvulTimer = 0;
  int FSparkX = 0, FSparkY = 4;
  const CBitmap8* FDamageBitmap = nullptr;

 private:
  void Arrive();
  void FirstPage();
  void Talk();
  void Shooting();
  void Dashing();
  void Jumping();
  void Charging();
  void Beaten();
  // The page's typewriter; true on the tick the page ends.
  bool Typewriter();
  void Shoot();
  void Dash();
  void JumpAttack();
  void Charge();
  void QuickCharge();
  void Buster();
  void AngledShot();
  void ChargedShot();
  void FaceHero();
  void FallStep();
  bool OnFloor() const;
  void SnapToFloor();
  void SetEntry(int entry);
  int Frame() const;
  bool EntryBegins(int entry) const { return FAnimIndex == entry && FAnimTick == 0; }
  void WallClampAndShield();
  // The hero walked to the view's left + 32; true once he is within 2 px of it.
  bool WalkHeroToSpot();
  void DrawBody();
};

// A buster shot: 3 px a tick along its heading (radians, y downwards).
class TScarloAt : public TEAObj {
 public:
  TScarloAt(TGame* game, int x, int y, double heading, TVoltaro* hero);
  void Action() override;

  double FHeading = 0;
};

// One shot of the charged train: it waits its delay (the slower, the later), then flies.
class TScarloShot : public TEAObj {
 public:
  TScarloShot(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, double speed);
  void Action() override;

  double FSpeed = 0;
  int FDelay = 0;
};

// The shield, his gift: it hops and drifts left to the waiting hero, lands and waits.
// Taken, it reopens the room's door (its first trigger as kind 7) and gives item bit 4.
class TScarloShield : public TItem {
 public:
  TScarloShield(TGame* game, int x, int y, TVoltaro* hero, uint8_t kind, int slot);
  void Action() override;
  void HeroTouched() override;

  int FLanded = 0;
};

}  // namespace vqx

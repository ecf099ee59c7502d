// The hero, Voltaro: his record, his eleven states, the movement primitives and the tile and
// solid-object collision that his own action and many stage objects, bosses and scenes call;
// damage and the six hit kinds, the status effects, death and restart, his drawing from the
// hero sheet and the status display.
//
// Sources, by topic:
//   hero.cpp          creation, Reset, SetState, the small queries and sounds
//   hero_move.cpp     MoveX/MoveY, Jump, JetDash, Slide, StepWalk, walk and slide physics
//   hero_collide.cpp  CollideWalls, CollideFloor
//   hero_damage.cpp   TakeDamage, Hurt, the status ends, Die, PrepareRestart
//   hero_draw.cpp     Draw (cell composition, status timers), DrawHud
//   hero_action.cpp   the per-tick action
//   hero_weapons.cpp  weapon switching and firing, the adaptor docking
//   hero_links.cpp    what the hero asks of, and leaves to, the actor classes
//
// Coordinates: FX, FY are the top-left corner of his 32 x 32 cell in stage pixels. FSpeedY
// counts quarter pixels a tick (negative is up). FSpeedX is the ice momentum (-30..30, a
// unit being 1.4/30 px a tick) and, outside an icy stage (TStageInfo::Icy), a side push in
// eighths of a pixel a tick that decays by one a tick.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/object.h"

namespace vqx {

class CBitmap8;
class TGame;
class TTwinList;

// The hero's states.
enum : uint8_t {
  hsStand = 0,
  hsWalk = 1,
  hsAir = 2,
  hsSlide = 3,
  hsLadder = 4,
  hsTeleportIn = 5,
  hsTeleportOut = 6,
  hsReady = 7,
  hsDead = 8,
  hsTeleportHeld = 9,    // the teleport pose held (capsule)
  hsTeleportLeave = 10,  // teleport out after the held pose
};

// Hit kinds of enemy attacks.
enum : int {
  hkKnockBack = 0,
  hkShock = 1,
  hkFrozen = 2,
  hkStunned = 3,
  hkFootIce = 4,
  hkGoo = 5,
};

// Arguments of TVoltaro::MoveX and MoveY (followCamera).
inline constexpr uint8_t kFollowCamera = 1;
inline constexpr uint8_t kCameraStays = 0;
// Arguments of TVoltaro::TakeDamage (knockBack).
inline constexpr uint8_t kWithKnockBack = 1;  // a knock-back hit also shows the hit mark
inline constexpr uint8_t kNoKnockBack = 0;
// Arguments of TVoltaro::Draw (hold).
inline constexpr uint8_t kHoldAnim = 1;  // the animation stays where it is
inline constexpr uint8_t kStepAnim = 0;

inline constexpr int kHeroMaxHP = 280;
// His touch boxes in the states 0-4 (standing and walking, in the air, sliding, on a ladder).
inline constexpr TRect kHeroStandBox{10, 9, 21, 31};
inline constexpr TRect kHeroAirBox{10, 3, 21, 25};
inline constexpr TRect kHeroSlideBox{6, 16, 24, 30};
inline constexpr TRect kHeroLadderBox{9, 5, 22, 27};
inline constexpr int kWeaponCount = 16;  // energy slots by weapon number (0-13 used)
// The boss weapon 1-8 that the defeat of boss `boss` gives; 0 (the buster) for any other
// number.
int WeaponOfBoss(int boss);

class TVoltaro : public TRealObj {
 public:
  // Takes the sheet "voltaro" and the bitmaps "bar", "footice", "volt_warp" and
  // "rendoman_beto" (a missing key ends the program), clears the boxes, runs Reset and
  // fills all 16 energies. The caller sets the state and the position.
  explicit TVoltaro(TGame* game);
  ~TVoltaro() override;

  // Everything but the energies and FState back to its start value (also at every restart).
  void Reset();
  // Clears the animation and enters State with its animation and touch box (Variant 1: the
  // landing pose of state 0). A dead hero enters only READY, the restart's state.
  void SetState(int state, int variant = 0);

  // Moves, with the camera following when followCamera is 1.
  void MoveX(uint8_t followCamera, double dx);
  void MoveY(uint8_t followCamera, double dy);
  void Jump();
  void JetDash();
  void Slide();
  void StepWalk();
  void WalkPhysics();   // on ice
  void SlidePhysics();  // a running slide's step

  // Key once, forced, on channel (-1 the first idle of 2-7); silent while charged (FCharge
  // 30 or more) or knocked back.
  void PlaySound(std::string_view key, int channel);
  // Control off, walking and sliding stop, an upward speed ends, no dash, no charge, channel
  // 0 stops.
  void StopActions();
  bool IsInvincible() const;
  // No status effect runs (knock-back, frozen, foot ice, shock, grab, stun, goo).
  bool IsStatusFree() const;

  // Camera limits, solid objects (with checkSolids 1), walls and push chips; true when a
  // wall was met.
  bool CollideWalls(uint8_t checkSolids);
  // Top limit, pits, solid objects, floors, ceilings, ladders, water and the liquid.
  // 1 when something above stops a slide from standing up or a ladder/floor transition
  // happened; else whether a solid object touched the head.
  uint8_t CollideFloor();

  // Damage (in notches, times the game's FEnemyDamage) with a hit kind. Does not test
  // invincibility: callers that spare an invincible hero call Hurt (or test it themselves);
  // some hits must land on him regardless (items, the shock's ticks, a hold's drain, a
  // throw), so the test cannot live here.
  void TakeDamage(int damage, int hitKind, uint8_t knockBack);
  // TakeDamage unless he is invincible (IsInvincible); true when the hit was given. For the
  // objects that spare an invincible hero, such as one just hurt by their contact.
  bool Hurt(int damage, int hitKind, uint8_t knockBack);
  void Die();
  // Before a checkpoint restart: the helper robot may come again, palette change and shake
  // stop, the ice boss's frozen floors are undone.
  void PrepareRestart();
  // The ends of the status effects.
  void EndShock();
  void Thaw();
  void ShakeOffGoo();
  void BreakFootIce();
  void EndGrab();

  // Draws the hero and counts his status timers; hold 1 leaves the animation where it is.
  // (It takes the place of TRealObj's cell drawing; the hero is in no object list.) Unlike
  // every other object's Draw, whose argument says whether the object shows, the hero's says
  // whether his animation holds: kStepAnim where he is shown as usual.
  void Draw(uint8_t hold) override;
  // The health, weapon and boss gauges, while FHudOn.
  void DrawHud();
  // The guard box (the shield), placed at the hero, overlaps the attack's touch box
  // (strict inequalities).
  bool ShieldTouches(const TRealObj& attack) const;

  // The per-tick action.
  void Action() override;

  // Weapons (hero_weapons.cpp): switching by 'A' and 'S' while no hero attack is out, and
  // the per-tick fire logic.
  void SwitchWeapons();
  void FireWeapon();
  // The switching keys: the buster ('A' and 'S' together), the previous and the next boss
  // weapon whose boss is defeated. A change clears the charge and silences its sound.
  void SelectBuster();
  void SelectPrevWeapon();
  void SelectNextWeapon();
  // Whether the boss weapon 1-8 may be selected (its boss is defeated); false otherwise.
  bool WeaponAvailable(int weapon) const;
  // The fire routines: the buster's shots, the boss weapons and the support robots (the
  // weapon-get demonstration calls them too, with the hero's control off). Each makes its
  // attack at its place by the hero, spends its energy and starts its pose and sound.
  void FireBuster(uint8_t fromDog);
  void FireMiniShot();
  void FireChargeShot();
  // Aim 0 up-diagonal, 1 down-diagonal, 2 straight.
  void FireCracker(int aim);
  void FireElekronStrike();
  void RaiseScrapoShield();
  // Every orbiting scrap piece is thrown.
  void ThrowScrapoShield();
  void FireCindrelWheel();
  // The oldest attack, a wheel held 30 ticks or more, rolls off.
  void LaunchCindrelWheel();
  void FireRendoClaw();
  void FireKlaxoNoise();
  void FireChargedKlaxoNoise();
  // Aim 0 forward, 1 forward fast, 2 forward slow.
  void FireHazaroWrap(int aim);
  void PlaceHazaroTrap();
  // A pair of coils, one each way; the charged pair bounces "High", "Low" or "Normal".
  void FireZiboCoil();
  void FireChargedZiboCoil(std::string_view mode);
  void CallDakoCoil();
  // The dog jet joins the enemy attacks (it is a platform, not a hero attack).
  void CallDakoJet();
  void CallDakoEquip();
  void FireKnukko();
  void CallPipo();
  // Takes cost off the weapon's energy, never below 0.
  void SpendEnergy(int weapon, int cost);
  // Channel 0 stops when the effect it played last is one of the charge sounds.
  void StopChargeSound();
  // The adaptor docking: control off for the dog's arrival; the adaptor on once docked.
  void HaltForDocking();
  void AdaptorEquipped();

  // The warp-sheet colour group of the current weapon.
  int WarpGroup() const;
  // Source column and row in the hero sheet of the cell for the current frame, with the
  // weapon's colour rows and poses; forward is set when the cell is drawn 4 px ahead (a shot
  // standing). Also stores the row in FSheetRow. Used by Draw and by bosses that carry him.
  void ComposeCell(int& srcX, int& srcY, bool& forward);

  // ---- Record, in declaration order ----
  uint8_t FState = hsStand;
  uint8_t FSlideDir = 0;
  int FWeapon = 0;    // selected weapon 0-13
  int FSheetRow = 0;  // source Y of the last drawn cell
  uint8_t FVisible = 1;
  const CBitmap8* FHudBitmap = nullptr;      // "bar"
  const CBitmap8* FFootIceBitmap = nullptr;  // "footice"
  const CBitmap8* FWarpBitmap = nullptr;     // "volt_warp"
  const CBitmap8* FGooBitmap = nullptr;      // "rendoman_beto"
  std::array<int, kWeaponCount> FEnergy{};   // 0-280 by weapon number
  uint8_t FReady = 0;
  int FLandY = 0;
  int FShootTimer = 0;
  int FCharge = 0;  // -1: a charged coil pending
  int FSlideTimer = 0;
  int FKnockTimer = 0;
  int FInvulTimer = 0;
  int FShockTimer = 0;
  int FShockMeter = 0;
  int FFrozenTimer = 0;
  int FFootIceTimer = 0;
  int FDeathTimer = 0;
  int FJetTimer = 0;
  int FGrabTimer = 0;
  int FStunTimer = 0;
  int FGooTimer = 0;
  uint8_t FJetAllowed = 1;
  int FPushSpeed = 0;
  uint8_t FAutoWalk = 0;
  uint8_t FHover = 0;
  double FStepSpeed = 0;
  uint8_t FHudOn = 1;
  uint8_t FAdaptorOn = 0;
  uint8_t FFistReady = 1;
  int FDockTimer = 0;
  uint8_t FInWater = 0;
  uint8_t FControl = 1;
  uint8_t FScriptInvincible = 0;
  uint8_t FJumpCut = 1;

  // The state before the last SetState.
  uint8_t FOldState = hsStand;

 private:
  // Spikes at a probe kill (the damage of spikes).
  bool SpikeAt(int x, int y) const;
  void SpikeDeath();
  // The common hit after a thaw, a foot-ice break or a goo shake.
  void CommonHit();
  // One fall step of the per-tick action.
  void FallStep();
  // The weapon's colour row and pose column over the frame's cell.
  void WeaponCell(int& column, int& row, bool& forward) const;
  // The status timers, counted once a drawn tick, and their ends.
  void CountStatusTimers();
  // The status cell over the composed one; false on a tick where he is not drawn.
  bool StatusCell(int& column, int& row);
  // The absolute sheet rows of the status poses: 0 frozen and stunned, 1 shocked, 2 goo.
  int StatusRow(int kind) const;
  // The playing states 0-4 of the per-tick action: the frozen world, the status effects.
  void ActPlay();
  void ActSlideInput();
  // The common tail of the action (states 0-4 and the dead hero): input, weapons, motion,
  // gravity and the collision.
  void CommonTail();
  bool StoppingPose() const;
  // The fire logic of the buster and the shield (weapons 0 and 13).
  void FireBusterWeapon(bool mayShoot);
  // The fire logic of the weapons 1-12.
  void FireBossWeapon(bool mayShoot);
  void FireNoiseWeapon(bool mayShoot);
  void FireCoilWeapon(bool mayShoot);
  void FireAdaptorWeapon(bool mayShoot);
  // A walking hero stands for the shield or the wheel (control off for the moment so that a
  // held direction does not turn it back into a walk).
  void StandForPose();
  // The fire routines' sound: once, forced, on channel 0, left out while channel 0 plays
  // "athit" unless always is set.
  void PlayFireSound(std::string_view key, bool always = false);
  // Counts the charge on by one, with "charge" as it passes 29 and "charge_loop" as it
  // passes 89 (channel 0).
  void CountCharge();
  // Where a shot leaves the hero: X offset forward, and his Y -4 in the air, -2 on a
  // ladder, +3 otherwise.
  void ShotOrigin(int offsetRight, int offsetLeft, int& x, int& y) const;
  void LadderGrab();
  // Out of the liquid by a jump or a ladder: no longer in it, a splash over the tile row of
  // his feet and "waterin".
  void LeaveLiquid();
};

// ---- Links to the actor classes (hero_links.cpp) ----
// The hero asks the solid objects and leaves effects and goo pieces behind through these.

// Asks every active enemy (enemies 1) or every enemy attack (enemies 0) for the two sides, in
// list order, both sides each time, until one answers true; the answers of that one in
// answerA and answerB. True when one answered.
bool AskSolids(TVoltaro& hero, bool enemies, int sideA, int sideB, bool& answerA, bool& answerB);
// The effects of the hero: the death explosion (TPyoon), the hit mark (TVulnerable), the
// splash (TSibuki), the ice fragments (TKumoIce, ice variant), the slide dust (TKemuri) and
// the air bubble (TAwa).
void AddDeathExplosion(TVoltaro& hero, int x, int y);
void AddHitMark(TVoltaro& hero, int x, int y);
void AddSplash(TVoltaro& hero, int x, int y);
void AddIceShards(TVoltaro& hero, int x, int y);
void AddSlideDust(TVoltaro& hero, int x, int y, uint8_t dir);
void AddBubble(TVoltaro& hero, int x, int y);
// The three goo pieces that fly off when the hero shakes off goo: a TBetoBroken (an enemy
// attack) at (x, y) by the maker of its class that the composing top handed down; none
// when no group exports one.
void AddGooPieces(TVoltaro& hero, int x, int y);

}  // namespace vqx

// The boss base TBoss: every boss of the game (the eight stage bosses, the rival's fights,
// the fortress bosses and the villain's machines) is one.
//
// A boss makes itself the game's current boss (FCurrentBoss), whose gauge the hero's status
// display shows once FBarShown is set; it is active from creation and never spawns or
// despawns by the camera. A hit flashes it with the spark "damage" and makes it
// invulnerable for 60 ticks instead of the ordinary blink. Defeated, it explodes, stops the
// tune, clears the whole enemy-attack list and leaves a TStageClear behind (in the rematch
// room of "morbek4" a big health capsule with it).
//
// A boss class passes its data key and boss number to the constructor, which runs InitBoss;
// its own constructor then sets what is its own (damage table, animation, state). Its intro
// takes the hero's control and stops him (TakeHeroControl), fills the gauge (FillGauge) and
// sets FBarShown; its Action runs the fight.
//
// FCurrentBoss is a TRef: it reads null from the moment the boss leaves its list, so a boss
// freed by a section change leaves no gauge behind, and a boss made meanwhile keeps its own.
#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

#include "stage/enemy.h"

namespace vqx {

class CBitmap8;
class TGame;
class TVoltaro;

// Boss numbers (also the cells of the stage select and the bits of FBossSet and
// FRematchSet).
enum : int {
  bnHoppo = 0,
  bnGlacio = 1,
  bnRendo = 2,
  bnNimbo = 3,
  bnFortress = 4,  // the fortress cell: no boss
  bnScrapo = 5,
  bnVelox = 6,
  bnKablo = 7,
  bnDuskel = 8,
};

inline constexpr int kBossFullHP = 280;
// Ticks of the hit flash and of the invulnerability after a hit.
inline constexpr int kBossHitTicks = 60;

// A boss set holds n (false for a number outside 0-255).
bool BossSetHas(const std::bitset<256>& set, int n);
// Adds n to the set (nothing for a number outside 0-255).
void BossSetAdd(std::bitset<256>& set, int n);

class TBoss : public TEnemy {
 public:
  // TEnemy's construction with the data key, then InitBoss with the boss number.
  TBoss(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, std::string_view name = {}, int bossNo = 0);

  // The game's current boss; the spark and gauge bitmaps; timers 0; active, power 4, the
  // damage box emptied (the intro restores it). In the fortress stages no weapon is given;
  // elsewhere the boss gives one, unless it is already defeated: then it stays inactive and
  // a TStageClear in mode 1 only walks the hero out.
  void InitBoss();

  // The animation advances first (without the frame hooks), then the boss is drawn by its
  // flash and invulnerability; the argument is not used.
  void Draw(uint8_t visible) override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  void Die() override;
  // Ignored while invulnerable; otherwise the damage, then Die or the hit flash.
  void TakeDamage(int damage) override;
  bool BirdMayTarget() const override { return false; }

  // One step of the intro's fill: HP rises by amount; true once the gauge is full (HP is then
  // exactly 280, also when the record's HP was not a multiple of the step).
  bool FillGauge(int amount);
  // The animation is on the first tick of entry (the Action after the Draw that entered it).
  bool EntryBegins(int entry) const { return FAnimIndex == entry && FAnimTick == 0; }
  // What every stage boss's intro does to the hero when it begins: he loses control, and a
  // walking or sliding hero stops where he is (StopWalkingHero).
  void TakeHeroControl();
  // A walking or sliding hero stands, with a fresh animation; a hero without control takes
  // the standing pose even with a direction held. Any other state is left as it is.
  void StopWalkingHero();

  const CBitmap8* FDamageBitmap = nullptr;  // "damage", the 32 x 32 hit spark
  int FHitFlash = 0;                        // ticks of the hit flash
  int FInvulTimer = 0;                      // ticks of invulnerability
  int FSparkX = 0, FSparkY = 0;             // the spark's offset from the position; 0 centres it
  const CBitmap8* FBarBitmap = nullptr;     // "bar_boss"
  uint8_t FBarShown = 0;                    // the status display shows the gauge
  int FBossNo = 0;

 protected:
  // The boss's own picture for `frame`, as Draw shows it between the flash's sparks; a boss
  // whose picture is more than the frame's cell (pose rows, a mirror of its own) overrides it.
  virtual void DrawBody(int frame) { DrawCell(frame); }

 private:
  void DrawSpark() const;
};

}  // namespace vqx

// The enemy base TEnemy: every object of the enemy list (enemies, mini-bosses, bosses, stage
// gimmicks, platforms, story events and invisible room controllers) is one. It takes its
// numbers from the enemy-data record of its key, comes to life when its spawn point scrolls
// into view and goes to sleep when it leaves, takes damage from the hero's attacks through its
// damage table, hurts the hero by contact, can be stood on and pushed against through its
// solid box, and drops a random item when destroyed.
//
// A subclass passes its data key to the constructor and says only what is its own: its
// Action, and whichever of the virtual operations below it changes. Every activation runs
// Respawn before the first Action, so what Respawn sets is what the enemy starts with.
//
// TCameraSetter is the base of the room controllers: always active, no data, no boxes, never
// spawning or despawning by the camera; its subclasses put their room logic in Action.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/parse.h"

namespace vqx {

class TGame;
class TVoltaro;
class TVAObj;
struct TEnemyData;

// The hero's contact points for a side of a solid box (0 head, 1 his right side, 2 his left
// side, 3 feet), relative to his position, by his state: standing or walking, in the air,
// sliding; other states have none. Answers the number of points (0 to 3).
int HeroContactPoints(const TVoltaro& hero, int side, TPoint points[3]);
// True when one of the hero's contact points for `side` lies inside obj's solid box (false
// without a hero or a solid box).
bool HeroTouchesSolidSide(const TRealObj& obj, const TVoltaro* hero, int side);
// The hero's head against the underside of obj's solid box: no more rising, top just below it.
void StopHeroUnder(TVoltaro& hero, const TRealObj& obj);

// Both boxes are set and, each placed at its owner's position, overlap (strict inequalities).
bool BoxesMeet(const TRealObj& a, const TRect& ab, const TRealObj& b, const TRect& bb);
// A damage table's entry for a weapon kind; a kind beyond the table does no damage (it is
// reflected).
inline int DamageFor(const TDamageTable& table, int kind) {
  return kind >= 0 && kind < static_cast<int>(table.size()) ? table[static_cast<size_t>(kind)] : 0;
}
// The death burst of a destroyed enemy at (x, y).
void AddSinglePyoon(TGame& game, int x, int y);

class TEnemy : public TRealObj {
 public:
  // Placed at (x, y) facing dir, inactive and armed. With a non-empty name the bitmap and the
  // enemy-data record of that name give the cell, HP, power, boxes and animation; a name
  // without a record ends the program.
  TEnemy(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, std::string_view name = {});

  // Hidden on the ticks of the hit blink (the animation still advances).
  void Draw(uint8_t visible) override;

  // Virtual operations, in slot order.
  // Each tick while inactive: activates (with Respawn) when the spawn point is in view.
  virtual void CheckSpawn();
  // Each tick after the Action of an active enemy: sleeps once out of the extended view.
  virtual void CheckDespawn();
  // Back to the placement with full data HP, the loaded boxes and the first animation entry.
  virtual void Respawn();
  // The hero's touch box meets this enemy's (strictly), while the hero lives.
  virtual bool TouchesHero();
  // After the hero took this enemy's contact damage.
  virtual void HeroTouched();
  // A shot met the guard box, or a weapon with damage 0 met the damage box.
  virtual void ShotGuarded(TVAObj* shot);
  // True when the shot was used up (and removed from the hero attacks).
  virtual bool HitByShot(TVAObj* shot);
  // A shot met the damage box, before its damage is looked up.
  virtual void ShotArrived(TVAObj* shot);
  virtual void Die();
  virtual void TakeDamage(int damage);
  // The reactions of the solid box, and the hook after any of them.
  virtual void StopHeroHead();
  virtual void LandHero();
  virtual void BlockHeroLeft();
  virtual void BlockHeroRight();
  virtual void SolidTouched();
  // Tests the hero's contact points of a side against the solid box; on the first hit runs
  // the side's reaction and SolidTouched.
  virtual bool CheckSolidSide(int side);
  // A random drop: at (x, y), or at the centre for -1; DropItemSure always drops.
  virtual void DropItem(int x, int y);
  virtual void DropItemSure();
  // Whether this is the villain's walking machine standing parked after its defeat, the sign
  // for the last fortress stage to go on to the capsule room; false for every other enemy.
  virtual bool IsParkedWalkingMachine() const;
  // Whether the support bird may pick this enemy as its target; bosses and the big set
  // pieces answer no.
  virtual bool BirdMayTarget() const { return true; }

  // The spawn point (x, y) lies in the view widened by the cell to the left and top
  // (bounds included).
  bool SpawnPointInView() const;
  // The drop table: n below 50 gives a capsule or a life at (x, y), kind 0, slot -1.
  void DropByNumber(int n, int x, int y);

  std::string FName;
  const TEnemyData* FData = nullptr;
  int FPower = 0;
  TRef<TVoltaro> FHero;
  uint8_t FActive = 0;
  uint8_t FSpawnState = 1;
  int FFlashTimer = 0;
  TDamageTable FDamageTable{};
  int FSpawnX = 0, FSpawnY = 0;
  uint8_t FSpawnDir = 0;
  TBoxes FSavedBoxes;
  uint8_t FTargetable = 1;
};

// An invisible room controller: always active and acted on every tick.
class TCameraSetter : public TEnemy {
 public:
  TCameraSetter(TGame* game, TVoltaro* hero);
  void Action() override {}
  void CheckSpawn() override {}
  void CheckDespawn() override {}
};

}  // namespace vqx

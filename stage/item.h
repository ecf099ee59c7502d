// Items: the pickups of stage play. They live in the enemy-attack list with power 0, are
// collected when the hero touches them (also while he is invincible) and remember by their
// persistence kind whether they come back:
//   0 dropped: hops, falls, lands and blinks out after 240 ticks;
//   1 once per stage visit (mark Slot of FStageMarks);
//   2 gone until the hero's next restart (mark Slot of FSectionMarks; section changes keep it);
//   3 permanent (item bit Slot of FItemSet).
// Marks are numbered 0 to 31; a mark outside that range counts as never taken and is never
// recorded. Every pickup says only its animation, touch box, colours and its effect.
#pragma once

#include <array>
#include <cstdint>

#include "stage/enemy_attack.h"

namespace vqx {

class TGame;
class TVoltaro;

enum : uint8_t { ikDropped = 0, ikStageVisit = 1, ikUntilRestart = 2, ikPermanent = 3 };

// Item bits of FItemSet: those of the unique pickups, and the shield (the elder brother's
// gift) and the support bird (freed from its cage).
enum : int { ibDPlate = 0, ibAPlate = 1, ibKPlate = 2, ibOPlate = 3, ibShield = 4, ibDogJet = 5, ibHoming = 6,
             ibExit = 7, ibBalancer = 8, ibBird = 9 };

class TItem : public TEAObj {
 public:
  TItem(TGame* game, int x, int y, TVoltaro* hero, uint8_t kind, int slot);

  // Dropped items fall and count down their life; placed ones stand still.
  void Action() override;
  void Draw(uint8_t visible) override;
  bool IsGone() override;
  // Collected: life 0 and the item's mark or bit recorded.
  void HeroTouched() override;

  // The fall and landing of a hopping item.
  void Fall();
  // The source-row offset of the hero's weapon colours.
  int WeaponColourOffset() const;

  uint8_t FKind = 0;
  uint8_t FWeaponColoured = 0;
  int FSlot = -1;
  uint8_t FFalling = 0;
};

// A mark of FStageMarks or FSectionMarks (0-31); outside that range never set.
bool ItemMarkSet(const std::array<uint8_t, 32>& marks, int slot);

// The health refill of a capsule (only while the hero's HP is below 280).
void StartHealthRefill(TGame& game, TVoltaro& hero, int amount);
// The weapon refill of a capsule, with the energy balancer's choice of weapon.
void StartWeaponRefill(TGame& game, TVoltaro& hero, int amount);
// The weapon the energy balancer refills for the hero's current weapon: -1 when it does not
// step in (the current weapon is refilled as without it), 0 when nothing is refilled.
int BalancerTarget(const TGame& game, const TVoltaro& hero);

// The drop table of enemies and enemy attacks: n 0 a life, 1-15 a small and 16-19 a big health
// capsule, 20-44 a small and 45-49 a big weapon capsule, above nothing; kind 0, slot -1.
void DropItemByNumber(TGame& game, TVoltaro* hero, int n, int x, int y);

#define VQX_PICKUP(Name)                                                             \
  class Name : public TItem {                                                        \
   public:                                                                           \
    Name(TGame* game, int x, int y, TVoltaro* hero, uint8_t kind, int slot);         \
    void HeroTouched() override;                                                     \
  }

VQX_PICKUP(TOneUp);    // an extra life, up to 9
VQX_PICKUP(THPSmall);  // health refill 20
VQX_PICKUP(THPBig);    // health refill 100
VQX_PICKUP(TWPSmall);  // weapon refill 20
VQX_PICKUP(TWPBig);    // weapon refill 100
VQX_PICKUP(TLifpot);   // an energy tank, up to 4
VQX_PICKUP(TAmpot);    // a weapon tank, up to 4
VQX_PICKUP(TOmnipot);  // the super tank, one
VQX_PICKUP(TDplate);   // the four letter plates of the power adaptor
VQX_PICKUP(TAplate);
VQX_PICKUP(TKplate);
VQX_PICKUP(TOplate);
VQX_PICKUP(TDJ);    // the dog jet
VQX_PICKUP(TExit);  // the exit unit
VQX_PICKUP(TEB);    // the energy balancer

#undef VQX_PICKUP

// The homing fist part: always hops and falls, whatever its kind, and never blinks out.
class TSA : public TItem {
 public:
  TSA(TGame* game, int x, int y, TVoltaro* hero, uint8_t kind, int slot);
  void Action() override;
  void HeroTouched() override;
};

}  // namespace vqx

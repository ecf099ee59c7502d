// The claw (weapon 5) and the noise (weapon 6).
//
// The claw TRendoClaw (kind 9) stays at the hero's hand through its five entries, a box of its
// own on each, passing guard boxes and hitting once per entry. The noise TKlaxoNoise1 (kind 10)
// grows for 8 ticks, flies 3 px a tick, bounces back off up to seven walls and charges the
// hero when he catches it; the charged noise TKlaxoNoise2 (kind 11) is the shot of that charge.
#pragma once

#include <cstdint>

#include "engine/geometry.h"
#include "stage/hero_attack.h"

namespace vqx {

class TRendoClaw : public TVAObj {
 public:
  // Animation entries 0-4, 4 ticks each; it is gone on tick 2 of the last.
  enum Entry : int { First = 0, Last = 4 };
  TRendoClaw(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner);
  void Action() override;
  // The box of the new entry.
  void OnAnimFrame(int oldIndex, int newIndex) override;
  // "atreflect" only: the claw goes on.
  void Reflect() override;
  // The box goes until the next entry; "athit" unless channel 0 plays it already.
  void HitTarget(TEnemy* target) override;

  // The touch box of an entry, widened by 4 px and mirrored when facing left.
  static TRect BoxOf(int entry, uint8_t dir);
};

// What both noises share: a box of their own by animation entry, taken on creation and on
// the last tick of every entry; a reflection removes them without an explosion; a hit plays
// "athit".
class TKlaxoNoise : public TVAObj {
 public:
  void Reflect() override;
  void HitTarget(TEnemy* target) override;

 protected:
  TKlaxoNoise(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner);
  // The entry's box facing right and how far it moves right facing left; false for an
  // entry without a box of its own (it keeps the last).
  virtual bool EntryBox(int entry, TRect& box, int& leftShift) const = 0;
  void TakeEntryBox(int entry);
  // On the last tick of the current entry, that entry's box.
  void UpdateBox();
};

class TKlaxoNoise1 : public TKlaxoNoise {
 public:
  // Animation entries: 0-3 growing (2 ticks each), 4-5 flying, 6 the jump back to 4; 7-8 the
  // bounce, 9 the jump back to 2.
  enum Entry : int { Growing = 0, Grown = 3, Flying = 4, Bounce = 7, Regrow = 2 };
  static constexpr int kMaxBounces = 7;
  TKlaxoNoise1(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner);
  void Action() override;

  int FBounces = 0;
  int FLastBounceX = -128;
  uint8_t FBouncing = 0;
  uint8_t FJustBounced = 0;

 protected:
  bool EntryBox(int entry, TRect& box, int& leftShift) const override;

 private:
  // The front edge of the box meets a blocked tile at its top or bottom row.
  bool FrontBlocked() const;
};

class TKlaxoNoise2 : public TKlaxoNoise {
 public:
  // Animation entries: 0-4 growing, 5-6 flying, 7 the jump back to 5.
  enum Entry : int { Grown = 4 };
  TKlaxoNoise2(TGame* game, double x, double y, uint8_t dir, TVoltaro* owner);
  void Action() override;

 protected:
  bool EntryBox(int entry, TRect& box, int& leftShift) const override;
};

}  // namespace vqx

// The hero's weapons and support robots in the stage tick: the hero's test world (its fixture
// map, test_hero_fixture.h) armed with a weapon, still targets, and the hero attacks of a
// class.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera.h"
#include "engine/sound.h"
#include "stage/enemy.h"
#include "stage/hero_attack.h"
#include "tests/test_hero_fixture.h"

namespace vqx::test {

inline constexpr int VK_ATTACK = 88, VK_JUMP = 90;

// A still target with the fixture record "damage" (16 x 16): active and never put to sleep or
// woken by the camera, its damage box over the cell, no touch box, every weapon kind doing
// `damage` unless the table is changed.
class TStillTarget : public TEnemy {
 public:
  TStillTarget(TGame* g, int x, int y, int damage = 10, int hp = 20) : TEnemy(g, x, y, 1, g->FVoltaro, "damage") {
    FActive = 1;
    FHP = hp;
    FTouchBox = TRect{};  // it never hurts the hero
    FDamageTable.fill(damage);
  }
  void Action() override {}
  void CheckSpawn() override {}  // one made inactive stays so
  void CheckDespawn() override {}
  bool BirdMayTarget() const override { return BirdMay; }
  bool BirdMay = true;
};

// The hero attacks of class T, in list order.
template <class T>
std::vector<T*> AttacksOf(TGame& g) {
  std::vector<T*> v;
  for (T* o : g.FHeroAttacks->OfType<T>()) v.push_back(o);
  return v;
}
template <class T>
T* FirstAttack(TGame& g) {
  for (T* o : g.FHeroAttacks->OfType<T>()) return o;
  return nullptr;
}
template <class T>
int EffectsOf(TGame& g) {
  int n = 0;
  for (T* o : g.FEffects->OfType<T>()) {
    (void)o;
    ++n;
  }
  return n;
}

// The hero's world with a weapon in hand.
class WeaponWorld : public HeroWorld {
 public:
  explicit WeaponWorld(const ConfigValues& config = {}, const writers::StageMap& map = HeroFixtureMap())
      : HeroWorld(config, map) {}
  // The hero standing at x facing dir with the weapon selected and every energy full, the
  // view's left edge at camX; no attacks, enemies, enemy attacks or effects about, every
  // channel quiet.
  // A tick with Attack up comes first, so that the next Press is a press.
  void Arm(int weapon, int x, uint8_t dir = 0, int camX = 0, int y = kStandY, int state = hsStand) {
    Key(VK_ATTACK, false);
    Tick();
    Place(x, y, state);
    TVoltaro& h = hero();
    h.FDir = dir;
    h.FWeapon = weapon;
    h.FCharge = 0;
    h.FShootTimer = 0;
    h.FEnergy.fill(kHeroMaxHP);
    TGame& game = g();
    game.FCamera->SetX(camX);
    game.FHeroAttacks->Clear(kClearAll);
    game.FEnemies->Clear(kClearAll);
    game.FEnemyAttacks->Clear(kClearAll);
    game.FEffects->Clear(kClearAll);
    game.FSE->Stop(kSeAllChannels);
  }
  // Attack down for one tick (the press), then up.
  void Press() { Tap(VK_ATTACK); }
  TStillTarget* Target(int x, int y, int damage = 10, int hp = 20) {
    return g().FEnemies->Make<TStillTarget>(&g(), x, y, damage, hp);
  }
  int Energy(int weapon) { return hero().FEnergy[static_cast<size_t>(weapon)]; }
  const std::string& ChannelKey(int channel) { return g().FSE->FChannelKeys[static_cast<size_t>(channel)]; }
};

struct Pos {
  int x, y;
  bool operator==(const Pos&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Pos& p) { return o << "(" << p.x << ", " << p.y << ")"; }
inline Pos PosOf(const TRealObj& o) { return {o.FX, o.FY}; }

}  // namespace vqx::test

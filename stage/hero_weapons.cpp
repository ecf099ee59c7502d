// The hero's weapons: switching by 'A' and 'S', the per-tick fire logic with the buster's
// charge, and the buster's fire routines.
//
// The weapon table (numbers, the energy each needs and costs):
//   0 buster, 13 shield          no energy        TBuster, TMiniShot, TChargeShot
//   1-8 boss weapons             10 to 30         the ice cracker ... the bouncing coil
//   9-12 support robots          see each         the dog coil, the jet, the adaptor, the bird
// FireWeapon fires the buster and the shield (0 and 13); every other weapon fires nothing.
// Energy is spent through SpendEnergy.
#include <algorithm>
#include <array>

#include "engine/game.h"
#include "engine/keys.h"
#include "engine/sound.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

namespace {

// The boss whose defeat makes each boss weapon 1-8 available.
constexpr std::array<int, 9> kWeaponBoss = {-1, 1, 3, 5, 6, 2, 8, 7, 0};

// The weapon channel (0) is playing the effect key (the one it started last).
bool ChannelZeroPlays(TGame& g, std::string_view key) {
  return g.FSE->IsPlaying(kSeWeaponChannel) && g.FSE->FChannelKeys[kSeWeaponChannel] == key;
}

// The dog jet is out (a TDakoJet in the enemy attacks): it keeps weapon 10 from being
// switched away. No weapon makes the jet, so it is never out.
bool DakoJetOut(TGame& g) {
  (void)g;
  return false;
}

}  // namespace

bool TVoltaro::WeaponAvailable(int weapon) const {
  if (weapon < 1 || weapon > 8) return false;
  return FGame->FBossSet.test(static_cast<size_t>(kWeaponBoss[static_cast<size_t>(weapon)]));
}

void TVoltaro::StopChargeSound() {
  const std::string& last = FGame->FSE->FChannelKeys[kSeWeaponChannel];
  if (last == "charge_loop" || last == "charge") FGame->FSE->Stop(kSeWeaponChannel);
}

namespace {
void ChangeWeapon(TVoltaro& hero, int weapon) {
  if (weapon == hero.FWeapon) return;
  hero.FWeapon = weapon;
  hero.FCharge = 0;
  hero.StopChargeSound();
  // The shield's guard box goes with the shield.
  hero.FGuardBox = TRect{};
}
}  // namespace

void TVoltaro::SelectBuster() { ChangeWeapon(*this, 0); }

void TVoltaro::SelectPrevWeapon() {
  int next = 0;
  if (FWeapon == 0 || (FWeapon >= 2 && FWeapon <= 8))
    for (int w = (FWeapon == 0 ? 9 : FWeapon) - 1; w >= 1; --w)
      if (WeaponAvailable(w)) {
        next = w;
        break;
      }
  ChangeWeapon(*this, next);
}

void TVoltaro::SelectNextWeapon() {
  int next = 0;
  if (FWeapon >= 0 && FWeapon <= 7)
    for (int w = FWeapon + 1; w <= 8; ++w)
      if (WeaponAvailable(w)) {
        next = w;
        break;
      }
  ChangeWeapon(*this, next);
}

void TVoltaro::SwitchWeapons() {
  TGame& g = *FGame;
  if (FControl == 0 || !g.FHeroAttacks || !g.FHeroAttacks->IsEmpty()) return;
  if (FWeapon == 10 && DakoJetOut(g)) return;
  if (g.KeyDown(kSlotA) && g.KeyDown(kSlotS))
    SelectBuster();
  else if (g.KeyPressed(kSlotA))
    SelectPrevWeapon();
  else if (g.KeyPressed(kSlotS))
    SelectNextWeapon();
}

void TVoltaro::SpendEnergy(int weapon, int cost) {
  if (weapon < 0 || weapon >= kWeaponCount) return;
  int& e = FEnergy[static_cast<size_t>(weapon)];
  e = std::clamp(e - cost, 0, kHeroMaxHP);
}

void TVoltaro::CountCharge() {
  ++FCharge;
  if (FCharge == 30) FGame->FSE->Play("charge", kSeOnce, kSeWeaponChannel, kSeForce);
  if (FCharge == 90) FGame->FSE->Play("charge_loop", kSeLoop, kSeWeaponChannel, kSeForce);
}

void TVoltaro::ShotOrigin(int offsetRight, int offsetLeft, int& x, int& y) const {
  x = FDir == 0 ? FX + offsetRight : FX - offsetLeft;
  y = FState == hsAir ? FY - 4 : FState == hsLadder ? FY - 2 : FY + 3;
}

void TVoltaro::FireBuster(uint8_t fromDog) {
  TGame& g = *FGame;
  int x = 0, y = 0;
  ShotOrigin(20, 20, x, y);
  FShootTimer = 15;
  bool quiet = ChannelZeroPlays(g, "athit");
  for (TRealObj* o : *g.FHeroAttacks)
    if (dynamic_cast<TMiniShot*>(o) || dynamic_cast<TChargeShot*>(o)) quiet = true;
  g.FHeroAttacks->Make<TBuster>(&g, x, y, FDir, this, fromDog);
  if (!quiet) g.FSE->Play("buster", kSeOnce, kSeWeaponChannel, kSeForce);
}

void TVoltaro::FireMiniShot() {
  TGame& g = *FGame;
  int x = 0, y = 0;
  ShotOrigin(27, 27, x, y);
  FShootTimer = 15;
  g.FHeroAttacks->Make<TMiniShot>(&g, x, y, FDir, this);
  g.FSE->Play("minishot", kSeOnce, kSeWeaponChannel, kSeForce);
}

void TVoltaro::FireChargeShot() {
  TGame& g = *FGame;
  int x = 0, y = 0;
  ShotOrigin(22, 22, x, y);
  FShootTimer = 15;
  g.FHeroAttacks->Make<TChargeShot>(&g, x, y, FDir, this);
  g.FSE->Play("chargeshot", kSeOnce, kSeWeaponChannel, kSeForce);
}

void TVoltaro::FireBusterWeapon(bool mayShoot) {
  TGame& g = *FGame;
  if (g.FHeroAttacks->Count() <= 2) {
    if (g.KeyPressed(kSlotAttack) && mayShoot && FCharge <= 29) {
      // A charge shot still out (the oldest attack) holds the buster back.
      if (!dynamic_cast<TChargeShot*>(g.FHeroAttacks->First())) FireBuster(0);
    } else if (g.KeyUp(kSlotAttack) && FState != hsSlide) {
      if (FCharge >= 90)
        FireChargeShot();
      else if (FCharge >= 30)
        FireMiniShot();
      FCharge = 0;
    } else if (g.KeyHeld(kSlotAttack) || (FState == hsSlide && FCharge >= 30)) {
      CountCharge();
    }
  }
  if (FWeapon == 13) {
    if (FState == hsStand)
      FGuardBox = FDir == 0 ? TRect{21, 8, 26, 31} : TRect{5, 8, 10, 31};
    else
      FGuardBox = TRect{};
  }
}

void TVoltaro::FireWeapon() {
  if (FShootTimer > 0) --FShootTimer;
  TGame& g = *FGame;
  if (FControl == 0 || FGooTimer != 0 || !g.FHeroAttacks) return;
  if (FState == hsLadder && (FAnimIndex == 2 || FAnimIndex == 3)) return;
  const bool mayShoot = FState == hsStand || FState == hsWalk || FState == hsAir || FState == hsLadder;
  switch (FWeapon) {
    case 0:
    case 13:
      FireBusterWeapon(mayShoot);
      break;
    default:
      // Weapons 1-8 (the boss weapons) and 9-12 (the support robots) fire nothing.
      break;
  }
}

void TVoltaro::HaltForDocking() {
  FControl = 0;
  FDockTimer = 0;
  FAnimIndex = 0;
  FAnimTick = 0;
}

void TVoltaro::AdaptorEquipped() {
  FControl = 1;
  FDockTimer = 0;
  FGame->FWorldFrozen = 0;
  FAdaptorOn = 1;
  FFistReady = 1;
}

}  // namespace vqx

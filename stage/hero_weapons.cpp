// The hero's weapons: switching and the per-tick fire logic. Only what the hero's body needs
// is here so far; the weapon table, the fire routines and the charge come with the hero's
// attacks.
#include "engine/game.h"
#include "stage/hero.h"

namespace vqx {

void TVoltaro::SwitchWeapons() {
  // Switching by 'A' and 'S' (with an empty hero-attack list) joins here with the weapons.
}

void TVoltaro::FireWeapon() {
  if (FShootTimer > 0) --FShootTimer;
  // The fire logic by weapon joins here with the hero's attacks.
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

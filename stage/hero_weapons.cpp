// The hero's weapons: switching by 'A' and 'S', the per-tick fire logic of every weapon with
// its charges, limits and costs, and the fire routines that put the attacks and the support
// robots into the game.
//
// The weapon table (numbers, the energy each needs and costs):
//   0 buster, 13 shield          no energy        TBuster, TMiniShot, TChargeShot
//   1 ice cracker                10               TVGCracker, splitting into TVGMini
//   2 thunder strike             10               TElekronStrike, splitting into TMiniStrike
//   3 scrap shield               30               three TScrapoShield
//   4 flame wheel                20               TCindrelWheel
//   5 claw                       10               TRendoClaw
//   6 noise                      10 (charged: 0)  TKlaxoNoise1, TKlaxoNoise2
//   7 bubble bomb                20               TVHazaroWrap or the mine TVHazaroTrap
//   8 bouncing coil              10 (charged: 20) two TZiboCoil1, two TZiboCoil2
//   9 dog coil                   20 a launch      TDakoCoil, then dog busters
//   10 dog jet                   10               TDakoJet (an enemy attack), then dog busters
//   11 power adaptor             none             TDakoEquip, then TKnukko and busters
//   12 support bird              drained by it    TPipo, then busters
#include <algorithm>
#include <array>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/sound.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "stage/weapons/bomb_coil.h"
#include "stage/weapons/claw_noise.h"
#include "stage/weapons/cracker_strike.h"
#include "stage/weapons/dog_jet.h"
#include "stage/weapons/shield_wheel.h"
#include "stage/weapons/support_dog.h"
#include "stage/weapons/support_fist_bird.h"
#include "stage/weapons/weapon_parts.h"

namespace vqx {

namespace {

// The boss whose defeat makes each boss weapon 1-8 available.
constexpr std::array<int, 9> kWeaponBoss = {-1, 1, 3, 5, 6, 2, 8, 7, 0};

// The number of hero attacks of class T.
template <class T>
int CountOf(TGame& g) {
  int n = 0;
  for (T* o : g.FHeroAttacks->OfType<T>()) {
    (void)o;
    ++n;
  }
  return n;
}

}  // namespace

// The search of kWeaponBoss the other way round: boss 5 stands at index 3, so the answer is weapon
// 3. A boss without an entry, such as 4, gives 0, the buster's number, so 0 here means no weapon.
int WeaponOfBoss(int boss) {
  for (int weapon = 1; weapon <= 8; ++weapon)
    if (kWeaponBoss[static_cast<size_t>(weapon)] == boss) return weapon;
  return 0;
}

// The range test must come first: entry 0 of the table is -1, which would turn into a huge index.
// The buster therefore counts as not available, and the two selectors fall back to it by
// themselves.
bool TVoltaro::WeaponAvailable(int weapon) const {
  if (weapon < 1 || weapon > 8) return false;
  return FGame->FBossSet.test(static_cast<size_t>(kWeaponBoss[static_cast<size_t>(weapon)]));
}

// The shots sound on this channel too, so it is stopped only while its recorded key is a charge
// sound; a shot's sound is left to finish.
void TVoltaro::StopChargeSound() {
  const std::string& last = FGame->FSE->FChannelKeys[kSeWeaponChannel];
  if (last == "charge_loop" || last == "charge") FGame->FSE->Stop(kSeWeaponChannel);
}

namespace {
void ChangeWeapon(TVoltaro& hero, int weapon) {
  // Choosing the weapon he already holds keeps a charge under way, for instance when no other
  // weapon is available and the selector ends at 0 again.
  if (weapon == hero.FWeapon) return;
  hero.FWeapon = weapon;
  // All weapons share this one counter but read it differently. A buster charge of 90 carried over
  // to weapon 6 would let its charged shot out at once, and 8 uses -1 as a mark.
  hero.FCharge = 0;
  hero.StopChargeSound();
  // The shield's guard box goes with the shield.
  hero.FGuardBox = TRect{};
}
}  // namespace

void TVoltaro::SelectBuster() { ChangeWeapon(*this, 0); }

// Walks down to the nearest available weapon and ends at the buster. From 0 the walk begins at 8,
// so the choice wraps round; from 5 with only 2 available it tries 4, 3 and 2. Weapon 1 and those
// above 8 go straight to 0.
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

// The same walk upwards: 0 begins at 1, and 8 or more goes back to the buster, as does a walk that
// finds nothing above.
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
  // One attack or support robot left in the list blocks the switch, so the weapon cannot change
  // under an object that belongs to it.
  if (FControl == 0 || !g.FHeroAttacks || !g.FHeroAttacks->IsEmpty()) return;
  if (FWeapon == 10 && DakoJetOut(g)) return;
  // Both keys together must be tested before the single presses; otherwise the second key going
  // down would step to a neighbour instead of choosing the buster.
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
  // A cost above what is left empties the weapon instead of going negative: 5 less 10 gives 0. The
  // callers test for enough energy before they fire.
  e = std::clamp(e - cost, 0, kHeroMaxHP);
}

// The sounds start on the exact counts, so each starts once per charge although the counter runs
// on past 90. The same 30 and 90 are the steps that the release of the key tests.
void TVoltaro::CountCharge() {
  ++FCharge;
  if (FCharge == 30) FGame->FSE->Play("charge", kSeOnce, kSeWeaponChannel, kSeForce);
  if (FCharge == 90) FGame->FSE->Play("charge_loop", kSeLoop, kSeWeaponChannel, kSeForce);
}

// Both offsets are measured from FX, so each shot brings its own pair: with FX 100 and offsets 24
// and 23 it starts at 124 facing right and at 77 facing left. The height follows the pose, not the
// weapon.
void TVoltaro::ShotOrigin(int offsetRight, int offsetLeft, int& x, int& y) const {
  x = FDir == 0 ? FX + offsetRight : FX - offsetLeft;
  y = FState == hsAir ? FY - 4 : FState == hsLadder ? FY - 2 : FY + 3;
}

void TVoltaro::FireBuster(uint8_t fromDog) {
  TGame& g = *FGame;
  int x = 0, y = 0;
  ShotOrigin(20, 20, x, y);
  FShootTimer = 15;
  // Only the sound is held back, never the shot: the buster would play on the weapon channel,
  // where the mini shot and the charge shot have their own sounds.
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
  // Two or fewer attacks leave room for one more, so three at most come from here. With three out,
  // neither a press nor a release nor a held key is looked at.
  if (g.FHeroAttacks->Count() <= 2) {
    if (g.KeyPressed(kSlotAttack) && mayShoot && FCharge <= 29) {
      // A charge shot still out (the oldest attack) holds the buster back.
      if (!dynamic_cast<TChargeShot*>(g.FHeroAttacks->First())) FireBuster(0);
    } else if (g.KeyUp(kSlotAttack) && FState != hsSlide) {
      // A release at 95 gives the charge shot, at 45 the mini shot, at 12 nothing; the count is
      // cleared in each case. The charge sound needs no stop of its own, as both shots play on its
      // channel and below 30 none has started.
      if (FCharge >= 90)
        FireChargeShot();
      else if (FCharge >= 30)
        FireMiniShot();
      FCharge = 0;
    } else if (g.KeyHeld(kSlotAttack) || (FState == hsSlide && FCharge >= 30)) {
      CountCharge();
    }
  }
  // Outside the limit on attacks, so that the guard also stands with three shots out. The left box
  // is the right one mirrored in the 32 px cell: 21 to 26 becomes 31 - 26 = 5 to 31 - 21 = 10.
  if (FWeapon == 13) {
    if (FState == hsStand)
      FGuardBox = FDir == 0 ? TRect{21, 8, 26, 31} : TRect{5, 8, 10, 31};
    else
      FGuardBox = TRect{};
  }
}

void TVoltaro::FireWeapon() {
  // Counted before the returns below, so a shooting pose also runs out while he has no control or
  // is covered in goo.
  if (FShootTimer > 0) --FShootTimer;
  TGame& g = *FGame;
  if (FControl == 0 || FGooTimer != 0 || !g.FHeroAttacks) return;
  // Pose 2 is the one Draw picks at the top of a ladder. In these two poses nothing fires, and a
  // charge neither grows nor is released.
  if (FState == hsLadder && (FAnimIndex == 2 || FAnimIndex == 3)) return;
  // Handed on instead of returning here, because some steps go on without it: charging, releasing
  // a charge and throwing the raised shield.
  const bool mayShoot = FState == hsStand || FState == hsWalk || FState == hsAir || FState == hsLadder;
  switch (FWeapon) {
    case 0:
    case 13:
      FireBusterWeapon(mayShoot);
      break;
    case 6:
      FireNoiseWeapon(mayShoot);
      break;
    case 8:
      FireCoilWeapon(mayShoot);
      break;
    case 11:
      FireAdaptorWeapon(mayShoot);
      break;
    default:
      FireBossWeapon(mayShoot);
      break;
  }
}

void TVoltaro::FireBossWeapon(bool mayShoot) {
  TGame& g = *FGame;
  // Taken once, before anything fires. The energy limits below equal the costs in the fire
  // routines; change both together, or a shot could leave for less than its price.
  const int n = g.FHeroAttacks->Count();
  const bool pressed = g.KeyPressed(kSlotAttack);
  auto energy = [&](int weapon) { return FEnergy[static_cast<size_t>(weapon)]; };
  switch (FWeapon) {
    case 1:
      if (n == 0 && pressed && mayShoot && energy(1) >= 10)
        FireCracker(g.KeyDown(kSlotUp) ? 0 : g.KeyDown(kSlotDown) ? 1 : 2);
      break;
    case 2:
      if (n == 0 && pressed && mayShoot && energy(2) >= 10) FireElekronStrike();
      break;
    case 3:
      if (!pressed) break;
      if (n == 0 && mayShoot && energy(3) >= 30)
        RaiseScrapoShield();
      else if (n >= 1 && FState <= hsLadder)
        ThrowScrapoShield();
      break;
    case 4:
      if (FShootTimer == 0 && n == 0 && pressed && mayShoot && energy(4) >= 20)
        FireCindrelWheel();
      else if (n == 1 && g.KeyIdle(kSlotAttack))  // up, and not just released
        LaunchCindrelWheel();
      break;
    case 5:
      if (pressed && n == 0 && mayShoot && energy(5) >= 10) FireRendoClaw();
      break;
    case 7:
      if (!pressed || !mayShoot || energy(7) < 20) break;
      if (g.KeyDown(kSlotDown) && (FState == hsStand || FState == hsWalk)) {
        // With three mines out, a press with down held does nothing; it does not turn into a
        // bubble. In the air or on a ladder down is ignored and the bubble branch is taken.
        if (CountOf<TVHazaroTrap>(g) < 3) PlaceHazaroTrap();
      } else if (CountOf<TVHazaroWrap>(g) == 0 && CountOf<TVHazaroBomb>(g) == 0) {
        const bool sideways = g.KeyDown(kSlotRight) || g.KeyDown(kSlotLeft);
        FireHazaroWrap(sideways ? TVHazaroWrap::Fast : g.KeyDown(kSlotUp) ? TVHazaroWrap::Slow : TVHazaroWrap::Forward);
      }
      break;
    case 9:
      if (!pressed || !mayShoot) break;
      // The first press calls the dog, later ones shoot. With less than 20 energy and no dog out
      // he still has his three busters.
      if (CountOf<TDakoCoil>(g) == 0 && energy(9) >= 20)
        CallDakoCoil();
      else if (CountOf<TBuster>(g) < 3)
        FireBuster(1);
      break;
    case 10:
      // Every shot of the dog jet's weapon needs energy; the jet itself drains it.
      if (!pressed || !mayShoot || energy(10) < 10) break;
      if (!DakoJetOut(g))
        CallDakoJet();
      else if (CountOf<TBuster>(g) < 3)
        FireBuster(1);
      break;
    case 12:
      if (n <= 2 && pressed && mayShoot) {
        // The bird itself counts among the attacks, so beside it there is room for two busters,
        // and without it for three.
        if (energy(12) >= 1 && n == 0)
          CallPipo();
        else
          FireBuster(0);
      }
      break;
    default:
      break;
  }
}

void TVoltaro::FireNoiseWeapon(bool mayShoot) {
  TGame& g = *FGame;
  if (g.FHeroAttacks->Count() < 2 && g.KeyPressed(kSlotAttack)) {
    bool fired = true;
    if (mayShoot && FCharge == 0 && FEnergy[6] >= 10)
      FireKlaxoNoise();
    else if (FCharge >= 30)
      FireChargedKlaxoNoise();
    else
      fired = false;
    if (fired) {
      FCharge = 0;
      // Needed when the fire routine stayed silent because of "athit": the channel would then
      // still hold the charge loop.
      StopChargeSound();
    }
  }
  // The charge comes only from catching the noise's own shot; it counts on from there.
  if (FCharge >= 30) {
    ++FCharge;
    if (FCharge == 90) g.FSE->Play("charge_loop", kSeLoop, kSeWeaponChannel, kSeForce);
  }
}

void TVoltaro::FireCoilWeapon(bool mayShoot) {
  TGame& g = *FGame;
  if (FShootTimer == 0 && g.FHeroAttacks->Count() <= 2 && g.KeyPressed(kSlotAttack) && mayShoot && FEnergy[8] >= 10) {
    FShootTimer = 18;  // the coils leave 12 ticks later
  } else if (FShootTimer == 6) {
    // The timer was set to 18 and drops by one before each later call, so 6 is met once, 12 ticks
    // after the press. The sign of the charge tells which pair leaves: -1 is the charged one.
    if (FCharge >= 0) {
      FireZiboCoil();
    } else if (FCharge == -1) {
      FireChargedZiboCoil(g.KeyDown(kSlotUp) ? "High" : g.KeyDown(kSlotDown) ? "Low" : "Normal");
      FCharge = 0;
    }
  } else if (FCharge > 0 && g.KeyUp(kSlotAttack)) {
    // A release at 40 only drops the charge; at 95 with 20 energy it starts the pose and leaves
    // the mark for the branch above.
    if (!mayShoot || FCharge < 90 || FEnergy[8] < 20) {
      FCharge = 0;
    } else {
      FShootTimer = 18;
      FCharge = -1;  // the charged pair leaves with the pose
    }
    StopChargeSound();
  } else if (FShootTimer == 0 && FEnergy[8] >= 20 && g.KeyHeld(kSlotAttack)) {
    CountCharge();
  }
}

void TVoltaro::FireAdaptorWeapon(bool mayShoot) {
  TGame& g = *FGame;
  const int n = g.FHeroAttacks->Count();
  if (!FAdaptorOn) {
    if (g.KeyPressed(kSlotAttack) && mayShoot && n == 0) CallDakoEquip();
    return;
  }
  // While the fist is away everything waits, the busters and the charging too, until FFistReady is
  // set again.
  if (n > 2 || !FFistReady) return;
  if (g.KeyPressed(kSlotAttack) && mayShoot && FCharge < 30) {
    FireBuster(0);
  } else if (g.KeyUp(kSlotAttack) && FState != hsSlide) {
    if (FCharge >= 90)
      FireKnukko();
    else if (FCharge >= 30)
      g.FSE->Stop(kSeWeaponChannel);
    FCharge = 0;
  } else if (g.KeyHeld(kSlotAttack)) {
    CountCharge();
  }
}

// ---- The fire routines of the boss weapons and the support robots ----

void TVoltaro::PlayFireSound(std::string_view key, bool always) {
  if (always || !ChannelZeroPlays(*FGame, "athit")) FGame->FSE->Play(key, kSeOnce, kSeWeaponChannel, kSeForce);
}

// Only a walk is changed, since air and ladder have shooting poses of their own. The old control
// value is put back because SetState must not see the held direction in between.
void TVoltaro::StandForPose() {
  if (FState != hsWalk) return;
  const uint8_t control = FControl;
  FControl = 0;
  SetState(hsStand, 0);
  FControl = control;
}

void TVoltaro::FireCracker(int aim) {
  TGame& g = *FGame;
  int x = 0, y = 0;
  ShotOrigin(24, 23, x, y);
  SpendEnergy(1, 10);
  FShootTimer = 15;
  g.AddHeroAttack(new TVGCracker(&g, x, y, FDir, this, aim));
  PlayFireSound("gcracker");
}

void TVoltaro::FireElekronStrike() {
  TGame& g = *FGame;
  int x = 0, y = 0;
  ShotOrigin(1, 17, x, y);
  SpendEnergy(2, 10);
  FShootTimer = 15;
  g.AddHeroAttack(new TElekronStrike(&g, x, y, FDir, this));
  PlayFireSound("estrike");
}

void TVoltaro::RaiseScrapoShield() {
  TGame& g = *FGame;
  SpendEnergy(3, 30);
  FShootTimer = 24;
  StandForPose();
  for (int index = 1; index <= 3; ++index) g.AddHeroAttack(new TScrapoShield(&g, this, index));
}

void TVoltaro::ThrowScrapoShield() {
  bool thrown = false;
  for (TScrapoShield* piece : FGame->FHeroAttacks->OfType<TScrapoShield>())
    if (piece->FMode == TScrapoShield::Orbiting) {
      piece->FMode = TScrapoShield::Thrown;
      thrown = true;
    }
  if (thrown) PlayOnChannelZero(*FGame, "thunder");
}

void TVoltaro::FireCindrelWheel() {
  TGame& g = *FGame;
  SpendEnergy(4, 20);
  FShootTimer = 24;
  StandForPose();
  g.AddHeroAttack(new TCindrelWheel(&g, this));
  PlayFireSound("cwheel");
}

void TVoltaro::LaunchCindrelWheel() {
  auto* wheel = dynamic_cast<TCindrelWheel*>(FGame->FHeroAttacks->First());
  // The wheel must have been held to count 30. A key let go earlier loses nothing: the next ticks
  // ask again, and the wheel leaves when it gets there.
  if (wheel && wheel->FMode == TCindrelWheel::Held && wheel->FCounter >= 30) wheel->Launch();
}

void TVoltaro::FireRendoClaw() {
  TGame& g = *FGame;
  const int x = FDir == 0 ? FX + 4 : FX - 20;
  const int y = FY + (FState == hsAir ? -6 : FState == hsLadder ? -4 : 0);
  SpendEnergy(5, 10);
  FShootTimer = 20;
  g.AddHeroAttack(new TRendoClaw(&g, x, y, FDir, this));
  g.FSE->Play("claw", kSeOnce, kSeAnyChannel, kSeForce);
}

void TVoltaro::FireKlaxoNoise() {
  TGame& g = *FGame;
  const int x = FDir == 0 ? FX + 29 : FX - 29;
  const int y = FY + (FState == hsAir ? 4 : FState == hsLadder ? 6 : 11);
  SpendEnergy(6, 10);
  FShootTimer = 15;
  g.AddHeroAttack(new TKlaxoNoise1(&g, x, y, FDir, this));
  PlayFireSound("kn1");
}

void TVoltaro::FireChargedKlaxoNoise() {
  TGame& g = *FGame;
  int x = 0, y = 0;
  ShotOrigin(31, 47, x, y);
  FShootTimer = 15;
  g.AddHeroAttack(new TKlaxoNoise2(&g, x, y, FDir, this));
  FCharge = 0;
  PlayFireSound("kn2");
}

namespace {
// Where the bubble and the mine leave the hero.
void BubblePlace(const TVoltaro& hero, int& x, int& y) {
  // One pixel higher than ShotOrigin in each pose: -5, -3 and 2 against its -4, -2 and 3.
  x = hero.FDir == 0 ? hero.FX + 20 : hero.FX - 21;
  y = hero.FY + (hero.FState == hsAir ? -5 : hero.FState == hsLadder ? -3 : 2);
}
}  // namespace

void TVoltaro::FireHazaroWrap(int aim) {
  TGame& g = *FGame;
  int x = 0, y = 0;
  BubblePlace(*this, x, y);
  SpendEnergy(7, 20);
  FShootTimer = 15;
  g.AddHeroAttack(new TVHazaroWrap(&g, x, y, FDir, aim, this));
  PlayFireSound("hwrap", true);
}

void TVoltaro::PlaceHazaroTrap() {
  TGame& g = *FGame;
  int x = 0, y = 0;
  BubblePlace(*this, x, y);
  SpendEnergy(7, 20);
  FShootTimer = 15;
  g.AddHeroAttack(new TVHazaroTrap(&g, x, y, FDir, this));
}

namespace {
// Where the pair of coils leaves the hero: the right-moving and the left-moving one.
void CoilPlaces(const TVoltaro& hero, int& rightX, int& leftX, int& y) {
  // Both coils leave whichever way he faces; the facing only shifts the pair. Standing at FX 100
  // they start at 126 and 93 facing right, and at 123 and 90 facing left.
  const bool facingRight = hero.FDir == 0;
  if (hero.FState == hsAir) {
    rightX = hero.FX + (facingRight ? 24 : 25);
    leftX = hero.FX - (facingRight ? 9 : 8);
    y = hero.FY - 12;
  } else if (hero.FState == hsLadder) {
    rightX = hero.FX + (facingRight ? 23 : 24);
    leftX = hero.FX - (facingRight ? 8 : 7);
    y = hero.FY - 11;
  } else {
    rightX = hero.FX + (facingRight ? 26 : 23);
    leftX = hero.FX - (facingRight ? 7 : 10);
    y = hero.FY - 5;
  }
}
}  // namespace

void TVoltaro::FireZiboCoil() {
  TGame& g = *FGame;
  int rightX = 0, leftX = 0, y = 0;
  CoilPlaces(*this, rightX, leftX, y);
  SpendEnergy(8, 10);
  g.AddHeroAttack(new TZiboCoil1(&g, rightX, y, 0, this));
  g.AddHeroAttack(new TZiboCoil1(&g, leftX, y, 1, this));
  PlayFireSound("zibocoil");
}

void TVoltaro::FireChargedZiboCoil(std::string_view mode) {
  TGame& g = *FGame;
  int rightX = 0, leftX = 0, y = 0;
  CoilPlaces(*this, rightX, leftX, y);
  SpendEnergy(8, 20);
  g.AddHeroAttack(new TZiboCoil2(&g, rightX, y, 0, this, mode));
  g.AddHeroAttack(new TZiboCoil2(&g, leftX, y, 1, this, mode));
  PlayFireSound("zibocoil");
}

void TVoltaro::CallDakoCoil() { FGame->AddHeroAttack(new TDakoCoil(FGame, FX, FY, FDir, this)); }

// It goes into the enemy attacks, so the count of hero attacks does not include it; whoever needs
// to know must ask DakoJetOut.
void TVoltaro::CallDakoJet() { FGame->AddEnemyAttack(new TDakoJet(FGame, FX, FY, FDir, this)); }

// Being a hero attack, the dog on his way blocks both a second call and a weapon switch.
void TVoltaro::CallDakoEquip() { FGame->AddHeroAttack(new TDakoEquip(FGame, FX, FY, FDir, this)); }

void TVoltaro::FireKnukko() {
  TGame& g = *FGame;
  FShootTimer = 15;
  g.AddHeroAttack(new TKnukko(&g, FDir == 0 ? FX + 11 : FX - 12, FY, FDir, this));
  // Closes FireAdaptorWeapon to further shots and moves WeaponCell to the poses without the fist.
  FFistReady = 0;
  PlayFireSound("hwrap", true);
}

void TVoltaro::CallPipo() {
  TGame& g = *FGame;
  // He starts 16 px outside the top left corner of the view. The energy is not touched here.
  g.AddHeroAttack(new TPipo(&g, g.FCamera->X - 16, g.FCamera->Y - 16, 0, this));
  PlayOnChannelZero(g, "pipo");
}

// Without control he neither fires nor switches. The timer must start at 0 because WeaponCell
// reads the docking pose from it: 0 gives column 64, each 3 ticks move one cell on, and from 21 it
// stays at 288.
void TVoltaro::HaltForDocking() {
  FControl = 0;
  FDockTimer = 0;
  FAnimIndex = 0;
  FAnimTick = 0;
}

// Ends what HaltForDocking began. The fist must be ready from the start, or FireAdaptorWeapon
// would return before the first shot.
void TVoltaro::AdaptorEquipped() {
  FControl = 1;
  FDockTimer = 0;
  FGame->FWorldFrozen = 0;
  FAdaptorOn = 1;
  FFistReady = 1;
}

}  // namespace vqx

// The elevator ride, the lifts, the generator and the right-limit controller.
#include "enemies/scrapo/scrapo_machines.h"

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "enemies/common_walkers.h"
#include "enemies/scrapo/scrapo_rides.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"
#include "stage/scripts/scrapo.h"

namespace vqx {

using scrapo::GoToEntry;

namespace {
// The elevator's sounds and the generator's loop share this channel, which is why the generator
// looks for its own "lift" key before it stops anything here.
constexpr int kChannelMachine = 4;
}  // namespace

// ---- The elevator ride ----

TElevatorController::TElevatorController(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int unused)
    : TEnemy(game, x, y, dir, hero, "btank") {
  (void)unused;
  // Sheet, health and boxes from the borrowed record are dropped, the saved boxes too, so that
  // restoring from them brings nothing back.
  FBitmap = nullptr;
  FWidth = FHeight = 32;
  FHP = 0;
  ClearBoxes();
  FSavedBoxes = TBoxes{};
  FTargetable = 0;
  game->FSE->Play("elevator_start", kSeOnce, kChannelMachine, kSeForce);
  game->FTriggersOn = 0;  // the room's exits wait for the ride's end
}

void TElevatorController::Respawn() {
  TEnemy::Respawn();
  FHP = 0;
}

// Ticks 1 to 660 scroll the backdrop; from tick 661 the exits are switched on again, but only
// while the hero is alive.
void TElevatorController::Action() {
  TGame& g = *FGame;
  ++FCounter;
  if (FCounter <= kRideTicks) {
    if (TScrapoUnit* unit = ScrapoUnitOf(g)) {
      if (g.FSceneNo == 2) {
        --unit->FBackdropScroll;
        // The scroll repeats every 224 pixels: from a start of 1000 it counts down to 777, and the
        // next step, 776, becomes 1000 again. The full ride is two such rounds and 212 pixels.
        if (unit->FBackdropScroll <= unit->FBackdropScrollStart - 224) unit->FBackdropScroll = unit->FBackdropScrollStart;
      } else if (g.FSceneNo == 7) {
        ++unit->FBackdropScroll;
        if (unit->FBackdropScroll >= unit->FBackdropScrollStart + 224) unit->FBackdropScroll = unit->FBackdropScrollStart;
      }
    }
  } else if (FHero && FHero->FHP > 0) {
    g.FTriggersOn = 1;
  }
  if (FCounter == 120) g.FSE->Play("elevator_loop", kSeLoop, kChannelMachine, kSeForce);
  if (FCounter == 570) g.FSE->Play("elevator_end", kSeOnce, kChannelMachine, kSeForce);
}

// ---- The lifts ----

TLift::TLift(TGame* game, int x, int y, TVoltaro* hero, const char* name, int rows, uint8_t movesDown)
    : TScrapoFixture(game, x, y, 0, hero, name), FMovesDown(movesDown), FRows(rows) {
  // At rest it is part of the map.
  FSolidBox = TRect{};
  // Pixels become tile indices, so an X of 2160 marks columns 135 and 136. These solid tiles carry
  // the hero while the lift's own box is empty.
  const int tx = FX / 16, ty = FY / 16;
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < FRows; ++r) game->SetTileAttr(tx + c, ty + r, 15);
}

bool TLift::FreesTile(int column, int row) const {
  (void)column, (void)row;
  return true;
}

// Swaps the solid map tiles for the lift's own box. Tiles are freed only at the spawn height,
// because anywhere else the tiles under the lift are not the ones it marked. Stop() changes only
// the animation entry, so a lift halted on its way keeps its box.
void TLift::Start(uint8_t movesDown) {
  GoToEntry(*this, eMoving);
  FSolidBox = FSavedBoxes.Solid;
  if (FY == FSpawnY) {
    const int tx = FX / 16, ty = FY / 16;
    for (int c = 0; c < 2; ++c)
      for (int r = 0; r < FRows; ++r)
        if (FreesTile(tx + c, ty + r)) FGame->SetTileAttr(tx + c, ty + r, 0);
  }
  FMovesDown = movesDown;
}

void TLift::Action() {
  if (!Moving()) return;
  const TCamera& cam = *FGame->FCamera;
  if (FMovesDown) {
    AddY(1);
    // Past the lower limit it comes back 64 pixels above the upper one. Going up, with Top at 224,
    // it wraps at 159, the first Y whose lower edge has passed the limit.
    if (FY > cam.Bottom) SetY(cam.Top - 64);
  } else {
    AddY(-1);
    if (FY + 64 < cam.Top) SetY(cam.Bottom);
  }
}

// The squeeze test comes first, on the hero's position before he is carried, with a probe depth
// that depends on his state. A crushed hero is left where he is; otherwise he is carried or landed
// and then set to the exact standing height.
void TLift::LandHero() {
  TVoltaro& hero = *FHero;
  TGame& g = *FGame;
  bool squeezed = false;
  if (hero.FState == hsAir)
    squeezed = g.IsTileBlocked(hero.FX + 16, hero.FY + 1);
  else
    squeezed = g.IsTileBlocked(hero.FX + 16, hero.FY + (hero.FState == hsSlide ? 12 : 8));
  if (squeezed) {
    hero.Die();
    return;
  }
  if ((hero.FState == hsStand || hero.FState == hsWalk) && Moving()) {
    hero.MoveY(kFollowCamera, FMovesDown ? 1 : -1);
  } else if (hero.FState == hsAir && hero.FSpeedY > 0) {
    hero.FSpeedY = 0;
    hero.SetState(hsStand, 1);
    hero.PlaySound("tyakuti", kSeHeroChannel);
  }
  hero.SetY(FY + FSolidBox.Top - 30);
}

// In the air the hero loses his upward speed and is put under the lift; he dies only if it is
// descending and one of two points near his feet is blocked. On the ground a descending lift kills
// him at once.
void TLift::StopHeroHead() {
  TVoltaro& hero = *FHero;
  TGame& g = *FGame;
  const bool down = Moving() && FMovesDown;
  if (hero.FState == hsAir) {
    if (hero.FSpeedY < 0) hero.FSpeedY = 0;
    hero.SetY(FY + FSolidBox.Bottom - 1);
    if (down && (g.IsTileBlocked(hero.FX + 10, hero.FY + 26) || g.IsTileBlocked(hero.FX + 21, hero.FY + 26)))
      hero.Die();
  } else if (down) {
    hero.Die();
  }
}

void TLift::BlockHeroLeft() {
  if (scrapo::LiftSideApplies(*this, *FHero)) TEnemy::BlockHeroLeft();
}

void TLift::BlockHeroRight() {
  if (scrapo::LiftSideApplies(*this, *FHero)) TEnemy::BlockHeroRight();
}

// The direction given here lasts only until Start() sets the generator's choice.
TLiftSmall::TLiftSmall(TGame* game, int x, int y, TVoltaro* hero, uint8_t movesDown)
    : TLift(game, x, y, hero, "lift_small", 2, movesDown) {}

// The small lift leaves the tiles that show a front-layer chip (a wall beside its shaft).
bool TLiftSmall::FreesTile(int column, int row) const { return FGame->FrontChip(column, row) == 65535; }

TLiftBig::TLiftBig(TGame* game, int x, int y, TVoltaro* hero) : TLift(game, x, y, hero, "lift_big", 4, 1) {}

// ---- The generator ----

TDynamo::TDynamo(TGame* game, int x, int y, TVoltaro* hero) : TScrapoFixture(game, x, y, 0, hero, "dynamo") {
  FMagnets = game->StageId() == TStageId::Scrapo && game->FSceneNo == 13 ? 1 : 0;
}

TDynamo::~TDynamo() {
  if (FGame && FGame->FSE && FGame->FSE->FChannelKeys[kChannelMachine] == "lift") FGame->FSE->Stop(kChannelMachine);
}

bool TDynamo::HitByShot(TVAObj* shot) {
  if (shot->FWeaponKind != wkStrike && shot->FWeaponKind != wkStrikeMini) return false;
  return TEnemy::HitByShot(shot);
}

// The running state must be noted before GoToEntry, which changes the entry it is read from. The
// empty damage box keeps further shots out until Action() has finished the switch, and the
// refilled health keeps hits from adding up.
void TDynamo::ShotArrived(TVAObj* shot) {
  FHP = 280;
  FWasRunning = FAnimIndex != eOff ? 1 : 0;
  GoToEntry(*this, eSwitch);
  FAnimLoops = 0;
  FDamageBox = TRect{};
  FShotDir = shot->FDir;
}

void TDynamo::Action() {
  TGame& g = *FGame;
  const bool switching = FAnimIndex == eSwitch || FAnimIndex == eSwitch + 1;
  // Nothing is switched until the animation has looped ten times.
  if (!switching || FAnimLoops < kSwitchLoops) return;
  const bool on = FWasRunning == 0;
  if (FMagnets)
    SwitchCrane(on);
  else
    SwitchLifts(on);
  GoToEntry(*this, on ? eRunning : eOff);
  FAnimLoops = 0;
  FDamageBox = FSavedBoxes.Damage;
  if (!on) {
    if (g.FSE->FChannelKeys[kChannelMachine] == "lift") g.FSE->Stop(kChannelMachine);
  } else {
    g.FSE->Play("lift", kSeLoop, kChannelMachine, kSeForce);
  }
}

void TDynamo::SwitchCrane(bool on) {
  TGame& g = *FGame;
  for (TChain* c : g.FEnemies->OfType<TChain>()) c->FRunning = on ? 1 : 0;
  for (TMagnet* m : g.FEnemies->OfType<TMagnet>()) m->Run(on);
  // Blocks follow the chains' state so that both halt and climb together; one hanging from a
  // magnet falls when the power goes.
  for (TMagnetDust* d : g.FEnemyAttacks->OfType<TMagnetDust>()) {
    d->FRising = on ? 1 : 0;
    if (!on && d->FBlockState == TMagnetDust::dsCarried) d->Drop();
  }
}

void TDynamo::SwitchLifts(bool on) {
  TGame& g = *FGame;
  for (TLift* l : g.FEnemies->OfType<TLift>()) {
    if (!on) {
      l->Stop();
      continue;
    }
    // The shot's direction picks the side that sinks: with direction 1 a lift at X 2000 goes up
    // and one at 2160 goes down, and with direction 0 the reverse.
    const uint8_t down = FShotDir == 1 ? l->FX >= kLiftSplitX : l->FX < kLiftSplitX;
    l->Start(down);
  }
  if (!on) return;
  // Starting the lifts wrecks every spiked crawler of the room for good.
  bool died = false;
  for (TSTribulo* c : g.FEnemies->OfType<TSTribulo>()) {
    c->FSpawnAllowed = 0;
    // Only crawlers still active or with health left are killed and count for the sound, which
    // plays once however many die.
    if (c->FActive == 1 || c->FHP > 0) {
      c->Die();
      c->FHP = 0;
      died = true;
    } else {
      c->FActive = 0;
    }
  }
  if (died) g.FSE->Play("athit", kSeOnce, kSeWeaponChannel, kSeForce);
}

// ---- The right-limit controller ----

TCameraSetterS::TCameraSetterS(TGame* game, TVoltaro* hero) : TCameraSetter(game, hero) {
  FTargetable = 0;
  game->FCamera->SetRight(4096);
}

void TCameraSetterS::Action() {
  TCamera& cam = *FGame->FCamera;
  const TVoltaro* hero = FHero;
  if (!hero) return;
  // The current limit serves as the state. Height 544 changes nothing, so the limit does not
  // flicker there, and beyond X 3951 it stays as it was: a hero who passes at height 560 keeps
  // 4352 even if he then climbs to 500.
  if (cam.Right == 4096 && hero->FX <= 3951 && hero->FY >= 545)
    cam.SetRight(4352);
  else if (cam.Right == 4352 && hero->FX <= 3951 && hero->FY <= 543)
    cam.SetRight(4096);
}

}  // namespace vqx

// The ice stage's boss and his ice.
#include "bosses/glacio/glacioman.h"

#include <cmath>
#include <numbers>

#include "enemies/glacio/glacio_tools.h"
#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/music.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "engine/stagemap.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

namespace {

// The intro's counter: the hero stops on the first tick, the tune starts on the 60th.
constexpr int kStopHero = 1;
constexpr int kTuneStarts = 60;
// Animation ticks of the intro: the gauge shows on entry 10's, the fill starts after
// entry 19's ("hprecover" on the first of them).
constexpr int kBarShownTick = 45;
constexpr int kFillFromTick = 45;
// The floor icers' chip step, and the floor chips that have an icy look.
constexpr int kIceChipStep = 6;
// Icing takes kIceChipStep off a chip and thawing adds it back: 9 becomes 3, and 3 becomes 9
// again. The lower bound of 6 keeps the unsigned difference from wrapping below 0.
constexpr uint16_t kFirstIcyFloorChip = 6;
constexpr uint16_t kThawBelowChip = 8;

}  // namespace

// ---------------------------------------------------------------------------------------
// TGlacioMan

TGlacioMan::TGlacioMan(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TBoss(game, x, y, dir, hero, "glacioman", bnGlacio) {
  struct Entry {
    int Kind, Damage;
  };
  static constexpr Entry kDamage[] = {{wkCracker, 0},      {wkCrackerMini, 0}, {wkStrike, 10},     {wkStrikeMini, 10},
                                      {wkScrapShield, 40}, {wkFlameWheel, 30}, {wkClaw, 10},       {wkNoise1, 10},
                                      {wkNoise2, 20},      {wkBubbleWrap, 10}, {wkBubbleBomb, 10}, {wkCoil1, 10},
                                      {wkCoil2, 10},       {wkFist, 20}};
  for (const Entry& e : kDamage) FDamageTable[static_cast<size_t>(e.Kind)] = e.Damage;
  ClearAnim();
  SetAnim(kGlacioFrames, kGlacioDurations, 0, "glacioman");
  // Down onto the floor.
  for (int i = 0; i < 4096 && game->IsTileOpen(FX + 24, FY + 47); ++i) AddY(1);
  // Taken after the drop above, so it holds his height on the floor and not the y passed in.
  FSpawnY = FY;
  FSparkY = 16;
  FState = gsIntro;
  // Walking picks the next attack from the last one; starting from gsUp makes the first turn at a
  // wall lead to Shoot.
  FLastAttack = gsUp;
  SetFacing(1);
}

// Starts from the saved boxes, not the current ones, so repeated turns don't add up the 9 px
// shift. Direction 1 is left, 0 is right.
void TGlacioMan::SetFacing(uint8_t dir) {
  FDir = dir;
  FTouchBox = FSavedBoxes.Touch;
  FDamageBox = FSavedBoxes.Damage;
  if (dir == 1) {
    FSparkX = 12;
  } else {
    FSparkX = 4;
    FTouchBox.Left -= 9;
    FTouchBox.Right -= 9;
    FDamageBox = FTouchBox;
  }
}

// The sprite's move makes up for the box's shift: turning right moves him 11 px while the box goes
// back 9, so the box ends 2 px further right; turning left, the two 9s cancel out.
void TGlacioMan::Turn() {
  if (FDir == 1) {
    SetFacing(0);
    SetX(FExactX + 11);
  } else {
    SetFacing(1);
    SetX(FExactX - 9);
  }
}

void TGlacioMan::Walk() {
  FState = gsWalking;
  FAnimIndex = geWalk;
}

// The state stays gsWalking, so he keeps moving forward in the jump. Speeds are in quarter pixels:
// from -20 the steps add up to 210 / 4, a rise of 52.5 px.
void TGlacioMan::DodgeJump() {
  FAnimIndex = geDodge;
  FAnimTick = 0;
  FCounter = 0;
  FSpeedY = -20;
}

void TGlacioMan::Shoot() {
  FState = gsShoot;
  FLastAttack = gsShoot;
  FSpeedY = -27;
  FAnimIndex = geShoot;
  FAnimTick = 0;
  FCounter = 0;
}

void TGlacioMan::Drop() {
  FState = gsDrop;
  FLastAttack = gsDrop;
  FSpeedY = -27;
  FAnimIndex = geDrop;
  FAnimTick = 0;
  FCounter = 0;
  // Drawn once per jump, so the drift is even throughout; a Random of 2 gives 1.2 px a tick.
  FDropSpeed = (Random(4) + 10) / 10.0;
}

void TGlacioMan::FaceHero() {
  const TVoltaro* hero = FHero;
  if (!hero) return;
  if ((FDir == 0 && hero->FX < FX) || (FDir == 1 && FX < hero->FX)) Turn();
}

void TGlacioMan::Up() {
  FaceHero();
  FState = gsUp;
  FLastAttack = gsUp;
  FAnimIndex = geUp;
  FAnimTick = 0;
  FCounter = 0;
}

// The step uses the speed from before the increase. The limit of 28 means 7 px a tick, less than a
// 16 px tile, so a fall can't jump over a row of floor.
void TGlacioMan::FallStep() {
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
}

// The speed test keeps a jump from ending on the floor it starts from.
bool TGlacioMan::FallsOntoFloor() const { return FSpeedY > 0 && FGame->IsTileBlocked(FX + 24, FY + 44); }

void TGlacioMan::Land() {
  // Puts FY + 47 on the top of the floor tile, as the constructor does: at FY 165 the probe 209
  // lies in row 13, which starts at 208, so FY becomes 161.
  SetY((FY + 44) / 16 * 16 - 47);
  FSpeedY = 0;
  PlayOnce(*FGame, "etyakuti");
}

void TGlacioMan::Action() {
  switch (FState) {
    case gsIntro:
      Intro();
      break;
    case gsWaiting:
      Waiting();
      break;
    case gsWalking:
      Walking();
      break;
    case gsShoot:
      JumpAndShoot();
      break;
    case gsDrop:
      IceDrop();
      break;
    case gsUp:
      UpwardShot();
      break;
    default:
      break;
  }
}

void TGlacioMan::Intro() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  ++FCounter;
  if (FCounter == kStopHero) TakeHeroControl();
  if (FCounter == kTuneStarts) {
    g.FBGM->Play("boss1", kBgmLoop, kBgmNoAlt);
    // The weapon channel stays muted until the gauge is full.
    g.FSE->Mute(kSeWeaponChannel);
  }
  // The shell breaks as frame 5 comes up.
  if (EntryBegins(geShellBreaks)) {
    PlayOnce(g, "turara_break");
    g.AddEffect(new TKumoIce(&g, FX + 24, FY + 24, 0, 1));
  }
  if (FAnimIndex == geBrokenOut && FAnimTick == kBarShownTick) FBarShown = 1;
  if (FAnimIndex != geFill) return;
  // The fill: 10 on every fourth animation tick after the 45th, to a full gauge (a gauge
  // that hits during the intro left off the steps ends full all the same).
  ++FAnimTick;
  if (FAnimTick == kFillFromTick) g.FSE->Play("hprecover", kSeLoop, kSeScreenChannel, kSeNoForce);
  // The first step comes at tick 48. FillGauge stands last because it changes the gauge: the tests
  // before it decide whether it is called.
  if (FAnimTick > kFillFromTick && FAnimTick % 4 == 0 && FillGauge(10)) {
    // The fight opens here: he takes damage on the touch box, and the hero gets his control back
    // in the same tick.
    FDamageBox = FSavedBoxes.Touch;
    if (hero) hero->FControl = 1;
    g.FSE->Unmute(kSeWeaponChannel);
    FAnimIndex = geWait;
    FAnimTick = 0;
    FCounter = 0;
    FState = gsWaiting;
    g.FSE->Stop(kSeScreenChannel);
  }
}

void TGlacioMan::Waiting() {
  TGame& g = *FGame;
  const TVoltaro* hero = FHero;
  // He holds still until the player acts. Shooting is tested first, so a hero who shoots while
  // moving is met with the jump. The keys are read directly, whatever the hero is doing.
  if (hero && hero->FShootTimer >= 15)
    Shoot();
  else if (g.IsVirtualKeyDown(g.FJumpKey) || g.IsVirtualKeyDown(VK_LEFT) || g.IsVirtualKeyDown(VK_RIGHT))
    Walk();
}

void TGlacioMan::Walking() {
  TGame& g = *FGame;
  const TVoltaro* hero = FHero;
  // 1. The dodge jump when the hero fires from below; its fall.
  if (FAnimIndex < geDodge) {
    if (hero && hero->FY > FY && hero->FShootTimer >= 15) DodgeJump();
  } else if (FAnimIndex > geDodge) {
    FallStep();
    if (FallsOntoFloor()) {
      Land();
      Walk();
    }
  }
  // 2. Walking on to the wall; there he turns and attacks.
  bool wall = false;
  if (FDir == 0) {
    AddX(1.9);
    if (g.IsTileBlocked(FX + 36, FY + 24)) {
      SetX((FX + 36) / 16 * 16 - 36);
      wall = true;
    }
  } else {
    AddX(-1.9);
    if (g.IsTileBlocked(FX + 9, FY + 24)) {
      // At FX 20 the probe 29 is in the tile 16-31; FX becomes 25, which puts the probe at 34,
      // clear of the wall.
      SetX((FX + 9) / 16 * 16 + 9);
      wall = true;
    }
  }
  // In a dodge he is held at the wall but doesn't turn. The landing above has already set the walk
  // entry, so one that ends at the wall turns in the same tick.
  if (!wall || FAnimIndex >= geDodge) return;
  Turn();
  // The turns at the walls run Shoot, Drop, Up and round again. Attacks chained from a landing
  // also set FLastAttack, so they move this order on.
  if (FLastAttack == gsShoot)
    Drop();
  else if (FLastAttack == gsDrop)
    Up();
  else
    Shoot();
}

void TGlacioMan::JumpAndShoot() {
  TGame& g = *FGame;
  if (FAnimIndex == geShootRise || FAnimIndex == geShootFall) {
    // Kept from before FallStep, which raises the speed: the last rising step goes from -1 to 0.
    // At FY 50 the probe 62 is in the tile 48-63, so he is set to 52, with the probe at 64.
    const bool rising = FSpeedY < 0;  // this tick's step goes up
    FallStep();
    // Under a low ceiling he stops just below it (not inside it).
    if (rising && g.IsTileBlocked(FX + 24, FY + 12)) SetY(((FY + 12) / 16 + 1) * 16 - 12);
    if (FAnimIndex == geShootRise && FSpeedY == 0) {
      FAnimIndex = geShootFall;
      FAnimTick = 0;
    } else if (FallsOntoFloor()) {
      Land();
      FAnimIndex = geShootLanded;
      FAnimTick = 0;
      // Worked out after Land, so the shot flies at a fixed height above the floor and not at
      // whatever depth the fall had reached.
      const int x = FDir == 0 ? FX + 25 : FX + 6;
      g.AddEnemyAttack(new TGYokoIce(&g, x, FY + 25, FDir, FHero));
      g.AddEffect(new TGYokoFlash(&g, x, FY + 25, FDir));
    }
  } else if (FAnimIndex == geShootLanded && ++FCounter == 10) {
    if (Random(10) < 5)
      Walk();
    else
      Drop();
  }
}

void TGlacioMan::IceDrop() {
  TGame& g = *FGame;
  if (FAnimIndex == geDropLanded) {
    if (++FAnimTick == 15) Walk();
    return;
  }
  if (FAnimIndex < geDropJump || FAnimIndex > geDropLanded - 1) return;  // the crouch
  AddX(FDir == 0 ? FDropSpeed : -FDropSpeed);
  FallStep();
  if (FAnimIndex == geDropJump) {
    // The pose comes at random once the speed is above -14, and at 14 at the latest. From -27 to
    // there the steps add up to -287 / 4, so he is still about 72 px above his starting height.
    if (FSpeedY == 14 || (FSpeedY > -14 && Random(28) == 0)) {
      FAnimIndex = geDropPose;
      FAnimTick = 0;
    }
  } else if (FAnimIndex == geDropAfter && ++FAnimTick == 1) {
    g.AddEnemyAttack(new TGSitaIce(&g, FDir == 0 ? FX + 24 : FX + 8, FY + 32, FDir, FHero));
  }
  if (FallsOntoFloor()) {
    Land();
    if (Random(10) < 3) {
      Up();
    } else {
      FAnimIndex = geDropLanded;
      FAnimTick = 0;
    }
  }
}

void TGlacioMan::UpwardShot() {
  TGame& g = *FGame;
  if (FAnimIndex != geUpHold) return;
  ++FCounter;
  // The counter runs only in the hold entry: the shot leaves on its first tick, and on the 60th he
  // turns to the hero and walks.
  if (FCounter == 1) g.AddEnemyAttack(new TGUeIce(&g, FX + 16, FY + 4, FDir, FHero));
  if (FCounter == 60) {
    FaceHero();
    Walk();
  }
}

void TGlacioMan::ShotGuarded(TVAObj* shot) {
  if (shot->FWeaponKind != wkCracker && shot->FWeaponKind != wkCrackerMini) return;
  // The ice heals him: 40 at the hero's damage setting (a negative loss).
  FHP = std::min(HPAfterLoss(FHP, -ScaleByHeroDamage(40, FGame->FHeroDamage)), kBossFullHP);
}

void TGlacioMan::Die() {
  // A hero still frozen is released before TBoss::Die runs.
  if (TVoltaro* hero = FHero; hero && hero->FFrozenTimer > 0) hero->Thaw();
  TBoss::Die();
}

// ---------------------------------------------------------------------------------------
// The ice

namespace {

// The attacks' common numbers: a 16 x 16 cell of "glacioman_wp1" and a touch box over it.
void IceShot(TEAObj& o, TGame& g, int power, int hitKind, std::string_view frames, std::string_view durations) {
  // Constructors that need another bitmap or no touch box set it after this call, which would
  // otherwise overwrite it.
  o.FWidth = o.FHeight = 16;
  o.FBitmap = g.FBitmaps->Find("glacioman_wp1");
  o.FPower = power;
  o.FHitKind = hitKind;
  o.FTouchBox = TRect{0, 0, 15, 15};
  o.SetAnim(frames, durations);
}

}  // namespace

TGYokoIce::TGYokoIce(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  IceShot(*this, *game, 1, hkFrozen, "4", "0");
}

void TGYokoIce::Action() {
  TGame& g = *FGame;
  AddX(FDir == 0 ? 4 : -4);
  // Two probes at half height, so it breaks at a wall on either side, whichever way it flies.
  if (!g.IsTileBlocked(FX + 4, FY + 8) && !g.IsTileBlocked(FX + 11, FY + 8)) return;
  // The six pieces leave 60 degrees apart. The removal comes last, since the lines before it still
  // use this shot's place.
  for (int i = 0; i < 6; ++i) g.AddEnemyAttack(new TGCracker(&g, FX, FY, FDir, FHero, i));
  PlayOnce(g, "turara_break");
  g.FEnemyAttacks->Remove(this);
}

void TGYokoIce::HeroTouched() { FGame->FEnemyAttacks->Remove(this); }

TGCracker::TGCracker(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int index)
    : TEAObj(game, x, y, dir, hero), FHeading(index * std::numbers::pi / 3) {
  IceShot(*this, *game, 1, hkFrozen, "1", "0");
}

void TGCracker::Action() {
  // Piece 1 moves 1.5 px right and about 2.6 px down a tick. There is no tile test: the pieces
  // cross walls and end after 20 ticks, 60 px out.
  AddX(std::cos(FHeading) * 3);
  AddY(std::sin(FHeading) * 3);
  if (++FCounter >= 20) FGame->FEnemyAttacks->Remove(this);
}

void TGCracker::HeroTouched() { FTouchBox = TRect{}; }

TGSitaIce::TGSitaIce(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  IceShot(*this, *game, 1, hkFrozen, "4,5,4", "5,5,0");
}

void TGSitaIce::Action() {
  TGame& g = *FGame;
  AddY(6);
  if (!g.IsTileBlocked(FX + 8, FY + 8)) return;
  PlayOnce(g, "turara_break");
  PlayOnce(g, "floor_glacio");
  // Sets the icers 2 px above the floor: at FY 203 the probe 211 is in the row starting at 208,
  // and 203 / 16 * 16 + 14 is 206. Their probes then read 205 for walls and 214 for floor.
  const int y = FY / 16 * 16 + 14;
  g.AddEnemyAttack(new TFloorIce(&g, FX, y, 0, FHero));
  g.AddEnemyAttack(new TFloorIce(&g, FX, y, 1, FHero));
  g.AddEffect(new TKumoIce(&g, FX, FY, 0, 1));
  g.FEnemyAttacks->Remove(this);
}

void TGSitaIce::HeroTouched() { FGame->FEnemyAttacks->Remove(this); }

TFloorIce::TFloorIce(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  IceShot(*this, *game, 1, hkFootIce, "0,1,-1", "10,10,0");
  FBitmap = game->FBitmaps->Find("glacioman_wp3");
}

void TFloorIce::Action() {
  TGame& g = *FGame;
  AddX(FDir == 0 ? 3 : -3);
  // The rear edge, so the floor turns to ice behind the icer, not ahead of it.
  const int x = FDir == 0 ? FX : FX + 15;
  if (g.IsTileBlocked(x, FY - 1)) {
    g.FEnemyAttacks->Remove(this);  // it ran into a wall
    return;
  }
  const int y = FY + 8;
  // Over a gap it flies on. A cell already iced is passed by, so its chip isn't lowered twice.
  if (!g.IsTileBlocked(x, y) || g.IsIceTile(x, y)) return;
  // Only floor of the map takes the ice: solid ground whose chip has an icy look. Spikes,
  // other blocks and the space off the map stay as they are.
  const int column = x / 16, row = y / 16;
  // The sign test is needed because division rounds towards 0: an x of -5 would count as column 0.
  if (x < 0 || y < 0 || g.TileAttr(x, y) != kAttrSolid) return;
  const uint16_t chip = g.BackChip(column, row);
  if (chip < kFirstIcyFloorChip || chip == 65535) return;
  g.SetBackChip(column, row, static_cast<uint16_t>(chip - kIceChipStep));
  g.SetTileAttr(column, row, kAttrIce);
}

// Only the touch box goes; the icer runs on and keeps icing the floor.
void TFloorIce::HeroTouched() { FTouchBox = TRect{}; }

TGUeIce::TGUeIce(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  IceShot(*this, *game, 0, hkKnockBack, "5,4", "10,0");
  FTouchBox = TRect{};
}

void TGUeIce::Action() {
  TGame& g = *FGame;
  if (FSpreading == 0) {
    AddY(-6);
    if (!g.IsTileBlocked(FX + 8, FY + 8)) return;
    if (FX % 2 != 0) SetX(FX + 1);
    FLeftX = FRightX = FX;
    // Just under the ceiling: at FY 42 the probe 50 is in the tile 48-63, so FY becomes 64, the
    // row where the icicles will hang.
    SetY((FY + 8) / 16 * 16 + 16);
    PlayOnce(g, "turara_break");
    g.AddEffect(new TKumoIce(&g, FX, FY, 0, 1));
    FSpreading = 1;
    return;
  }
  // Each side moves 1 px a tick and hangs an icicle at x = 16, 48, 80 and so on, until that place
  // is blocked. From 100 the left side reaches 80 after 20 ticks, the right side 112 after 12. The
  // point moves before the test, so the starting x itself gets none.
  auto spread = [&](int& point, uint8_t& on, int step) {
    if (on == 0) return;
    point += step;
    if ((point + 16) % 32 != 0) return;
    if (g.IsTileBlocked(point, FY)) {
      on = 0;
      return;
    }
    PlayOnce(g, "turara_make");
    g.AddEnemyAttack(new TGTurara(&g, point, FY, 0, FHero));
  };
  spread(FLeftX, FLeftOn, -1);
  spread(FRightX, FRightOn, 1);
}

void TGUeIce::Draw(uint8_t visible) { TEAObj::Draw(FSpreading != 0 ? kInvisible : visible); }

// It has to outlive its flight, unseen, because it hangs the icicles; it is done when both sides
// have met a wall.
bool TGUeIce::IsGone() { return FLeftOn == 0 && FRightOn == 0; }

TGTurara::TGTurara(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FWidth = 16;
  FHeight = 32;
  FBitmap = game->FBitmaps->Find("glacioman_wp2");
  FPower = 3;
  FTouchBox = TRect{3, 0, 13, 17};
  SetAnim("0,1,2", "10,10,0");
}

void TGTurara::Action() {
  TGame& g = *FGame;
  if (FAnimIndex < 2) return;  // forming
  // After 20 ticks of forming it hangs for 20 more, then falls with the same quarter-pixel speeds
  // and limit as the boss.
  if (++FCounter <= 20) return;
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
  const int px = FX + 8, py = FY + 16;
  if (!g.IsTileBlocked(px, py)) return;
  if (g.IsIceTile(px, py)) {
    // The ice under it thaws; a cell beside it that was never iced is left as it is.
    const int row = py / 16;
    // Two cells, because the icicles hang 32 px apart: one at x 48 thaws columns 3 and 4, the next
    // at 80 columns 5 and 6.
    for (const int column : {FX / 16, (FX + 16) / 16}) {
      if (glacio::CellAttr(g, column, row) != kAttrIce) continue;
      const uint16_t chip = g.BackChip(column, row);
      if (chip < kThawBelowChip) g.SetBackChip(column, row, static_cast<uint16_t>(chip + kIceChipStep));
      g.SetTileAttr(column, row, kAttrSolid);
    }
  }
  PlayOnce(g, "turara_break");
  g.AddEffect(new TKumoIce(&g, FX, FY, 0, 1));
  g.FEnemyAttacks->Remove(this);
}

// Broken on the hero, it doesn't reach the floor, so the ice there stays.
void TGTurara::HeroTouched() { FGame->FEnemyAttacks->Remove(this); }

TGYokoFlash::TGYokoFlash(TGame* game, int x, int y, uint8_t dir) : TEFObj(game, x, y, dir) {
  FWidth = FHeight = 16;
  FBitmap = game->FBitmaps->Find("glacioman_wp1");
  SetAnim("5,1,0", "5,5,5");
}

}  // namespace vqx

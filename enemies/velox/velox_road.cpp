// The car stage's road enemies.
#include "enemies/velox/velox_road.h"

#include "enemies/velox/velox_tools.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/sound.h"
#include "stage/hero.h"

namespace vqx {

using velox::Forward;

// ---- The truck ----

TTruckGardo::TTruckGardo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, uint8_t variant)
    : TEnemy(game, x, y, dir, hero, "truckgardo"), FVariant(variant) {
  // The third argument of SetAnim is the entry where a run begins, so the runs must add up to the
  // numbers in TEntry. A jump cell -n goes to entry n - 1: -1 in entry 4 returns to eDrive (0),
  // and -13 in entry 15 returns to eReach (12).
  ClearAnim();
  SetAnim("0,1,2,3,-1", "5,5,5,5,0", eDrive);
  SetAnim("4,5,4", "10,10,0", eWindUp);
  SetAnim("8,9,10,11", "10,10,10,0", eSwing);
  SetAnim("12,13,14,-13", "5,5,5,0", eReach);
  SetAnim("8,9,10,8", "10,10,10,0", eReturn);
  SetAnim("0", "0", eIntroWait);
  FFighting = FVariant == 0 ? 1 : 0;
  FIntroWait = 1;
  FWaitCount = 0;
  FActive = 1;
  FSpawnState = 0;
  TGame& g = *FGame;
  if (g.StageId() != TStageId::Velox) return;
  if (FVariant == 0) {
    // Die clears this same column and these same rows, so the two loops must stay matched.
    for (int row = kWallTop; row <= kWallBottom; ++row) g.SetTileAttr(kWallColumn, row, 15);
  } else {
    // The exit beyond the truck stays shut until its death.
    g.FTriggers[0].Kind = 0;
  }
}

// Waits share FWaitCount. eWindUp is entered without this reset because eDrive, which comes before
// it, is itself entered with the count at 0 and never counts.
void TTruckGardo::EnterCounted(int entry) {
  RestartAnim(*this, entry);
  FWaitCount = 0;
}

// The tests come before the increment, so at count 0 and again at 120 shake, sound and puff all
// come on the same tick. The intro's drive-in and the fight share the one counter.
void TTruckGardo::DrivingStep() {
  TGame& g = *FGame;
  if (FCounter % 60 == 0) g.StartShake(60, 1, velox::kShakeVertical);
  if (FCounter % 120 == 0) g.FSE->Play("dcrasher", kSeOnce, kSeEffectChannel, kSeForce);
  if (FCounter % 8 == 0) g.AddEffect(new TExGus(&g, FX + 16, FY + 8, 0));
  ++FCounter;
}

void TTruckGardo::Action() {
  if (!FHero) return;
  if (FFighting == 1)
    Fight();
  else
    Intro();
}

void TTruckGardo::Fight() {
  TGame& g = *FGame;
  TCamera& cam = *g.FCamera;
  // Gives back the room to the right that the intro took away by drawing the view's right limit
  // in.
  if (FVariant == 1 && cam.Right < kChaseEnd) cam.SetRight(kChaseEnd);
  DrivingStep();
  const int heroX = FHero->FX;
  const int entry = FAnimIndex;
  // The arm cycle runs eDrive, eWindUp, eWound, eSwing, eSwung, eReach, eReturn, eReturned and
  // back to eDrive. Entries without a branch, such as 5 and 6, leave the truck standing while the
  // animation runs on.
  if (entry >= eDrive && entry <= eDriveLoop) {
    // Pushing forward against the hero, a wall and the right edge.
    AddX(1.0);
    // Puts the front probe on the tile's left edge: FX 100 probes 164, in the tile that begins at
    // 160, and FX becomes 96.
    if (g.IsTileBlocked(FX + 64, FY + 40)) SetX((FX + 64) / 16 * 16 - 64);
    if (FX + 64 >= cam.Right) SetX(cam.Right - 64);
    // Asked only on tick 1 of the first driving frame, so a hero who slips behind is noticed at
    // the start of the next round of frames, not at once.
    if (FAnimIndex == eDrive && FAnimTick == 1 && heroX < FX) RestartAnim(*this, eWindUp);
  } else if (entry == eWound) {
    if (++FWaitCount >= kArmWait) EnterCounted(eSwing);
  } else if (entry >= eSwing && entry <= eSwung) {
    if (entry == eSwing + 2 && FAnimTick == 1) g.FSE->Play("armreturn", kSeOnce, kSeAnyChannel, kSeForce);
    // Every wait counts from 0, so that each swing holds as long as the first.
    if (entry == eSwung && ++FWaitCount >= kArmWait) EnterCounted(eReach);
  } else if (entry >= eReach && entry <= eReachLoop) {
    // Backing up until the hero is well ahead again.
    if (g.IsTileOpen(FX + 16, FY + 40)) AddX(-0.75);
    // Also asked once a round of the reaching frames: at FX 200 the hero must be beyond 264, clear
    // of the truck's front.
    if (FAnimIndex == eReach && FAnimTick == 1 && FX + 64 < heroX) EnterCounted(eReturn);
  } else if (entry >= eReturn && entry <= eReturned) {
    if (entry == eReturn + 2 && FAnimTick == 1) g.FSE->Play("armreturn", kSeOnce, kSeAnyChannel, kSeForce);
    if (entry == eReturned && ++FWaitCount >= kArmWait) EnterCounted(eDrive);
  }
}

// Runs once a tick in stages: wait for the hero, pin him, draw the right limit in while the truck
// drives in, pause, then hand over to Fight by setting FFighting.
void TTruckGardo::Intro() {
  TGame& g = *FGame;
  TCamera& cam = *g.FCamera;
  TVoltaro& hero = *FHero;
  // Must come before the wait below: a hero at 1100 also passes the kChaseStart test and would be
  // pulled back to 384.
  if (hero.FX >= kChaseEnd) {
    // The hero is past the chase: the truck stays away for good.
    FActive = 0;
    cam.SetLeft(kChaseEnd);
    return;
  }
  if (FIntroWait == 1) {
    if (hero.FX < kChaseStart) return;
    hero.SetX(kChaseStart);
    hero.FControl = 0;
    FIntroWait = 0;
    if (hero.FState == hsWalk || hero.FState == hsSlide) hero.SetState(hsStand, 0);
    hero.FJetTimer = 0;
    hero.FDir = 1;
    int right = cam.X + 256;
    if (right % 2 != 0) ++right;  // even, so that it shrinks in steps of 2 onto the hero's mark
    cam.SetRight(right);
    SetX(0);
    // The truck's place in the chase is set here, not by its spawn line; taking off the height
    // puts its bottom edge on the floor line.
    SetY(kChaseFloor - FHeight);
    return;
  }
  // With the hero at 384 the limit stops at 448. From an even value it goes 450, 448 and stops;
  // from an odd one it would go 449, 447 and miss the mark.
  if (hero.FX + 64 < cam.Right) cam.SetRight(cam.Right - 2);
  if (FX < cam.X + 32) {
    DrivingStep();
    AddX(1.0);
    return;
  }
  // The test keeps the held entry from being restarted on each tick of the pause.
  if (FAnimIndex != eIntroWait) RestartAnim(*this, eIntroWait);
  if (++FWaitCount >= kIntroWait) {
    FWaitCount = 0;
    FFighting = 1;
    RestartAnim(*this, eDrive);
    hero.FControl = 1;
  }
}

void TTruckGardo::Die() {
  TGame& g = *FGame;
  FActive = 0;
  FSpawnState = 0;
  g.StartShake(0, 0, velox::kShakeHorizontal);
  // Its own rumble stops with it; a sound another object started there plays on.
  if (g.FSE->FChannelKeys[kSeEffectChannel] == "dcrasher" && g.FSE->IsPlaying(kSeEffectChannel))
    g.FSE->Stop(kSeEffectChannel);
  // Centres a 64 x 64 burst on the truck: a width of 96 would shift it 16 px to the right.
  g.AddEffect(new TD6S2(&g, FX + (FWidth - 64) / 2, FY + (FHeight - 64) / 2, 0));
  g.FSE->Play("d6s2", kSeOnce, kSeAnyChannel, kSeForce);
  DropItem(-1, -1);
  if (g.StageId() != TStageId::Velox) return;
  if (FVariant == 0) {
    for (int row = kWallTop; row <= kWallBottom; ++row) g.SetTileAttr(kWallColumn, row, 0);
  } else {
    g.FTriggers[0].Kind = 2;  // the exit beyond it opens: a scroll to the right
  }
}

TExGus::TExGus(TGame* game, double x, double y, uint8_t dir) : TEFObj(game, x, y, dir) {
  FBitmap = game->FBitmaps->Find("exgus");
  FWidth = FHeight = 16;
  SetAnim("0,1,2,3", "4,4,4,4");
}

void TExGus::Action() { AddY(-1.0); }

// ---- The wheel ----

TVeloxTirono::TVeloxTirono(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEnemy(game, x, y, dir, hero, "veloxtirono") {
  ClearAnim();
  SetAnim("0,1,2,3,-1", "5,10,5,10,0", eRock);
  SetAnim("4,5,6,-6", "3,3,3,0", eCharge);
  SetAnim("7,2", "10,0", eBrake);
}

void TVeloxTirono::Respawn() {
  TEnemy::Respawn();
  FDir = 0;
  // The first step goes towards the hero: entry 3 moves 2 px a tick to the left, entry 1 moves 2
  // px to the right.
  RestartAnim(*this, FHero && FHero->FX < FX ? eRock + 3 : eRock + 1);
  // Only the first truck of the list counts, and only as it is now.
  FTruck = nullptr;
  for (TTruckGardo* truck : FGame->FEnemies->OfType<TTruckGardo>()) {
    if (truck->FActive == 1) FTruck = truck;
    break;
  }
}

void TVeloxTirono::Action() {
  if (!FHero) return;
  TGame& g = *FGame;
  const int entry = FAnimIndex;
  if (entry >= eRock && entry < eRockLoop)
    Rock();
  else if (entry >= eCharge && entry < eChargeLoop)
    Charge();
  else if (entry == eBrake || entry == eBraked)
    Brake();
  // Walls at its sides.
  if (g.IsTileBlocked(FX + 5, FY + 16))
    SetX(((FX + 5) / 16 + 1) * 16 - 5);
  else if (g.IsTileBlocked(FX + 26, FY + 16))
    SetX((FX + 26) / 16 * 16 - 26);
  // The floor.
  if (g.IsTileBlocked(FX + 16, FY + 31)) {
    SetY(SnapOntoTile(FY, 31));
    FSpeedY = 0;
  } else {
    // The speed is in quarter pixels, so the limit of 28 means 7 px a tick, less than a 16 px
    // tile, and the floor probe cannot jump over one.
    AddY(FSpeedY / 4.0);
    if (FSpeedY < 28) ++FSpeedY;
  }
  TEnemy* truck = FTruck;
  // FTruck was chosen when the wheel came to life, so the truck may have been destroyed since and
  // its FActive is tested again. The wheel's middle point has to be inside the touch box; a mere
  // overlap of edges is not enough.
  if (truck && truck->FActive == 1 && RectIsSet(truck->FTouchBox) &&
      PointInBox(FX + 16, FY + 16, truck->FX, truck->FY, truck->FTouchBox)) {
    Die();
    g.FSE->Play("athit", kSeOnce, kSeWeaponChannel, kSeForce);
  }
}

void TVeloxTirono::Rock() {
  // Indexed by the entry itself, which works because eRock is 0. With the frame times 5, 10, 5, 10
  // a full round moves -5 + 20 + 5 - 20 = 0 px, so the wheel rocks about one place.
  static constexpr double kStep[4] = {-1.0, 2.0, 1.0, -2.0};
  const int entry = FAnimIndex;
  AddX(kStep[entry]);
  // A charge starts only after more than two loops, and from the end of the swing away from the
  // hero: entry 2, at the right end, charges left, and entry 0, at the left end, charges right.
  if (FAnimLoops <= 2 || FAnimTick != 4) return;
  const int heroX = FHero->FX;
  if (entry == eRock + 2 && FX >= heroX) {
    FDir = 1;
    RestartAnim(*this, eCharge);
  } else if (entry == eRock && heroX >= FX) {
    FDir = 0;
    RestartAnim(*this, eCharge);
  }
}

void TVeloxTirono::Charge() {
  // Brake leaves its count of 10 here, and it is run down before the wheel moves again. It is back
  // at 0 when the next braking begins to count.
  if (FCounter > 0) {
    --FCounter;
    return;
  }
  TGame& g = *FGame;
  // One eighth more each tick: the first step after a turn is 1/8 px, and from the 16th on it is 2
  // px.
  if (FSpeedX < kMaxSpeed) ++FSpeedX;
  AddX(Forward(FDir, FSpeedX / 8.0));
  const int heroX = FHero->FX;
  // Both wall probes lie 36 px from the wheel's middle at FX + 16, so braking starts short of the
  // wall and leaves room to roll on.
  const bool done = FDir == 0 ? FX - heroX >= kPassBy || g.IsTileBlocked(FX + 52, FY + 16)
                              : heroX - FX >= kPassBy || g.IsTileBlocked(FX - 20, FY + 16);
  if (done) RestartAnim(*this, eBrake);
}

void TVeloxTirono::Brake() {
  AddX(Forward(FDir, 1.0));
  if (FAnimIndex != eBraked) return;
  // The count stays: the next charge waits as long first.
  if (++FCounter >= kBrakeTicks) {
    RestartAnim(*this, eCharge);
    FSpeedX = 0;
    FDir = FDir == 0 ? 1 : 0;
  }
}

// ---- The jumping shooter ----

TTrisko::TTrisko(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "trisko") {
  if (game->StageId() == TStageId::Velox && game->FSceneNo == 3) FBitmap = game->FBitmaps->Find("trisko_a");
  AddY(1.0);
}

void TTrisko::Action() {
  if (!FHero) return;
  const int entry = FAnimIndex;
  // The direction is settled on the ground only, so the fan keeps to the side chosen before the
  // jump even if the hero passes underneath.
  if (entry == eStand) FDir = FHero->FX < FX ? 1 : 0;
  if (entry >= eStand && entry <= eAirFast) {
    ++FCounter;
    if (FCounter == kStandTicks) {
      // Off the ground: open to shots.
      FSpeedY = -20;
      FDamageBox = FTouchBox;
      FGuardBox = TRect{};
    }
    // The counter runs on past kStandTicks in the air, and that alone marks the jump; landing sets
    // it to 0 so that it can count kLandedTicks.
    if (FCounter > kStandTicks) Jump();
  } else if (entry == eLanded) {
    if (++FCounter == kLandedTicks) {
      FCounter = 0;
      RestartAnim(*this, eStand);
    }
  }
}

void TTrisko::Jump() {
  TGame& g = *FGame;
  // Speeds from -20 up to -1 lift it 210 quarter pixels, 52.5 px, in 20 ticks.
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 20) ++FSpeedY;
  const int pose = FSpeedY < -14 || FSpeedY > 15 ? eAirFast : eAirSlow;
  if (FAnimIndex != pose) RestartAnim(*this, pose);
  // The floor counts only on the way down; on the first ticks of the jump the probe may still
  // touch the ground it left.
  if (FSpeedY > 0 && g.IsTileBlocked(FX + 16, FY + 31)) {
    SetY(SnapOntoTile(FY, 31));
    RestartAnim(*this, eLanded);
    FCounter = 0;
    FGuardBox = FTouchBox;
    FDamageBox = TRect{};
  }
  // The speed rises by 1 a tick and passes 0 once a jump, since landing needs a speed above 0; so
  // there is one fan for each jump.
  if (FSpeedY == 0) {
    // The top of the jump: a fan of three.
    g.FSE->Play("generalea", kSeOnce, kSeEffectChannel, kSeForce);
    static constexpr int kRight[3] = {0, 45, 315}, kLeft[3] = {135, 180, 225};
    const int* angles = FDir == 0 ? kRight : kLeft;
    for (int i = 0; i < 3; ++i) g.AddEnemyAttack(new TGeneralEA(&g, FX + 12, FY + 12, angles[i], 2.0, FHero, 1));
  }
}

// ---- The tyre stack ----

TTWheel::TTWheel(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "twheel") {
  const TStageId stage = game->StageId();
  const int section = game->FSceneNo;
  if ((stage == TStageId::Velox && (section == 6 || section == 7)) || stage == TStageId::Morbek1)
    FBitmapKey = "twheel_a";
  else if (stage == TStageId::Morbek2)
    FBitmapKey = "twheel_b";
  else
    FBitmapKey = "twheel";
  // The key is kept as well as the bitmap, because Die hands it to the flying head, which must
  // show the same sheet.
  FBitmap = game->FBitmaps->Find(FBitmapKey);
  FTyreBitmap = game->FBitmaps->Find("twheel_part");
  ClearAnim();
  SetAnim("0,1,2,1,0,-1", "70,3,3,3,11,0", eStack);
  SetAnim("3,4,5,4,3,0", "3,3,3,3,3,30", eLand);
  SetAnim("0,1,2,1,0,1,2,0,-13", "10,3,3,3,5,3,3,20,0", eIdle);
  SetAnim("0", "0", eJump);
  // Every activation starts this far above the line's point.
  AddY(-kRise);
  FSpawnY = FY;
}

void TTWheel::SetTyreBoxes() {
  TRect box{6, 14, 25, 31};
  // The bottom is 68, 54 or 40 for three, two or one tyres. A throw raises it by 14, the gap that
  // the stack then falls through.
  if (FTyres > 0) box.Bottom = 14 * FTyres + 26;
  FDamageBox = box;
  FTouchBox = box;
  if (FTyres > 0) {
    FTouchBox.Left = 4;
    FTouchBox.Right = 27;
  } else {
    FTouchBox.Left = 8;
    FTouchBox.Right = 23;
  }
}

void TTWheel::Respawn() {
  TEnemy::Respawn();
  FSpeedY = kStandStill;
  FTyres = kTyres;
  FCounter = kFirstCount;
  FJumping = 0;
  SetTyreBoxes();
  FDir = FHero && FX >= FHero->FX ? 1 : 0;
}

void TTWheel::Action() {
  if (!FHero) return;
  if (FTyres > 0)
    ActStack();
  else
    ActHead();
}

void TTWheel::ActStack() {
  TGame& g = *FGame;
  // kStandStill switches gravity off until the first throw. A throw sets the speed to -8, and the
  // stack hangs for nine ticks while it climbs through 0, then falls.
  if (FSpeedY != kStandStill) {
    // Gravity counts on every tick, so after a throw the stack pauses and then drops by the
    // thrown tyre's height.
    if (FJumping == 1 || FSpeedY > 0) AddY(FSpeedY / 4.0);
    if (FSpeedY < 28) ++FSpeedY;
    const int b = FTouchBox.Bottom - 1;
    if (g.IsTileBlocked(FX + 16, FY + b)) SetY(SnapOntoTile(FY, b));
  }
  if (++FCounter == kThrowAt) {
    // Must be worked out before FTyres goes down: with three tyres it gives FY + 52, just where
    // Draw puts the bottom one (24 + 14 * 2).
    g.AddEnemyAttack(new TTWheelAt(&g, FX, FY + 14 * FTyres + 10, FDir, FHero));
    --FTyres;
    SetTyreBoxes();
    FSpeedY = -8;
    FCounter = 0;
  }
}

void TTWheel::ActHead() {
  TGame& g = *FGame;
  const int a = FTouchBox.Left, b = FTouchBox.Right;
  if (FJumping == 1) {
    if (FDir == 1) {
      AddX(-2.0);
      if (g.IsTileBlocked(FX + a, FY + 15) || g.IsTileBlocked(FX + a, FY + 28)) {
        // Sets the left probe just right of the wall: with a = 8 and FX 37 the probe is at 45, in
        // the tile from 32 to 47, and FX becomes 40.
        SetX((FX + a) / 16 * 16 - a + 16);
        FDir = 0;
      }
    } else {
      AddX(2.0);
      if (g.IsTileBlocked(FX + b, FY + 15) || g.IsTileBlocked(FX + b, FY + 28)) {
        SetX((FX + b) / 16 * 16 - b);
        FDir = 1;
      }
    }
  }
  if (FJumping == 1 || FSpeedY > 0) AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
  // The probes are 1 px inside the side probes, so a wall the head has just been set against does
  // not count as a ceiling or a floor.
  if (FSpeedY < 0 && (g.IsTileBlocked(FX + a + 1, FY + 14) || g.IsTileBlocked(FX + b - 1, FY + 14))) {
    // Puts FY + 14, the top of the box, on the ceiling tile's lower edge: FY 20 probes 34, in the
    // tile from 32, and FY becomes 34, so the top is at 48.
    SetY((FY + 14) / 16 * 16 + 2);
    FSpeedY = 0;
  } else if (g.IsTileBlocked(FX + a + 1, FY + 31) || g.IsTileBlocked(FX + b - 1, FY + 31)) {
    SetY(SnapOntoTile(FY, 31));
    // Gravity adds 1 on each tick even at rest, so a speed of 1 is a standing head and only more
    // than that is a landing.
    if (FSpeedY > 1) {
      RestartAnim(*this, eLand);
      g.FSE->Play("etyakuti", kSeOnce, kSeAnyChannel, kSeForce);
    }
    FSpeedY = 0;
    // Winds the count back to 90, and the increment below makes it 91. The aimed jump is therefore
    // not met again, and the next jump, at 120, keeps the direction the head had.
    if (FJumping == 1 && FCounter > kAimedJumpAt) FCounter = kAimedJumpAt;
    FJumping = 0;
  }
  ++FCounter;
  if (FCounter == kAimedJumpAt) {
    RestartAnim(*this, eJump);
    FSpeedY = -20;
    FJumping = 1;
    FDir = FX >= FHero->FX ? 1 : 0;
  } else if (FCounter == kNextJumpAt && FJumping == 0) {
    RestartAnim(*this, eJump);
    FSpeedY = -20;
    FJumping = 1;
  }
}

void TTWheel::Draw(uint8_t visible) {
  TEnemy::Draw(visible);
  // The tyres blink with the head.
  if (visible == 0 || (FFlashTimer > 0 && FFlashTimer % 8 > 3) || !FTyreBitmap) return;
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  // Tyres are 16 px high but 14 px apart, so each overlaps the next by 2 px.
  for (int i = 0; i < FTyres; ++i)
    g.DrawBitmap(FTyreBitmap, FX - cam.X, FY + 24 + 14 * i - cam.Y, 32, 0, 32, 16, kNoMirror, kDrawTransparent,
                 kUpright);
}

void TTWheel::Die() {
  TGame& g = *FGame;
  FActive = 0;
  FSpawnState = 0;
  DropItem(-1, -1);
  if (FTyres > 0) {
    g.AddEffect(new THeadEffect(&g, FX, FY, FDir, FBitmapKey));
    for (int i = 0; i < FTyres; ++i) AddSinglePyoon(g, FX, FY + 19 + 14 * i);
  } else {
    AddSinglePyoon(g, FX, FY + 8);
  }
}

TTWheelAt::TTWheelAt(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FHP = 20;
  FWidth = 32;
  FHeight = 16;
  FBitmap = game->FBitmaps->Find("twheel_part");
  FTouchBox = FDamageBox = TRect{6, 2, 25, 15};
  FPower = 2;
  SetAnim("0,1,2,-1", "3,3,3,0");
}

void TTWheelAt::Action() {
  TGame& g = *FGame;
  AddX(Forward(FDir, 3.0));
  // Probed at half height, so that the floor under the tyre, tested at FY + 15, is not taken for a
  // wall.
  if (g.IsTileBlocked(FX + FTouchBox.Left, FY + 8) || g.IsTileBlocked(FX + FTouchBox.Right, FY + 8)) {
    g.FSE->Play("explosion", kSeOnce, kSeAnyChannel, kSeForce);
    Die();
    return;
  }
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
  if (g.IsTileBlocked(FX + 16, FY + 15)) {
    SetY(SnapOntoTile(FY, 15));
    FSpeedY = 0;
  }
}

void TTWheelAt::Die() {
  // Centres a 32 px burst on the tyre: for 32 x 16 the shift is 0 across and 8 px up.
  AddSinglePyoon(*FGame, FX + (FWidth - 32) / 2, FY + (FHeight - 32) / 2);
  TEAObj::Die();
}

THeadEffect::THeadEffect(TGame* game, double x, double y, uint8_t dir, const std::string& bitmapKey)
    : TEFObj(game, x, y, dir) {
  FBitmap = game->FBitmaps->Find(bitmapKey);
  FWidth = FHeight = 32;
  SetAnim("0", "0");
}

void THeadEffect::Action() {
  AddY(-4.0);
  ++FCounter;
}

// Asking has an effect: the first call after ten ticks makes the burst, at the place the head has
// reached, 40 px above its start.
bool THeadEffect::IsGone() {
  if (FCounter < 10) return false;
  // The burst comes once, however often it is asked.
  if (!FBurst) {
    FBurst = true;
    TGame& g = *FGame;
    AddSinglePyoon(g, FX, FY + 8);
    g.FSE->Play("explosion", kSeOnce, kSeAnyChannel, kSeForce);
  }
  return true;
}

}  // namespace vqx

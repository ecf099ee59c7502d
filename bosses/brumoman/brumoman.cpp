// The strong-arm robot, his boulder and its fragments, and the boss room's ceiling.
#include "bosses/brumoman/brumoman.h"

#include <algorithm>

#include "bosses/fortress_end.h"
#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/music.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "engine/stagedata.h"
#include "engine/stagemap.h"
#include "stage/effect.h"
#include "stage/enemy.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

namespace {

// The floor probes follow from this size: FX + 32 is the middle and FY + 79 the lowest pixel row.
constexpr int kWidth = 64, kHeight = 80;
constexpr int kRockSize = 48;
constexpr int kFragment = 16;
// The intro's counter, while he is still falling in.
constexpr int kIntroStopTune = 60, kIntroTune = 90, kIntroFall = 240, kIntroFlex = 300;
// The gauge gains on multiples of four, so the sound starts at 30 and the first gain comes at 32.
constexpr int kFillFrom = 30;       // the fill clock's first tick of the fill
constexpr int kRockAt = 60;         // the arms-up counter that calls the boulder
constexpr int kRunAt = 130;         // ... and starts the run at it
constexpr int kWalkBackHold = 30;   // ticks before the walk back
constexpr int kThrowBackHold = 20;  // ticks after a throw before the walk back
constexpr int kDashTicks = 300;
// At half a pixel a tick one push moves him 8 pixels to the right.
constexpr int kPushTicks = 16;
// Below this value the counter drives the climb at 10 pixels a tick; from it on the hero hangs at
// FThrowY. DrawHeldHero stops at the same value.
constexpr int kHeld = 100;  // the throw's counter once the hero has met the ceiling
constexpr int kRockHitCost = 40;
constexpr int kNextFortressStage = 2;

}  // namespace

// ---------------------------------------------------------------------------------------
// The ceiling

void LowerBrumoCeiling(TGame& g) {
  // A chip in the lowest allowed row means the ceiling is fully down, and further boulders leave
  // it there.
  if (g.FrontChip(kCeilingFirstColumn, kCeilingLowestRow) != kNoChip) return;
  int i = 0;
  // Finds the ceiling's present bottom row from below. Row 0 is not looked at, so that i - 1 below
  // is at least 0 and i == 0 can mean that nothing was found.
  for (int row = kCeilingLowestRow - 1; row >= 1 && i == 0; --row)
    if (g.FrontChip(kCeilingFirstColumn, row) != kNoChip) i = row;
  if (i == 0) return;
  for (int c = kCeilingFirstColumn; c <= kCeilingLastColumn; ++c) {
    // The lower row is written first, since the next line overwrites its source. With the bottom
    // at row 4, row 5 takes the chip of row 4 and row 4 that of row 3: the edge moves down a row
    // and the row above it is repeated.
    g.SetFrontChip(c, i + 1, g.FrontChip(c, i));
    g.SetFrontChip(c, i, g.FrontChip(c, i - 1));
    g.SetTileAttr(c, i + 1, kAttrSolid);
  }
}

// Undoes the hole that Throw knocks into the ceiling. The first column tells which rows are
// ceiling, and such a row is made solid over its full width. The hole changed attributes and no
// chips, so there is no picture to restore. TileAttr takes pixels, SetTileAttr takes columns and
// rows.
void MendBrumoCeiling(TGame& g) {
  for (int row = 0; row <= kCeilingLowestRow; ++row)
    if (g.TileAttr(kCeilingFirstColumn * 16, row * 16) == kAttrSolid)
      for (int c = kCeilingFirstColumn; c <= kCeilingLastColumn; ++c) g.SetTileAttr(c, row, kAttrSolid);
}

// ---------------------------------------------------------------------------------------
// The boss

TBrumoman::TBrumoman(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TBoss(game, x, y, dir, hero, "brumoman", kBossNumber) {
  TGame& g = *game;
  FWidth = kWidth;
  FHeight = kHeight;
  FBitmap = g.FBitmaps->Find("brumoman");
  FState = bsIntro;
  // Only the head takes hits; the body turns shots back. The boxes are live once the fight
  // starts.
  FSavedBoxes.Touch = TRect{16, 32, 47, 79};
  FSavedBoxes.Damage = TRect{16, 32, 31, 47};
  FSavedBoxes.Guard = TRect{16, 48, 47, 79};
  FSavedBoxes.Solid = TRect{};
  // The live boxes stay empty until the gauge is full; Intro then copies the saved ones, and Throw
  // does so again after a grab.
  ClearBoxes();
  FRock = nullptr;
  FJumps = 0;
  FHeroBitmap = g.FBitmaps->Find("voltaro");
  SetX(g.FCamera->Right - 64);
  // Exactly his own height above the view, so he starts just out of sight.
  SetY(g.FCamera->Top - 80);
  // Zero first, then the exceptions: a weapon in this range that is not named below costs him
  // nothing.
  for (int kind = wkBuster; kind <= wkCoil2; ++kind) FDamageTable[static_cast<size_t>(kind)] = 0;
  FDamageTable[wkBuster] = 10;
  FDamageTable[wkMiniShot] = 10;
  FDamageTable[wkChargeShot] = 20;
  FDamageTable[wkClaw] = 20;
  FDamageTable[wkFist] = 20;
  ClearAnim();
  const char* key = "brumoman";
  SetAnim("0,6,7,8,9,10,9,8,7,6,0", "0,2,2,2,2,0,2,2,2,2,0", bmFalling, key);
  SetAnim("0,1,4,5,-17,2,3,-20", "30,5,5,5,0,5,5,0", bmStand, key);
  // The negative number that closes a list is the entry to go on from. The boulder phase thus
  // repeats its last four pictures until Quake picks another entry.
  SetAnim("0,1,0,13,14,15,16,-28", "5,5,5,7,7,7,7,0", bmQuakeLand, key);
  SetAnim("18,19,-35", "2,2,0", bmRun, key);
  SetAnim("20,21,-38", "2,2,0", bmPunch, key);
  SetAnim("0,1,-42", "5,5,0", bmWalkBack, key);
  SetAnim("12,13,-46", "10,10,0", bmWindUp, key);
  SetAnim("2,3,-51", "5,5,0", bmDash, key);
  SetAnim("22,23,-56", "5,5,0", bmCarry, key);
  // Ends with the same -42 as the walk back, so the throw runs on into that walk with no SetEntry
  // call in Throw.
  SetAnim("11,10,11,-42", "3,60,5,0", bmThrow, key);
  SetAnim("26", "0", bmDefeated, key);
}

// Clearing the tick matters to tests such as FAnimTick == 1 in Quake. Callers that want a pause
// set a negative tick after this call, not before it.
void TBrumoman::SetEntry(int entry) {
  FAnimIndex = entry;
  FAnimTick = 0;
}

// Searches upward from the given row; 0 means no chip was found, which Throw turns into the
// smallest damage.
int TBrumoman::LowestCeilingRow(int from) const {
  for (int row = from; row >= 1; --row)
    if (FGame->FrontChip(kCeilingFirstColumn, row) != kNoChip) return row;
  return 0;
}

// FSpeedY counts quarter pixels a tick, so a limit of 40 is 10 pixels a tick. The move comes
// before the speed-up.
void TBrumoman::FallStep(int max) {
  AddY(FSpeedY / 4.0);
  if (FSpeedY < max) ++FSpeedY;
}

// More than a test: on contact it puts him on the tile, stops him, plays the sound and starts a
// short shake. Call it only while he is coming down, or the floor he takes off from would count as
// a landing.
bool TBrumoman::Landed() {
  TGame& g = *FGame;
  if (!g.IsTileBlocked(FX + 32, FY + 79)) return false;
  SetY(SnapOntoTile(FY, 79));
  FSpeedY = 0;
  PlayOnce(g, "eq", kSeAnyChannel);
  g.StartShake(30, 1, 0);
  return true;
}

// Returns true on the tick he arrives. Steps of 1.5 pixels can overshoot, so he is set onto the
// target exactly, the same column he started the fight from.
bool TBrumoman::WalkBack() {
  const int target = FGame->FCamera->Right - 64;
  AddX(1.5);
  if (FExactX < target) return false;
  SetX(target);
  return true;
}

void TBrumoman::Action() {
  switch (FState) {
    case bsIntro: Intro(); break;
    case bsQuake: Quake(); break;
    case bsDash: Dash(); break;
    case bsThrow: Throw(); break;
    case bsDefeated: EndScript(); break;
    default: break;
  }
}

void TBrumoman::Intro() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  if (FAnimIndex == bmFalling) {
    // The counter stands at 240 for the whole fall, and the landing moves it to 241, which ends
    // this branch. The speed was cleared at kIntroTune.
    if (FCounter == kIntroFall) {
      // 3. The counter waits while he falls in.
      FallStep(40);
      // The order of the tests counts: Landed has effects and must not run until his top edge is
      // below the view's, so that solid tiles at the top of the room do not catch his feet.
      if (g.FCamera->Top < FY && Landed()) {
        g.FCurrentBoss = this;
        FBarShown = 1;
        ++FCounter;
      }
      return;
    }
    ++FCounter;
    if (FCounter == 1) {
      // 1.
      if (hero) {
        hero->FControl = 0;
        if (hero->FSpeedY < 0) hero->FSpeedY = 0;
        hero->FJetTimer = 0;
      }
      g.FSE->Mute(kSeWeaponChannel);
    } else if (FCounter == kIntroStopTune) {
      // 2.
      g.FBGM->Stop();
    } else if (FCounter == kIntroTune) {
      g.FBGM->Play("boss2", kBgmLoop, kBgmNoAlt);
      g.StartShake(120, 1, 0);
      FSpeedY = 0;
    } else if (FCounter == kIntroFlex) {
      // 4. The flexing.
      SetEntry(bmFlex);
      FCounter = 0;
    }
    return;
  }
  if (FAnimIndex == bmFlexed) {
    // The fill: the vertical speed is its clock.
    ++FSpeedY;
    if (FSpeedY == kFillFrom) g.FSE->Play("hprecover", kSeLoop, kSeScreenChannel, kSeNoForce);
    if (FSpeedY >= kFillFrom && FSpeedY % 4 == 0 && FillGauge(10)) {
      if (hero) hero->FControl = 1;
      g.FSE->Unmute(kSeWeaponChannel);
      g.FSE->Stop(kSeScreenChannel);
      SetEntry(bmUnflex);
      // The clock's value must not stay behind as a speed for the first hop.
      FSpeedY = 0;
      FTouchBox = FSavedBoxes.Touch;
      FDamageBox = FSavedBoxes.Damage;
      FGuardBox = FSavedBoxes.Guard;
    }
  } else if (FAnimIndex == bmFlexEnd) {
    // 5.
    FCounter = 0;
    FState = bsQuake;
    SetEntry(bmStand);
  }
}

void TBrumoman::Quake() {
  TGame& g = *FGame;
  const int e = FAnimIndex;
  if (e == bmCrouch) {
    // 1. The take-off on the crouch's second tick.
    if (FAnimTick == 1) FSpeedY = -16;
  } else if (e == bmRise || e == bmRise + 1 || e == bmFall || e == bmFall + 1) {
    // 2. The hop; its landing shakes the room until the boulder rests.
    AddY(FSpeedY / 4.0);
    // True for the first tick of the hop, as the speed grows below, so the sound and the count
    // come once a hop.
    if (FSpeedY == -16) {
      PlayOnce(g, "car", kSeAnyChannel);
      ++FJumps;
    }
    // The falling entries lie three after the rising ones; adding keeps the same picture of the
    // pair.
    if (FSpeedY == 0) FAnimIndex += 3;
    if (FSpeedY < 28) ++FSpeedY;
    if (FSpeedY > 0 && Landed()) {
      // Comes after Landed to replace its shake of 30 ticks. The boulder's rest or his defeat
      // stops it early.
      g.StartShake(360, 1, 0);
      SetEntry(bmQuakeLand);
    }
  } else if (e >= bmArmsUp && e <= 40) {
    // 3. The boulder, the run at it and the punch.
    ++FCounter;
    if (FCounter == kRockAt && !FRock) {
      auto* rock = new TBrumoRock(&g, FX, FY, 0, FHero, this);
      // The list of attacks takes the boulder; FRock is a second pointer to it, which the
      // boulder's Die clears through its owner.
      g.AddEnemyAttack(rock);
      FRock = rock;
    }
    TBrumoRock* rock = FRock;
    // A boulder that is gone after its call has broken, on the hero, on a wall or on him. That
    // ends the attack.
    if (FCounter > kRockAt && !rock) {
      SetEntry(bmWalkBack);
      FCounter = 0;
      return;
    }
    // His damage box starts at 16 across and 32 down, so the test asks whether the boulder's far
    // corner has passed the head's upper left one.
    if (FCounter > kRockAt && rock->FSpeedX > 0 && FY + FDamageBox.Top < rock->FY + 47 &&
        FX + FDamageBox.Left < rock->FX + 47) {
      // Knocked back at him: it breaks on him.
      rock->Die();
      if (FInvulTimer == 0) TakeDamage(kRockHitCost);
      // Die has cleared FRock but the local pointer is still set, so the steps below must not go
      // on with it. The next tick finds no boulder and starts the walk back.
      return;
    }
    if (FCounter == kRunAt) {
      SetEntry(bmRun);
      PlayOnce(g, "car", kSeAnyChannel);
    }
    if (!rock) return;
    if (FAnimIndex >= bmRun && FAnimIndex <= bmRun + 2) {
      AddX(-4);
      // With the boulder at X = 100 the punch starts once FX + 16 < 149, so at FX below 133.
      if (FX + FDamageBox.Left < rock->FX + 49) FAnimIndex += 3;
    } else if (FAnimIndex >= bmPunch && FAnimIndex <= bmPunch + 2) {
      AddX(-2.5);
      // Four pixels further in, below 129 in that example, the boulder is sent left at 3 pixels a
      // tick. The test for speed 0 makes it a single launch.
      if (rock->FSpeedX == 0 && FX + FDamageBox.Left < rock->FX + 45) rock->FSpeedX = -12;
    }
  } else if (e >= bmWalkBack && e <= bmWalkBack + 2) {
    // 4. Back to the right; now and then a dash.
    if (++FCounter <= kWalkBackHold) {
      // Holding the tick at 0 freezes the picture during the wait.
      FAnimTick = 0;
      return;
    }
    if (!WalkBack()) return;
    FCounter = 0;
    if (Random(100) < 25) {
      FState = bsDash;
      SetEntry(bmWindUp);
      // The wind-up lasts until more than three loops are counted, so the count must start from
      // nothing.
      FAnimLoops = 0;
    } else {
      SetEntry(bmStand);
      FAnimTick = -20;
    }
  }
}

void TBrumoman::Dash() {
  TVoltaro* hero = FHero;
  const int e = FAnimIndex;
  if (e >= bmWindUp && e <= bmWindUp + 2) {
    // 1.
    if (FAnimLoops > 3) {
      SetEntry(bmDash);
      FSpeedX = 0;
      FCounter = 0;
      // Shots that met him during the wind-up may have set the timer, which would stall the first
      // steps of the dash.
      FPushTimer = 0;
    }
  } else if (e >= bmDash && e <= bmDash + 2) {
    // 2. Left at up to 4 px a tick; a hero in reach is caught.
    if (hero && hero->FHP > 0 && hero->FKnockTimer == 0 && hero->FInvulTimer == 0 && FX - 16 <= hero->FX &&
        hero->FX <= FX + 8 && FY - 8 <= hero->FY && hero->FY <= FY + 50) {
      Grab();
      return;
    }
    // A push halts the advance but keeps the speed, so he goes on at full pace afterwards.
    if (FPushTimer == 0) {
      AddX(FSpeedX / 4.0);
      if (FSpeedX > -16) --FSpeedX;
    }
    ++FCounter;
    // The touch box starts at 16, so this is FX < hero->FX: he has run past the hero without
    // catching him. Time spent being pushed counts toward the limit too.
    if (FCounter > kDashTicks || (hero && FX + FTouchBox.Left < hero->FX + 16)) {
      SetEntry(bmWalkBack);
      // The walk back below waits until the tick has counted up to 0, a pause of 30 ticks.
      FAnimTick = -30;
      FCounter = 0;
    } else if (FPushTimer > 0) {
      --FPushTimer;
      AddX(0.5);
    }
  } else if (e >= bmWalkBack && e <= bmWalkBack + 2 && FAnimTick >= 0) {
    // 4.
    if (!WalkBack()) return;
    FCounter = 0;
    SetEntry(bmStand);
    FAnimTick = -20;
    FJumps = 0;
    FState = bsQuake;
  }
}

void TBrumoman::StartPush() {
  // A push under way is not renewed, so rapid fire cannot hold him in place without a break.
  if (FState == bsDash && FPushTimer == 0) FPushTimer = kPushTicks;
}

void TBrumoman::ShotGuarded(TVAObj* shot) {
  (void)shot;
  StartPush();
}

void TBrumoman::ShotArrived(TVAObj* shot) {
  (void)shot;
  StartPush();
}

// Called with a hero present, which Dash has tested. The hero's own picture is switched off and
// DrawHeldHero shows him instead. With empty boxes the boss neither hurts nor takes hits while he
// carries.
void TBrumoman::Grab() {
  TVoltaro& hero = *FHero;
  FState = bsThrow;
  SetEntry(bmCarry);
  FCounter = 0;
  FTouchBox = FDamageBox = FGuardBox = TRect{};
  hero.FControl = 0;
  hero.FVisible = 0;
  hero.FScriptInvincible = 1;
  hero.FShootTimer = 0;
}

void TBrumoman::HoldHero(int y) {
  if (TVoltaro* hero = FHero) {
    hero->SetX(FX - 12);
    hero->SetY(y);
  }
}

void TBrumoman::Throw() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  const int e = FAnimIndex;
  if (e >= bmCarry && e <= bmCarry + 2) {
    // 2. Carried off to the room's left part.
    HoldHero(FY + (e == bmCarry + 1 ? 35 : 34));
    ++FCounter;
    // The dash may have taken him past the spot, so he steps right until he is 64 pixels from the
    // view's left edge. The counter runs meanwhile and makes the carry last over 60 ticks.
    if (FX < g.FCamera->Left + 64)
      AddX(1);
    else if (FCounter > 60) {
      SetEntry(bmThrow);
      FCounter = 0;
    }
  } else if (e == bmThrow || e == bmThrown) {
    // 3. Hurled up into the ceiling.
    ++FCounter;
    if (!hero) return;
    if (FCounter < kHeld) {
      // The first tick puts the hero at FY + 24, the second at FY + 14, and so on up to the first
      // blocked tile.
      HoldHero(FY + 34 - 10 * FCounter);
      if (!g.IsTileBlocked(hero->FX + 16, hero->FY + 24)) return;
      // Sets him 8 pixels above the top of the tile that was hit: a probe at 70 gives 64 - 8 = 56.
      FThrowY = (hero->FY + 24) / 16 * 16 - 8;
      hero->SetY(FThrowY);
      PlayOnce(g, "athit", kSeAnyChannel);
      FCounter = kHeld;
      hero->FVisible = 1;
      FTouchBox = FSavedBoxes.Touch;
      FDamageBox = FSavedBoxes.Damage;
      FGuardBox = FSavedBoxes.Guard;
      const int row = LowestCeilingRow(kCeilingLowestRow);
      // The lower the ceiling has come, the more it hurts: bottom row 4 costs 8, and no ceiling
      // found costs 2. The row is read from the chips, which the hole below does not change.
      hero->TakeDamage(2 * (row == 0 ? 1 : row), hkKnockBack, kWithKnockBack);
      // The impact knocks a hole into the ceiling.
      const int column = hero->FX / 16, top = hero->FY / 16;
      for (int dc = 0; dc < 2; ++dc)
        for (int dr = 0; dr < 2; ++dr) g.SetTileAttr(column + dc, top + dr, kAttrEmpty);
    } else if (hero->FHP > 0) {
      HoldHero(FThrowY);
      // Both timers are started again when they run out, so he stays knocked and flashing for as
      // long as he hangs there.
      if (hero->FKnockTimer == 0) hero->FKnockTimer = 30;
      if (hero->FInvulTimer == 0) hero->FInvulTimer = 90;
    }
  } else if (e == bmLetGo) {
    // 4. Let go.
    if (hero && hero->FHP > 0 && hero->FScriptInvincible) {
      hero->FScriptInvincible = 0;
      hero->SetState(hsAir, 0);
      hero->FSpeedY = 0;
      hero->FKnockTimer = 0;
      hero->FInvulTimer = 90;
      // The counter stood at kHeld; the wait before the walk back counts from 0.
      FCounter = 0;
    }
  } else if (e >= bmWalkBack && e <= bmWalkBack + 2) {
    // 5. The hero's control back, the ceiling mended, and back to the right.
    ++FCounter;
    if (FCounter < kThrowBackHold) {
      FAnimTick = 0;
      return;
    }
    if (FCounter == kThrowBackHold) {
      if (hero) hero->FControl = 1;
      MendBrumoCeiling(g);
      FAnimTick = 0;
      return;
    }
    if (!WalkBack()) return;
    FCounter = 0;
    FState = bsQuake;
    SetEntry(bmStand);
    FAnimTick = -20;
    FJumps = 0;
  }
}

// Starts the end rather than removing him. FSpeedY and FJumps are cleared because the sinking
// picture in Draw uses them as its own speed and bounce count.
void TBrumoman::Die() {
  TGame& g = *FGame;
  if (FHP < 0) FHP = 0;
  FTouchBox = FDamageBox = FGuardBox = TRect{};
  FState = bsDefeated;
  g.StartShake(600, 1, 0);
  g.FBGM->Stop();
  if (TVoltaro* hero = FHero) hero->FScriptInvincible = 1;
  SetEntry(bmDefeated);
  FJumps = 0;
  FSpeedY = 0;
  FSinking = 1;
  FSinkY = FExactY;
  FCounter = 0;
  FNextBlast = 0;
}

void TBrumoman::EndScript() {
  TGame& g = *FGame;
  // 1. The sinking image first.
  if (FSinking) return;
  if (FCounter < kEndFlash) {
    // 2. Blasts, closer and closer together.
    if (FCounter == FNextBlast) {
      PlayOnce(g, "explosion", kSeEffectChannel);
      // Two statements fix which draw is x and which is y; as arguments of one call their order
      // would be open.
      const int dx = Random(32);
      const int dy = Random(32);
      g.AddEffect(new TSinglePyoon(&g, FX + dx, FY + 16 + dy, 0));
      // The gap shrinks with the counter: 20 ticks at 0, 20 - 7 = 13 at 210.
      FNextBlast = FCounter + 20 - Trunc(FCounter / 420.0 * 15);
    }
    ++FCounter;
    return;
  }
  if (FCounter == kEndFlash) {
    // 3.
    g.Flash(16);
    FHidden = 1;
    g.StopShake();
    if (g.FEnemyAttacks) g.FEnemyAttacks->Clear(kClearAll);
    // The attacks were just cleared, and Draw would otherwise still use the boulder.
    FRock = nullptr;
  }
  // 4.
  if (FCounter == kEndVictory) g.FBGM->Play("victory", kBgmOnce, kBgmNoAlt);
  if (FCounter < kEndWalk) {
    ++FCounter;
    return;
  }
  // 5-6.
  FortressBossWalkOut(*this, kEndWalk, kNextFortressStage);
}

void TBrumoman::DrawHeldHero() {
  TGame& g = *FGame;
  TVoltaro& hero = *FHero;
  // Must match the heights that Throw gives to HoldHero, or the picture and the hero's real place
  // drift apart.
  const int y = FAnimIndex <= bmCarry + 2 ? FY + (FAnimIndex == bmCarry + 1 ? 35 : 34) : FY + 34 - 10 * FCounter;
  // His status timers run here while he is not drawn by himself.
  if (hero.FKnockTimer > 0 && --hero.FKnockTimer == 0) g.FSE->Unmute(kSeHeroChannel);
  if (hero.FInvulTimer > 0) --hero.FInvulTimer;
  int srcX = 256, srcY = hero.FSheetRow;
  if (hero.FKnockTimer > 0) {
    // A cycle of nine ticks: three with the normal picture, three with the other one, three with
    // none.
    switch ((hero.FKnockTimer % 9) / 3) {
      case 0: break;
      case 1: srcX = 352, srcY = 0; break;
      default: return;
    }
  } else if (hero.FInvulTimer > 0 && (hero.FInvulTimer % 6) / 3 != 0) {
    return;
  }
  const TCamera& cam = *g.FCamera;
  g.DrawBitmap(FHeroBitmap, FX - 12 - cam.X, y - cam.Y, srcX, srcY, 32, 32, hero.FDir, kDrawTransparent, kUpright);
}

void TBrumoman::Draw(uint8_t visible) {
  TGame& g = *FGame;
  // 1. The boulder behind him.
  if (TBrumoRock* rock = FRock) rock->Draw(kInvisible);
  // 2. The hero he carries.
  TVoltaro* hero = FHero;
  if (FState == bsThrow && FAnimIndex >= bmCarry && FAnimIndex <= bmThrown && FCounter < kHeld && hero &&
      hero->FHP > 0)
    DrawHeldHero();
  // 3.
  if (!FHidden) TBoss::Draw(visible);
  if (!FSinking) return;
  FSinkY += FSpeedY / 4.0;
  if (FSpeedY < 28) ++FSpeedY;
  // The first pass bounces once. The probe lies 16 pixels above the feet, so from a standing start
  // the picture sinks that far into the floor first; after the bounce no floor is tested and it
  // drops out of view.
  if (FJumps == 0) {
    if (FSpeedY > 0 && g.IsTileBlocked(FX + 32, Trunc(FSinkY) + 64)) {
      FSpeedY = -12;
      ++FJumps;
    }
  } else if (Trunc(FSinkY) > g.FCamera->Bottom) {
    FSinking = 0;
    return;
  }
  const TCamera& cam = *g.FCamera;
  g.DrawBitmap(FBitmap, FX - cam.X, Trunc(FSinkY) - cam.Y, kBrumoSinkX, kBrumoSinkY, kWidth, kHeight, FDir,
               kDrawTransparent, kUpright);
}

// ---------------------------------------------------------------------------------------
// The boulder

TBrumoRock::TBrumoRock(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, TBrumoman* owner)
    : TEAObj(game, x, y, dir, hero), FOwner(owner) {
  TGame& g = *game;
  FBitmap = g.FBitmaps->Find("brumoman_rock");
  FWidth = FHeight = kRockSize;
  SetAnim("0", "0");
  FPower = 4;
  // High enough that shots do not wear it down; it breaks through Die.
  FHP = 999999;
  FDamageBox = TRect{0, 0, 47, 47};
  FSolidBox = TRect{2, 0, 45, 47};
  // 1. The ceiling comes down first; then the boulder's place over the room.
  LowerBrumoCeiling(g);
  const TCamera& cam = *g.FCamera;
  const int heroX = hero ? hero->FX : cam.X + 128;
  // Of 100 draws, 15 place it ahead of the hero, 15 almost over him, 15 at random in the left part
  // and 55 at the fixed spot, whose right edge meets the boss's place at Right - 64.
  const int draw = Random(100);
  int at = 0;
  if (draw < 15)
    at = heroX + 32;
  else if (draw < 30)
    at = heroX - 8;
  else if (draw < 45)
    at = cam.Left + 16 + Random(96);
  else
    at = cam.Right - 112;
  // The clamp keeps the first three cases in the room and clear of the boss.
  if (draw < 45) at = std::max(cam.Left + 32, std::min(at, cam.Right - 112));
  SetX(at);
  SetY(cam.Top - 48);
}

void TBrumoRock::Action() {
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  if (Falling()) {
    // 2. It falls, bounces once, and rests.
    AddY(FSpeedY / 4.0);
    if (FSpeedY < 28) ++FSpeedY;
    // The floor is not tested until it is well down in the view, so the ceiling it was called
    // through does not stop it.
    if (FY > cam.Top + 112 && FSpeedY > 0 && g.IsTileBlocked(FX + 24, FY + 47)) {
      SetY(SnapOntoTile(FY, 47));
      if (FBounces == 0 && FSpeedX == 0) {
        ++FBounces;
        // From -12 it rises (12 + 11 + ... + 1) / 4 = 19.5 pixels.
        FSpeedY = -12;
      } else {
        g.StopShake();
        FSpeedY = 0;
        // Marks it as resting, which ends the falling branch.
        FCounter = 1;
      }
    }
  }
  // 3. Sliding: right it speeds up toward the boss, left until a wall breaks it.
  if (FSpeedX != 0) {
    // Kept for LandHero, which moves a hero standing on top by the same amount.
    FCarry = FSpeedX / 4.0;
    AddX(FCarry);
    if (FSpeedX > 0) {
      ++FSpeedX;
    } else {
      --FSpeedX;
      if (g.IsTileBlocked(FX, FY + 24)) {
        TVoltaro* hero = FHero;
        if (FHeroOn && hero && hero->IsStatusFree()) hero->TakeDamage(FPower, hkKnockBack, kWithKnockBack);
        Die();
      }
    }
  } else {
    FCarry = 0;
  }
  // LandHero sets it again while the hero stands on the boulder, so above it tells of contact
  // since the last tick.
  FHeroOn = 0;
}

void TBrumoRock::Draw(uint8_t visible) {
  // The test is reversed on purpose: an ordinary draw call shows nothing, and the boss's call with
  // kInvisible paints it, which keeps it behind him.
  if (visible == 0) TEAObj::Draw(kVisible);
}

void TBrumoRock::ShotHit(TVAObj* shot) {
  // A claw or wkNoise2 shot flying right starts it rolling at the boss, unless it is already
  // sliding.
  if (FSpeedX == 0 && (shot->FWeaponKind == wkClaw || shot->FWeaponKind == wkNoise2) && shot->FDir == 0) FSpeedX = 1;
}

void TBrumoRock::Die() {
  TGame& g = *FGame;
  // Comes first so that the boss no longer reaches a boulder that is going away.
  if (TBrumoman* owner = FOwner) owner->FRock = nullptr;
  PlayOnce(g, "explosion", kSeAnyChannel);
  FGone = 1;
  FDamageBox = FSolidBox = TRect{};
  // Three fragments fly left from the left side and three right from further in, at heights 0, 16
  // and 32.
  for (int i = 0; i < 3; ++i) {
    const int dx = Random(kFragment);
    g.AddEnemyAttack(new TRockBroken(&g, FX + dx, FY + 16 * i, 1, FHero));
  }
  for (int i = 0; i < 3; ++i) {
    const int dx = Random(kFragment);
    g.AddEnemyAttack(new TRockBroken(&g, FX + 16 + dx, FY + 16 * i, 0, FHero));
  }
}

void TBrumoRock::BreakOnHero(bool unlessScripted) {
  TVoltaro& hero = *FHero;
  // It breaks even when the hero cannot be hurt; his state decides the damage alone.
  Die();
  if (hero.IsStatusFree() && !(unlessScripted && hero.FScriptInvincible))
    hero.TakeDamage(FPower, hkKnockBack, kWithKnockBack);
}

void TBrumoRock::StopHeroHead() {
  if (Falling()) {
    BreakOnHero(true);
    return;
  }
  TEAObj::StopHeroHead();
}

void TBrumoRock::LandHero() {
  TEAObj::LandHero();
  // After the base has put him on top, he rides along; FCarry is 0 at rest.
  FHero->MoveX(kFollowCamera, FCarry);
  FHeroOn = 1;
}

void TBrumoRock::BlockHeroLeft() {
  TVoltaro& hero = *FHero;
  if (Falling()) {
    // Only a hero with no floor under him is held off by a falling boulder.
    if (hero.CollideFloor() == 0 && !FGone) TEAObj::BlockHeroLeft();
    return;
  }
  // A hero in the air is merely blocked while the boulder is over 28 pixels from the view's left
  // edge; otherwise a boulder sliding left breaks on him.
  if (FSpeedX < 0 && !(hero.FState == hsAir && FX > FGame->FCamera->Left + 28)) {
    BreakOnHero(false);
    return;
  }
  TEAObj::BlockHeroLeft();
}

void TBrumoRock::BlockHeroRight() {
  TVoltaro& hero = *FHero;
  if (Falling()) {
    if (hero.CollideFloor() == 0 && !FGone) TEAObj::BlockHeroRight();
    return;
  }
  TEAObj::BlockHeroRight();
}

bool TBrumoRock::CheckSolidSide(int side) {
  TVoltaro* hero = FHero;
  if (!hero || !RectIsSet(FSolidBox)) return false;
  TPoint points[3];
  const int n = HeroContactPoints(*hero, side, points);
  bool hit = false;
  for (int i = 0; i < n && !hit; ++i) {
    TPoint p = points[i];
    // Its head and feet probes lie a pixel further in on each side.
    if (side == 0 || side == 3) {
      // Narrowing the probes from 10 and 21 to 11 and 20 keeps a hero who just brushes its side
      // from counting as on top or underneath.
      if (p.X == hero->FX + 10)
        p.X = hero->FX + 11;
      else if (p.X == hero->FX + 21)
        p.X = hero->FX + 20;
    }
    hit = PointInSolidBox(p.X, p.Y);
  }
  if (!hit) return false;
  switch (side) {
    case 0: StopHeroHead(); break;
    case 1: BlockHeroLeft(); break;
    case 2: BlockHeroRight(); break;
    default: LandHero(); break;
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// A fragment

TRockBroken::TRockBroken(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("brumoman_rock");
  FWidth = FHeight = kFragment;
  const int a = Random(2);
  const int b = Random(2);
  ClearAnim();
  // Gives picture 3, 4, 8 or 9.
  FAnimFrames[0] = 3 + a + 5 * b;
  // Upward at 1 to 3.75 pixels a tick.
  FSpeedY = -4 - Random(12);
  FFlashTimer = 256;
  FPower = 0;
}

// No tile is tested, so fragments drop through the floor.
void TRockBroken::Action() {
  AddX(FDir == 1 ? -0.5 : 0.5);
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
}

}  // namespace vqx

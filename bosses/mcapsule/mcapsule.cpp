// The villain's capsule and its attacks.
#include "bosses/mcapsule/mcapsule.h"

#include <cmath>
#include <numbers>

#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

namespace {

// Runs the capsule fight as a state machine: after the intro the capsule vanishes, reappears at a
// random point, fires four shots, and then either vanishes again or, if it was hit while shown,
// calls down lightning. FCounter times each state, while FSpeedX and FSpeedY often serve as clocks
// or stage numbers rather than speeds, so every change of state has to clear them. The falling
// bolt drives its owner: on reaching the capsule it advances the lightning's stage. The ball
// dropped afterwards splits into four waves on the floor.
constexpr double kPi = std::numbers::pi;
constexpr double kDescend = 1.5;
constexpr int kFillStep = 4;
constexpr int kHitInvul = 60;
constexpr int kCockpit = 32;
constexpr double kShotSpeed = 4.4;
constexpr int kShotLeg = 17;  // a flight or a pause lasts 18 ticks

}  // namespace

// ---------------------------------------------------------------------------------------
// The capsule

TMCapsule::TMCapsule(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TBoss(game, x, y, dir, hero, {}, kBossNumber) {
  TGame& g = *game;
  FHP = 0;
  FWidth = kWidth;
  FHeight = kHeight;
  FBitmap = g.FBitmaps->Find("mcapsule");
  FState = csIntro;
  FActive = 1;
  FPower = 4;
  FCockpitBitmap = g.FBitmaps->Find("mcockpit");
  SetX(g.FCamera->Left + 88);
  SetY(g.FCamera->Top - 64);
  FSavedBoxes = TBoxes{};
  FSavedBoxes.Touch = FSavedBoxes.Damage = TRect{21, 0, 58, 48};
  // The live boxes are kept in FSavedBoxes and cleared here, so the capsule has none until
  // LiveBoxes copies them back at the end of the intro.
  ClearBoxes();
  // The whole range is zeroed first, so a weapon not given a value below does no damage; the order
  // of the two steps matters.
  for (int kind = wkBuster; kind <= wkFist; ++kind) FDamageTable[static_cast<size_t>(kind)] = 0;
  FDamageTable[wkChargeShot] = 10;
  FDamageTable[wkCracker] = 10;
  FDamageTable[wkCrackerMini] = 10;
  FDamageTable[wkCoil1] = 10;
  FDamageTable[wkCoil2] = 20;
  FDamageTable[wkFist] = 10;
  FPage = -1;
  ClearAnim();
  const char* key = "mcapsule";
  SetAnim("0,1,2,3,3", "0,7,7,0,0", eClosed, key);
  SetAnim("12,13,14,15,15,15,15", "5,5,5,10,0,0,0", eAway, key);
  SetAnim("15,14,13,12,-4,3,3,3", "5,5,5,5,0,0,0,0", eIn, key);
  SetAnim("4,5,6,7,-23", "5,5,2,2,0", eCharged, key);
  g.FCurrentBoss = this;
  FBarShown = 1;
  FPoints = kPoints;
}

void TMCapsule::SetEntry(int entry) {
  FAnimIndex = entry;
  FAnimTick = 0;
  FAnimLoops = 0;
}

void TMCapsule::LiveBoxes() {
  FTouchBox = FSavedBoxes.Touch;
  FDamageBox = FSavedBoxes.Damage;
}

void TMCapsule::NoBoxes() { FTouchBox = FDamageBox = TRect{}; }

void TMCapsule::TeleportAway() {
  FState = csAway;
  FCounter = 0;
  FSpeedX = FSpeedY = 0;
  SetEntry(eAway);
  NoBoxes();
}

void TMCapsule::TeleportIn() {
  // The same point can come up twice running, and FPoints needs at least eight entries.
  const TPoint p = FPoints[static_cast<size_t>(Random(8))];
  SetX(p.X);
  SetY(p.Y);
  // Cleared on arrival, so hits taken while it was closing or out of view don't bring on the
  // lightning.
  FHits = 0;
  FState = csShown;
  FCounter = 0;
  FSpeedX = FSpeedY = 0;
  SetEntry(eIn);
  LiveBoxes();
}

void TMCapsule::StartLightning() {
  FState = csLightning;
  FCounter = 0;
  FSpeedX = FSpeedY = 0;
  FAnimTick = 0;
  FAnimLoops = 0;
  // Without boxes it can't be hit during the lightning, so the attack runs to its end.
  NoBoxes();
}

void TMCapsule::FireShots() {
  TGame& g = *FGame;
  for (int i = 0; i < 4; ++i) g.AddEnemyAttack(new TMAttack(&g, FX + 24, FY + 8, 0, FHero, i));
  PlayOnce(g, "hwrap", kSeEffectChannel);
}

void TMCapsule::ClearShots() {
  // Takes out the four-way shots only; lightning waves still on the floor stay in the list.
  for (TMAttack* a : FGame->FEnemyAttacks->OfType<TMAttack>()) FGame->FEnemyAttacks->Remove(a);
}

void TMCapsule::Action() {
  switch (FState) {
    case csIntro: Intro(); break;
    case csAway: Away(); break;
    case csShown: Shown(); break;
    case csLightning: Lightning(); break;
    case csDefeated: Defeated(); break;
    case csVillain: VillainScene(); break;
    case csRival: RivalFarewell(); break;
    default: break;
  }
}

void TMCapsule::Intro() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  const TCamera& cam = *g.FCamera;
  // FCounter is held at kIntroDescend during the descent. From 64 px above the view to 40 px below
  // its top is 104 px, so at 1.5 px it takes 70 ticks and ends at 41; after that the last branch
  // counts on.
  if (FCounter == kIntroDescend && FExactY < cam.Top + 40) {
    // 3. It comes down into the view.
    AddY(kDescend);
  } else if (FCounter == kIntroFill) {
    // 5. The fill, on its own clock.
    ++FSpeedX;
    if (FSpeedX == 1) g.FSE->Play("hprecover", kSeLoop, kSeScreenChannel, kSeNoForce);
    if (FSpeedX >= 2 && FSpeedX % kFillStep == 0 && FillGauge(10)) {
      if (hero) hero->FControl = 1;
      g.FSE->Stop(kSeScreenChannel);
      g.FSE->Unmute(kSeWeaponChannel);
      // This also zeroes FSpeedX, the fill's clock, which Lightning later reads as its stage. It
      // clears the boxes too, so LiveBoxes has to come after it.
      TeleportAway();
      // It can be hit while it closes, and while out of view after that.
      LiveBoxes();
      return;
    }
  } else {
    ++FCounter;
    if (FCounter == 1 && hero) {
      hero->FControl = 0;
      hero->FDir = cam.Left + 128 > hero->FX + 16 ? 0 : 1;
    } else if (FCounter == kIntroTune) {
      g.FBGM->Play("boss3", kBgmLoop, kBgmNoAlt);
      g.FSE->Mute(kSeWeaponChannel);
    } else if (FCounter == kIntroOpen) {
      FAnimIndex = eOpening;
      FAnimTick = 0;
      PlayOnce(g, "gcracker");
    }
  }
  // 6.
  StopWalkingHero();
}

void TMCapsule::Away() {
  TGame& g = *FGame;
  if (FAnimIndex == eAwayLast && FAnimTick == 5) {
    g.Flash(12);
    // Two heights above the top edge hides it completely. The wait below counts only ticks on
    // which FAnimLoops is 0, hence the reset.
    SetY(g.FCamera->Top - 2 * kHeight);
    FAnimLoops = 0;
    return;
  }
  if (FAnimLoops != 0) return;
  ++FCounter;
  if (FCounter >= kAwayTicks) TeleportIn();
}

void TMCapsule::Shown() {
  ++FCounter;
  if (FCounter == kShowShots) FireShots();
  if (FCounter == kShowEnd) {
    // A hit in this showing provokes the lightning; an unhurt capsule just leaves.
    if (FHits > 0)
      StartLightning();
    else
      TeleportAway();
  }
}

void TMCapsule::Lightning() {
  TGame& g = *FGame;
  // FSpeedX is the stage: 0 waits for the bolt, 1 lets the charged animation loop, 2 drops the
  // ball. The step from 0 to 1 is made by TMThunder::Action, not here.
  switch (FSpeedX) {
    case 0:
      ++FCounter;
      if (FCounter == kBoltAt) {
        PlayOnce(g, "thunder");
        g.AddEnemyAttack(new TMThunder(&g, FX - 10, g.FCamera->Top - 64, 0, FHero, this));
      }
      // A tremble that cancels out every six ticks: from a count of 1 the offset runs 1, 2, 1, 0,
      // -1, 0.
      AddY(FCounter % 6 < 3 ? 1 : -1);
      return;
    case 1:
      if (FAnimLoops > 5) {
        FAnimIndex = eOpen;
        FAnimTick = 0;
        FSpeedX = 2;
        FCounter = 0;
      }
      return;
    case 2:
      ++FCounter;
      if (FCounter == kBallAt) {
        g.AddEnemyAttack(new TMThunderBall(&g, FX + 24, FY + 52, 0, FHero));
        PlayOnce(g, "thunder");
      }
      if (FCounter == kLightningEnd) TeleportAway();
      return;
    default:
      return;
  }
}

void TMCapsule::TakeDamage(int damage) {
  if (FInvulTimer != 0) return;
  FHP = HPAfterHeroHit(FHP, damage, FGame->FHeroDamage);
  if (FHP > 0) {
    // The palette change marks the hit instead of the usual flash.
    FHitFlash = 0;
    FInvulTimer = kHitInvul;
    FGame->StartPaletteChange("mcapsule");
    FGame->PaletteChangeBackward();
  } else {
    Die();
  }
  ++FHits;
}

void TMCapsule::Die() {
  TGame& g = *FGame;
  if (FHP < 0) FHP = 0;
  FTouchBox = FDamageBox = FGuardBox = TRect{};
  FState = csDefeated;
  g.FBGM->Stop();
  g.FSE->Stop(kSeEffectChannel);
  FCounter = 0;
  FNextBlastTick = static_cast<int>(g.FTick) + 10;
  FSpeedX = FSpeedY = 0;
  if (TVoltaro* hero = FHero) {
    hero->FControl = 0;
    // A hero in the air is left to land by himself; forcing the stand would break off his jump.
    if (hero->FState != hsAir) hero->SetState(hsStand, 0);
    hero->FScriptInvincible = 1;
    hero->FDir = hero->FX >= kHeroSpot ? 1 : 0;
  }
  ClearShots();
}

void TMCapsule::Draw(uint8_t) {
  TGame& g = *FGame;
  // 1.
  if (FInvulTimer > 0) {
    --FInvulTimer;
    // Restarts the palette change whenever it has run out, so it repeats for as long as the
    // invulnerability lasts.
    if (FInvulTimer > 0 && g.FPCStep == 0) {
      g.StartPaletteChange("mcapsule");
      g.PaletteChangeBackward();
    }
  }
  // 2-3. The invulnerability runs out twice as fast as it is drawn.
  StepAnim(false);
  const int frame = FAnimIndex >= 0 && FAnimIndex < kAnimEntries ? FAnimFrames[static_cast<size_t>(FAnimIndex)] : 0;
  if (FHitFlash > 0) --FHitFlash;
  if (FInvulTimer > 0) --FInvulTimer;
  // 4. The defeated capsule wobbles.
  int wobble = 0;
  if (FState == csDefeated && FCounter < 120) {
    const int m = static_cast<int>(g.FTick % 10);
    // A triangle wave over ten ticks: -2, -1, 0, 1, 2, 3, 2, 1, 0, -1.
    wobble = (m <= 4 ? m : 10 - m) - 2;
  }
  const int camX = g.FCamera->X, camY = g.FCamera->Y;
  // 5.
  int srcX = 0, srcY = 0;
  // With two taken off per draw, a hit's 60 is tested as 58, 56, 54: remainders 4, 2, 0, so one
  // draw is skipped and two are shown.
  if ((FInvulTimer <= 0 || (FInvulTimer % 6) / 3 == 0) && CellSource(frame, srcX, srcY))
    g.DrawBitmap(FBitmap, FX - camX, FY + wobble - camY, srcX, srcY, FWidth, FHeight, FDir, kDrawTransparent, kUpright);
  // 6. The cockpit's two pictures, 10 ticks each.
  if (FCockpitBitmap) {
    // Drawn outside the blink test, so the cockpit stays visible when the capsule's cell is
    // skipped.
    const int cell = static_cast<int>((g.FTick % 20) * 2 / 20);
    g.DrawBitmap(FCockpitBitmap, FX + 24 - camX, FY + wobble - camY, kCockpit * cell, 0, kCockpit, kCockpit, kNoMirror,
                 kDrawTransparent, kUpright);
  }
  // 7. The rival's words.
  if (FPage >= 0) TypeDialogue();
}

// ---------------------------------------------------------------------------------------
// The shots

TMAttack::TMAttack(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int index) : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("mattack");
  FWidth = FHeight = 32;
  ClearBoxes();
  FTouchBox = TRect{8, 8, 23, 23};
  FIndex = index;
  FSpeedX = 0;
  FCounter = 0;
  // Each of the four shots draws its own kind, so one volley can mix powers and hit kinds.
  FKind = Random(3);
  ClearAnim();
  switch (FKind) {
    case 0:
      FPower = 2;
      FHitKind = 1;
      SetAnim("0,1,2,-1", "5,5,5,0", 0, "mattack");
      break;
    case 1:
      FPower = 4;
      FHitKind = 0;
      SetAnim("3,4,5,-1", "5,5,5,0", 0, "mattack");
      break;
    default:
      FPower = 2;
      FHitKind = 2;
      SetAnim("6,7,8,-1", "5,5,5,0", 0, "mattack");
      break;
  }
}

void TMAttack::Action() {
  TGame& g = *FGame;
  // A negative count is a pause. The aim is taken on its last tick, so the hero can dodge the leg
  // that follows by moving after that.
  if (FCounter < 0) {
    ++FCounter;
    if (FCounter == 0) {
      const TVoltaro* hero = FHero;
      const double hx = hero ? hero->FExactX : FExactX, hy = hero ? hero->FExactY : FExactY;
      // Straight up is 3π/2 because y grows downwards. Without a hero both coordinates match and
      // the shot goes straight down.
      if (hx == FExactX)
        FAngle = hy < FExactY ? 3 * kPi / 2 : kPi / 2;
      else
        FAngle = std::atan2(hy - FExactY, hx - FExactX);
      PlayOnce(g, "hwrap", kSeEffectChannel);
    }
    return;
  }
  if (FSpeedX == 0) {
    // The first leg fans out along the diagonals: 45, 135, 225 and 315 degrees for indexes 0 to 3.
    MoveByAngle(FIndex * 90 + 45, kShotSpeed);
  } else {
    AddX(kShotSpeed * std::cos(FAngle));
    AddY(kShotSpeed * std::sin(FAngle));
  }
  ++FCounter;
  // FSpeedX counts finished legs. After two it stays at 2, so the third leg has no end and flies
  // on along its last aim.
  if (FSpeedX < 2 && FCounter > kShotLeg) {
    FCounter = -(kShotLeg + 1);
    ++FSpeedX;
  }
}

// Earlier legs may leave the view and turn back, so the base class's test applies only from the
// second pause on.
bool TMAttack::IsGone() { return FSpeedX == 2 && TEAObj::IsGone(); }

bool TMAttack::TouchesHero() {
  const TVoltaro* hero = FHero;
  return hero && hero->IsStatusFree() && TEAObj::TouchesHero();
}

void TMAttack::HeroTouched() {
  if (TTwinList* list = List()) list->Remove(this);
}

// ---------------------------------------------------------------------------------------
// The lightning

TMThunder::TMThunder(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, TMCapsule* owner)
    : TEAObj(game, x, y, dir, hero), FOwner(owner) {
  FBitmap = game->FBitmaps->Find("mthunder_a");
  FWidth = 32;
  FHeight = 64;
  ClearBoxes();
  FPower = 0;
  FCounter = 0;
  ClearAnim();
  SetAnim("0,1,2,-1", "2,2,2,0", 0, "mthunder_a");
}

void TMThunder::Action() {
  TMCapsule* owner = FOwner;
  if (!owner) {
    if (TTwinList* list = List()) list->Remove(this);
    return;
  }
  AddY(16);
  if (FCounter == 0) {
    if (FY + 63 >= owner->FY + 25) {
      // Hands control back to the capsule: Lightning goes on to stage 1 with the charged
      // animation.
      ++owner->FSpeedX;
      owner->FAnimIndex = TMCapsule::eCharged;
      owner->FAnimTick = 0;
      SetY(owner->FY + 25 - 64);
      FCounter = 16;
    }
    return;
  }
  // Moving down 16 while losing 16 of its height keeps the drawn lower edge at the capsule's FY +
  // 9: heights 48, 32, 16, then it is removed.
  FCounter += 16;
  if (FCounter >= 64)
    if (TTwinList* list = List()) list->Remove(this);
}

void TMThunder::Draw(uint8_t visible) {
  TGame& g = *FGame;
  int srcX = 0, srcY = 0;
  const int h = FHeight - FCounter;
  const int frame = FAnimFrames[static_cast<size_t>(FAnimIndex)];
  if (visible != 0 && h > 0 && CellSource(frame, srcX, srcY)) {
    const int x = FX - g.FCamera->X, y = FY - g.FCamera->Y;
    // The bolt is drawn twice, 70 px apart, one on each side of the capsule; it has no touch box.
    g.DrawBitmap(FBitmap, x, y, srcX, srcY, FWidth, h, FDir, kDrawTransparent, kUpright);
    g.DrawBitmap(FBitmap, x + 70, y, srcX, srcY, FWidth, h, FDir, kDrawTransparent, kUpright);
  }
  StepAnim();
}

TMThunderBall::TMThunderBall(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("mthunder_b");
  FWidth = FHeight = 32;
  ClearBoxes();
  FTouchBox = TRect{4, 4, 27, 27};
  FPower = 4;
  ClearAnim();
  SetAnim("0,1,2,-1", "2,2,2,0", 0, "mthunder_b");
}

void TMThunderBall::Action() {
  TGame& g = *FGame;
  AddY(6);
  if (!g.IsTileBlocked(FX + 16, FY + 21)) return;
  // Puts the probed point on the tile's top row: FY 190 gives 211, rounded down to 208, so FY
  // becomes 187.
  SetY((FY + 21) / 16 * 16 - 21);
  g.AddEnemyAttack(new TMThunderWave(&g, FX, FY, 1, FHero, 4));
  g.AddEnemyAttack(new TMThunderWave(&g, FX, FY, 1, FHero, 8));
  g.AddEnemyAttack(new TMThunderWave(&g, FX, FY, 0, FHero, 4));
  g.AddEnemyAttack(new TMThunderWave(&g, FX, FY, 0, FHero, 8));
  if (TTwinList* list = List()) list->Remove(this);
}

TMThunderWave::TMThunderWave(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int divisor)
    : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("mthunder_b");
  FWidth = FHeight = 32;
  ClearBoxes();
  FTouchBox = TRect{2, 2, 29, 29};
  FPower = 4;
  // FSpeedY holds the divisor and FSpeedX the ticks moved; neither is a speed. The count of -10
  // holds the wave still for ten ticks.
  FSpeedY = divisor;
  FSpeedX = 0;
  FCounter = -10;
  ClearAnim();
  SetAnim("3,4,5,-1", "2,2,2,0", 0, "mthunder_b");
}

void TMThunderWave::Action() {
  if (FCounter < 0) {
    ++FCounter;
    return;
  }
  // The step grows each tick, and the cast keeps its fractions. Over the first eight moving ticks
  // divisor 4 covers 7 px and divisor 8 covers 3.5, so the pair on each side draws apart.
  const double step = static_cast<double>(FSpeedX) / FSpeedY;
  AddX(FDir == 1 ? -step : step);
  ++FSpeedX;
}

}  // namespace vqx

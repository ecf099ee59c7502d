// The walking machine, its minis and its exhaust.
#include "bosses/mmachine/mmachine.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "engine/music.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "engine/stagedata.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

namespace {

// Runs a two-legged walking boss as a state machine ticked by Action: an intro, hops, a big jump,
// a walk and an end script. Action first advances the crouch bounce, then lets the state move the
// body, often through Gait, which turns the leg cranks or just sets the body on the floor. FSpeedY
// counts the bounce and FSpeedX the vertical speed of a hop; both are kNone at rest, and the
// states wait on them to order crouch, take-off and landing. FFootX anchors the planted foot
// between ticks, so it must be renewed before walking if the body was moved otherwise.
constexpr double kPi = std::numbers::pi;
constexpr double kCrank = 8;
constexpr int kHipY = 52;
// The hips, from the body's corner: the far leg (B) and the near leg (A), by facing.
constexpr int kHipBRight = 66, kHipBLeft = -1, kHipARight = -14, kHipALeft = 78;
// Counted from the crank point; 144 is the height of the leg cell, so the probe lies at the bottom
// of the foot.
constexpr int kProbeX = 16, kProbeY = 144;
// Turns of the swinging crank in a tick. A step swings it through 4/3 pi, which takes 86 ticks at
// 1/128 and 11 at 1/16.
constexpr double kWalkRate = 1.0 / 128, kWalkOutRate = 1.0 / 16;
// Above this rate a step's bounce is the small one.
constexpr double kQuickRate = 0.03515625;
constexpr int kStepBounce = 5, kQuickBounce = 2, kLandingBounce = 10;
// Growing by 1 a tick from -14, a hop climbs 105 quarter pixels, 26.25 px, and is back at its
// starting height after 29 ticks, about 36 px further on.
constexpr int kHopSpeed = -14;           // quarter pixels a tick
constexpr double kHopStepX = 26.0 / 21;  // sideways pixels a tick of a hop
constexpr int kHops = 6;
constexpr int kWalkSteps = 4;
constexpr double kJumpAirTicks = 28;
constexpr double kMinHopStep = 0.2;
constexpr int kBigJumpSpeed = 6;
constexpr int kHeroStandX = 32;  // the intro walks the hero to the camera's left limit + 32
constexpr int kFillStep = 4;
constexpr int kHitInvul = 60;
constexpr int kLeg = 64;  // the leg cell's width; its height is the body's
constexpr int kJointW = 32, kJointH = 64, kFace = 32;

}  // namespace

// ---------------------------------------------------------------------------------------
// The machine

TMMachine::TMMachine(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TBoss(game, x, y, dir, hero, {}, kBossNumber) {
  TGame& g = *game;
  FHP = 0;
  FWidth = kWidth;
  FHeight = kHeight;
  FBitmap = g.FBitmaps->Find("mmachine");
  FFootBitmap = g.FBitmaps->Find("mfoot");
  FJointBitmap = g.FBitmaps->Find("mjoint");
  FFaceBitmap = g.FBitmaps->Find("mface");
  FState = msIntro;
  FActive = 1;
  FPower = 4;
  FFace = 0;
  // Position and saved boxes are set before SetFacing, which copies the boxes and takes FFootX
  // from the position.
  SetX(g.FCamera->Right + 24);
  SetY(g.FCamera->Bottom - 192);
  FSavedBoxes = TBoxes{};
  FSavedBoxes.Touch = TRect{40, 32, 70, 142};
  FSavedBoxes.Damage = TRect{42, 64, 63, 102};
  FSavedBoxes.Guard = TRect{24, 32, 47, 142};
  SetFacing(1);
  FCrouch = kRestCrouch;
  FCrouchPx = 36;
  FSpeedX = kNone;
  FSpeedY = kNone;
  FPhase = 0;
  // Zeroed first, so a weapon kind in this range that is not named below keeps 0.
  for (int kind = wkBuster; kind <= wkFist; ++kind) FDamageTable[static_cast<size_t>(kind)] = 0;
  FDamageTable[wkBuster] = 10;
  FDamageTable[wkMiniShot] = 10;
  FDamageTable[wkChargeShot] = 20;
  FDamageTable[wkCracker] = 10;
  FDamageTable[wkCrackerMini] = 10;
  FDamageTable[wkStrike] = 20;
  FDamageTable[wkStrikeMini] = 20;
  FDamageTable[wkFlameWheel] = 20;
  FDamageTable[wkFist] = 10;
  ClearAnim();
  SetAnim("0", "0", 0, "mmachine");
}

double TMMachine::CrankXA() const { return FExactX + (FDir == 0 ? kHipARight : kHipALeft) + kCrank * std::cos(FLegA); }
double TMMachine::CrankXB() const { return FExactX + (FDir == 0 ? kHipBRight : kHipBLeft) + kCrank * std::cos(FLegB); }
// Y grows downwards: at pi/6 and 5 pi/6 the foot hangs 4 px below hip height, at 3 pi/2 it is
// lifted 8 px above it.
double TMMachine::CrankY(double angle) const { return FExactY + kHipY + kCrank * std::sin(angle); }

void TMMachine::SetLiveBoxes(uint8_t dir) {
  FTouchBox = FSavedBoxes.Touch;
  FDamageBox = FSavedBoxes.Damage;
  FGuardBox = FSavedBoxes.Guard;
  if (dir == 1) {
    MirrorBoxX(FTouchBox, kWidth);
    MirrorBoxX(FDamageBox, kWidth);
    MirrorBoxX(FGuardBox, kWidth);
  }
}

// Puts the legs in the stance with B ahead. Facing right, B at pi/6 is 7 px in front of its hip
// and A at 5 pi/6 as far behind; facing left the angles swap. The foot is anchored at the present
// X, so a caller that moves the body must do so first.
void TMMachine::SetFacing(uint8_t dir) {
  FDir = dir;
  SetLiveBoxes(dir);
  if (dir == 1) {
    FLegA = kPi / 6;
    FLegB = 5 * kPi / 6;
  } else {
    FLegA = 5 * kPi / 6;
    FLegB = kPi / 6;
  }
  FFootX = CrankXB();
  FSpawnX = Trunc(FFootX);
}

// The upward pass gets the point out of the floor, then the downward one drops it until its tile
// is no longer open, which leaves the foot on the floor's first row. py moves along with the body
// because the caller's point is not worked out again. With 14 rows each pass is limited to 14 * 16
// + 144 = 368 pixels.
void TMMachine::Settle(int px, int py) {
  TGame& g = *FGame;
  const int rows = g.FStage ? g.FStage->Attrs.Rows() : 0;
  const int limit = rows * 16 + kProbeY;
  for (int n = 0; n < limit && py >= 0 && g.IsTileBlocked(px, py); ++n) {
    AddY(-1);
    --py;
  }
  for (int n = 0; n < limit && g.IsTileOpen(px, py); ++n) {
    AddY(1);
    ++py;
  }
}

void TMMachine::Gait(double rate) {
  // 1. A pause after a step, or only the settling.
  if (FCounter > 0 || rate == 0) {
    // The same point as in FarProbeBlocked, leg B with the right-facing hip, so a landing found by
    // that probe is settled on the same column.
    const int px = Trunc(kCrank * std::cos(FLegB) + FExactX + kHipBRight) + kProbeX;
    const int py = Trunc(kCrank * std::sin(FLegB) + FExactY + kHipY) - FCrouchPx + kProbeY;
    Settle(px, py);
    if (FCounter > 0) --FCounter;
    return;
  }
  // 2.
  for (double* a : {&FLegA, &FLegB}) {
    // The step test below compares with fixed ranges, so the angles are brought back into one turn
    // before they move.
    if (*a > 2 * kPi)
      *a -= 2 * kPi;
    else if (*a < 0)
      *a += 2 * kPi;
  }
  // 3.
  const int planted = FPlanted;
  // These stay bound to the legs as they were when the tick began. FPlanted may flip below, yet
  // step 5 still has to carry the body on the old leg.
  double& p = planted == 0 ? FLegB : FLegA;
  double& s = planted == 0 ? FLegA : FLegB;
  const bool right = FDir == 0;
  // While the swinging crank covers 4/3 pi the planted one covers 2/3 pi, so they reach each
  // other's starting angle together. The planted foot goes from 7 px ahead of its hip to 7 px
  // behind, which moves the body nearly 14 px a step.
  if (right) {
    s += 2 * kPi * rate;
    p += kPi * rate;
  } else {
    s -= 2 * kPi * rate;
    p -= kPi * rate;
  }
  // 4. The swinging foot comes down: it is the planted one now.
  const bool step = right ? (s >= kPi / 6 && s < kPi / 2) : (s > kPi / 2 && s <= 5 * kPi / 6);
  // The window is pi/3 wide and the fastest rate in use, 1/16, swings the crank pi/8 a tick, so a
  // landing cannot be jumped over. Setting both angles keeps the overshoot from adding up from
  // step to step.
  if (step) {
    s = right ? kPi / 6 - 0.01 : 5 * kPi / 6 - 0.01;
    p = right ? 5 * kPi / 6 : kPi / 6;
    FPlanted ^= 1;
    PlayOnce(*FGame, "scrapo_tyakuti");
    ++FSteps;
    // The rate 1/128 gets the bounce of 5 and a pause of 10 ticks, 1/16 the bounce of 2 and a
    // pause of 4. The legs hold still while the body dips.
    FSpeedY = rate > kQuickRate ? kQuickBounce : kStepBounce;
    FCounter = 2 * FSpeedY;
    FGame->StartShake(8, 1, 0);
  }
  // 5. The foot that was planted stays where it was; the body stands on it.
  AddX(FFootX - (planted == 0 ? CrankXB() : CrankXA()));
  FFootX = planted == 0 ? CrankXB() : CrankXA();
  const double angle = planted == 0 ? FLegB : FLegA;
  Settle(Trunc(FFootX) + kProbeX, Trunc(CrankY(angle)) - FCrouchPx + kProbeY);
  // 6.
  if (step) {
    // The new foot is anchored before the nudge below. The next turning tick measures from this
    // FFootX, so the one pixel is taken back when the pause ends.
    FFootX = FPlanted == 0 ? CrankXB() : CrankXA();
    if (right) {
      if (FSteps > 1) AddX(-1);
    } else if (FSteps > 1 || (FSteps > 0 && FPlanted == 1)) {
      AddX(1);
    }
    // Draw puts the planted foot on this whole pixel, so it does not jitter while the body's
    // fraction changes.
    FSpawnX = Trunc(FFootX);
  }
}

bool TMMachine::FarProbeBlocked() const {
  const int px = Trunc(kCrank * std::cos(FLegB) + FExactX + kHipBRight) + kProbeX;
  const int py = Trunc(kCrank * std::sin(FLegB) + FExactY + kHipY) - FCrouchPx + kProbeY;
  return FGame->IsTileBlocked(px, py);
}

// The aim point is near the drawn face, 42 px from the left edge facing right and 23 facing left.
// Without a hero the answer is true, which ends the chase jumps.
bool TMMachine::HeroBehindAim() const {
  const TVoltaro* hero = FHero;
  if (!hero) return true;
  return FDir == 0 ? hero->FX < FX + 42 : FX + 23 < hero->FX;
}

// Spreads the way from the aim point to the hero over the air time: with FX 146, facing right, and
// the hero at 300, (300 - 188) / 28 = 4 px a tick. The minimum keeps a jump going forward when the
// hero is almost underneath or behind.
double TMMachine::HopStep() const {
  const TVoltaro* hero = FHero;
  const double hx = hero ? hero->FX : 0;
  const double step = FDir == 0 ? (hx - (FX + 42)) / kJumpAirTicks : ((FX + 23) - hx) / kJumpAirTicks;
  return step < kMinHopStep ? kMinHopStep : step;
}

// Setting FSpeedY starts a crouch, and the take-off waits until it has run out. FSteps counts
// landings in this state, not walking steps.
void TMMachine::StartHops() {
  FState = msHops;
  FSpeedX = kNone;
  FSpeedY = kLandingBounce;
  FSteps = 0;
  FCounter = 0;
}

void TMMachine::StartBigJump() {
  FState = msBigJump;
  FSpeedX = kNone;
  FSpeedY = kLandingBounce;
  FCounter = 0;
  FSteps = 0;
}

// The walk begins with B planted, so the legs must be back in the stance with B ahead; SetFacing
// also renews the anchor that the jump left behind.
void TMMachine::StartWalk() {
  FState = msWalk;
  FSpeedX = kNone;
  FCounter = 0;
  FSteps = 0;
  FPhase = 0;
  SetFacing(FDir);
  FPlanted = 0;
}

// Called as a bounce ends, so the leap starts from a finished step. FCrouchPx must be current by
// then, as Gait(0) settles with it. With the view's limit at 1000, the machine leaves past X 1208
// facing right or below 944 facing left.
void TMMachine::WalkOutCheck() {
  if (FState != msWalk || FPhase != 3) return;
  const int left = FGame->FCamera->Left;
  if ((FDir == 0 && FX > left + 208) || (FDir == 1 && FX < left - 56)) {
    Gait(0);
    StartBigJump();
  }
}

void TMMachine::FaceBlink() {
  const uint32_t t = FGame->FTick;
  if (t % 20 == 0)
    FFace = 4;
  else if (t % 10 == 0)
    FFace = 5;
}

void TMMachine::Action() {
  // 1. The bounce of a step or a landing.
  if (FSpeedY != kNone && FState != msDefeated) {
    // From 10 the crouch deepens by 55 / 3.5, about 16 px, in ten ticks and comes back as FSpeedY
    // turns negative. The end is found by the crouch itself and clamped, so rounding leaves no
    // remainder.
    FCrouch += FSpeedY / 3.5;
    --FSpeedY;
    if (!(FCrouch > kRestCrouch)) {
      FCrouch = kRestCrouch;
      FSpeedY = kNone;
      FCrouchPx = Trunc(FCrouch);
      WalkOutCheck();
    }
  }
  // Must precede the state's own code: Gait and the probes take it off the foot's height, so a
  // deeper crouch lets the body sink.
  FCrouchPx = Trunc(FCrouch);
  // 2.
  if (FHP > 0 && FState != msIntro) FaceBlink();
  switch (FState) {
    case msIntro: Intro(); break;
    case msHops: Hops(); break;
    case msBigJump: BigJump(); break;
    case msWalk: Walk(); break;
    case msDefeated: EndScript(); break;
    default: break;
  }
}

void TMMachine::Intro() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  TCamera& cam = *g.FCamera;
  switch (FPhase) {
    case 0:
      if (!hero || (hero->FState != hsStand && hero->FState != hsWalk)) return;
      hero->FDir = hero->FX > cam.Left + kHeroStandX ? 1 : 0;
      hero->FControl = 0;
      hero->SetState(hsWalk, 0);
      cam.Top = cam.Bottom - 224;
      FPhase = 1;
      return;
    case 1:
      if (!hero) return;
      if (std::abs(cam.Left + kHeroStandX - hero->FX) > 2) {
        hero->StepWalk();
        return;
      }
      FPhase = 2;
      hero->FDir = 0;
      hero->SetState(hsStand, 0);
      g.FBGM->Play("boss2", kBgmLoop, kBgmNoAlt);
      g.FSE->Mute(kSeWeaponChannel);
      return;
    case 2:
      Gait(kWalkRate);
      // The tenth step's pause has to be over too, because the next phase uses FCounter as its
      // clock.
      if (FSteps >= 10 && FCounter <= 0) {
        FPhase = 3;
        FCounter = 0;
      }
      return;
    case 3:
      ++FCounter;
      if (FCounter == 59) PlayOnce(g, "shatter");
      // Four changes take the face from cell 0 to cell 4, one of the two that FaceBlink uses.
      if (FCounter == 60 || FCounter == 65 || FCounter == 70 || FCounter == 75) ++FFace;
      if (FCounter == 76) {
        FPhase = 4;
        FCounter = 0;
        g.FCurrentBoss = this;
        FBarShown = 1;
      }
      return;
    default:
      break;
  }
  // 4. The fill.
  FaceBlink();
  ++FCounter;
  if (FCounter == 1) g.FSE->Play("hprecover", kSeLoop, kSeScreenChannel, kSeNoForce);
  // The first fill falls on tick 4. When FillGauge reports a full gauge, control and the weapon
  // sounds come back in the same tick as the fight starts.
  if (FCounter >= 2 && FCounter % kFillStep == 0 && FillGauge(10)) {
    if (hero) hero->FControl = 1;
    g.FSE->Stop(kSeScreenChannel);
    g.FSE->Unmute(kSeWeaponChannel);
    StartHops();
    SetLiveBoxes(1);
    FFace = 4;
  }
}

// The two speeds split a hop into stages: the crouch while FSpeedY runs, one tick that loads
// FSpeedX, then the flight until the probe meets the floor. The sixth landing leads to the big
// jump, which brings its own crouch.
void TMMachine::Hops() {
  if (FSpeedY != kNone) {
    Gait(0);
  } else if (FSpeedX == kNone) {
    FSpeedX = kHopSpeed;
    Gait(0);
  } else {
    AddX(FDir == 0 ? kHopStepX : -kHopStepX);
    AddY(FSpeedX / 4.0);
    ++FSpeedX;
    if (FarProbeBlocked()) {
      Landing();
      if (FSteps >= kHops) {
        StartBigJump();
      } else {
        FSpeedX = kNone;
        FSpeedY = kLandingBounce;
      }
    }
  }
}

void TMMachine::Landing() {
  ++FSteps;
  PlayOnce(*FGame, "scrapo_tyakuti");
  FGame->StartShake(8, 1, 0);
  // A fall of several pixels a tick can end inside the floor; this lifts the body back onto it.
  Gait(0);
}

void TMMachine::BigJump() {
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  // FCounter is 0 on the way up and 1 on the way down. FSpeedX is no speed here, just the mark
  // that the crouch is over.
  if (FCounter == 0) {
    if (FSpeedY != kNone) {
      Gait(0);
    } else if (FSpeedX == kNone) {
      FSpeedX = 0;
      Gait(0);
    } else {
      AddY(-kBigJumpSpeed);
      if (FY < cam.Bottom - 448) {
        FCounter = 1;
        const TVoltaro* hero = FHero;
        const int hx = hero ? hero->FX : 0;
        // A hero right of the view's middle gets the machine at Left + 160, where its 96 px end at
        // 256, facing left. Otherwise it drops at the left edge, facing right. SetX comes first so
        // that SetFacing anchors the foot at the new place.
        if (cam.Left + 128 < hx + 16) {
          SetX(cam.Left + 160);
          SetFacing(1);
        } else {
          SetX(cam.Left);
          SetFacing(0);
        }
      }
    }
    return;
  }
  AddY(kBigJumpSpeed);
  if (!FarProbeBlocked()) return;
  PlayOnce(g, "eq");
  g.StartShake(32, 1, 0);
  Gait(0);
  if (Random(2) == 0)
    StartWalk();
  else
    StartHops();
  // Set after the choice so that either state opens with the landing's bounce; StartWalk leaves
  // FSpeedY alone, and the walk's first phase waits on it.
  FSpeedY = kLandingBounce;
  ExplodeMinis();
}

void TMMachine::Walk() {
  switch (FPhase) {
    case 0:
      Gait(0);
      // FSpeedY passes 0 once, ten ticks into the bounce and at its deepest, so the minis are
      // thrown a single time.
      if (FSpeedY == 0) LaunchMinis();
      if (FSpeedY == kNone) FPhase = 1;
      return;
    case 1: {
      if (FSteps < kWalkSteps) {
        Gait(kWalkRate);
        return;
      }
      Gait(0);
      bool minis = false;
      // The minis are looked for just here. Once jumping, the machine goes on as long as the hero
      // stays ahead of it, whether they live or not.
      for (TMiniMachine* m : FGame->FEnemyAttacks->OfType<TMiniMachine>()) minis = m != nullptr;
      if (!minis || HeroBehindAim()) {
        FPhase = 3;
      } else {
        FPhase = 2;
        FSpeedX = kHopSpeed;
        FSpeedY = kLandingBounce;
        FHopStep = HopStep();
      }
      return;
    }
    case 2:
      if (FSpeedY != kNone) {
        Gait(0);
      } else if (FSpeedX == kNone) {
        FSpeedX = kHopSpeed;
        Gait(0);
      } else {
        AddX(FDir == 0 ? FHopStep : -FHopStep);
        // Gait does not carry the body in flight, so the anchor is moved along here. Otherwise the
        // first turning tick of the walk-out would pull the body back to where the jump began.
        FFootX = CrankXB();
        FSpawnX = Trunc(FFootX);
        AddY(FSpeedX / 4.0);
        ++FSpeedX;
        if (FarProbeBlocked()) {
          Landing();
          if (HeroBehindAim()) {
            FSpeedX = kNone;
            FSpeedY = kLandingBounce;
            FPhase = 3;
          } else {
            FSpeedX = kHopSpeed;
            FSpeedY = kLandingBounce;
            FHopStep = HopStep();
          }
        }
      }
      return;
    default:
      // The end of a bounce runs WalkOutCheck, which is the way out of this phase.
      Gait(FSpeedY == kNone ? kWalkOutRate : 0);
      return;
  }
}

void TMMachine::LaunchMinis() {
  TGame& g = *FGame;
  PlayOnce(g, "coil1");
  // The offsets mirror each other: 96 - 48 - 16 = 32 for a mini 48 px wide.
  const int mx = FDir == 0 ? FX + 16 : FX + 32;
  // The last argument is in quarter pixels a tick: one mini falls almost straight down, the other
  // flies 3 px a tick.
  g.AddEnemyAttack(new TMiniMachine(&g, mx, FY - 44, FDir, FHero, 1));
  g.AddEnemyAttack(new TMiniMachine(&g, mx, FY - 44, FDir, FHero, 12));
  g.AddEffect(new TMGas(&g, FDir == 0 ? FX - 11 : FX + 75, FY - 23, FDir));
}

void TMMachine::ExplodeMinis() {
  for (TMiniMachine* m : FGame->FEnemyAttacks->OfType<TMiniMachine>()) m->Die();
}

void TMMachine::TakeDamage(int damage) {
  // Before the gauge is full the machine has no HP to lose: a hit would end it at once.
  if (FState == msIntro || FState == msDefeated) return;
  if (FInvulTimer != 0) return;
  FHP = HPAfterHeroHit(FHP, damage, FGame->FHeroDamage);
  if (FHP <= 0) {
    Die();
    return;
  }
  FHitFlash = 0;
  FInvulTimer = kHitInvul;
  FGame->StartPaletteChange("mmachine");
  FGame->PaletteChangeBackward();
}

void TMMachine::Die() {
  TGame& g = *FGame;
  if (FHP < 0) FHP = 0;
  FTouchBox = FDamageBox = FGuardBox = TRect{};
  FState = msDefeated;
  g.FBGM->Stop();
  g.FSE->Stop(kSeEffectChannel);
  FCounter = 0;
  FNextBlast = 60;
  FSpeedX = 0;
  FSpeedY = 0;
  FFace = 4;
  ExplodeMinis();
  // Longer than the whole end script, which stops the shake itself at kEndFlash.
  g.StartShake(6000, 1, 0);
}

void TMMachine::Blast() {
  TGame& g = *FGame;
  g.FSE->Play("explosion", kSeOnce, kSeEffectChannel, kSeForce);
  const int dx = Random(64);
  const int dy = Random(96);
  g.AddEffect(new TSinglePyoon(&g, FX + 8 + dx, FY + 32 + dy, 0));
}

void TMMachine::EndScript() {
  TGame& g = *FGame;
  if (FCounter < kEndParked) ++FCounter;
  const int c = FCounter;
  if (c < 60) {
    if (c >= 30 && g.FTick % 5 == 0 && FFace > 0) --FFace;
  } else if (c < 450) {
    if (c == FNextBlast) {
      Blast();
      // The gap shrinks with time: 20 - 2 = 18 ticks at 60, 20 - 10 = 10 at 300. It stays
      // positive, so the equality test above meets the next blast.
      FNextBlast = c + 20 - Trunc(c / 450.0 * 15);
    }
  } else if (c < kEndFlash) {
    if (c == FNextBlast) {
      Blast();
      FNextBlast = c + 5;
    }
  } else if (c == kEndFlash) {
    g.Flash(16);
    // Draw returns at once without a bitmap, so the machine vanishes under the flash while the
    // counter runs on.
    FBitmap = nullptr;
    g.StopShake();
  } else if (c == kEndParked) {
    FActive = 0;
  }
}

void TMMachine::DrawLeg(double crankX, double angle, bool nearLeg) const {
  TGame& g = *FGame;
  const int camX = g.FCamera->X, camY = g.FCamera->Y;
  const int cx = Trunc(crankX), cy = Trunc(CrankY(angle));
  const int legX = FDir == 0 ? (nearLeg ? cx - 20 : cx - 14) : (nearLeg ? cx - 12 : cx - 19);
  // The foot is raised by the crouch and the joint is not, so a bounce shortens the leg.
  g.DrawBitmap(FFootBitmap, legX - camX, cy - FCrouchPx - camY, 0, 0, kLeg, kHeight, FDir, kDrawTransparent, kUpright);
  g.DrawBitmap(FJointBitmap, cx - camX, cy - camY, nearLeg ? 0 : kJointW, 0, kJointW, kJointH, FDir, kDrawTransparent,
               kUpright);
}

void TMMachine::Draw(uint8_t visible) {
  if (visible == 0 || !FBitmap) return;
  TGame& g = *FGame;
  // 1. The palette change repeats while the machine is invulnerable; it never blinks.
  if (FInvulTimer > 0) {
    // Counted here and not in Action, so the timer stands still on ticks when the machine is not
    // drawn.
    --FInvulTimer;
    if (FInvulTimer > 0 && g.FPCStep == 0) {
      g.StartPaletteChange("mmachine");
      g.PaletteChangeBackward();
    }
  }
  // In a jump FSpeedX is not kNone, and both feet then follow their cranks.
  const bool parkedFoot = (FState == msIntro || FState == msWalk) && FSpeedX == kNone;
  // 2-4.
  DrawLeg(FPlanted == 0 && parkedFoot ? FSpawnX : CrankXB(), FLegB, false);
  const int camX = g.FCamera->X, camY = g.FCamera->Y;
  g.DrawBitmap(FBitmap, FX - camX, FY - camY, 0, 0, kWidth, kHeight, FDir, kDrawTransparent, kUpright);
  DrawLeg(FPlanted == 1 && parkedFoot ? FSpawnX : CrankXA(), FLegA, true);
  // 5.
  g.DrawBitmap(FFaceBitmap, (FDir == 0 ? FX + 42 : FX + 22) - camX, FY + 64 - camY, kFace * FFace, 0, kFace, kFace, FDir,
               kDrawTransparent, kUpright);
}

// ---------------------------------------------------------------------------------------
// The minis and the exhaust

TMiniMachine::TMiniMachine(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int speed)
    : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("mmini");
  FWidth = FHeight = 48;
  FHP = 160;
  FPower = 2;
  FHitKind = 0;
  ClearBoxes();
  FTouchBox = FDamageBox = TRect{13, 24, 34, 47};
  FSpeedX = speed;
  FSpeedY = -16;
  ClearAnim();
  SetAnim("0,1,2,3,4,5,6,7,8,9,-4", "0,5,5,4,4,4,4,4,4,4,0", 0, "mmini");
}

void TMiniMachine::Action() {
  TGame& g = *FGame;
  const TVoltaro* hero = FHero;
  if (FAnimIndex == eThrown) {
    AddX(FDir == 0 ? FSpeedX / 4.0 : -FSpeedX / 4.0);
    AddY(FSpeedY / 4.0);
    // The cap of 28 is 7 px a tick, less than a 16 px tile, so the probe cannot skip a floor tile.
    if (FSpeedY < 28) ++FSpeedY;
    if (g.IsTileBlocked(FX + 24, FY + 47)) {
      SetY(SnapOntoTile(FY, 47));
      g.FSE->Play("etyakuti", kSeOnce, kSeEffectChannel, kSeForce);
      FAnimIndex = eLand1;
      FAnimTick = 0;
    }
    return;
  }
  if (!hero) return;
  if (FAnimIndex == eLand2) {
    // On the landing's last tick it turns to the hero and sets a wait, which the walk entries
    // count down before the first step.
    if (FAnimTick == FAnimDurations[eLand2] - 1) {
      FDir = hero->FX + 16 < FX + 24 ? 1 : 0;
      FCounter = 60;
    }
    return;
  }
  if (FAnimIndex < eWalk) return;
  if (FCounter > 0) {
    --FCounter;
    return;
  }
  if (FDir == 0) {
    // Compares the middles, 16 px into the hero and 24 into the mini. After a turn it stands for
    // 60 ticks, so a hero who gets behind it gains a head start.
    if (hero->FX + 16 < FX + 24) {
      FDir = 1;
      FCounter = 60;
    } else {
      AddX(1.9);
    }
  } else if (FX + 24 < hero->FX + 16) {
    FDir = 0;
    FCounter = 60;
  } else {
    AddX(-1.9);
  }
}

void TMiniMachine::Draw(uint8_t visible) {
  // Its own blink step: on a hidden tick nothing is drawn (and the base's step waits).
  if (FFlashTimer > 0) {
    --FFlashTimer;
    // Of eight counts, 7 to 4 are hidden and 3 to 0 drawn.
    if ((FFlashTimer % 8) / 4 == 1) return;
  }
  TEAObj::Draw(visible);
}

void TMiniMachine::Die() {
  TGame& g = *FGame;
  g.FSE->Play("explosion", kSeOnce, kSeEffectChannel, kSeForce);
  g.AddEffect(new TSinglePyoon(&g, FX + 8, FY + 16, 0));
  if (TTwinList* list = List()) list->Remove(this);
}

TMGas::TMGas(TGame* game, double x, double y, uint8_t dir) : TEFObj(game, x, y, dir) {
  FBitmap = game->FBitmaps->Find("mgas");
  FWidth = FHeight = 32;
  SetAnim("0,1,2,3,4,4", "5,5,5,5,5,0");
}

}  // namespace vqx

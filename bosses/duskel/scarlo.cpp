// The elder brother's duel in the haunted castle, his shots and his gift.
#include "bosses/duskel/scarlo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "enemies/common_dialogue.h"
#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/music.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"

namespace vqx {

namespace {

// The arrival: the hero stopped, the whistle, the fall.
constexpr int kHeroStops = 1;
constexpr int kWhistle = 30;
constexpr int kFallFrom = 240;
constexpr int kFirstPageAt = 60;
constexpr int kDuelAt = 60;
constexpr int kShootLoops = 3;
constexpr int kShootPause = 40;
constexpr int kAfterCharge = 30;
constexpr int kQuickPause = -20;
constexpr int kQuickCharge = 180;
constexpr int kGiftTicks = 120;
constexpr int kLastPageWait = 180;
constexpr int kGoneWait = 60;
constexpr int kAtSpot = 30;
constexpr int kSpotX = 32;  // the hero's spot, from the view's left limit
constexpr int kSpark = 32;
constexpr double kPi = 3.14159265358979323846;

void EffectSound(TGame& g, const char* key) { g.FSE->Play(key, kSeOnce, kSeEffectChannel, kSeForce); }

double Radians(int degrees) { return degrees * kPi / 180.0; }

}  // namespace

std::span<const std::u16string_view> TScarlo::PageLines(int page) {
  switch (page) {
    case 0:
      return kScarloPage0;
    case 1:
      return kScarloPage1;
    case 2:
      return kScarloPage2;
    case 3:
      return kScarloPage3;
    default:
      return {};
  }
}

int TScarlo::PageChars(int page) { return DialogueChars(PageLines(page)); }

TScarlo::TScarlo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "scarlo") {
  TGame& g = *game;
  FActive = 0;
  FSpawnState = 0;
  // Both met flags have to be set and the shield's slot still clear; otherwise he stays inactive,
  // the room's exits are left alone and the setup below is skipped.
  if (g.FItemSet.test(kShieldSlot) || g.FScarloMet1 == 0 || g.FScarloMet2 == 0) return;  // never
  FActive = 1;
  FState = ssArrive;
  SetY(g.FCamera->Top - 32);
  FElapsed = 0;
  FPageWait = 0;
  // FPage is negative while no page is on screen: Draw shows one for values from 0 up, and
  // FirstPage tells its two waits apart by -1 and -2.
  FPage = -1;
  FTouchBox = FDamageBox = TRect{7, 8, 23, 31};
  FGuardBox = TRect{};
  FDir = 1;
  g.FTriggers[0].Kind = 0;  // every exit of the room shut
  FSparkX = 0;
  FSparkY = 4;
  FInvulTimer = 0;
  FDamageBitmap = g.FBitmaps->Find("damage");
  ClearAnim();
  SetAnim(kScarloFrames, kScarloDurations, 0, "scarlo");
}

void TScarlo::SetEntry(int entry) {
  FAnimIndex = entry;
  FAnimTick = 0;
}

int TScarlo::Frame() const {
  return FAnimIndex >= 0 && FAnimIndex < kAnimEntries ? FAnimFrames[static_cast<size_t>(FAnimIndex)] : -1;
}

void TScarlo::FaceHero() {
  if (TVoltaro* hero = FHero) FDir = hero->FX < FX ? 1 : 0;
}

void TScarlo::FallStep() {
  // Quarter pixels: the speed grows by 1 a tick to 28, which is 7 px. A jump at -20 climbs (20 +
  // 19 + ... + 1) / 4 = 52.5 px, one at -30 climbs 116.25 px.
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
}

bool TScarlo::OnFloor() const { return FGame->IsTileBlocked(FX + 16, FY + 31); }
// Leaves his bottom row on the floor tile's first row, where OnFloor still answers true: FY = 100
// has it at 131, in the tile from 128, and becomes 97.
void TScarlo::SnapToFloor() { SetY((FY + 31) / 16 * 16 - 31); }

bool TScarlo::Typewriter() {
  TGame& g = *FGame;
  const int total = kTicksPerChar * PageChars(FPage);
  return TypeDialoguePage(g, total, g.KeyDown(kSlotAttack) ? 10 : 1, kPageWait, FElapsed, FPageWait);
}

// ---- Moves ----

void TScarlo::Shoot() {
  FaceHero();
  FState = ssShoot;
  FCounter = 0;
  SetEntry(scAim);
  FAnimLoops = 0;
}

void TScarlo::Dash() {
  FState = ssDash;
  FCounter = 0;
  SetEntry(scDash);
}

void TScarlo::JumpAttack() {
  FSpeed = 1.0;
  FState = ssJumps;
  FCounter = 0;
  SetEntry(scCrouch);
  FAnimLoops = 0;
}

void TScarlo::Charge() {
  FState = ssCharge;
  FCounter = 0;
  FCharge = 0;
  SetEntry(scCharge);
}

void TScarlo::QuickCharge() {
  // Charge zeroes both counters, so it has to come first. After 20 ticks of pause the count goes
  // from 180 to 181 and Charging fires on that tick, having started neither charge sound.
  Charge();
  FCounter = kQuickPause;
  FCharge = kQuickCharge;
}

void TScarlo::Buster() {
  TGame& g = *FGame;
  FaceHero();
  EffectSound(g, "buster");
  if (FDir == 1)
    g.AddEnemyAttack(new TScarloAt(&g, FX - 16, FY + 7, kPi, FHero));
  else
    g.AddEnemyAttack(new TScarloAt(&g, FX + 16, FY + 7, 0.0, FHero));
}

void TScarlo::AngledShot() {
  struct Angle {
    int Frame, Degrees, DX, DY;
  };
  // Degrees count downward from level, since a positive sine moves a shot down the screen: 90 is
  // straight below. Facing left, 180 - 70 = 110 keeps the drop and mirrors the run. A picture not
  // listed fires nothing.
  static constexpr Angle kAngles[] = {
      {12, 90, 2, 11}, {13, 70, 8, 11}, {14, 45, 13, 7}, {15, 20, 16, 3}, {16, 0, 19, -5}};
  TGame& g = *FGame;
  const int f = Frame();
  for (const Angle& a : kAngles) {
    if (a.Frame != f) continue;
    const bool left = FDir == 1;
    const double heading = Radians(left ? 180 - a.Degrees : a.Degrees);
    g.AddEnemyAttack(new TScarloAt(&g, left ? FX - a.DX : FX + a.DX, FY + a.DY, heading, FHero));
    EffectSound(g, "buster");
    return;
  }
}

void TScarlo::ChargedShot() {
  TGame& g = *FGame;
  FaceHero();
  const int x = FDir == 0 ? FX + 16 : FX - 16;
  // One spot, four speeds: TScarloShot turns them into start delays of 0, 1, 2 and 3 ticks, and
  // the slower ones fall further behind in flight.
  for (double speed : {5.0, 4.8, 4.6, 4.4}) g.AddEnemyAttack(new TScarloShot(&g, x, FY + 5, FDir, FHero, speed));
  EffectSound(g, "chargeshot");
}

// ---- The states ----

void TScarlo::Action() {
  // States that break go on to the wall clamp and the guard box; those that return skip it. Beaten
  // has to be among the latter, or the guard box Die emptied would be set again on the next tick.
  switch (FState) {
    case ssArrive:
      Arrive();
      return;
    case ssFirstPage:
      FirstPage();
      break;
    case ssTalk:
      Talk();
      return;
    case ssShoot:
      Shooting();
      break;
    case ssDash:
      Dashing();
      break;
    case ssJumps:
      Jumping();
      break;
    case ssCharge:
      Charging();
      break;
    case ssBeaten:
      Beaten();
      return;
    default:
      return;
  }
  WallClampAndShield();
}

void TScarlo::WallClampAndShield() {
  TGame& g = *FGame;
  if (FDir == 0 && g.IsTileBlocked(FX + 31, FY + 16))
    SetX((FX + 31) / 16 * 16 - 31);
  else if (FDir == 1 && g.IsTileBlocked(FX, FY + 16))
    SetX(FX / 16 * 16 + 16);
  const int f = Frame();
  if (f == 5 || f == 7 || (f >= 12 && f <= 17) || f == 24) {
    FGuardBox = TRect{};
  } else {
    // The guard leaves 8 px of his back bare: facing right it spans 15-23 of a body from 7 to 23,
    // so a shot from behind can reach him. In the pictures listed above there is no guard.
    FGuardBox = FTouchBox;
    if (FDir == 0)
      FGuardBox.Left += 8;
    else
      FGuardBox.Right -= 8;
  }
}

void TScarlo::Arrive() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  // The count stops at kFallFrom, so the equality tests below cannot match again while he falls.
  if (FCounter < kFallFrom) ++FCounter;
  if (FCounter == kHeroStops && hero) {
    hero->FControl = 0;
    if (hero->FState != hsAir) hero->SetState(hsStand, 0);
    hero->FJetTimer = 0;
    hero->FSpeedY = 0;
  }
  if (FCounter == kWhistle) {
    g.FBGM->Stop();
    PlayOnce(g, "scarlo");
  }
  if (FCounter < kFallFrom) return;
  AddY(8);
  if (FY > g.FCamera->Top && OnFloor()) {
    SnapToFloor();
    FCounter = 0;
    SetEntry(scLand);
    PlayOnce(g, "teleportin");
    FState = ssFirstPage;
  }
}

void TScarlo::FirstPage() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  // FPage is the step here: -1 waits for the page, 0 types it, -2 waits for the duel. The second
  // wait starts at 1 and so takes 59 ticks.
  if (FPage == -1) {
    ++FCounter;
    if (FCounter == kFirstPageAt) {
      FCounter = 0;
      FPage = 0;
      if (hero) hero->FHudOn = 0;
      g.FBGM->Play("boss1", kBgmLoop, kBgmNoAlt);
      g.FSE->Mute(kSeWeaponChannel);
    }
  } else if (FPage >= 0) {
    if (Typewriter()) {
      FPage = -2;
      FCounter = 1;
      if (hero) hero->FHudOn = 1;
    }
  } else {
    ++FCounter;
    if (FCounter == kDuelAt) {
      FCounter = 0;
      if (hero) hero->FControl = 1;
      g.FSE->Unmute(kSeWeaponChannel);
      if (Random(2) == 0)
        Shoot();
      else
        JumpAttack();
    }
  }
}

void TScarlo::Shooting() {
  if (FAnimLoops < kShootLoops) {
    if (EntryBegins(scShoot)) Buster();
    return;
  }
  if (FAnimIndex != scAim) return;
  // After the last loop the pose is held at scAim by zeroing its tick, so kShootPause is counted
  // in a still picture.
  FAnimTick = 0;
  ++FCounter;
  if (FCounter == kShootPause) {
    if (Random(2) == 0)
      Dash();
    else
      JumpAttack();
  }
}

void TScarlo::Dashing() {
  TGame& g = *FGame;
  if (g.FTick % 8 == 0) g.AddEffect(new TKemuri(&g, FDir == 0 ? FX - 3 : FX + 29, FY + 24, 0));
  if (FAnimIndex >= scDash && FAnimIndex <= scDashStop) {
    const double v = Frame() == 9 ? 1.5 : 3.0;
    AddX(FDir == 0 ? v : -v);
    if (FAnimIndex < scDashStop && (FDir == 0 ? g.IsTileBlocked(FX + 39, FY + 16) : g.IsTileBlocked(FX - 8, FY + 16)))
      SetEntry(scDashStop);
  }
  // An entry below 5 marks the dash as over; Jumping recognises its end the same way.
  if (FAnimIndex < 5) {
    FDir = static_cast<uint8_t>(1 - FDir);
    switch (Random(3)) {
      case 0:
        Shoot();
        break;
      case 1:
        JumpAttack();
        break;
      default:
        Charge();
        break;
    }
  }
}

void TScarlo::Jumping() {
  TVoltaro* hero = FHero;
  const int f = Frame();
  // 1.
  if (f == 7 || (f >= 12 && f <= 16)) AddX(FDir == 0 ? FSpeed : -FSpeed);
  // 2.
  if (EntryBegins(scHopAir)) {
    FaceHero();
    // FCounter counts the shots fired in the hops, so two hops at -20 are followed by the high
    // jump at -30.
    if (FCounter < 2) {
      FSpeedY = -20;
    } else {
      FSpeedY = -30;
      // On level ground a jump at -30 takes about 60 ticks to come back down, so this pace lands
      // him near where the hero stood: 120 px away gives 2 px a tick.
      FSpeed = hero ? std::abs(hero->FX - FX) / 60.0 : 0.0;
      SetEntry(scHighJump);
    }
  }
  if (FAnimIndex >= scHopAir && FAnimIndex <= 26) {
    // 3. The hops.
    if (FAnimIndex <= scHopFall) FallStep();
    // A hop passes -5 after 15 steps of FallStep from -20, just short of its top. The entry is set
    // first because AngledShot picks the angle from the picture.
    if (FSpeedY == -5) {
      SetEntry(scHopShot);
      AngledShot();
      ++FCounter;
    } else if (FSpeedY > 0 && FAnimIndex < scHopLand && OnFloor()) {
      SnapToFloor();
      SetEntry(scHopLand);
    }
  } else if (FAnimIndex >= scHighJump) {
    // 4. The high jump and its spray (landed, he stands).
    if (FAnimIndex < scJumpLand) FallStep();
    // Landing needs a downward speed: at the take-off his feet still touch the floor, which would
    // end the jump at once.
    if (FSpeedY > 0 && FAnimIndex < scJumpLand && OnFloor()) {
      SnapToFloor();
      FSpeedY = 0;
      SetEntry(scJumpLand);
    }
    if (FAnimTick == 0 && Frame() != 7) AngledShot();
  }
  // 5.
  if (FAnimIndex < 5) {
    FaceHero();
    if (Random(2) == 0)
      Shoot();
    else
      QuickCharge();
  }
}

void TScarlo::Charging() {
  TGame& g = *FGame;
  // FCounter is the step: below 0 the pause before, 0 the charging, above 0 the wait after the
  // shot.
  if (FCounter < 0) {
    ++FCounter;
    return;
  }
  if (FCounter == 0) {
    const int c = ++FCharge;
    int p = 0;
    // The picture alternates every 2 ticks between scCharge and another entry: offset 1 from count
    // 30, 2 from 38, 3 from 46, and from 90 the cycle is 0, 4, 5. At count 92, (2 % 6) / 2 = 1
    // gives 4.
    if (c >= 90) {
      const int q = ((c - 90) % 6) / 2;
      p = q > 0 ? q + 3 : 0;
    } else if (c >= 46) {
      p = 3 * (((c - 46) % 4) / 2);
    } else if (c >= 38) {
      p = 2 * (((c - 38) % 4) / 2);
    } else if (c >= 30) {
      p = ((c - 30) % 4) / 2;
    }
    FAnimIndex = scCharge + p;
    FAnimTick = 0;
    if (c == 30) {
      g.FSE->Play("charge", kSeOnce, kSeEffectChannel, kSeForce);
    } else if (c == 90) {
      g.FSE->Play("charge_loop", kSeLoop, kSeEffectChannel, kSeForce);
    } else if ((c > 105 && Random(45) == 0) || c >= 180) {
      // From count 106 a tick fires at a chance of 1 in 45; 180 fires for certain, so a charge has
      // an end.
      ChargedShot();
      SetEntry(scChargeFire);
      ++FCounter;
    }
    return;
  }
  ++FCounter;
  if (FCounter == kAfterCharge) {
    switch (Random(3)) {
      case 0:
        Shoot();
        break;
      case 1:
        Dash();
        break;
      default:
        JumpAttack();
        break;
    }
  }
}

void TScarlo::TakeDamage(int damage) {
  // Hits are dropped until the timer set by the last one has run out. Draw counts it down, not
  // Action.
  if (FInvulTimer != 0) return;
  FHP = HPAfterHeroHit(FHP, damage, FGame->FHeroDamage);
  if (FHP <= 0) {
    Die();
    return;
  }
  FFlashTimer = kHitTicks;
  FInvulTimer = kHitTicks;
}

void TScarlo::Die() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  // He is not removed here: Die switches to ssBeaten, and the end of the talk makes him inactive.
  // In the air he takes the falling entry, on the floor he pants straight away.
  SetEntry(OnFloor() ? scPant : scBeaten);
  FAnimLoops = 0;
  g.FBGM->Stop();
  // A charge's loop would otherwise go on through the talk.
  if (g.FSE->FChannelKeys[kSeEffectChannel] == "charge_loop") g.FSE->Stop(kSeEffectChannel);
  if (hero) {
    hero->FControl = 0;
    hero->FScriptInvincible = 1;
    if (hero->FState != hsAir) hero->SetState(hsStand, 0);
  }
  FSpeed = 0;
  FCounter = 0;
  if (FSpeedY < 0) FSpeedY = 0;
  FState = ssBeaten;
  FTouchBox = FDamageBox = FGuardBox = TRect{};
}

bool TScarlo::WalkHeroToSpot() {
  TVoltaro* hero = FHero;
  if (!hero) return false;
  const int spot = FGame->FCamera->Left + kSpotX;
  if (std::abs(hero->FX - spot) > 2) {
    // A hero in the air fits neither branch; the walk starts once he stands.
    if (hero->FState == hsStand) {
      hero->FAutoWalk = 1;
      hero->SetState(hsWalk, 0);
    } else if (hero->FState == hsWalk) {
      hero->StepWalk();
    }
    return false;
  }
  if (hero->FAutoWalk != 0 || hero->FState == hsWalk) {
    hero->FDir = 0;
    hero->FAutoWalk = 0;
    hero->SetState(hsStand, 0);
  }
  return true;
}

void TScarlo::Beaten() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  if (FSpeed == 0) {
    // 1. Down, panting; then the leap back to where he arrived.
    if (FAnimIndex == scBeaten) {
      FallStep();
      if (FSpeedY >= 0 && OnFloor()) {
        SnapToFloor();
        SetEntry(scBeatenLand);
      }
    } else if (FAnimIndex == scPant && FAnimLoops > 0 && hero && hero->FHP > 0) {
      // WalkHeroToSpot picks no direction for the walk, so the hero is turned toward the spot
      // here.
      hero->FDir = g.FCamera->Left + kSpotX < hero->FX ? 1 : 0;
      SetEntry(scBeaten);
      FSpeedY = -30;
      const double d = std::abs(FSpawnX - FX) / 60.0;
      // FSpeed also marks the second part, so it must not stay 0 when he is already at his spawn
      // X. A leap of 90 px gives 1.5 px a tick over about 60 ticks.
      FSpeed = d == 0 ? 0.001 : d;
      FDir = FX < FSpawnX ? 0 : 1;
    }
    return;
  }
  // 2. The hero to his spot; the brother lands and turns to him.
  const bool atSpot = WalkHeroToSpot();
  if (FAnimIndex == scBeaten) {
    AddX(FDir == 0 ? FSpeed : -FSpeed);
    FallStep();
    if (FSpeedY >= 0 && OnFloor()) {
      SnapToFloor();
      SetEntry(scBeatenLand);
    }
    return;
  }
  if (FAnimIndex == scBeatenLand && FAnimTick + 1 == FAnimDurations[scBeatenLand]) FDir = 1;
  // The 30 ticks count with the hero in place and the landing done, since the leap above returns
  // earlier.
  if (atSpot) ++FCounter;
  if (FCounter == kAtSpot) {
    FState = ssTalk;
    FPage = 1;
    FElapsed = 0;
    FCounter = 0;
    if (hero) hero->FHudOn = 0;
  }
}

void TScarlo::Talk() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  // FCounter is the step and FElapsed the clock within it: the typed page's progress in steps 0
  // and 2, plain ticks in the others.
  switch (FCounter) {
    case 0:
      // 1. Pages 1 and 2.
      if (!Typewriter()) return;
      if (FPage == 2) {
        FPage = -1;
        FCounter = 1;
        if (hero) hero->FHudOn = 1;
      } else {
        ++FPage;
      }
      return;
    case 1:
      // 2. The gift.
      ++FElapsed;
      if (FElapsed == 1) SetEntry(scGift);
      if (FElapsed < kGiftTicks && EntryBegins(scGiftShield))
        g.AddEnemyAttack(new TScarloShield(&g, FX, FY, FHero, ikPermanent, kShieldSlot));
      if (FElapsed == kGiftTicks) {
        FCounter = 2;
        // Cleared because Typewriter uses the same counter; page 3 would otherwise open with the
        // gift's 120 ticks already counted.
        FElapsed = 0;
        if (hero) hero->FHudOn = 0;
        FPage = 3;
      }
      return;
    case 2:
      // 3. The last page.
      if (Typewriter()) {
        FPage = -1;
        FCounter = 3;
        if (hero) hero->FHudOn = 1;
      }
      return;
    case 3:
      // 4.
      if (++FElapsed > kLastPageWait) {
        FCounter = 4;
        PlayOnce(g, "teleportout");
        SetEntry(scTeleport);
        FElapsed = 0;
      }
      return;
    case 4:
      // 5. Away, and the stage tune again.
      if (FAnimIndex != scTeleportBeam) return;
      // He climbs 8 px a tick until his 32 px cell is wholly above the view; 61 more ticks pass
      // before the hero is free.
      if (g.FCamera->Y < FY + 32) {
        AddY(-8);
        return;
      }
      if (++FElapsed > kGoneWait) {
        FActive = 0;
        FSpawnState = 0;
        if (hero) {
          hero->FControl = 1;
          hero->FScriptInvincible = 0;
        }
        g.FBGM->Play("duskel", kBgmLoop, g.FAltMusic != 0 ? kBgmAlt : kBgmNoAlt);
      }
      return;
    default:
      return;
  }
}

// ---- Drawing ----

void TScarlo::DrawBody() {
  const int frame = Frame();
  if (FFlashTimer > 0) {
    switch ((FFlashTimer % 9) / 3) {
      case 0:
        DrawCell(frame);
        break;
      case 1: {
        const TCamera& cam = *FGame->FCamera;
        const int dx = FSparkX != 0 ? FSparkX : (FWidth - kSpark) / 2;
        const int dy = FSparkY != 0 ? FSparkY : (FHeight - kSpark) / 2;
        FGame->DrawBitmap(FDamageBitmap, FX - cam.X + dx, FY - cam.Y + dy, 0, 0, kSpark, kSpark, FDir, kDrawTransparent,
                          kUpright);
        break;
      }
      default:
        break;
    }
  } else if (FInvulTimer > 0) {
    if ((FInvulTimer % 6) / 3 == 0) DrawCell(frame);
  } else {
    DrawCell(frame);
  }
}

void TScarlo::Draw(uint8_t visible) {
  (void)visible;
  TGame& g = *FGame;
  // The animation first, as a boss's; the timers; the body by the hit flash and blink.
  StepAnim(false);
  if (FFlashTimer > 0) --FFlashTimer;
  if (FInvulTimer > 0) --FInvulTimer;
  DrawBody();
  if (FPage >= 0) {
    const std::span<const std::u16string_view> lines = PageLines(FPage);
    int total = 0;
    g.DrawMessage(lines, static_cast<int>(lines.size()), FElapsed, kTicksPerChar, total);
  }
}

// ---------------------------------------------------------------------------------------
// His shots and the shield

TScarloAt::TScarloAt(TGame* game, int x, int y, double heading, TVoltaro* hero)
    : TEAObj(game, x, y, 0, hero), FHeading(heading) {
  FBitmap = game->FBitmaps->Find("scarlo_buster");
  FWidth = FHeight = 32;
  FPower = 2;
  FTouchBox = {12, 12, 19, 19};
  SetAnim("10", "0");
}

void TScarloAt::Action() {
  AddX(3 * std::cos(FHeading));
  AddY(3 * std::sin(FHeading));
}

TScarloShot::TScarloShot(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, double speed)
    : TEAObj(game, x, y, dir, hero), FSpeed(speed) {
  FBitmap = game->FBitmaps->Find("scarlo_buster");
  FWidth = FHeight = 32;
  FPower = 4;
  FTouchBox = dir == 1 ? TRect{0, 5, 29, 26} : TRect{2, 5, 31, 26};
  SetAnim("0,1,2,3,4,5,-4", "2,2,2,2,2,2,0");
  // Speeds 5.0, 4.8, 4.6 and 4.4 give 0, 1, 2 and 3. The 0.01 keeps a difference that comes out
  // just under a multiple of 0.2 from being cut down by one.
  FDelay = Trunc((5 - speed + 0.01) / 0.2);
  FAnimTick = FDelay % 2;
}

void TScarloShot::Action() {
  if (FDelay > 0) {
    --FDelay;
    return;
  }
  AddX(FDir == 0 ? FSpeed : -FSpeed);
}

TScarloShield::TScarloShield(TGame* game, int x, int y, TVoltaro* hero, uint8_t kind, int slot)
    : TItem(game, x, y, hero, kind, slot) {
  FBitmap = game->FBitmaps->Find("scarlo_shield");
  FWidth = FHeight = 16;
  ClearAnim();
  SetAnim("0,1,2,3,-1,0", "10,10,10,10,0,0");
  FTouchBox = {0, 0, 15, 15};
  FSpeedY = -20;
}

void TScarloShield::Action() {
  // Entry 5 is the resting picture, set at the landing; from then on the shield lies still.
  if (FAnimIndex > 4) return;
  AddX(-2);
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
  if (FGame->IsTileBlocked(FX + 8, FY + 16)) {
    // The probe is the row below the 16 px cell, so the shield rests on the floor without
    // overlapping it: FY = 100 probes 116, in the tile from 112, and gives 96.
    SetY((FY + 16) / 16 * 16 - 16);
    ++FLanded;
    FAnimIndex = 5;
    FAnimTick = 0;
  }
}

void TScarloShield::HeroTouched() {
  TGame& g = *FGame;
  PlayOnce(g, "oneup");
  // The constructor set this trigger to 0, so it is taking the shield, not winning the duel, that
  // opens the way.
  g.FTriggers[0].Kind = 7;  // the door on the left opens again
  TItem::HeroTouched();
}

}  // namespace vqx

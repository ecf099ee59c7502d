// The moons, the candles and their master, the hunzel and its notice mark.
#include "enemies/duskel/light.h"

#include <cstdlib>

#include "enemies/duskel/duskel_tools.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/music.h"
#include "engine/random.h"
#include "stage/hero.h"
#include "stage/hero_attack.h"

namespace vqx {

using duskel::CentreDistance;

// ---- The moons ----

TMoon::TMoon(TGame* game, TVoltaro* hero, std::string_view word) : TEnemy(game, 0, 0, 0, hero) {
  FBitmap = game->FBitmaps->Find("moon");
  FWidth = FHeight = 32;
  // Entries 0, 9 and 18 have no time of their own and are held; between them lie eight entries of
  // 8 ticks, so waxing and waning take 64 ticks each.
  SetAnim("0,1,2,3,4,5,6,7,8,9,8,7,6,5,4,3,2,1,0", "0,8,8,8,8,8,8,8,8,0,8,8,8,8,8,8,8,8,0", 0, "moon");
  FActive = 1;
  FSpawnState = 0;
  const TCamera& cam = *game->FCamera;
  if (word == "first") {
    FMode = mIntro;
    SetX(cam.Left + 170);
    SetY(cam.Top + 28);
  } else {
    FMode = mParallax;
    RestartAnim(*this, eFull);
    FFull = 1;
    SetY(cam.Top + 28);
    SetX(kParallaxX);
  }
}

void TMoon::Action() {
  if (FMode == mIntro)
    Intro();
  else
    Parallax();
}

// The hero loses control on the first tick, and the moon waits until he stands before it waxes.
// Full, it counts to kHold and gives control back; from then on the music may start, if FAltMusic
// is set and nothing is playing.
void TMoon::Intro() {
  TGame& g = *FGame;
  TVoltaro& hero = *FHero;
  if (hero.FControl != 0 && FAnimIndex == eNew) {
    hero.FControl = 0;
    return;
  }
  if (FAnimIndex == eNew) {
    if (hero.FState == hsStand) RestartAnim(*this, eWax);
  } else if (FAnimIndex == eFull) {
    if (hero.FControl == 0 && ++FCounter >= kHold) hero.FControl = 1;
    if (hero.FControl != 0 && g.FAltMusic != 0 && !g.FBGM->IsPlaying()) g.FBGM->Play("duskel", kBgmLoop, kBgmAlt);
  }
  // One step of light for each waxing entry, taken on its last tick so that it is not repeated
  // through the entry's 8 ticks.
  if (FAnimIndex >= eWax && FAnimIndex <= eWaxLast && AtLastAnimTick(*this) && g.FUpperLevel < kFullLight) ++g.FUpperLevel;
}

void TMoon::Parallax() {
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  // The moon follows 352/512 of the camera's way: after 512 pixels of scrolling it has moved 352
  // in the map and so slid 160 back on the screen. The cast keeps the fraction.
  SetX((static_cast<double>(cam.X) - cam.Left) * 352 / 512 + kParallaxX);
  // FFull tells which half of the cycle runs. It flips when the held entry at the other end is
  // reached, and FCounter, zeroed before each change, then times that entry.
  if (FFull == 1) {
    if (FAnimIndex == eFull && ++FCounter >= kFullTicks) {
      FCounter = 0;
      RestartAnim(*this, eWane);
    }
    // The level never goes below 0: a room entered darker than 8 stays dark, not light.
    if (FAnimIndex >= eWane && FAnimIndex <= eWaneLast && AtLastAnimTick(*this) && g.FUpperLevel > 0) --g.FUpperLevel;
    if (FAnimIndex == eWaned) FFull = 0;
  } else {
    if (FAnimIndex == eWaned && ++FCounter >= kNewTicks) {
      FCounter = 0;
      RestartAnim(*this, eWax);
    }
    if (FAnimIndex >= eWax && FAnimIndex <= eWaxLast && AtLastAnimTick(*this)) ++g.FUpperLevel;
    if (FAnimIndex == eFull) FFull = 1;
  }
}

// ---- The candles ----

TCandle::TCandle(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "candle") {
  FActive = 1;
  FSpawnState = 0;
  FTargetable = 0;
}

// The result is false whether or not the candle lit. A lit candle ignores the shot, so a second
// hit does not start its animation again.
bool TCandle::HitByShot(TVAObj* shot) {
  if (shot->FWeaponKind == wkFlameWheel && !Lit() && BoxesMeet(*shot, shot->FTouchBox, *this, FDamageBox))
    RestartAnim(*this, eLit);
  return false;
}

void TCandle::Action() {
  if (!Lit()) return;
  // Just the horizontal view counts, 256 pixels wide, and a candle touching its edge is still in
  // view.
  const TCamera& cam = *FGame->FCamera;
  if (FX + FWidth >= cam.X && cam.X + 256 >= FX) return;
  // Out of view it burns down; the ticks add up over every time it is out of view.
  if (++FCounter >= kBurnOutOfView) {
    RestartAnim(*this, eUnlit);
    FCounter = 0;
  }
}

TCandleMaster::TCandleMaster(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero) {
  FBitmap = nullptr;
  FActive = 1;
  FSpawnState = 0;
}

// The first lit candle settles the level for this tick, and a level already higher is kept. With
// none lit, a flash gives full light at once, and otherwise the light fades by one a tick down to
// 0.
void TCandleMaster::Action() {
  TGame& g = *FGame;
  for (TCandle* c : g.FEnemies->OfType<TCandle>())
    if (c->Lit()) {
      if (g.FUpperLevel < kFullLight) g.FUpperLevel = kFullLight;
      return;
    }
  const TVoltaro& hero = *FHero;
  const bool flash = hero.FShootTimer == kFlashTimer;
  const bool thunder = hero.FWeapon == 2 && flash;
  // The charge shot must be the hero's sole attack; the count is tested first, so First is asked
  // of a list that has an entry.
  const bool chargeShot = g.FHeroAttacks->Count() == 1 && dynamic_cast<TChargeShot*>(g.FHeroAttacks->First()) && flash;
  if (thunder || chargeShot) {
    g.FUpperLevel = kFullLight;
    return;
  }
  if (g.FUpperLevel > 0) --g.FUpperLevel;
}

// ---- The hunzel ----

THunzel::THunzel(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, uint8_t isWolf)
    : TEnemy(game, x, y, dir, hero, "hunzel"), FIsWolf(isWolf) {
  ClearAnim();
  SetAnim("0,1,-1,2,2,2,-1,0,0,0,4,-1,0,4,2,0,5,6,7,-23,0,0,8,9,10,9,-23,0,0,7,11,7,8,0,0,8,7,6,5,4,-1",
          "6,6,0,5,0,5,0,0,0,0,30,0,0,60,5,5,5,5,5,0,0,0,40,7,7,7,0,0,0,4,0,4,0,0,0,60,5,5,5,60,0", 0, "hunzel");
  SetBoxes();
}

// Starts from the saved box each time, so the 5 pixels for facing left do not add up over several
// turns. An unset box stays unset instead of being shifted.
void THunzel::SetBoxes() {
  FTouchBox = FSavedBoxes.Touch;
  if (FDir == 1 && RectIsSet(FTouchBox)) {
    FTouchBox.Left += 5;
    FTouchBox.Right += 5;
  }
  FDamageBox = FTouchBox;
}

// It faces the hero, then sinks pixel by pixel until the tile at its feet is no longer open. The
// wolf's values come last because they replace the boxes SetBoxes has just made.
void THunzel::Respawn() {
  TEnemy::Respawn();
  FNoticed = 0;
  FMode = mPatrol;
  FDir = FHero->FX < FX + 16 ? 1 : 0;
  SetBoxes();
  while (FGame->IsTileOpen(FX + 32, FY + 47)) AddY(1.0);
  if (FIsWolf != 0 && FGame->FUpperLevel == kFullLight) {
    FMode = mWolf;
    RestartAnim(*this, eIdle);
    FHP = FData->HP * kWolfHPTimes;
    FTouchBox = FDamageBox = kWolfBox;
  }
}

void THunzel::Notice() {
  RestartAnim(*this, eNotice);
  FNoticed = 1;
  FGame->AddEffect(new TNotice(FGame, FDir == 0 ? FX + 32 : FX + 16, FY, FDir));
}

// The body sits further right in the picture when it faces left, so the picture moves to keep the
// feet in place: turning from right to left, the foot at FX + 21 becomes FX - 12 + 34, one pixel
// away. The shift reads the old facing and must come before the flip.
void THunzel::TurnAbout() {
  AddX(FDir == 1 ? 12.0 : -12.0);
  FDir = FDir == 0 ? 1 : 0;
  SetBoxes();
}

bool THunzel::HeroBehind() const {
  const int hx = FHero->FX;
  return FDir == 0 ? hx < FX + 16 : FX + 16 < hx;
}

// The speed is set now but waits through the crouch; on the ground, FallStep first uses it in
// eHopAir.
void THunzel::Hop() {
  FSpeedY = -20;
  RestartAnim(*this, eCrouch);
}

void THunzel::BecomeWolf() {
  FTouchBox = FDamageBox = kWolfBox;
  // A full refill from the record, so damage taken before the change is forgotten.
  FHP = FData->HP * kWolfHPTimes;
  FMode = mWolf;
  FAnimLoops = 0;
}

void THunzel::Action() {
  if (FMode == mWolf)
    Wolf();
  else
    Patrol();
}

void THunzel::Patrol() {
  TGame& g = *FGame;
  const TVoltaro& hero = *FHero;
  // 1. The wolf variant turns into a wolf while the light is high.
  if (FIsWolf != 0 && g.FUpperLevel > kWolfAbove && Walking() &&
      g.IsTileBlocked(FX + (FTouchBox.Left + FTouchBox.Right) / 2, FY + 47)) {
    Notice();
    // Replaces the notice animation that Notice has just begun; its mark and FNoticed remain. The
    // boxes are empty until BecomeWolf sets the wolf's.
    RestartAnim(*this, eChange);
    FTouchBox = FDamageBox = TRect{};
  }
  if (FAnimIndex >= eChange) {
    if (FAnimIndex == eIdle && FAnimTick == 1) BecomeWolf();
    return;
  }
  // 2. Speed.
  double speed = 1.0;
  if (FMode == mChase) speed = std::abs(hero.FX - FX) <= 48 && Walking() ? 1.7 : 1.3;
  // A second animation step in the tick, so that the legs keep up with the faster chase.
  if (Walking() && speed > 1.0) StepAnim();
  if (FAnimIndex == eCrouch || FAnimIndex == eHopLand || FAnimIndex == eNotice) speed = 0;
  // 3. Walk; a wall stops it (a bump).
  bool bumped = false;
  if (FDir == 0) {
    AddX(speed);
    if (g.IsTileBlocked(FX + 35, FY + 16) || g.IsTileBlocked(FX + 35, FY + 32)) {
      // Facing right, the probe ends on the wall's first pixel: FX = 100 probes 135, in the tile
      // from 128, and gives 93. Facing left it ends just clear of the wall: FX = 100 probes 128
      // and gives 116, with the probe at 144.
      SetX((FX + 35) / 16 * 16 - 35);
      bumped = true;
    }
  } else {
    AddX(-speed);
    if (g.IsTileBlocked(FX + 28, FY + 16) || g.IsTileBlocked(FX + 28, FY + 32)) {
      SetX((FX + 28) / 16 * 16 - 12);
      bumped = true;
    }
  }
  // 4. Gravity, on the feet of its facing.
  const int footA = FDir == 0 ? 21 : 34, footB = FDir == 0 ? 29 : 42;
  const bool unsupported = FDir == 0 ? g.IsTileOpen(FX + footA, FY + 47) && g.IsTileOpen(FX + footB, FY + 47)
                                     : g.IsTileOpen(FX + footA, FY + 47) || g.IsTileOpen(FX + footB, FY + 47);
  if (FAnimIndex == eHopAir || unsupported) {
    FallStep(*this);
    if (g.IsTileBlocked(FX + footA, FY + 47) || g.IsTileBlocked(FX + footB, FY + 47)) {
      SetY(SnapOntoTile(FY, 47));
      FSpeedY = 0;
      if (FAnimIndex == eHopAir) RestartAnim(*this, eHopLand);
    }
  }
  // 5-7. By mode.
  switch (FMode) {
    case mPatrol: {
      const bool aheadOpen = FDir == 0 ? g.IsTileOpen(FX + 34, FY + 47) : g.IsTileOpen(FX + 29, FY + 47);
      if (std::abs(FSpawnX - FX) > kPatrol || aheadOpen || bumped) {
        // It turns just when it was walking away from its spawn point. Already heading home, it
        // keeps its facing, and in mReturn a wall makes it hop.
        const bool away = FDir == 0 ? FX > FSpawnX : FX < FSpawnX;
        if (away) TurnAbout();
        FMode = mReturn;
      } else if (FNoticed == 0 && CentreDistance(*this, hero) <= kNoticeX && std::abs(hero.FY - FY) <= kNoticeY) {
        FMode = mChase;
        Notice();
      }
      break;
    }
    case mReturn: {
      // It walks on past the spawn point: from a spawn at 500, facing right, the return ends at
      // 516.
      const bool past = FDir == 0 ? FX > FSpawnX + 15 : FX < FSpawnX - 15;
      if (past) {
        if (hero.FInvulTimer == 0 && HeroBehind()) TurnAbout();
        FMode = FNoticed != 0 ? mChase : mPatrol;
      } else if (bumped && Walking()) {
        Hop();
      }
      break;
    }
    case mChase:
      if (Walking() && HeroBehind()) {
        // FNoticed stays set, so mReturn leads back to the chase once it is past its spawn point.
        TurnAbout();
        FMode = mReturn;
      } else if (bumped && Walking()) {
        Hop();
      }
      break;
    default:
      break;
  }
}

void THunzel::Wolf() {
  TGame& g = *FGame;
  const TVoltaro& hero = *FHero;
  // 1. Below full light it turns back, unless in mid-leap.
  if (g.FUpperLevel < kFullLight && FAnimIndex != eLeapAir && FAnimIndex < eChangeBack) {
    RestartAnim(*this, eChangeBack);
    FTouchBox = FDamageBox = TRect{};
  }
  // 2. Turned back: the hunzel's HP and boxes, then it walks back to its beat.
  if (FAnimIndex == eChangeBackHP) {
    if (FAnimTick == 1) {
      FHP = FData->HP;
      SetBoxes();
      FNoticed = 0;
    }
    if (AtLastAnimTick(*this)) FMode = mReturn;
  }
  // 3. Idle: a leap now and then, else a shorter wait.
  if (FAnimIndex == eIdle && FAnimTick == 1) {
    // No leap on the first idle pass; after one to four loops Random(3) decides, and from five on
    // it is certain.
    const bool leap = (FAnimLoops >= 1 && Random(3) == 0) || FAnimLoops >= 5;
    if (leap) {
      FSpeedY = -20;
      RestartAnim(*this, eLeap);
      FAnimLoops = 0;
      FDir = FX + 16 < hero.FX ? 0 : 1;
    } else {
      const int halves = Random(2);
      const int ticks = Random(5);
      // Jumping ahead in the entry shortens the wait: halves 1 and ticks 3 skip 33 ticks. It also
      // leaves tick 1 behind, so the choice is made once in a pass.
      FAnimTick += halves * 30 + ticks;
    }
  }
  // 4. In the air.
  if (FAnimIndex == eLeapAir) {
    if (FDir == 0) {
      AddX(1.4);
      if (g.IsTileBlocked(FX + 48, FY + 30) || g.IsTileBlocked(FX + 48, FY + 46)) SetX((FX + 48) / 16 * 16 - 48);
    } else {
      AddX(-1.4);
      if (g.IsTileBlocked(FX + 15, FY + 30) || g.IsTileBlocked(FX + 15, FY + 46)) SetX((FX + 15) / 16 * 16 + 1);
    }
    // Read before the step, so the ground it takes off from does not count as a landing while it
    // still rises.
    const bool falling = FSpeedY > 0;
    FallStep(*this);
    if (falling &&
        (g.IsTileBlocked(FX + 17, FY + 47) || g.IsTileBlocked(FX + 32, FY + 47) || g.IsTileBlocked(FX + 46, FY + 47))) {
      SetY(SnapOntoTile(FY, 47));
      FSpeedY = 0;
      RestartAnim(*this, eLeapLand);
      FCounter = 0;
    }
  }
  // 5. Landed: it faces the hero, then idles near him or leaps again.
  if (FAnimIndex == eLeapDone) {
    // The facing is fixed on the first tick of the wait, and a follow-up leap keeps it even if the
    // hero has passed by. At a distance of exactly 80 it leaps.
    if (FCounter == 0) FDir = FX + 16 >= hero.FX ? 1 : 0;
    if (FCounter >= 20) {
      FCounter = 0;
      if (CentreDistance(*this, hero) < 80) {
        RestartAnim(*this, eIdle);
      } else {
        RestartAnim(*this, eLeap);
        FSpeedY = -20;
      }
    } else {
      ++FCounter;
    }
  }
}

// The mark gets its place and facing once and keeps no link to the hunzel, so it does not follow
// it.
TNotice::TNotice(TGame* game, double x, double y, uint8_t dir) : TEFObj(game, x, y, dir) {
  FBitmap = game->FBitmaps->Find("hunzel_notice");
  FWidth = FHeight = 16;
  SetAnim("0,1,1", "4,4,0");
}

}  // namespace vqx

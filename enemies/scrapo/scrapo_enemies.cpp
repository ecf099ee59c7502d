// The running and propeller helmets, the ball thrower and its ball, the cockroach and its
// nest.
#include "enemies/scrapo/scrapo_enemies.h"

#include <cstdlib>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "enemies/scrapo/scrapo_tools.h"
#include "stage/effect.h"
#include "stage/hero.h"

namespace vqx {

using scrapo::Forward;
using scrapo::GoToEntry;

// ---- The running helmet ----

TCapuloRun::TCapuloRun(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEnemy(game, x, y, dir, hero, "capulo_run") {}

void TCapuloRun::Respawn() {
  TEnemy::Respawn();
  FRunLeft = 0;
}

// Either foot is enough: the probes lie 7 and 24 px in from the left, 31 px down, so it still
// counts as standing with one side over a ledge.
bool TCapuloRun::OnGround() const {
  return FGame->IsTileBlocked(FX + 7, FY + 31) || FGame->IsTileBlocked(FX + 24, FY + 31);
}

void TCapuloRun::Action() {
  TGame& g = *FGame;
  const TVoltaro& hero = *FHero;
  switch (FAnimIndex) {
    case eHide:
      ++FCounter;
      FDamageBox = TRect{};  // hidden under the helmet
      // The counter keeps running while the hero is far away, so after 61 ticks of waiting it
      // opens, if it stands on ground, as soon as the hero is within 111 px.
      if (FCounter > 60 && std::abs(hero.FX - FX) <= 111 && OnGround()) {
        GoToEntry(*this, eOpen);
        FCounter = 0;
        FRunLeft = Random(32) + 48;
        FGuardBox = TRect{};
        FTouchBox = FDamageBox = FSavedBoxes.Damage;
        FDir = hero.FX > FX ? 0 : 1;
      }
      break;
    case eFire:
      // Tick 0 of the entry, so the fan leaves once and not on each tick the entry lasts. It
      // spreads 45 degrees to both sides of straight ahead, 0 being right and 180 left.
      if (FAnimTick == 0) {
        const int angles[2][3] = {{315, 0, 45}, {135, 180, 225}};
        for (int a : angles[FDir == 0 ? 0 : 1]) g.AddEnemyAttack(new TGeneralEA(&g, FX + 12, FY + 12, a, 2, FHero, 1));
        g.FSE->Play("generalea", kSeOnce, kSeAnyChannel, kSeForce);
      }
      break;
    case eRun:
    case eRun + 1:
      if (OnGround()) {
        AddX(Forward(FDir, 1.5));
        // The stretch shrinks even when a wall stops it below, so a blocked run still ends. At 1.5
        // px a tick, 48 px last 32 ticks.
        FRunLeft -= 1.5;
        if (FRunLeft <= 0) GoToEntry(*this, eClose);
        if (FDir == 1 && g.IsTileBlocked(FX + 7, FY + 16))
          SetX((FX + 7) / 16 * 16 + 7);
        else if (FDir == 0 && g.IsTileBlocked(FX + 24, FY + 16))
          SetX((FX + 24) / 16 * 16 - 24);
      }
      break;
    case eClose:
      // The boxes change on the fifth tick of closing, so the body stays open to damage until
      // then. The counter restarts for the next wait.
      if (FAnimTick == 4) {
        FGuardBox = FSavedBoxes.Guard;
        FDamageBox = TRect{};
        FTouchBox = FSavedBoxes.Guard;
        FCounter = 0;
      }
      break;
    default: break;
  }
  // It falls off ledges.
  if (g.IsTileOpen(FX + 7, FY + 31) && g.IsTileOpen(FX + 24, FY + 31)) {
    // FSpeedY is in quarter pixels and stops at 24, which is 6 px a tick. Landing puts the probe
    // row on the top row of the floor tile: FY 70 probes 101, in the tile from 96, and FY becomes
    // 65.
    AddY(FSpeedY / 4.0);
    if (FSpeedY < 24) ++FSpeedY;
    if (OnGround()) {
      FSpeedY = 0;
      SetY((FY + 31) / 16 * 16 - 31);
    }
  }
}

// ---- The propeller helmet ----

TCapuloHeli::TCapuloHeli(TGame* game, int x, int y, TVoltaro* hero, int delay)
    : TEnemy(game, x, y, 0, hero, "capulo_heli"), FDelay(delay) {
  // Active from the start, because its CheckSpawn does nothing. The x and y passed in are replaced
  // by a place above the view, and FSpawnY becomes the mark the descent is measured from.
  FActive = 1;
  FDamageBox = TRect{};
  const TCamera& cam = *game->FCamera;
  const int column = Random(12);
  SetX(cam.X + column * 16 + 16);
  SetY(cam.Y - 32);
  FSpawnX = FX;
  FSpawnY = FY;
}

void TCapuloHeli::Action() {
  TGame& g = *FGame;
  if (FPhase == 0) {
    ++FCounter;
    if (FCounter >= FDelay) {
      FPhase = 1;
      FCounter = 0;
      FDamageBox = FSavedBoxes.Damage;
    }
    return;
  }
  // It sinks 80 px, from 32 px above the view to 48 px below its top if the camera has not moved,
  // and hovers there. The counter stands still until then; it fires at 30 and leaves downward from
  // 31.
  if (FY < FSpawnY + 80) {
    AddY(1);
    return;
  }
  ++FCounter;
  if (FCounter == 30) {
    g.AddEnemyAttack(new TGeneralEA(&g, FX + 5, FY + 23, 225, 2, FHero, 1));
    g.AddEnemyAttack(new TGeneralEA(&g, FX + 19, FY + 23, 315, 2, FHero, 1));
    g.FSE->Play("generalea", kSeOnce, kSeAnyChannel, kSeForce);
  } else if (FCounter > 30) {
    AddY(1);
  }
}

void TCapuloHeli::CheckDespawn() {
  if (FY > FGame->FCamera->Y + 224) FActive = 0;  // gone for good: it has no spawn rule
}

// ---- The ball thrower ----

TLobbito::TLobbito(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, dir, hero, "lobbito") {
  if (game->StageId() == TStageId::Hoppo && game->FSceneNo == 1) FBitmap = game->FBitmaps->Find("lobbito_a");
}

void TLobbito::Respawn() {
  TEnemy::Respawn();
  // A head start on the watch: the first wind-up comes after 31 ticks, later ones after 91.
  FCounter = 60;
  // It settles onto the floor below its spawn point.
  for (int i = 0; i < 4096 && FGame->IsTileOpen(FX + 16, FY + 31); ++i) AddY(1);
}

void TLobbito::Action() {
  TGame& g = *FGame;
  const TVoltaro& hero = *FHero;
  if (FAnimIndex == eWatch) {
    FDir = hero.FX > FX ? 0 : 1;
    ++FCounter;
    if (FCounter > 90) {
      GoToEntry(*this, eWind);
      FAnimLoops = 0;
      FCounter = 0;
      // The arc is chosen once per cycle and holds for all three throws; the facing is settled
      // here too, as it follows the hero only while watching.
      FFar = std::abs(hero.FX - FX) >= 85 ? 1 : 0;
    }
  } else if (FAnimIndex == eWindLast && FAnimLoops >= 2) {
    FAnimLoops = 0;
    GoToEntry(*this, eThrow);
  } else if (FAnimIndex == eThrow && FAnimLoops >= 3) {
    GoToEntry(*this, eWatch);
    FAnimLoops = 0;
  } else if (FAnimIndex == eThrowRelease && FAnimTick == 0) {
    // The balls fall shorter one by one. For n 0, 1, 2 the near arc goes 1.5, 1 and 0.5 px a tick
    // forward with a start of -16, -13 and -10 quarter pixels; the far arc goes 2.25, 1.5 and 0.75
    // with -21, -18 and -15.
    const int n = FAnimLoops;
    const bool right = FDir == 0;
    if (FFar == 0)
      g.AddEnemyAttack(new TLobbitoAt(&g, right ? FX + 14 : FX - 14, FY - 7, FDir, FHero, (3 - n) * 0.5, -16 + 3 * n));
    else
      g.AddEnemyAttack(new TLobbitoAt(&g, right ? FX + 10 : FX - 10, FY - 11, FDir, FHero, (3 - n) * 0.75, -21 + 3 * n));
    g.FSE->Play("generalea", kSeOnce, kSeEffectChannel, kSeForce);
  }
}

void TLobbito::Draw(uint8_t visible) {
  bool show = visible != 0;
  if (FFlashTimer > 0) {
    --FFlashTimer;
    if ((FFlashTimer % 8) / 4 == 1) show = false;
  }
  int srcX = 0, srcY = 0;
  if (show && FAnimIndex >= 0 && FAnimIndex < kAnimEntries && CellSource(FAnimFrames[FAnimIndex], srcX, srcY)) {
    if (FFar) srcY += 32;  // the far-throw poses
    const TCamera& cam = *FGame->FCamera;
    FGame->DrawBitmap(FBitmap, FX - cam.X, FY - cam.Y, srcX, srcY, FWidth, FHeight, FDir, kDrawTransparent, kUpright);
  }
  // Stepped even when nothing is drawn: Action reads the entry, tick and loop count, so the throws
  // would stall out of sight.
  StepAnim();
}

TLobbitoAt::TLobbitoAt(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, double speedX, int speedY)
    : TEAObj(game, x, y, dir, hero), FThrowSpeed(speedX) {
  FSpeedY = speedY;
  FWidth = FHeight = 32;
  FBitmap = game->FBitmaps->Find("lobbito");
  SetAnim(std::to_string(kFrame), "0");
  FHP = 10;
  FPower = 2;
  FHitKind = 0;
  FShieldProof = 0;
  FTouchBox = FDamageBox = TRect{11, 11, 20, 20};
}

void TLobbitoAt::Action() {
  // No tile is tested, so the ball passes through walls and floors. The first near ball starts at
  // -16 and rises 34 px in 16 ticks, going 24 px forward.
  AddX(Forward(FDir, FThrowSpeed));
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 24) ++FSpeedY;
}

void TLobbitoAt::Die() {
  TGame& g = *FGame;
  AddSinglePyoon(g, FX, FY);
  DropItem();
  g.FEnemyAttacks->Remove(this);
}

// ---- The cockroach ----

namespace {

struct TRoachAnim {
  const char* frames;
  const char* durations;
};
// By state: on a floor or ceiling, on a wall.
constexpr TRoachAnim kRoachAnims[5][2] = {
    {{"0,1,-1", "5,5,0"}, {"7,8,-1", "5,5,0"}},
    {{"2,3,4,-1", "5,5,5,0"}, {"9,10,11,-1", "5,5,5,0"}},
    {{"14,15,16,15,-1", "2,2,2,2,0"}, {"14,15,16,15,-1", "2,2,2,2,0"}},
    {{"17,18,-1", "5,5,0"}, {"17,18,-1", "5,5,0"}},
    {{"12,13", "5,0"}, {"5,6", "5,0"}},
};

}  // namespace

TBlattomo::TBlattomo(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, uint8_t onCeiling)
    : TEnemy(game, x, y, dir, hero, "blatto-mo"), FStartUpside(onCeiling) {
  FUpside = onCeiling;
}

void TBlattomo::CheckSpawn() {
  // A hidden roach is passed over here, so being in view does not wake it; the nest's Release
  // does.
  if (FHidden == 0) TEnemy::CheckSpawn();
}

void TBlattomo::Respawn() {
  TEnemy::Respawn();
  FUpside = FStartUpside;
  SetState(bsIdle, 0);
}

// FDir and FUpside must be right before the call wherever the box depends on them. Counter and
// speed are overwritten, so a caller that wants other values sets them afterwards, as Idle and the
// nest's Die do.
void TBlattomo::SetState(uint8_t state, uint8_t onWall) {
  TGame& g = *FGame;
  FState = state;
  FOnWall = onWall;
  ClearAnim();
  const TRoachAnim& a = kRoachAnims[state < 5 ? state : 0][onWall ? 1 : 0];
  SetAnim(a.frames, a.durations);
  FCounter = 0;
  FSpeedY = 0;
  const bool left = FDir == 1;
  TRect box;
  switch (state) {
    case bsIdle:
    case bsCrawl:
      if (onWall)
        box = left ? TRect{0, 4, 11, 27} : TRect{20, 4, 31, 27};
      else
        box = FUpside ? TRect{4, 0, 27, 21} : TRect{4, 22, 27, 31};
      break;
    case bsJump:
      box = {2, 9, 29, 24};
      FJumpSpeed = FHero && std::abs(FHero->FX - FX) > 85 ? 2.25 : 2;
      // In a jump FCounter is no clock but the kind of leap: 0 an arc driven by FSpeedY, 1 a
      // glide.
      FCounter = Random(2);
      FSpeedY = -40;
      break;
    case bsFall: box = {3, 1, 28, 16}; break;
    default:
      if (onWall)
        box = left ? TRect{0, 2, 19, 18} : TRect{12, 2, 31, 18};
      else
        box = left ? TRect{2, 12, 18, 31} : TRect{13, 12, 29, 31};
      break;
  }
  FTouchBox = FDamageBox = box;
  if (state == bsCrawl || state == bsJump) {
    g.FSE->Play("blattomo", kSeOnce, kSeScreenChannel, kSeNoForce);
  } else if (state == bsFall && g.FSE->FChannelKeys[7] == "blattomo") {
    g.FSE->Stop(kSeScreenChannel);
  }
}

void TBlattomo::FaceHero() { FDir = FHero->FX > FX ? 0 : 1; }

void TBlattomo::Draw(uint8_t visible) {
  bool show = visible != 0;
  if (FFlashTimer > 0) {
    --FFlashTimer;
    if ((FFlashTimer % 8) / 4 == 1) show = false;
  }
  int srcX = 0, srcY = 0;
  if (show && FAnimIndex >= 0 && FAnimIndex < kAnimEntries && CellSource(FAnimFrames[FAnimIndex], srcX, srcY)) {
    const TCamera& cam = *FGame->FCamera;
    FGame->DrawBitmap(FBitmap, FX - cam.X, FY - cam.Y, srcX, srcY, FWidth, FHeight, FDir, kDrawTransparent,
                      FUpside ? kUpsideDown : kUpright);
  }
  StepAnim();
}

void TBlattomo::Action() {
  switch (FState) {
    case bsIdle: Idle(); break;
    case bsCrawl: Crawl(); break;
    case bsJump: JumpStep(); break;
    case bsFall: FallStep(); break;
    default: Corner(); break;
  }
}

void TBlattomo::Idle() {
  if (FAnimLoops < 2) return;
  const bool wall = FOnWall != 0, ceiling = !wall && FUpside != 0;
  SetState(bsCrawl, FOnWall);
  // Half the time it turns towards the hero. The crawl box needs no renewal: on a wall it depends
  // on FDir, elsewhere on FUpside, and it is the other one that changes here.
  if (Random(2) == 0) {
    if (wall)
      FUpside = FHero->FY > FY ? 1 : 0;
    else
      FaceHero();
  }
  switch (Random(4)) {
    case 0:
      // On a floor there is nothing to drop from, so the crawl just entered goes on.
      FUpside = 0;
      if (wall || ceiling) SetState(bsFall, 0);
      break;
    case 1:
      if (wall) {
        FUpside = 0;
        FDir = FDir == 0 ? 1 : 0;
        SetState(bsJump, 0);
      } else if (ceiling) {
        // From a ceiling the leap starts as a fall: the upward speed and the random glide set by
        // SetState are cleared, or it would press into the ceiling.
        SetState(bsJump, 0);
        FCounter = 0;
        FSpeedY = 0;
        FUpside = 0;
        FaceHero();
      } else {
        FaceHero();
        SetState(bsJump, 0);
      }
      break;
    default: break;
  }
}

void TBlattomo::Crawl() {
  TGame& g = *FGame;
  ++FCounter;
  if (FCounter > 40) {
    SetState(bsIdle, FOnWall);
    return;
  }
  const bool right = FDir == 0;
  if (FOnWall == 0) {
    AddX(Forward(FDir, 1.5));
    const int wallY = FUpside ? 7 : 24;
    if (right && g.IsTileBlocked(FX + 26, FY + wallY)) {
      // The leading edge ends on the wall's first column: FX 70 probes 96 and FX becomes 65, so
      // column 31 lies at 96. The wall crawl relies on this, probing one pixel further out.
      SetX((FX + 26) / 16 * 16 - 31);
      SetState(bsCorner, 0);
    } else if (!right && g.IsTileBlocked(FX + 5, FY + wallY)) {
      SetX((FX + 5) / 16 * 16 + 15);
      SetState(bsCorner, 0);
    } else if (FUpside == 0) {
      if (g.IsTileOpen(right ? FX + 26 : FX + 5, FY + 32)) SetState(bsJump, 0);
    } else if (g.IsTileOpen(right ? FX + 26 : FX + 5, FY - 1)) {
      const int pick = Random(2);
      FUpside = 0;
      SetState(pick == 0 ? bsJump : bsFall, 0);
    }
    return;
  }
  if (FUpside) {
    AddY(1.5);
    if (g.IsTileBlocked(FX + 24, FY + 26)) {
      SetState(bsCorner, 1);
      SetY((FY + 26) / 16 * 16 - 31);
      return;
    }
  } else {
    AddY(-1.5);
    if (g.IsTileBlocked(FX + 24, FY + 5)) {
      SetY((FY + 5) / 16 * 16 + 16);
      SetState(bsCorner, 1);
      return;
    }
  }
  const int side = right ? FX + 32 : FX - 1;
  if (g.IsTileOpen(side, FY + 5) || g.IsTileOpen(side, FY + 26)) {
    FUpside = 0;
    SetState(bsFall, 0);
  }
}

void TBlattomo::JumpStep() {
  TGame& g = *FGame;
  AddX(Forward(FDir, FJumpSpeed));
  // Walls are tested before floor and ceiling, so in a corner it clings to the wall.
  if (FDir == 0 && g.IsTileBlocked(FX + 28, FY + 16)) {
    SetX((FX + 28) / 16 * 16 - 31);
    FUpside = 0;
    SetState(bsIdle, 1);
    return;
  }
  if (FDir == 1 && g.IsTileBlocked(FX + 3, FY + 16)) {
    SetX((FX + 3) / 16 * 16 + 16);
    FUpside = 0;
    SetState(bsIdle, 1);
    return;
  }
  if (FCounter == 1) {
    AddY(-0.25);  // a gliding leap
  } else if (FCounter == 0) {
    AddY(FSpeedY / 24.0);
    if (FSpeedY < 40) ++FSpeedY;
  }
  if (g.IsTileBlocked(FX + 16, FY + 24)) {
    SetY((FY + 24) / 16 * 16 - 31);
    FUpside = 0;
    SetState(bsIdle, 0);
  } else if (g.IsTileBlocked(FX + 16, FY + 11)) {
    SetY((FY + 11) / 16 * 16 + 15);
    FUpside = 1;
    SetState(bsIdle, 0);
  }
}

void TBlattomo::FallStep() {
  TGame& g = *FGame;
  AddY(FSpeedY / 4.0);
  if (FSpeedY < 28) ++FSpeedY;
  if (!g.IsTileBlocked(FX + 16, FY + 16)) return;
  // FCounter counts the contacts: two bounces, then it lands.
  if (FCounter < 2) {
    // The bounces rise about 26 and 7 px. Each starts with the probe on the tile's top row, from
    // where the upward speed takes it clear; the last contact sets it 15 px higher, at standing
    // height.
    FSpeedY = FCounter == 0 ? -14 : -7;
    ++FCounter;
    SetY((FY + 16) / 16 * 16 - 16);
  } else {
    SetY((FY + 16) / 16 * 16 - 31);
    FUpside = 0;
    SetState(bsIdle, 0);
  }
}

void TBlattomo::Corner() {
  ++FCounter;
  if (FCounter < 11) return;
  // FUpside carries over from floor or ceiling to wall: 0 then climbs, 1 goes down. Leaving a wall
  // it flips, so a roach that climbed ends on the ceiling and one that came down on the floor,
  // turned away from the wall.
  if (FOnWall == 0) {
    SetState(bsIdle, 1);
  } else {
    FUpside = FUpside ? 0 : 1;
    FDir = FDir == 0 ? 1 : 0;
    SetState(bsIdle, 0);
  }
}

// ---- The nest ----

int ActiveRoaches(TGame& game) {
  int n = 0;
  for (TBlattomo* r : game.FEnemies->OfType<TBlattomo>())
    if (r->FActive == 1) ++n;
  return n;
}

TBlattoden::TBlattoden(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero)
    : TEnemy(game, x, y, 0, hero, "blattoden") {
  (void)dir;  // it always faces right
  const bool first = game->StageId() == TStageId::Scrapo && game->FSceneNo == 0;
  if (!first) FBitmap = game->FBitmaps->Find("blattoden_a");
}

void TBlattoden::Release(TBlattomo& roach) {
  roach.Respawn();
  roach.FActive = 1;
  roach.SetX(FExactX);
  roach.SetY(FExactY);
  roach.FUpside = 0;
  roach.SetState(TBlattomo::bsIdle, 0);
}

void TBlattoden::Action() {
  TGame& g = *FGame;
  if (FAnimIndex == eShut) {
    ++FCounter;
    if (FCounter >= 120) {
      // With two or more about it stays shut and counts another 120. FCounter must be 0 on
      // opening, as the release waits for that.
      if (ActiveRoaches(g) <= 1) GoToEntry(*this, eOpen);
      FCounter = 0;
    }
  } else if (FAnimIndex == eRelease && FCounter == 0) {
    for (TBlattomo* r : g.FEnemies->OfType<TBlattomo>())
      if (r->FActive == 0) {
        Release(*r);
        break;
      }
    FCounter = 1;  // one release per opening
  }
}

void TBlattoden::Die() {
  TEnemy::Die();
  TGame& g = *FGame;
  int active = ActiveRoaches(g);
  if (active > 1) return;
  // One pass over the list: at most the roaches needed for two in play.
  int released = 0;
  for (TBlattomo* r : g.FEnemies->OfType<TBlattomo>()) {
    if (active >= 2) break;
    if (r->FActive != 0) continue;
    Release(*r);
    r->FDir = released == 0 ? 1 : 0;
    // SetState gives a jump its speed and random kind, so both are replaced after it: a nearly
    // upright arc, the first roach to the left and the second to the right.
    r->SetState(TBlattomo::bsJump, 0);
    r->FJumpSpeed = 0.25;
    r->FCounter = 0;
    ++released;
    ++active;
  }
}

}  // namespace vqx

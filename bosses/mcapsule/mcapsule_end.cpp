// The villain capsule's closing scenes, after its defeat: one script on the capsule's clock,
// in world coordinates of the stage's last room, with the debris and the rival's wolf.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bosses/mcapsule/mcapsule.h"
#include "engine/actor_steps.h"
#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "engine/music.h"
#include "engine/random.h"
#include "engine/scenes.h"
#include "engine/sound.h"
#include "stage/effect.h"
#include "stage/hero.h"

namespace vqx {

namespace {

// The defeated wreck (state 4).
constexpr double kDrift = 1.5;
constexpr int kBlastGap = 10;  // the gap between blasts grows from this by the clock div 10
constexpr int kBlinkAt = 120, kBurstAt = 180, kVillainFalls = 181, kVictoryAt = 240, kVillainSceneAt = 540;
constexpr int kWreckBlink = 120;
constexpr int kBurstFlash = 16;
// The villain's scene (state 5).
constexpr int kChargeSound = 30, kChargeLoop = 90, kChargeCreep = 120;
constexpr int kAlarmAt = 300, kAlarmEnd = 749, kCornered = 505, kHeroJumps = 540;
constexpr int kScrap1At = 540, kScrap2At = 550, kScrap3At = 560;
constexpr int kQuietAt = 750, kHeavyAt = 790, kThudAt = 791, kShuffleFrom = 792, kShuffleTo = 909;
constexpr int kWolfAt = 915, kRiseAt = 1068, kRisingAt = 1069;
constexpr int kPaceReach = 16;  // px either side of the pacing centre
constexpr int kDazedTicks = 20;
constexpr int kAlarmShake = 1000;
constexpr int kAlarmLoopStep = 1;  // the alarm's palette starts over when its run gets here
constexpr int kQuietStep = 2;      // and the quiet waits for this step
constexpr double kBackJump = -1.4, kShuffle = 0.1, kCreep = 0.1;
constexpr double kFallDrift = -0.9;
constexpr int kRiseSpeed = 8;
// The rival's farewell (state 6).
constexpr int kRivalLands = 1, kTalkAt = 59, kTalking = 60, kBeamOutAt = 61, kBeamingUp = 62;
constexpr int kCollapseFrom = 63, kCollapseTo = 999, kExplodeAbove = 211, kExplodeEvery = 7;
constexpr int kHeroLeavesAt = 240, kFadeAt = 600, kDone = 1000;
constexpr int kCollapseShake = 10000;
constexpr int kRivalSize = 48, kRivalFall = 8;
// The dialogue: 5 ticks a character, ten times faster while Attack is held; a page waits 180.
constexpr int kTicksPerChar = 5, kPageWait = 180, kLastPage = 2;
constexpr int kDebrisEvery = 10;

const TDialoguePages& FarewellPages() {
  static const TDialoguePages pages = {
      {u"ホ゛ルタロ、こんかいはおれたちの", u"まけた゛………"},
      {u"しかし！！", u"　", u"オレは　さらに　つよくなってやる！！"},
      {u"また、あおうせ゛！　ホ゛ルタロ！！", u"し゛ゃあな！！"},
  };
  return pages;
}

// The top of the cell of height h standing on the floor tile under y + h - 1.
int FloorSnap(int y, int h) { return SnapOntoTile(y, h - 1); }

// A scrap piece's tick (the small and the big one differ in their probe and their throw).
void ScrapAction(TEAObj& o, uint8_t falling, int probeX, double throwX) {
  TGame& g = *o.FGame;
  if (falling == kScrapFalling) {
    if (o.FSpeedX != 0) return;  // landed: stays
    FallStep(o);
    if (g.IsTileBlocked(o.FX + probeX, o.FY + 31)) {
      o.SetY(FloorSnap(o.FY, 32));
      PlayOnce(g, "eq", kSeEffectChannel);
      o.FSpeedX = 1;
    }
    return;
  }
  o.AddX(throwX);
  FallStep(o);
  if (o.FSpeedX == 0 && g.IsTileBlocked(o.FX + probeX, o.FY + 31)) {
    o.SetY(FloorSnap(o.FY, 32));
    o.FSpeedX = 1;
    o.FSpeedY = -12;  // one bounce, then through everything
  }
}

bool BelowTheRange(const TRealObj& o) { return o.FGame->FCamera->Bottom < o.FY; }

}  // namespace

// ---------------------------------------------------------------------------------------
// The capsule's steps

void TMCapsule::Blast() {
  TGame& g = *FGame;
  PlayOnce(g, "explosion", kSeEffectChannel);
  const int dx = Random(64);
  const int dy = Random(48);
  g.AddEffect(new TSinglePyoon(&g, FX + dx, FY + dy, 0));
}

void TMCapsule::DropDebris() {
  TGame& g = *FGame;
  const TCamera& cam = *g.FCamera;
  g.AddEnemyAttack(new TMorbekScrapo3(&g, cam.Left + 16 + 16 * Random(14), cam.Top - 16, 0, FHero, -1));
}

// Defeated: the wreck drifts to its spot while the hero is walked to his; only while both are
// there does the clock go on to 120. Then it blinks, bursts at 180 and lets the villain out.
void TMCapsule::Defeated() {
  TGame& g = *FGame;
  if (FCounter < kBlinkAt) {
    // The blasts come further apart as the clock goes on. (A tick the wreck misses, in a
    // refill's pause, no longer ends them.)
    if (static_cast<int64_t>(g.FTick) >= FNextBlastTick) {
      Blast();
      FNextBlastTick += FCounter / 10 + kBlastGap;
    }
    const bool arrived = MoveToward(kWreckX, kWreckY, kDrift);
    if (WalkHeroToTheSpot() && arrived) {
      ++FCounter;
      if (FCounter == kBlinkAt) FInvulTimer = kWreckBlink;
    }
    return;
  }
  ++FCounter;
  switch (FCounter) {
    case kBurstAt: {
      g.AddEffect(new TPyoon(&g, FX + 24, FY + 8, 0));
      PlayOnce(g, "pyoon");
      g.Flash(kBurstFlash);
      if (TVoltaro* hero = FHero) hero->FWeapon = 0;
      FInvulTimer = 0;
      FCockpitBitmap = nullptr;
      FBitmap = g.FBitmaps->Find("morbek");
      SetX(FExactX + 8);
      FWidth = 64;
      FHeight = 32;
      FSpeedY = -10;
      ClearAnim();
      SetAnim("0,1,2,-2", "0,15,15,0", veFalling, "morbek");
      SetEntry(veFalling);
      break;
    }
    case kVillainFalls:
      AddX(kFallDrift);
      AddY(FSpeedY / 4.0);
      ++FSpeedY;
      if (g.IsTileBlocked(FX + 32, FY + 31)) {
        SetY(FloorSnap(FY, 32));
        SetEntry(veSitting);
      } else {
        --FCounter;  // still falling
      }
      break;
    case kVictoryAt:
      g.FBGM->Play("victory2", kBgmOnce, kBgmNoAlt);
      break;
    case kVillainSceneAt:
      FState = csVillain;
      FCounter = 0;
      break;
    default:
      break;
  }
}

// The hero's part of the drift, one move a tick by the state he is in: in the air he only
// lands; standing or sliding he starts walking; walking, he steps on, or is stopped on the spot
// facing right. True on the tick he is stopped there.
bool TMCapsule::WalkHeroToTheSpot() {
  TVoltaro* hero = FHero;
  if (!hero) return false;
  switch (hero->FState) {
    case hsAir:
      hero->FControl = 0;
      return false;
    case hsStand:
    case hsSlide:
      hero->SetState(hsWalk, 0);
      return false;
    case hsWalk:
      if (std::abs(hero->FX - kHeroSpot) > 2) {
        hero->StepWalk();
        return false;
      }
      hero->SetX(kHeroSpot);
      hero->FDir = 0;
      hero->SetState(hsStand, 0);
      return true;
    default:
      return false;
  }
}

// The villain's pacing in the alarm, to and fro about FSpawnX; in the last stretch before the
// scrap comes down he stops at the left end.
void TMCapsule::PaceVillain() {
  if (FDir == 1) {
    AddX(1);
    if (FX - FSpawnX >= kPaceReach) FDir = 0;
  } else if (FCounter < kCornered) {
    AddX(-1);
    if (FSpawnX - FX >= kPaceReach) FDir = 1;
  } else if (FSpawnX - FX < kPaceReach) {
    AddX(-1);
  }
}

// A scrap piece that came down has landed (its "eq" is what hits the villain; this stands in
// for the sound when there is none).
bool TMCapsule::ScrapHasLanded() const {
  for (TMorbekScrapo1* s : FGame->FEnemyAttacks->OfType<TMorbekScrapo1>())
    if (s->FFalling == kScrapFalling && s->FSpeedX != 0) return true;
  for (TMorbekScrapo2* s : FGame->FEnemyAttacks->OfType<TMorbekScrapo2>())
    if (s->FFalling == kScrapFalling && s->FSpeedX != 0) return true;
  return false;
}

// The villain's scene: the hero charges at him, the alarm, the scrap, the quiet, the wolf.
void TMCapsule::VillainScene() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  const TCamera& cam = *g.FCamera;
  // 1. The hero's charge.
  if (hero && hero->FCharge > 0) {
    ++hero->FCharge;
    if (hero->FCharge == kChargeSound) PlayOnce(g, "charge", kSeWeaponChannel);
    if (hero->FCharge == kChargeLoop) {
      g.FSE->Play("charge_loop", kSeLoop, kSeWeaponChannel, kSeForce);
      ClearAnim();
      SetAnim("4,5,-1", "10,10,0", veCharged, "morbek");
      SetEntry(veCharged);
    }
    if (hero->FCharge > kChargeCreep) AddX(kCreep);
  }
  // 2. The alarm's palette loops.
  if (g.FPCState != kPcIdle && g.FPCStep == kAlarmLoopStep) {
    g.StartPaletteChange("alert");
    g.PaletteChangeBackward();
  }
  // 3.
  ++FCounter;
  const int c = FCounter;
  if (c == 1) {
    if (hero) ++hero->FCharge;
  } else if (c == kAlarmAt) {
    g.FSE->Stop(kSeAllChannels);
    if (hero) hero->FCharge = 0;
    g.FSE->Play("alert", kSeLoop, kSeScreenChannel, kSeForce);
    g.StartPaletteChange("alert");
    g.PaletteChangeBackward();
    g.StartShake(kAlarmShake, 1, 0);
    ClearAnim();
    SetAnim("6,7,-1,2,8,9,8", "10,10,0,0,0,10,0", vePacing, "morbek");
    SetEntry(vePacing);
    FSpawnX = FX;
  } else if (c > kAlarmAt && c <= kAlarmEnd) {
    // a. Debris.
    if (g.FTick % kDebrisEvery == 0) DropDebris();
    // b. The hero looks round, then jumps back.
    if (hero) {
      if (c < kHeroJumps && c % 20 == 0) {
        hero->FDir = hero->FDir == 0 ? 1 : 0;
      } else if (c == kHeroJumps) {
        hero->FDir = 0;
        hero->Jump();
      } else if (c > kHeroJumps && hero->FState == hsAir) {
        hero->MoveX(kFollowCamera, kBackJump);
      }
    }
    // c. The villain paces until the scrap comes.
    if (FAnimIndex < 2 && c < kHeroJumps) {
      if (c >= kCornered && hero) hero->FDir = 0;
      PaceVillain();
    }
    // d. The scrap comes down on him.
    if (c == kScrap1At) {
      FSpeedX = FSpeedY = 0;
      g.AddEnemyAttack(new TMorbekScrapo1(&g, FX + 6, cam.Top - 32, 0, FHero, 0, kScrapFalling));
    } else if (c == kScrap2At) {
      g.AddEnemyAttack(new TMorbekScrapo1(&g, FX + 18, cam.Top - 32, 0, FHero, 2, kScrapFalling));
    } else if (c == kScrap3At) {
      g.AddEnemyAttack(new TMorbekScrapo2(&g, FX + 2, cam.Top - 32, 0, FHero, kScrapFalling));
    }
    // e. Anything landing with a bang on the effects' channel hits him; dazed 20 ticks later,
    // and the scrap is cleared away.
    if (FAnimIndex < 2 && (g.FSE->IsPlaying(kSeEffectChannel) || ScrapHasLanded())) {
      SetEntry(veHit);
    } else if (FAnimIndex == veHit) {
      ++FAnimLoops;
      if (FAnimLoops == kDazedTicks) {
        SetEntry(veDazed);
        for (TMorbekScrapo1* s : g.FEnemyAttacks->OfType<TMorbekScrapo1>()) g.FEnemyAttacks->Remove(s);
        for (TMorbekScrapo2* s : g.FEnemyAttacks->OfType<TMorbekScrapo2>()) g.FEnemyAttacks->Remove(s);
      }
    }
  } else if (c == kQuietAt) {
    // The alarm ends on its palette's second step. A record too short to get there has
    // stopped running by now, and ends the wait too.
    if (g.FPCStep != kQuietStep && g.FPCState != kPcIdle) {
      --FCounter;
      return;
    }
    g.FSE->Stop(kSeAllChannels);
    g.StopPaletteChange();
    g.StopShake();
  } else if (c == kHeavyAt) {
    auto* heavy = new TMorbekScrapo3(&g, FX + 16, cam.Top, 0, FHero, TMorbekScrapo3::kHeavy);
    g.AddEnemyAttack(heavy);
    FHeavyPiece = heavy;
  } else if (c == kThudAt) {
    // Until the heavy piece's thud plays on the hero's channel. Without sound (or with a thud
    // too short to be heard playing) its landing, or its leaving, ends the wait too.
    const TMorbekScrapo3* heavy = FHeavyPiece;
    if (!g.FSE->IsPlaying(kSeHeroChannel) && heavy && !heavy->Landed()) {
      --FCounter;
      return;
    }
    FHeavyPiece = nullptr;
    SetEntry(FAnimIndex + 1);
  } else if (c >= kShuffleFrom && c <= kShuffleTo) {
    if (hero && c % 20 < 10) hero->MoveX(kFollowCamera, kShuffle);
  } else if (c == kWolfAt) {
    g.AddEnemyAttack(new TMorbekLupex(&g, FX - 32, cam.Top - 31, 1, FHero));
  } else if (c == kRiseAt) {
    ClearAnim();
    SetAnim("15", "0", veRising, "morbek");
    SetEntry(veRising);
    g.AddEnemyAttack(new TMorbekScrapo1(&g, FX + 6, FY, 0, FHero, 0, kScrapThrown));
    g.AddEnemyAttack(new TMorbekScrapo1(&g, FX + 18, FY, 0, FHero, 2, kScrapThrown));
    g.AddEnemyAttack(new TMorbekScrapo2(&g, FX + 2, FY, 0, FHero, kScrapThrown));
  } else if (c == kRisingAt) {
    AddY(-kRiseSpeed);
    if (FY >= cam.Top - 224) {
      --FCounter;
      return;
    }
    FState = csRival;
    FCounter = 0;
    SetX(kRivalX);
    FWidth = FHeight = kRivalSize;
    FBitmap = g.FBitmaps->Find("morbek1kresh");
    ClearAnim();
    SetAnim("0,1,2,5,2,1,0", "0,3,3,0,3,3,0", reBeam, "morbek1kresh");
    SetEntry(reBeam);
    FDir = 1;
    if (hero) hero->SetState(hsWalk, 0);
  }
}

// The rival drops in, speaks, beams away; the fortress comes down round the hero, who
// teleports out; the view fades and the ending follows.
void TMCapsule::RivalFarewell() {
  TGame& g = *FGame;
  TVoltaro* hero = FHero;
  const TCamera& cam = *g.FCamera;
  ++FCounter;
  const int c = FCounter;
  if (c == kRivalLands) {
    if (hero && hero->FState == hsWalk) {
      if (hero->FX < kHeroSpot) {
        hero->StepWalk();
      } else {
        hero->SetState(hsStand, 0);
        hero->SetX(kHeroSpot);
      }
    }
    AddY(kRivalFall);
    if (!g.IsTileBlocked(FX + 24, FY + 47)) {
      --FCounter;
      return;
    }
    SetY(FloorSnap(FY, kRivalSize));
    SetEntry(FAnimIndex + 1);
    PlayOnce(g, "teleportin");
    FPages = FarewellPages();
    FCharTicks = 0;
    FPageWait = 0;
    if (hero) hero->FHudOn = 0;
    FBarShown = 0;
  } else if (c == kTalkAt) {
    FPage = 0;
  } else if (c == kTalking) {
    --FCounter;  // the dialogue moves the clock on after its last page
  } else if (c == kBeamOutAt) {
    PlayOnce(g, "teleportout");
    SetEntry(FAnimIndex + 1);
  } else if (c == kBeamingUp) {
    if (FAnimIndex == reBeamUp) {
      AddY(-kRivalFall);
      if (FY + 2 * kRivalSize < cam.Top) {
        SetEntry(reBeam);
        g.StartShake(kCollapseShake, 1, 0);
        g.FSE->Play("dcrasher", kSeLoop, kSeWeaponChannel, kSeForce);
        return;
      }
    }
    --FCounter;
  } else if (c >= kCollapseFrom && c <= kCollapseTo) {
    if (c == kHeroLeavesAt && hero) {
      hero->SetState(hsTeleportLeave, 0);
      PlayOnce(g, "teleportout");
    }
    if (c > kExplodeAbove && c % kExplodeEvery == 0) {
      PlayOnce(g, "explosion", kSeEffectChannel);
      const int x = cam.Left + 16 * (Random(11) + 2);
      const int y = cam.Top + 16 * (Random(9) + 2);
      g.AddEffect(new TSinglePyoon(&g, x, y, 0));
    }
    if (c == kFadeAt) {
      g.FadeOut();
    } else if (c > kFadeAt && g.FFadeLevel == 0) {
      FCounter = kDone;
      g.FSE->Stop(kSeAllChannels);
      g.FNextScene = kSceneEnding;
    }
    if (g.FTick % kDebrisEvery == 0) DropDebris();
  }
}

// The rival's words, typed in the dialogue band; Attack pressed turns a page once it is all
// there. After the last page the clock goes on and the status display comes back.
void TMCapsule::TypeDialogue() {
  TGame& g = *FGame;
  DrawDialoguePage(g, FPages, FPage, FCharTicks, kTicksPerChar);
  const int growth = g.KeyDown(kSlotAttack) ? 10 : 1;
  if (!TypeDialoguePage(g, DialoguePageTicks(FPages, FPage, kTicksPerChar), growth, kPageWait, FCharTicks, FPageWait,
                        kTurnOnPress))
    return;
  if (FPage < kLastPage) {
    ++FPage;
    return;
  }
  FPage = -1;
  ++FCounter;
  if (TVoltaro* hero = FHero) hero->FHudOn = 1;
  FBarShown = 1;
}

// ---------------------------------------------------------------------------------------
// The debris

TMorbekScrapo1::TMorbekScrapo1(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int frame, uint8_t falling)
    : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("morbek_scrapo1");
  FWidth = FHeight = 32;
  ClearBoxes();
  FFalling = falling;
  FFrame = frame < 0 ? Random(3) : frame;
  FSpeedX = 0;
  FSpeedY = falling == kScrapFalling ? -6 : 0;
  ClearAnim();
  SetAnim(std::to_string(FFrame), "0", 0, "morbek_scrapo1");
}

void TMorbekScrapo1::Action() { ScrapAction(*this, FFalling, 16, FFrame == 0 ? -0.4 : 0.5); }

bool TMorbekScrapo1::IsGone() { return BelowTheRange(*this); }

TMorbekScrapo2::TMorbekScrapo2(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, uint8_t falling)
    : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("morbek_scrapo2");
  FWidth = 64;
  FHeight = 32;
  ClearBoxes();
  FFalling = falling;
  FSpeedX = 0;
  FSpeedY = falling == kScrapFalling ? -6 : 0;
  ClearAnim();
  SetAnim("0", "0", 0, "morbek_scrapo2");
}

void TMorbekScrapo2::Action() { ScrapAction(*this, FFalling, 32, -0.5); }

bool TMorbekScrapo2::IsGone() { return BelowTheRange(*this); }

TMorbekScrapo3::TMorbekScrapo3(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int kind)
    : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("morbek_scrapo3");
  FWidth = FHeight = 16;
  ClearBoxes();
  const int frame = kind < 0 ? Random(5) : kind;
  FHeavy = kind == kHeavy ? 1 : 0;
  FSpeedX = FSpeedY = 0;
  ClearAnim();
  SetAnim(std::to_string(frame), "0", 0, "morbek_scrapo3");
}

void TMorbekScrapo3::Action() {
  TGame& g = *FGame;
  FallStep(*this);
  if (FSpeedX != 0) return;
  if (FHeavy == 1) {
    if (!g.IsTileBlocked(FX + 6, FY + 31)) return;
    PlayOnce(g, "etyakuti", kSeHeroChannel);
  } else if (!g.IsTileBlocked(FX + 6, FY + 15)) {
    return;
  }
  FSpeedX = 1;
  FSpeedY = -12;
}

bool TMorbekScrapo3::IsGone() { return BelowTheRange(*this); }

TMorbekLupex::TMorbekLupex(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEAObj(game, x, y, dir, hero) {
  FBitmap = game->FBitmaps->Find("lupex");
  FWidth = 48;
  FHeight = 32;
  ClearBoxes();
  ClearAnim();
  const char* key = "lupex";
  int next = SetAnim("9,10,11,0", "0,3,3,20", eFalling, key);
  next = SetAnim("0,1,0,1,0,1", "4,4,4,4,4,4", next, key);
  next = SetAnim("2,3,2,0", "4,30,4,10", next, key);
  next = SetAnim("0,1,0,1,0,1", "4,4,4,4,4,4", next, key);
  SetAnim("11,10,9", "3,3,0", next, key);
}

void TMorbekLupex::Action() {
  TGame& g = *FGame;
  switch (FAnimIndex) {
    case eFalling:
      AddY(8);
      if (g.IsTileBlocked(FX + 24, FY + 31)) {
        SetY(FloorSnap(FY, 32));
        FAnimIndex = eLanded;
        FAnimTick = 0;
        PlayOnce(g, "teleportin");
      }
      break;
    case eSnarl:
      if (FAnimTick == 1) PlayOnce(g, "sirokuma");
      break;
    case eLeaving:
      if (FAnimTick == 2) {
        PlayOnce(g, "teleportout");
        PlayOnce(g, "explosion");
      }
      break;
    case eRising:
      AddY(-8);
      break;
    default:
      break;
  }
}

}  // namespace vqx

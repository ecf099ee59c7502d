// The crab mini-boss and its bubbles.
#include "enemies/kablo/chelaro.h"

#include <algorithm>

#include "engine/assets.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "engine/stage_unit.h"
#include "stage/effect.h"
#include "stage/hero.h"

namespace vqx {

namespace {

// The volleys' ticks.
constexpr int kShots[3] = {20, 50, 80};
constexpr int kVolleyEnd = 100;
constexpr int kBigBubbles[3] = {30, 37, 44};
constexpr int kBigVolleyEnd = 60;
// The bounce off the wall lasts this long before the hop home.
constexpr int kBounceTicks = 90;
// The pacing leg's reach left of the spawn point.
constexpr int kPaceReach = 48;

// The section that follows the crab's death.
int EventCodeOf(TStageId stage) {
  if (stage == TStageId::Kablo) return 7;
  if (stage == TStageId::Morbek3) return 14;
  return 0;
}

bool IsOneOf(int v, const int (&set)[3]) { return v == set[0] || v == set[1] || v == set[2]; }

// The bubbles: 32 x 32 cells of "kanitama".
void BubbleCell(TEAObj& b, TGame* game) {
  b.FBitmap = game->FBitmaps->Find("kanitama");
  b.FWidth = b.FHeight = 32;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// TChelaro

TChelaro::TChelaro(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero) : TEnemy(game, x, y, 1, hero, "chelaro") {
  (void)dir;  // it always faces left
}

// Clearing the tick makes the entry start from its beginning, even when it is already the current
// one.
void TChelaro::SetEntry(int entry) {
  FAnimIndex = entry;
  FAnimTick = 0;
}

// The handlers leave the held entries through SetEntry, while the timed entries 13 and 14 have no
// exit here and run on by the animation table. The volleys and the bounce share FCounter, so the
// volleys and HopHome put it back to 0; otherwise the next volley would miss its ticks.
void TChelaro::Action() {
  TGame& g = *FGame;
  // 1. Bubbles for show.
  if (g.FTick % 80 == 0) g.AddEffect(new TAwa(&g, FX + (g.FTick % 160 == 0 ? 30 : 60), FY + 30));
  // 2. By animation entry.
  if (FAnimIndex <= ceWalkLast)
    Pace();
  else if (FAnimIndex == ceShootLevel || FAnimIndex == ceShootUp)
    BubbleVolley();
  else if (FAnimIndex == ceBigBubbles || FAnimIndex == ceBigBubbles2)
    BigBubbleVolley();
  else if (FAnimIndex == ceLiftOff)
    AddY(-0.4);
  else if (FAnimIndex == ceBoost) {
    if (FAnimTick == 5) g.FSE->Play("boost", kSeOnce, kSeScreenChannel, kSeForce);
  } else if (FAnimIndex >= ceLeap && FAnimIndex <= ceLeapLast)
    Dash();
  else if (FAnimIndex == ceBounce)
    Bounce();
  else if (FAnimIndex == ceHopHome)
    HopHome();
  // Entries 8 and 18 only animate; entries above 20 do nothing.
}

void TChelaro::Pace() {
  TVoltaro* hero = FHero;
  bool volley = false;
  if (hero && FX + 16 < hero->FX) {
    // The hero got behind it: home at double speed, the next leg to the left.
    ++FAnimTick;
    // Coming home in this branch fires nothing; with the flag set, the crab walks left again once
    // the hero is back in front.
    FWalkLeft = 1;
    SetX(std::min(FExactX + 0.75, static_cast<double>(FSpawnX)));
  } else if (FWalkLeft == 0) {
    AddX(0.3);
    if (FX >= FSpawnX) {
      SetEntry(ceBigBubbles);
      volley = true;
    }
  } else {
    AddX(-0.3);
    if (FSpawnX - FX > kPaceReach) {
      SetEntry(ceShootLevel);
      volley = true;
    }
  }
  // Below 270 HP four volleys in five become the leap; the guard box reflects shots then.
  if (volley && FHP < kLeapBelowHP && Random(5) != 0) {
    // This replaces the volley entry set just above. Guard and power outlast the entry: Dash
    // empties the guard box at the wall, and HopHome puts the power back to 2.
    SetEntry(ceLiftOff);
    FGuardBox = FDamageBox;
    FPower = 4;
  }
}

void TChelaro::BubbleVolley() {
  TGame& g = *FGame;
  ++FCounter;
  if (IsOneOf(FCounter, kShots)) {
    g.FSE->Play("minishot", kSeOnce, kSeAnyChannel, kSeForce);
    TVoltaro* hero = FHero;
    // The aim is chosen anew for each shot. Both poses lead back to this method, so FCounter runs
    // on when the pose changes. Without a hero the shot goes up.
    if (hero && hero->FY >= FY) {
      SetEntry(ceShootLevel);
      g.AddEnemyAttack(new TKanitama(&g, FX + 7, FY + 22, hero, 180));
    } else {
      SetEntry(ceShootUp);
      g.AddEnemyAttack(new TKanitama(&g, FX + 15, FY + 2, hero, 150));
    }
  }
  if (FCounter == kVolleyEnd) {
    FCounter = 0;
    FWalkLeft = 0;
    SetEntry(ceWalk);
  }
}

void TChelaro::BigBubbleVolley() {
  TGame& g = *FGame;
  ++FCounter;
  if (IsOneOf(FCounter, kBigBubbles)) {
    // n runs 0, 1, 2: at tick 37 it is (37 - 30) / 7 = 1, so that bubble starts 18 px down at 170
    // degrees.
    const int n = (FCounter - kBigBubbles[0]) / 7;
    g.AddEnemyAttack(new TKaniawaB(&g, FX + 16, FY + 18 * n, FHero, 160 + 10 * n));
  }
  if (FCounter == kBigVolleyEnd) {
    FCounter = 0;
    FWalkLeft = 1;
    SetEntry(ceWalk);
  }
}

void TChelaro::Dash() {
  TGame& g = *FGame;
  AddX(-4.0);
  if (!g.IsTileBlocked(FX + 16, FY + 35)) return;
  // The wall: the bounce, the quake.
  SetEntry(ceBounce);
  // Counting from 1, Bounce runs its motion or wait for 89 calls; the 90th switches to the hop.
  FCounter = 1;
  FGuardBox = TRect{};
  // Speeds are in sixteenths of a pixel: -16 is 1 px up a tick, and each tick adds 1/16 px
  // downward.
  FSpeedY = -16;
  g.StartShake(45, 1, 1);
  g.FSE->Stop(kSeScreenChannel);
  g.FSE->Play("eq", kSeOnce, kSeScreenChannel, kSeForce);
}

void TChelaro::Bounce() {
  if (FCounter >= kBounceTicks) {
    SetEntry(ceHopHome);
  } else if (FY < FSpawnY) {
    AddY(FSpeedY / 16.0);
    AddX(0.5);
    ++FSpeedY;
  } else {
    // Down on its floor, ready for the hop.
    SetY(FSpawnY);
    // Set again on every tick of waiting on the floor, so HopHome starts at 2 px up a tick.
    FSpeedY = -32;
  }
  ++FCounter;
}

// Only X ends the hop. From -32 the arc rises for 32 ticks and is level again after 65, about 143
// px across, so the height on arrival depends on the distance; SetY removes the difference.
void TChelaro::HopHome() {
  AddX(2.2);
  AddY(FSpeedY / 16.0);
  ++FSpeedY;
  if (FX < FSpawnX) return;
  SetX(FSpawnX);
  SetY(FSpawnY);
  SetEntry(ceWalk);
  FCounter = 0;
  FWalkLeft = 1;
  FPower = 2;
}

void TChelaro::TakeDamage(int damage) {
  TEnemy::TakeDamage(damage);
  if (FHP <= 0) return;
  FFlashTimer = 0;
  FGame->StartPaletteChange("chelaro");
  FGame->PaletteChangeBackward();
}

void TChelaro::Die() {
  TGame& g = *FGame;
  FActive = 0;
  FSpawnState = 0;
  DropItemSure();
  // An entry outside the table gives frame 0 instead of a read past its end.
  const int frame = FAnimIndex >= 0 && FAnimIndex < kAnimEntries ? FAnimFrames[static_cast<size_t>(FAnimIndex)] : 0;
  g.AddEffect(new TBossEnd(&g, FX, FY, FWidth, FHeight, FBitmap, frame, FDir, EventCodeOf(g.StageId())));
}

// ---------------------------------------------------------------------------------------
// The bubbles

TKanitama::TKanitama(TGame* game, int x, int y, TVoltaro* hero, int angle) : TEAObj(game, x, y, 0, hero) {
  BubbleCell(*this, game);
  FPower = 4;
  if (angle == 180) {
    FAngle = 180;
    SetAnim("0,14,-1", "5,5,0");
    FTouchBox = {2, 11, 29, 22};
  } else {
    FAngle = 150;
    SetAnim("1,15,-1", "5,5,0");
    FTouchBox = {3, 7, 28, 23};
  }
}

void TKanitama::Action() { MoveByAngle(FAngle, 3.5); }

TKaniawaB::TKaniawaB(TGame* game, int x, int y, TVoltaro* hero, int angle)
    : TEAObj(game, x, y, 0, hero), FAngle(angle) {
  BubbleCell(*this, game);
  FHP = 20;
  FPower = 3;
  SetAnim("2,3,4,-1,5,6", "7,7,7,0,3,3");
  FTouchBox = FDamageBox = {2, 2, 29, 29};
}

void TKaniawaB::Action() {
  if (FAnimIndex > kbFloatLast) return;
  MoveByAngle(FAngle, 2.0);
  // The probe is the cell's upper left corner, on the side the bubble flies towards; TKaniawaS
  // probes its middle, so it goes deeper into a wall.
  if (!FGame->IsTileBlocked(FX + 2, FY + 2)) return;
  FAnimIndex = kbPop;
  FAnimTick = 0;
  FTouchBox = FDamageBox = TRect{};
}

// Not a plain query: the call that returns true also makes the small bubbles, so a further call
// would make two more. AnimHolds turns true at the pop's end entry.
bool TKaniawaB::IsGone() {
  if (!AnimHolds()) return false;
  // The pop has ended: two small bubbles head down and to the right.
  for (int i = 0; i < 2; ++i) {
    // Each bubble draws its own angle from 280, 290, 300 and 310, so both may get the same.
    const int angle = 280 + 10 * Random(4);
    FGame->AddEnemyAttack(new TKaniawaS(FGame, FX, FY, FHero, angle));
  }
  return true;
}

void TKaniawaB::Die() {
  FGame->AddEnemyAttack(new TKaniawaS(FGame, FX, FY, FHero, 170));
  FGame->AddEnemyAttack(new TKaniawaS(FGame, FX, FY, FHero, 190));
  TEAObj::Die();
}

TKaniawaS::TKaniawaS(TGame* game, int x, int y, TVoltaro* hero, int angle)
    : TEAObj(game, x, y, 0, hero), FAngle(angle) {
  BubbleCell(*this, game);
  FHP = 10;
  FPower = 2;
  SetAnim("7,8,9,-1,10,11", "7,7,7,0,3,3");
  FTouchBox = FDamageBox = {10, 10, 21, 21};
}

void TKaniawaS::Action() {
  // The loop entry 3 still counts as floating here; motion ends with the pop.
  if (FAnimIndex > kbPop - 1) return;
  MoveByAngle(FAngle, 2.0);
  if (!FGame->IsTileBlocked(FX + 16, FY + 16)) return;
  FAnimIndex = kbPop;
  FAnimTick = 0;
}

bool TKaniawaS::IsGone() { return AnimHolds(); }

}  // namespace vqx

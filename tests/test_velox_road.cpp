// The car stage's road enemies through the stage tick: the truck's chase intro, its fight
// and its two kinds of room, its death; the rocking wheel and the truck running it over; the
// jumping shooter; the tyre stack, its thrown tyres and its hopping or flying head.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/velox/velox_road.h"
#include "engine/geometry.h"
#include "engine/keys.h"
#include "stage/effect.h"
#include "stage/enemy_attack.h"
#include "stage/weapons/support_fist_bird.h"
#include "tests/test_velox.h"

namespace vqx {
namespace {

using test::kRoadColumn;
using test::kRoadFloor;
using test::kRoadLeft;
using test::kRoadRow;
using test::RoadAt;
using test::VeloxPlay;

// ---- The truck: the chase ----

// The chase section: the truck waits off the view's left edge, the first exit is shut.
struct ChasePlay : VeloxPlay {
  ChasePlay() : VeloxPlay(0, false) {
    truck = LastOf<TTruckGardo>(*g().FEnemies);
    // The rocking wheel of the section is not wanted here.
    for (TRealObj* e : *g().FEnemies)
      if (e != truck) g().FEnemies->Remove(e);
  }
  TTruckGardo* truck = nullptr;
};

TEST(TruckGardo, TheChaseShutsTheFirstExitAndWaitsForTheHeroAtX384) {
  ChasePlay p;
  ASSERT_NE(p.truck, nullptr);
  EXPECT_EQ(p.truck->FVariant, 1);
  EXPECT_EQ(p.truck->FFighting, 0);
  EXPECT_EQ(p.truck->FActive, 1);
  EXPECT_EQ(p.g().FTriggers[0].Kind, 0) << "the exit beyond it is shut";
  EXPECT_EQ(p.truck->FX, -96);
  EXPECT_FALSE(TPipo::MayPick(*p.truck)) << "the support bird leaves the mid-boss alone";
  p.Stand(300, 1504);
  p.Pass(30);
  EXPECT_EQ(p.truck->FX, -96) << "nothing happens before the hero reaches X 384";
  EXPECT_EQ(p.truck->FIntroWait, 1);
}

TEST(TruckGardo, TheChaseIntroPinsTheHeroClosesTheViewDrivesInWaitsAndFights) {
  ChasePlay p;
  TGame& g = p.g();
  // The hero runs in from the section's start.
  p.Stand(40, 1504);
  p.rig.Key(VK_RIGHT, true);
  int began = 0;
  for (int i = 1; i <= 400 && !began; ++i) {
    p.Pass();
    if (p.truck->FIntroWait == 0) began = i;
  }
  p.rig.Key(VK_RIGHT, false);
  ASSERT_NE(began, 0);
  TVoltaro& hero = p.hero();
  EXPECT_EQ(hero.FX, 384);
  EXPECT_EQ(hero.FControl, 0);
  EXPECT_EQ(hero.FDir, 1) << "facing left";
  EXPECT_EQ(hero.FState, hsStand) << "the walk stops";
  EXPECT_EQ(hero.FJetTimer, 0);
  const int start = p.cam().Right;
  EXPECT_EQ(start % 2, 0);
  EXPECT_GE(start, p.cam().X + 256);
  EXPECT_LE(start, p.cam().X + 257);
  EXPECT_EQ(p.truck->FX, 0);
  EXPECT_EQ(p.truck->FY, 1537 - 48);
  // The right limit shrinks 2 px a tick to 64 px right of the hero; the truck drives in at
  // 1 px a tick up to 32 px into the view (whose left edge follows the limit).
  std::vector<int> rights, xs;
  int waited = 0, fought = 0;
  for (int i = 1; i <= 600 && !fought; ++i) {
    p.Pass();
    rights.push_back(p.cam().Right);
    xs.push_back(p.truck->FX);
    if (p.truck->FAnimIndex == TTruckGardo::eIntroWait && !waited) waited = i;
    if (p.truck->FFighting == 1) fought = i;
  }
  for (size_t i = 0; i < rights.size(); ++i) {
    const int expect = std::max(start - 2 * static_cast<int>(i + 1), 448);
    EXPECT_EQ(rights[i], expect) << i;
  }
  // The view's left edge ends at 448 - 256 = 192: the truck stops at X 224.
  ASSERT_NE(waited, 0);
  EXPECT_EQ(xs[static_cast<size_t>(waited) - 1], 224);
  for (size_t i = 0; i + 1 < static_cast<size_t>(waited) - 1; ++i) EXPECT_EQ(xs[i], static_cast<int>(i) + 1) << i;
  EXPECT_EQ(waited, 225) << "224 ticks at one pixel a tick from X 0, then the wait";
  EXPECT_EQ(fought - waited, TTruckGardo::kIntroWait - 1) << "60 ticks in the waiting entry";
  EXPECT_EQ(hero.FControl, 1);
  EXPECT_EQ(p.truck->FAnimIndex, TTruckGardo::eDrive);
  p.Pass();
  EXPECT_EQ(p.cam().Right, 1024) << "the fight opens the view to X 1024";
  EXPECT_EQ(hero.FX, 384) << "pinned all along";
  // On the way: a puff every 8 ticks, the rumble on channel 4 every 120, a shake every 60.
  EXPECT_EQ(p.Played("dcrasher", kSeEffectChannel), 2);  // counter 0 and 120 of 224
  EXPECT_EQ(g.FShakeDir, 0);
}

// Camera X + 256, plus 1 when that is odd: the limit then shrinks in steps of 2 onto 448.
TEST(TruckGardo, TheIntroRightLimitIsEvenWhateverTheViewsParity) {
  for (int camX : {271, 272}) {
    ChasePlay p;
    p.Stand(384, 1504);
    p.cam().SetX(camX);  // as the truck reads it on the next tick
    p.Pass();
    ASSERT_EQ(p.truck->FIntroWait, 0) << camX;
    EXPECT_EQ(p.cam().Right, 528) << camX;
    p.Pass(39);
    EXPECT_EQ(p.cam().Right, 450) << camX;
    p.Pass();
    EXPECT_EQ(p.cam().Right, 448) << camX;
    p.Pass(5);
    EXPECT_EQ(p.cam().Right, 448) << "64 px right of the hero";
  }
}

TEST(TruckGardo, AHeroAlreadyPastX1024SwitchesTheChaseOffForGood) {
  ChasePlay p;
  p.Stand(1000, 1504);
  p.hero().SetX(1030);
  p.Pass();
  EXPECT_EQ(p.truck->FActive, 0);
  EXPECT_EQ(p.cam().Left, 1024);
  EXPECT_EQ(p.truck->FX, -96) << "it never drove in";
  p.Stand(300, 1504);
  p.Pass(50);
  EXPECT_EQ(p.truck->FActive, 0) << "never again";
  EXPECT_EQ(p.g().FTriggers[0].Kind, 0);
}

// The fight set up directly: the truck at (x, 1489) fighting, the hero at heroX.
void StartFight(ChasePlay& p, int x, int heroX) {
  p.truck->FFighting = 1;
  p.truck->FIntroWait = 0;
  p.truck->SetX(x);
  p.truck->SetY(1489);
  p.Stand(heroX, 1504);
  p.cam().SetX(std::clamp(heroX - 112, 0, 1024 - 256));  // the view on the hero
  p.hero().FScriptInvincible = 1;                        // its touches do not end the test
}

TEST(TruckGardo, ItPushesAt1PxATickUpToTheViewsRightEdge) {
  ChasePlay p;
  StartFight(p, 900, 1000);
  p.Pass();
  EXPECT_EQ(p.cam().Right, 1024);
  EXPECT_EQ(p.truck->FX, 901);
  p.Pass(80);
  EXPECT_EQ(p.truck->FX, 1024 - 64) << "held at the right limit";
}

// The arm, tick by tick: with the hero behind it the truck winds up (entries 5-7, 7 held 20
// ticks), swings back (8-11, 11 held 20), reaches back while backing up 0.75 px a tick until
// the hero is more than 64 px ahead, returns (16-19, 19 held 20) and drives on; every round
// holds its waits as long as the first. (An entry that the truck enters itself shows one
// tick less: the drawing steps it on the tick it is entered.)
std::vector<std::pair<int, int>> ArmRound(ChasePlay& p, int passes) {
  std::vector<std::pair<int, int>> entries;  // (tick, entry) at each change
  int last = -1;
  bool ahead = false;
  for (int i = 1; i <= passes; ++i) {
    p.Pass();
    const int e = p.truck->FAnimIndex;
    if (e != last) entries.push_back({i, last = e});
    // Once it reaches back, the hero gets ahead of it again.
    if (e == TTruckGardo::eReach && !ahead) {
      ahead = true;
      p.Stand(p.truck->FX + 64 + 20, 1504);
    }
    if (ahead && e == TTruckGardo::eDrive) break;
  }
  return entries;
}

int FirstAt(const std::vector<std::pair<int, int>>& entries, int entry, int after) {
  for (auto [t, e] : entries)
    if (e == entry && t > after) return t;
  return -1;
}

TEST(TruckGardo, WithTheHeroBehindItTheArmSwingsAndItBacksUpEveryRoundAlike) {
  ChasePlay p;
  StartFight(p, 600, 500);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    const int armReturns = p.Played("armreturn");
    const auto entries = ArmRound(p, 400);
    const int w = FirstAt(entries, TTruckGardo::eWindUp, 0), wound = FirstAt(entries, TTruckGardo::eWound, w);
    const int swing = FirstAt(entries, TTruckGardo::eSwing, wound),
              swung = FirstAt(entries, TTruckGardo::eSwung, swing);
    const int reach = FirstAt(entries, TTruckGardo::eReach, swung), ret = FirstAt(entries, TTruckGardo::eReturn, reach);
    const int back = FirstAt(entries, TTruckGardo::eReturned, ret), drive = FirstAt(entries, TTruckGardo::eDrive, back);
    ASSERT_GT(w, 0);
    ASSERT_GT(drive, 0);
    EXPECT_EQ(wound - w, 19) << "entries 5 and 6, 10 ticks each";
    EXPECT_EQ(swing - wound, 20) << "entry 7 held 20 ticks";
    EXPECT_EQ(swung - swing, 29) << "entries 8-10";
    EXPECT_EQ(reach - swung, 20) << "entry 11 held 20 ticks";
    EXPECT_EQ(ret - reach, 1) << "the hero is ahead on tick 1 of entry 12";
    EXPECT_EQ(back - ret, 29);
    EXPECT_EQ(drive - back, 20) << "entry 19 held 20 ticks";
    EXPECT_EQ(p.Played("armreturn") - armReturns, 2) << "on tick 1 of entries 10 and 18";
    // The hero behind it again.
    p.Stand(p.truck->FX - 60, 1504);
  }
}

TEST(TruckGardo, BackingUpIsThreeQuartersOfAPixelATickAndStopsAtAWall) {
  ChasePlay p;
  StartFight(p, 600, 300);
  // Straight into the reaching entry.
  p.truck->FAnimIndex = TTruckGardo::eReach + 1;
  p.truck->FAnimTick = 0;
  const double x0 = p.truck->FExactX;
  p.Pass(8);
  EXPECT_DOUBLE_EQ(p.truck->FExactX, x0 - 6.0);
  // A wall behind it stops it once (X + 16, Y + 40) is no longer open.
  const int column = (p.truck->FX + 16) / 16 - 1;
  for (int row = 90; row < 96; ++row) p.g().SetTileAttr(column, row, 15);
  p.Pass(40);
  const int x = p.truck->FX;
  EXPECT_EQ((x + 16) / 16, column);
  p.Pass(5);
  EXPECT_EQ(p.truck->FX, x);
}

// ---- The truck: the walled room and its death ----

TEST(TruckGardo, TheWalledTruckWallsColumn80UntilItsDeathAndStopsAtTheWall) {
  VeloxPlay p(1, false);
  TTruckGardo* t = p.LastOf<TTruckGardo>(*p.g().FEnemies);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->FVariant, 0);
  EXPECT_EQ(t->FFighting, 1);
  for (int row = 88; row <= 96; ++row)
    EXPECT_EQ(p.g().TileAttr(80 * 16, row * 16), row >= 89 && row <= 95 ? 15 : (row == 96 ? 15 : 0)) << row;
  EXPECT_EQ(p.g().TileAttr(80 * 16, 96 * 16), 15) << "the floor";
  p.Stand(1300, 1504);  // beyond the wall: the truck drives on up to it
  p.Pass(200);
  EXPECT_EQ(t->FX, 1280 - 64);
  // The buster takes 10 of its 120.
  p.Shoot(t->FX + 20, t->FY + 30, wkBuster);
  p.Pass();
  EXPECT_EQ(t->FHP, 110);
  p.g().FHeroAttacks->Clear();
  // Its death opens the wall and blows up with the mini-boss blast.
  t->FHP = 1;
  p.Shoot(t->FX + 20, t->FY + 30, wkBuster);
  p.Pass();
  EXPECT_EQ(t->FActive, 0);
  for (int row = 89; row <= 95; ++row) EXPECT_EQ(p.g().TileAttr(80 * 16, row * 16), 0) << row;
  EXPECT_EQ(p.CountOf<TD6S2>(*p.g().FEffects), 1);
  TD6S2* blast = p.LastOf<TD6S2>(*p.g().FEffects);
  EXPECT_EQ(blast->FX, t->FX + (64 - 64) / 2);
  EXPECT_EQ(blast->FY, t->FY + (48 - 64) / 2);
  EXPECT_EQ(p.Played("d6s2"), 1);
  EXPECT_EQ(p.g().FShakeCount, 0) << "the shake ends";
  const int x = t->FX;
  p.Pass(30);
  EXPECT_EQ(t->FX, x) << "death is final for the section";
}

TEST(TruckGardo, ItsDeathStopsChannelFourOnlyWhenItsOwnRumblePlaysThere) {
  for (bool own : {true, false}) {
    ChasePlay p;
    StartFight(p, 600, 800);
    p.Pass();  // counter 0: the rumble starts on channel 4
    ASSERT_EQ(p.g().FSE->FChannelKeys[kSeEffectChannel], "dcrasher");
    if (!own) p.g().FSE->Play("fire", kSeOnce, kSeEffectChannel, kSeForce);
    ASSERT_TRUE(p.g().FSE->IsPlaying(kSeEffectChannel));
    p.truck->FHP = 1;
    p.Shoot(p.truck->FX + 20, p.truck->FY + 30, wkBuster);
    p.Pass();
    ASSERT_EQ(p.truck->FActive, 0);
    EXPECT_EQ(p.g().FSE->IsPlaying(kSeEffectChannel), !own) << own;
  }
}

TEST(TruckGardo, TheChaseTrucksDeathOpensTheExitIntoTheWalledRoom) {
  ChasePlay p;
  StartFight(p, 600, 900);
  p.truck->FHP = 1;
  p.Shoot(p.truck->FX + 20, p.truck->FY + 30, wkBuster);
  p.Pass();
  ASSERT_EQ(p.truck->FActive, 0);
  EXPECT_EQ(p.g().FTriggers[0].Kind, 2);
  p.rig.Key(VK_RIGHT, true);
  for (int i = 0; i < 300 && p.g().FSceneNo == 0; ++i) p.Pass();
  p.rig.Key(VK_RIGHT, false);
  EXPECT_EQ(p.g().FSceneNo, 1);
}

TEST(TruckGardo, OutsideTheCarStageItWritesNeitherTheMapNorTheExits) {
  test::CommonPlay p;  // the engine test room
  const uint8_t kind = p.g().FTriggers[0].Kind;
  const uint8_t attr = p.g().TileAttr(80 * 16, 90 * 16);
  auto* walled = p.Spawn<TTruckGardo>("truckgardo,4,10,cdRight");
  auto* chase = p.Spawn<TTruckGardo>("truckgardo,4,10,cdRight,1");
  EXPECT_EQ(walled->FVariant, 0);
  EXPECT_EQ(chase->FVariant, 1);
  EXPECT_EQ(p.g().FTriggers[0].Kind, kind);
  EXPECT_EQ(p.g().TileAttr(80 * 16, 90 * 16), attr);
}

TEST(ExGus, ThePuffsRiseAPixelATickAndGoAfterSixteenTicks) {
  ChasePlay p;
  StartFight(p, 600, 900);
  p.Pass();  // counter 0: a puff at (X + 16, Y + 8)
  TExGus* puff = p.LastOf<TExGus>(*p.g().FEffects);
  ASSERT_NE(puff, nullptr);
  EXPECT_EQ(puff->FX, p.truck->FX - 1 + 16);
  const int y = puff->FY;
  EXPECT_EQ(y, 1489 + 8 - 1) << "it rose on the tick it was made";
  const TRef<TExGus> ref(puff);
  p.Pass(7);
  EXPECT_EQ(puff->FY, y - 7);
  EXPECT_EQ(p.CountOf<TExGus>(*p.g().FEffects), 1) << "one each 8 ticks";
  p.Pass(8);
  ASSERT_NE(ref.Get(), nullptr) << "drawn sixteen times";
  p.Pass();
  EXPECT_EQ(ref.Get(), nullptr) << "gone after 16 ticks";
}

// ---- The rocking wheel ----

// Its path over ticks: each rocking loop (entries 1, 2, 3, 0 of 10, 5, 10 and 5 ticks at +2,
// +1, -2 and -1 px) moves it nowhere; after three loops, on tick 4 of entry 0 with the hero
// to its right, it charges, an eighth of a pixel a tick faster each tick up to 2 px, until it
// is 96 px past him; it brakes 1 px a tick for 19 ticks, turns and waits 10 ticks.
TEST(VeloxTirono, ItRocksThreeLoopsThenChargesPastTheHeroBrakesAndChargesBack) {
  VeloxPlay p;
  p.Stand(kRoadLeft + 100, kRoadFloor - 32);
  auto* w = p.Spawn<TVeloxTirono>("veloxtirono," + RoadAt(2, -2) + "+1");
  const int x0 = (kRoadColumn + 2) * 16;
  p.Pass();  // it comes to life: entry 1, the hero being to its right
  ASSERT_EQ(w->FActive, 1);
  EXPECT_EQ(w->FAnimIndex, TVeloxTirono::eRock + 1);
  EXPECT_EQ(w->FX, x0);
  // Its first loop (entry 1 lost its first tick to the drawing of the tick it came to life).
  std::vector<int> xs, expect;
  int x = x0;
  for (int k = 1; k <= 29; ++k) {
    x += k <= 9 ? 2 : k <= 14 ? 1 : k <= 24 ? -2 : -1;
    expect.push_back(x);
    p.Pass();
    xs.push_back(w->FX);
  }
  EXPECT_EQ(xs, expect);
  EXPECT_EQ(w->FX, x0 - 2);
  EXPECT_EQ(w->FAnimLoops, 1);
  p.Pass(30);
  EXPECT_EQ(w->FX, x0 - 2) << "a loop moves it nowhere";
  EXPECT_EQ(w->FAnimLoops, 2);
  p.Pass(29);
  EXPECT_EQ(w->FAnimIndex, TVeloxTirono::eRock) << "two loops are not enough";
  p.Pass();  // tick 4 of entry 0 after the third loop
  EXPECT_EQ(w->FAnimIndex, TVeloxTirono::eCharge);
  EXPECT_EQ(w->FDir, 0);
  const double cx = w->FExactX;
  EXPECT_EQ(cx, x0 - 2);
  double charged = cx;
  int ticks = 0;
  while (w->FAnimIndex != TVeloxTirono::eBrake && ticks < 200) {
    p.Pass();
    ++ticks;
    charged += std::min(ticks, 16) / 8.0;
    if (w->FAnimIndex != TVeloxTirono::eBrake) {
      EXPECT_DOUBLE_EQ(w->FExactX, charged) << ticks;
    }
  }
  ASSERT_EQ(w->FAnimIndex, TVeloxTirono::eBrake);
  EXPECT_GE(w->FX - p.hero().FX, 96);
  EXPECT_LT(w->FX - (p.hero().FX + 2), 96) << "the first tick it is 96 px past";
  const double bx = w->FExactX;
  p.Pass(19);
  EXPECT_DOUBLE_EQ(w->FExactX, bx + 19);
  EXPECT_EQ(w->FAnimIndex, TVeloxTirono::eCharge);
  EXPECT_EQ(w->FDir, 1);
  EXPECT_EQ(w->FCounter, 10);
  p.Pass(10);
  EXPECT_DOUBLE_EQ(w->FExactX, bx + 19) << "the wait";
  p.Pass();
  EXPECT_DOUBLE_EQ(w->FExactX, bx + 19 - 1 / 8.0);
}

TEST(VeloxTirono, AWallWithin52PxEndsTheChargeAndItsSideIsHeldOffTheWall) {
  VeloxPlay p;
  p.Stand(kRoadLeft + 20, kRoadFloor - 32);
  const int wall = (kRoadColumn + 12) * 16;
  for (int row = kRoadRow - 8; row < kRoadRow; ++row) p.g().SetTileAttr(kRoadColumn + 12, row, 15);
  auto* w = p.Spawn<TVeloxTirono>("veloxtirono," + RoadAt(10, -2) + "+1");  // the hero to its left
  p.Pass();
  EXPECT_EQ(w->FAnimIndex, TVeloxTirono::eRock + 3);
  // Made to charge right: blocked (X + 52, Y + 16) ends the charge on its first step.
  w->FAnimIndex = TVeloxTirono::eCharge;
  w->FAnimTick = 0;
  w->FDir = 0;
  p.Pass();
  EXPECT_EQ(w->FAnimIndex, TVeloxTirono::eBrake);
  // Braking on toward the wall: its right side (X + 26) stays left of it.
  p.Pass(19);
  EXPECT_EQ(w->FX, wall - 26);
}

TEST(VeloxTirono, ItFallsOntoTheFloorAndTheBusterTakesItsThirtyHPInThreeHits) {
  VeloxPlay p;
  auto* w = p.Spawn<TVeloxTirono>("veloxtirono," + RoadAt(6, -8));
  p.Pass();
  const int y = w->FY;
  p.Pass(40);
  EXPECT_GT(w->FY, y);
  EXPECT_EQ(w->FY, kRoadFloor - 31) << "snapped onto the floor";
  for (int hit = 1; hit <= 3; ++hit) {
    p.Shoot(w->FX + 12, w->FY + 12, wkBuster);
    p.Pass();
    EXPECT_EQ(w->FHP, hit < 3 ? 30 - 10 * hit : 0) << hit;
    p.g().FHeroAttacks->Clear();
    p.Pass(8);  // past the blink
  }
  EXPECT_EQ(w->FActive, 0);
  EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1);
}

TEST(VeloxTirono, TheFirstTruckRunsItOverOnlyWhenActiveAsTheWheelCameToLife) {
  for (bool truckActive : {true, false}) {
    ChasePlay p;
    StartFight(p, 600, 900);
    if (!truckActive) p.truck->FActive = 0;
    p.cam().SetX(560);
    auto* w = p.Spawn<TVeloxTirono>("veloxtirono,42,94+1");  // x 672, in the truck's way
    p.Pass();
    ASSERT_EQ(w->FActive, 1);
    EXPECT_EQ(w->FTruck.Get(), truckActive ? static_cast<TEnemy*>(p.truck) : nullptr);
    p.truck->FActive = 1;  // a truck that is active now does not count unless it was then
    int died = 0;
    for (int i = 1; i <= 120 && !died; ++i) {
      p.Pass();
      if (w->FActive == 0) died = i;
    }
    if (truckActive) {
      ASSERT_NE(died, 0);
      // (X + 16, Y + 16) came into the truck's touch box (2, 14)-(61, 47).
      EXPECT_LE(w->FX + 16, p.truck->FX + 61);
      EXPECT_GE(w->FX + 16, p.truck->FX + 2);
      EXPECT_EQ(p.g().FSE->FChannelKeys[kSeWeaponChannel], "athit");
      EXPECT_GE(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1);
    } else {
      EXPECT_EQ(died, 0) << "never run over";
    }
  }
}

// ---- The jumping shooter ----

TEST(Trisko, GuardedOnTheGroundForOneHundredTicksThenAJumpWithAFanAtItsTop) {
  VeloxPlay p;
  p.Stand(kRoadLeft + 20, kRoadFloor - 32);
  auto* s = p.Spawn<TTrisko>("trisko," + RoadAt(8, -2) + "+1");  // the hero to its left
  EXPECT_EQ(s->FBitmap, p.g().FBitmaps->Find("trisko"));
  p.Pass();
  ASSERT_EQ(s->FActive, 1);
  EXPECT_EQ(s->FDir, 1) << "facing the hero";
  const int y0 = s->FY;
  // A buster shot on the ground is turned away.
  auto* shot = p.Shoot(s->FX + 12, s->FY + 12, wkBuster);
  p.Pass();
  EXPECT_EQ(shot->Reflected, 1);
  EXPECT_EQ(s->FHP, 30);
  p.g().FHeroAttacks->Clear();
  p.Pass(97);
  EXPECT_EQ(s->FCounter, 98) << "counted from the tick after it came to life";
  EXPECT_EQ(s->FY, y0);
  p.Pass(2);  // 100: off the ground, open to shots
  EXPECT_EQ(s->FSpeedY, -20);
  EXPECT_EQ(s->FDamageBox, s->FTouchBox);
  EXPECT_EQ(s->FGuardBox, TRect{});
  EXPECT_EQ(s->FY, y0);
  // The jump: Y += speed / 4, speed + 1 a tick; the fan at the top (speed 0), 20 ticks on.
  std::vector<int> ys;
  for (int i = 0; i < 20; ++i) {
    p.Pass();
    ys.push_back(s->FY);
  }
  double y = y0;
  for (int i = 0; i < 20; ++i) {
    y += (-20 + i) / 4.0;
    EXPECT_EQ(ys[static_cast<size_t>(i)], static_cast<int>(y)) << i;
  }
  EXPECT_EQ(s->FSpeedY, 0);
  EXPECT_EQ(p.CountOf<TGeneralEA>(*p.g().FEnemyAttacks), 3);
  std::vector<int> angles;
  for (TGeneralEA* b : p.g().FEnemyAttacks->OfType<TGeneralEA>()) {
    angles.push_back(b->FAngle);
    EXPECT_EQ(b->FPower, 1);
    EXPECT_DOUBLE_EQ(b->FSpeed, 2.0);
  }
  EXPECT_EQ(angles, (std::vector<int>{135, 180, 225})) << "facing left";
  EXPECT_EQ(p.g().FSE->FChannelKeys[kSeEffectChannel], "generalea");
  // In the air the buster hurts it.
  p.Shoot(s->FX + 12, s->FY + 12, wkBuster);
  p.Pass();
  EXPECT_EQ(s->FHP, 20);
  p.g().FHeroAttacks->Clear();
  // It lands on the floor: guarded again, five ticks in entry 3, then standing.
  int landed = 0;
  for (int i = 1; i <= 60 && !landed; ++i) {
    p.Pass();
    if (s->FAnimIndex == TTrisko::eLanded) landed = i;
  }
  ASSERT_NE(landed, 0);
  EXPECT_EQ(s->FY, kRoadFloor - 31);
  EXPECT_EQ(s->FGuardBox, s->FTouchBox);
  EXPECT_EQ(s->FDamageBox, TRect{});
  p.Pass(4);
  EXPECT_EQ(s->FAnimIndex, TTrisko::eLanded);
  p.Pass();
  EXPECT_EQ(s->FAnimIndex, TTrisko::eStand);
  EXPECT_EQ(s->FCounter, 0);
}

// A shot that bursts when turned away (the base reflection) is tested against nothing more
// that tick: the wheel standing behind the guarded shooter is not hurt.
class TBurstingShot : public TVAObj {
 public:
  TBurstingShot(TGame* g, int x, int y) : TVAObj(g, x, y, 0, g->FVoltaro) {
    FWidth = FHeight = 8;
    FTouchBox = {0, 0, 7, 7};
  }
  void Action() override {}
};

TEST(Trisko, AShotItsGuardBurstsHurtsNothingBehindIt) {
  VeloxPlay p;
  p.Stand(kRoadLeft + 20, kRoadFloor - 32);
  auto* s = p.Spawn<TTrisko>("trisko," + RoadAt(8, -2) + "+1");
  auto* w = p.Spawn<TVeloxTirono>("veloxtirono," + RoadAt(8, -2) + "+1");  // right behind it
  p.Pass();
  ASSERT_EQ(s->FActive, 1);
  ASSERT_EQ(w->FActive, 1);
  auto* shot = new TBurstingShot(&p.g(), s->FX + 12, s->FY + 12);
  p.g().FHeroAttacks->Add(shot);
  const TRef<TBurstingShot> ref(shot);
  p.Pass();
  EXPECT_EQ(ref.Get(), nullptr) << "it burst on the guard";
  EXPECT_EQ(s->FHP, 30);
  EXPECT_EQ(w->FHP, 30) << "nothing behind the guard is hit";
}

TEST(Trisko, FacingRightItFiresTheMirroredFan) {
  VeloxPlay p;
  p.Stand(kRoadLeft + 220, kRoadFloor - 32);
  auto* s = p.Spawn<TTrisko>("trisko," + RoadAt(4, -2) + "+1");
  p.Pass(121);
  ASSERT_EQ(s->FSpeedY, 0);
  std::vector<int> angles;
  for (TGeneralEA* b : p.g().FEnemyAttacks->OfType<TGeneralEA>()) {
    angles.push_back(b->FAngle);
    // From (X + 12, Y + 12), one step of 2 px on already.
    EXPECT_DOUBLE_EQ(b->FExactX, s->FX + 12 + 2.0 * TableCos(b->FAngle));
    EXPECT_DOUBLE_EQ(b->FExactY, s->FY + 12 + 2.0 * TableNegSin(b->FAngle));
  }
  EXPECT_EQ(angles, (std::vector<int>{0, 45, 315}));
}

TEST(Trisko, InTheRoadsSectionThreeItTakesItsOtherSheet) {
  VeloxPlay p(3, false);
  TTrisko* s = p.LastOf<TTrisko>(*p.g().FEnemies);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->FBitmap, p.g().FBitmaps->Find("trisko_a"));
}

// ---- The tyre stack ----

TEST(TWheel, ItStands35PxAboveItsLineAndItsBoxesFollowTheTyresLeft) {
  VeloxPlay p;
  p.Stand(kRoadLeft + 20, kRoadFloor - 32);
  auto* w = p.Spawn<TTWheel>("twheel," + RoadAt(8, -2));
  EXPECT_EQ(w->FY, kRoadFloor - 32 - 35);
  EXPECT_EQ(w->FSpawnY, w->FY);
  EXPECT_EQ(w->FBitmapKey, "twheel");
  p.Pass();
  ASSERT_EQ(w->FActive, 1);
  EXPECT_EQ(w->FDir, 1) << "facing the hero";
  struct Row {
    int tyres;
    TRect touch, damage;
  };
  const Row rows[] = {
      {3, {4, 14, 27, 68}, {6, 14, 25, 68}},
      {2, {4, 14, 27, 54}, {6, 14, 25, 54}},
      {1, {4, 14, 27, 40}, {6, 14, 25, 40}},
      {0, {8, 14, 23, 31}, {6, 14, 25, 31}},
  };
  for (const Row& r : rows) {
    w->FTyres = r.tyres;
    w->SetTyreBoxes();
    EXPECT_EQ(w->FTouchBox, r.touch) << r.tyres;
    EXPECT_EQ(w->FDamageBox, r.damage) << r.tyres;
  }
}

TEST(TWheel, ItThrowsItsBottomTyreThirtyTicksInAndEverySeventyThenDropsOntoTheNext) {
  VeloxPlay p;
  p.Stand(kRoadLeft + 20, kRoadFloor - 32);
  auto* w = p.Spawn<TTWheel>("twheel," + RoadAt(8, -2));
  std::vector<int> throws;
  std::vector<int> ys;
  int tyres = 3;
  for (int i = 1; i <= 230; ++i) {
    p.Pass();
    ys.push_back(w->FY);
    if (w->FTyres != tyres) {
      tyres = w->FTyres;
      throws.push_back(i);
      TTWheelAt* t = p.LastOf<TTWheelAt>(*p.g().FEnemyAttacks);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->FDir, 1);
    }
  }
  // Activated on tick 1 (counter 40): the throws on ticks 31, 101, 171.
  EXPECT_EQ(throws, (std::vector<int>{31, 101, 171}));
  EXPECT_EQ(w->FTyres, 0);
  // Standing without gravity until the first throw, then after each throw 8 ticks still and
  // a drop of 14 px.
  const int y0 = kRoadFloor - 32 - 35;
  EXPECT_EQ(ys[29], y0);
  EXPECT_EQ(ys[31 + 7], y0) << "the pause";
  EXPECT_EQ(ys[100 - 1], y0 + 14) << "on the next tyre";
  EXPECT_EQ(ys[170 - 1], y0 + 28);
}

TEST(TWheel, AThrownTyreStartsAtTheBottomTyreRollsAndFallsAndBurstsAtAWall) {
  VeloxPlay p;
  p.Stand(kRoadLeft + 20, kRoadFloor - 32);
  auto* w = p.Spawn<TTWheel>("twheel," + RoadAt(8, -2));
  p.Pass(31);
  TTWheelAt* t = p.LastOf<TTWheelAt>(*p.g().FEnemyAttacks);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->FX + 3, w->FX) << "made at the stack's X, one roll on already";
  EXPECT_EQ(t->FY, w->FY + 14 * 3 + 10);
  EXPECT_EQ(t->FHP, 20);
  EXPECT_EQ(t->FPower, 2);
  const int x = t->FX;
  p.Pass(5);
  EXPECT_EQ(t->FX, x - 15) << "3 px a tick";
  EXPECT_EQ(t->FY + 15, kRoadFloor) << "snapped onto the floor's row";
  // A wall in its way: it bursts at once.
  for (int row = kRoadRow - 8; row < kRoadRow; ++row) p.g().SetTileAttr((t->FX - 16) / 16, row, 15);
  const TRef<TTWheelAt> ref(t);
  for (int i = 0; i < 10 && ref; ++i) p.Pass();
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_GE(p.Played("explosion"), 1);
  EXPECT_GE(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1);
}

TEST(TWheel, AThrownTyreMeetingAWallInMidAirBurstsThereAndTheBusterDownsItInTwoHits) {
  VeloxPlay p;
  for (int row = kRoadRow - 12; row < kRoadRow; ++row) p.g().SetTileAttr(kRoadColumn + 4, row, 15);
  // Its left probe (X + 6) reaches the wall (its right edge 79 px into the section) after nine
  // rolls of 3 px.
  auto* t = new TTWheelAt(&p.g(), kRoadLeft + 100, kRoadFloor - 80, 1, p.g().FVoltaro);
  p.g().FEnemyAttacks->Add(t);
  const TRef<TTWheelAt> ref(t);
  p.Pass(8);
  ASSERT_NE(ref.Get(), nullptr);
  EXPECT_LT(t->FY + 15, kRoadFloor - 40) << "still in the air";
  p.Pass();
  EXPECT_EQ(ref.Get(), nullptr) << "burst at the wall";
  auto* u = new TTWheelAt(&p.g(), kRoadLeft + 160, kRoadFloor - 16, 0, p.g().FVoltaro);
  p.g().FEnemyAttacks->Add(u);
  const TRef<TTWheelAt> uref(u);
  p.Shoot(u->FX + 14, u->FY + 4, wkBuster);
  p.Pass();
  EXPECT_EQ(u->FHP, 10);
  p.g().FHeroAttacks->Clear();
  p.Shoot(u->FX + 14, u->FY + 4, wkBuster);
  p.Pass();
  EXPECT_EQ(uref.Get(), nullptr);
}

TEST(TWheel, WithoutTyresTheHeadLandsThenJumpsAtTheHeroAndOnEveryThirtyTicks) {
  VeloxPlay p;
  p.Stand(kRoadLeft + 20, kRoadFloor - 32);
  auto* w = p.Spawn<TTWheel>("twheel," + RoadAt(8, -2));
  p.Pass(171);
  ASSERT_EQ(w->FTyres, 0);
  // It drops onto the floor and plays its landing.
  int landed = 0;
  for (int i = 1; i <= 30 && !landed; ++i) {
    p.Pass();
    if (w->FAnimIndex == TTWheel::eLand) landed = i;
  }
  ASSERT_NE(landed, 0);
  EXPECT_EQ(w->FY, kRoadFloor - 31);
  // The first jump comes 90 ticks after the last throw, turned toward the hero.
  p.Stand(kRoadLeft + 230, kRoadFloor - 32);  // now to its right
  int jumped = 0;
  for (int i = landed + 1; i <= 120 && !jumped; ++i) {
    p.Pass();
    if (w->FJumping == 1) jumped = i;
  }
  EXPECT_EQ(jumped, 90);
  EXPECT_EQ(w->FDir, 0);
  EXPECT_EQ(w->FAnimIndex, TTWheel::eJump);
  // A jump: -20 up, 2 px a tick sideways; after landing 30 ticks, then the next jump the same
  // way even with the hero behind it.
  p.Stand(kRoadLeft + 20, kRoadFloor - 32);
  int landing = 0;
  for (int i = 1; i <= 100 && !landing; ++i) {
    p.Pass();
    if (w->FJumping == 0) landing = i;
  }
  ASSERT_NE(landing, 0);
  EXPECT_EQ(w->FCounter, 91) << "set back to 90 on landing, then counted";
  int next = 0;
  for (int i = 1; i <= 40 && !next; ++i) {
    p.Pass();
    if (w->FJumping == 1) next = i;
  }
  EXPECT_EQ(next, 29);
  EXPECT_EQ(w->FDir, 0) << "no turn";
}

TEST(TWheel, TheHeadTurnsAtAWall) {
  VeloxPlay p;
  auto* w = p.Spawn<TTWheel>("twheel," + RoadAt(8, -2));
  p.Pass();
  w->FTyres = 0;
  w->SetTyreBoxes();
  w->SetY(kRoadFloor - 31);
  w->FSpeedY = -20;
  w->FJumping = 1;
  w->FDir = 0;
  for (int row = kRoadRow - 12; row < kRoadRow; ++row) p.g().SetTileAttr(kRoadColumn + 10, row, 15);
  for (int i = 0; i < 30 && w->FDir == 0; ++i) p.Pass();
  EXPECT_EQ(w->FDir, 1);
  EXPECT_EQ(w->FX + w->FTouchBox.Right, (kRoadColumn + 10) * 16) << "its right probe put on the wall's edge";
}

TEST(TWheel, DestroyedWithTyresItsHeadFliesOffDestroyedWithoutOneBlast) {
  VeloxPlay p;
  p.Stand(kRoadLeft + 20, kRoadFloor - 32);
  auto* w = p.Spawn<TTWheel>("twheel," + RoadAt(8, -2));
  p.Pass(31);  // one tyre thrown: two left
  ASSERT_EQ(w->FTyres, 2);
  p.g().FEffects->Clear();
  w->FHP = 1;
  p.Shoot(w->FX + 12, w->FY + 20, wkBuster);
  p.Pass();
  ASSERT_EQ(w->FActive, 0);
  EXPECT_EQ(p.CountOf<THeadEffect>(*p.g().FEffects), 1);
  EXPECT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 2);
  std::vector<int> ys;
  for (TSinglePyoon* e : p.g().FEffects->OfType<TSinglePyoon>()) ys.push_back(e->FY);
  EXPECT_EQ(ys, (std::vector<int>{w->FY + 19, w->FY + 19 + 14}));
  // The head rises 4 px a tick and bursts after 10 ticks.
  THeadEffect* head = p.LastOf<THeadEffect>(*p.g().FEffects);
  EXPECT_EQ(head->FBitmap, p.g().FBitmaps->Find("twheel"));
  const int hy = head->FY;
  const TRef<THeadEffect> ref(head);
  const int explosions = p.Played("explosion");
  p.Pass(9);
  ASSERT_NE(ref.Get(), nullptr);
  EXPECT_EQ(head->FY, hy - 36);
  p.Pass();
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(p.Played("explosion"), explosions + 1);

  auto* bare = p.Spawn<TTWheel>("twheel," + RoadAt(4, -2));
  p.Pass();
  bare->FTyres = 0;
  bare->SetTyreBoxes();
  p.g().FEffects->Clear();
  bare->FHP = 1;
  p.Shoot(bare->FX + 12, bare->FY + 20, wkBuster);
  p.Pass();
  ASSERT_EQ(bare->FActive, 0);
  EXPECT_EQ(p.CountOf<THeadEffect>(*p.g().FEffects), 0);
  ASSERT_EQ(p.CountOf<TSinglePyoon>(*p.g().FEffects), 1);
  EXPECT_EQ(p.LastOf<TSinglePyoon>(*p.g().FEffects)->FY, bare->FY + 8);
}

TEST(TWheel, TheStacksSheetByStageAndSection) {
  struct Case {
    const char* stage;
    int section;
    const char* key;
  };
  for (const Case& c : {Case{"velox", 6, "twheel_a"}, Case{"velox", 7, "twheel_a"}, Case{"velox", 12, "twheel"},
                        Case{"morbek1", 0, "twheel_a"}, Case{"morbek2", 0, "twheel_b"}, Case{"morbek4", 0, "twheel"}}) {
    test::StagePlay p;
    p.EnterPlaying(c.stage, c.section);
    p.g().FEnemies->Clear();
    p.g().SpawnObject("twheel,4,10");
    TTWheel* w = nullptr;
    for (TTWheel* e : p.g().FEnemies->OfType<TTWheel>()) w = e;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->FBitmapKey, c.key) << c.stage << " " << c.section;
    EXPECT_EQ(w->FBitmap, p.g().FBitmaps->Find(c.key));
  }
}

}  // namespace
}  // namespace vqx

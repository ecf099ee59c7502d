// The lion-truck chase of the placeholder "velox" through the stage tick: the truck of
// section 14 (at (3040, 320), its wall over tile columns 191-192, the view at (3072, 224)),
// its jaw, its seven launch patterns and the small cars on their lanes, the face shutter,
// its death with everything it stops; and the road behind sections 13 to 15.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "enemies/velox/velox_lion.h"
#include "engine/assets.h"
#include "stage/effect.h"
#include "stage/hero_attack.h"
#include "tests/test_velox.h"

namespace vqx {
namespace {

using test::TStillShot;

constexpr int kTruckSection = 14;
constexpr int kTruckX = 3040, kTruckY = 320;
constexpr int kViewLeft = 3072, kViewTop = test::kUpperTop;
constexpr int kWallColumn = kTruckX / 16 + 1;  // 191, and 192

struct TruckRoad : test::VeloxPlay {
  TruckRoad() : test::VeloxPlay(kTruckSection, false) {
    truck = LastOf<TSisiTruck>(*g().FEnemies);
    // The hero out of the cars' way, right of the wall.
    Stand(kViewLeft + 160, test::kUpperFloor - 32);
    hero().FInvulTimer = 100000;
  }
  // Runs until the truck's count is m.
  void CountTo(int m) {
    for (int i = 0; i < 1000 && truck->FCounter < m; ++i) Pass();
    ASSERT_EQ(truck->FCounter, m);
  }
  // A buster shot over the face (the damage box's middle).
  TStillShot* ShootFace(uint8_t kind = wkBuster) { return Shoot(truck->FX + 48, truck->FY + 74, kind); }
  TSisiTruck* truck = nullptr;
};

// Walked in from section 13, the hero stands clear of the truck's wall and body: the scroll
// leaves him where he was, 16 px into the view, and nothing touches him there.
TEST(SisiTruck, TheHeroWalkedInFromTheRoadBeforeStandsClearOfIt) {
  test::VeloxPlay p(kTruckSection - 1, false);
  TGame& g = p.g();
  TVoltaro& hero = p.hero();
  const int hp = hero.FHP;
  p.rig.Key(39, true);
  for (int i = 0; i < 1200 && g.FSceneNo == kTruckSection - 1; ++i) p.Pass();
  p.rig.Key(39, false);
  ASSERT_EQ(g.FSceneNo, kTruckSection);
  for (int i = 0; i < 60; ++i) {
    p.Pass();
    for (int x : {8, 23}) EXPECT_FALSE(g.IsTileBlocked(hero.FX + x, hero.FY + 16)) << "inside the wall, pass " << i;
  }
  EXPECT_EQ(hero.FHP, hp) << "not hurt by the truck";
  EXPECT_EQ(hero.FInvulTimer, 0);
}

TEST(SisiTruck, ItWallsTheLeftOfTheViewAndOpensItsJawTwiceBeforeItsFirstPattern) {
  TruckRoad p;
  TGame& g = p.g();
  TSisiTruck* t = p.truck;
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->FX, kTruckX);
  EXPECT_EQ(t->FActive, 1);
  EXPECT_EQ(p.CountOf<TSisiWheel>(*g.FEnemies), 2);
  // The wall: the two columns after its own, from the view's top row at its making down to
  // Y + 64; below that the hero's height stays open.
  EXPECT_EQ(t->FWallBottom, (kTruckY + 64) / 16 - 1);
  EXPECT_LE(t->FWallTop, kViewTop / 16);
  for (int row = t->FWallTop; row <= t->FWallBottom; ++row) {
    EXPECT_TRUE(g.IsTileBlocked(kWallColumn * 16, row * 16)) << row;
    EXPECT_TRUE(g.IsTileBlocked((kWallColumn + 1) * 16, row * 16)) << row;
  }
  EXPECT_FALSE(g.IsTileBlocked(kWallColumn * 16, (t->FWallBottom + 1) * 16));
  EXPECT_FALSE(g.IsTileBlocked((kWallColumn + 2) * 16, kViewTop + 16));
  // The jaw by the count.
  const std::pair<int, int> jaw[] = {{79, 0},  {80, 1},  {89, 1},  {90, 2},  {99, 2},  {100, 1}, {110, 0},
                                     {120, 1}, {125, 2}, {130, 1}, {135, 0}, {140, 1}, {145, 2}, {149, 2}};
  for (const auto& [m, entry] : jaw) {
    p.CountTo(m);
    EXPECT_EQ(t->FAnimIndex, entry) << m;
  }
  EXPECT_EQ(t->FPattern, 0);
  p.Pass();
  EXPECT_GE(t->FPattern, 1) << "a pattern at 150";
  EXPECT_LE(t->FPattern, 7);
  EXPECT_EQ(t->FAnimIndex, TSisiTruck::eOpen);
}

TEST(SisiTruck, EachPatternLaunchesItsCarsOnItsCountsAndLanesAndTheDamageTakenStartsTheNextEarlier) {
  // Pattern: (count, lane) for each car, in launch order.
  const std::map<int, std::vector<std::pair<int, int>>> patterns = {
      {1, {{160, 80}, {160, 144}, {200, 128}, {200, 144}}},
      {2, {{180, 144}, {190, 128}}},
      {3, {{160, 144}, {180, 80}, {190, 96}, {200, 112}}},
      {4, {{180, 80}, {180, 144}}},
      {5, {{160, 144}, {180, 96}, {200, 144}}},
      {6, {{160, 80}, {170, 96}, {180, 112}}},
      {7, {{180, 144}, {185, 128}, {190, 112}}},
  };
  for (const auto& [pattern, launches] : patterns) {
    TruckRoad p;
    TGame& g = p.g();
    TSisiTruck* t = p.truck;
    p.CountTo(149);
    t->FPattern = pattern;
    std::vector<std::pair<int, int>> seen;
    std::vector<TMiniSisi*> known;
    while (t->FCounter >= 149 && seen.size() < 10) {
      p.Pass();
      if (t->FPattern == 0) break;
      for (TMiniSisi* car : g.FEnemyAttacks->OfType<TMiniSisi>()) {
        if (std::find(known.begin(), known.end(), car) != known.end()) continue;
        known.push_back(car);
        // Out of the mouth facing right, moved once already.
        EXPECT_EQ(car->FX, kTruckX + TSisiTruck::kLaunchX + 3);
        EXPECT_EQ(car->FY, kTruckY + TSisiTruck::kLaunchY);
        EXPECT_EQ(car->FDir, 0);
        seen.emplace_back(t->FCounter, car->FLaneY - kViewTop);
      }
    }
    EXPECT_EQ(seen, launches) << "pattern " << pattern;
    EXPECT_EQ(p.Played("jet", kSeEffectChannel), static_cast<int>(launches.size()));
    // 210: the pattern ends, the jaw shuts; undamaged the count starts again from 0.
    EXPECT_EQ(t->FPattern, 0);
    EXPECT_EQ(t->FCounter, 0);
    EXPECT_EQ(t->FAnimIndex, TSisiTruck::eShut);
  }
  // 100 HP of damage: each later cycle starts at 20.
  TruckRoad p;
  TSisiTruck* t = p.truck;
  p.CountTo(200);
  t->FHP -= 100;
  p.CountTo(209);
  p.Pass();
  EXPECT_EQ(t->FCounter, 20);
}

TEST(SisiTruck, ACountPastTheEndLeftByARecordOfMoreThan1045HPStillEndsThePattern) {
  TruckRoad p;
  TSisiTruck* t = p.truck;
  const TEnemyData* record = t->FData;
  TEnemyData big = *record;
  big.HP = 3000;
  t->FData = &big;
  t->FHP = 100;
  p.CountTo(209);
  p.Pass();
  EXPECT_EQ(t->FCounter, (3000 - 100) / 10 * 2);
  for (int i = 0; i < 500; ++i) {
    p.Pass();
    ASSERT_LE(t->FCounter, 581) << "the count does not run away";
  }
  t->FData = record;  // the copy goes with this scope
}

TEST(MiniSisi, RacesOutRightTurnsOntoItsLaneComesBackAndIsGonePastTheArenasLeftEdge) {
  TruckRoad p;
  TGame& g = p.g();
  g.FEnemies->Clear();
  auto* car = new TMiniSisi(&g, kViewLeft + 30, kViewTop + 168, g.FVoltaro, 96);
  g.AddEnemyAttack(car);
  TRef<TMiniSisi> ref = car;
  EXPECT_EQ(car->FLaneY, kViewTop + 96);
  EXPECT_EQ(g.FSE->FChannelKeys[kSeEffectChannel], "jet");
  // Out: 3 px a tick until X 3632 (the left limit + 48 + 256), there onto the lane.
  int t = 0;
  while (ref && ref->FDir == 0 && t < 200) {
    const double x = ref->FExactX;
    p.Pass(), ++t;
    EXPECT_NEAR(ref->FExactX - x, 3.0, 1e-9);
  }
  ASSERT_TRUE(ref);
  EXPECT_GE(ref->FX, kViewLeft + 48 + 256);
  EXPECT_LT(ref->FX - 3, kViewLeft + 48 + 256);
  EXPECT_EQ(ref->FY, kViewTop + 96);
  // Back: 3 px a tick, gone once the left limit is at least X + 48.
  t = 0;
  int lastX = 0;
  while (ref && t < 300) {
    lastX = ref->FX;
    p.Pass(), ++t;
  }
  EXPECT_FALSE(ref);
  EXPECT_GT(lastX + 48, kViewLeft);
  EXPECT_LE(lastX - 3 + 48, kViewLeft);
}

TEST(MiniSisi, FourBusterShotsDestroyItWithAnOrbAboveIt) {
  TruckRoad p;
  TGame& g = p.g();
  g.FEnemies->Clear();
  TDamageTable defaults{};
  InitDamageTable(defaults);
  auto* car = new TMiniSisi(&g, kViewLeft + 100, kViewTop + 104, g.FVoltaro, 96);
  g.AddEnemyAttack(car);
  TRef<TMiniSisi> ref = car;
  EXPECT_EQ(car->FHP, 40);
  EXPECT_EQ(car->FPower, 2);
  int shots = 0;
  while (ref && shots < 10) {
    car->FFlashTimer = 0;
    p.Shoot(ref->FX + 20, ref->FY + 4, wkBuster);
    p.Pass(), ++shots;
    g.FHeroAttacks->Clear();
  }
  EXPECT_FALSE(ref);
  EXPECT_EQ(shots, (40 + defaults[wkBuster] - 1) / defaults[wkBuster]);
  EXPECT_EQ(p.CountOf<TSinglePyoon>(*g.FEffects), 1);
}

TEST(SisiTruck, AShotAtTheFaceLowersTheShutterForFortyFiveTicksWhoseGuardTurnsShotsAway) {
  TruckRoad p;
  TGame& g = p.g();
  TSisiTruck* t = p.truck;
  TDamageTable defaults{};
  InitDamageTable(defaults);
  const TRect face = t->FDamageBox;
  ASSERT_NE(face, TRect{});
  // The first shot reaches the face and hurts; the shutter starts.
  const int hp = t->FHP;
  p.ShootFace();
  p.Pass();
  g.FHeroAttacks->Clear();
  EXPECT_EQ(hp - t->FHP, defaults[wkBuster]);
  // The guard box by the timer: the shutter comes down, closes, opens, twice, and is gone.
  // (timer after the tick, the guard's bottom below the face's top; -1 whole, 0 none)
  const std::pair<int, int> stages[] = {{44, 5},  {39, 10}, {34, -1}, {29, 10}, {24, 5},
                                        {19, 10}, {14, -1}, {9, 10},  {4, 5},   {0, 0}};
  EXPECT_EQ(t->FJawTimer, 45) << "set as the shot arrived, after the truck acted";
  for (const auto& [v, bottom] : stages) {
    while (t->FJawTimer > v) p.Pass();
    ASSERT_EQ(t->FJawTimer, v);
    if (bottom == 0) {
      EXPECT_EQ(t->FGuardBox, TRect{});
    } else {
      EXPECT_EQ(t->FGuardBox.Top, face.Top) << v;
      EXPECT_EQ(t->FGuardBox.Bottom, bottom < 0 ? face.Bottom : face.Top + bottom) << v;
    }
    if (v == 34) {
      // Closed: a shot at the face is turned away and does nothing, the timer runs on.
      TRef<TStillShot> shot = p.ShootFace();
      const int before = t->FHP;
      p.Pass();
      ASSERT_TRUE(shot);
      EXPECT_GT(shot->Reflected, 0);
      EXPECT_EQ(t->FHP, before);
      EXPECT_EQ(t->FJawTimer, 33);
      g.FHeroAttacks->Clear();
    }
  }
  // Up again: the next shot restarts it.
  p.ShootFace();
  p.Pass();
  EXPECT_EQ(t->FJawTimer, 45);
}

TEST(SisiTruck, DestroyedItLeavesATouchingWreckAndStopsTheRoadTheCarsTheWheelsAndTheChips) {
  TruckRoad p;
  TGame& g = p.g();
  TSisiTruck* t = p.truck;
  auto* road = dynamic_cast<TSisiScroll*>(g.FBackObject.get());
  ASSERT_NE(road, nullptr);
  p.CountTo(170);
  p.Pass(2);
  ASSERT_GT(p.CountOf<TMiniSisi>(*g.FEnemyAttacks), 0);
  EXPECT_EQ(g.FSE->FChannelKeys[TSisiScroll::kRoadChannel], "car");
  const int top = t->FWallTop, bottom = t->FWallBottom;
  // The view elsewhere at its death (as after a restart's centring): the wall it built goes.
  p.cam().SetY(kViewTop + 48);
  t->FHP = 1;
  t->FJawTimer = 0;
  p.ShootFace();
  p.Pass();
  EXPECT_EQ(t->FAlive, 0);
  EXPECT_EQ(t->FAnimIndex, TSisiTruck::eWreck);
  EXPECT_EQ(t->FActive, 1);
  EXPECT_EQ(t->FDamageBox, TRect{});
  EXPECT_EQ(t->FGuardBox, TRect{});
  EXPECT_NE(t->FTouchBox, TRect{});
  EXPECT_EQ(p.Played("d6s2"), 1);
  EXPECT_EQ(p.CountOf<TSisiBroken>(*g.FEffects), 1);
  EXPECT_EQ(p.CountOf<TD6S2>(*g.FEffects), 1);
  for (int row = top; row <= bottom; ++row) {
    EXPECT_FALSE(g.IsTileBlocked(kWallColumn * 16, row * 16)) << row;
    EXPECT_FALSE(g.IsTileBlocked((kWallColumn + 1) * 16, row * 16)) << row;
  }
  EXPECT_EQ(p.CountOf<TMiniSisi>(*g.FEnemyAttacks), 0);
  EXPECT_GT(p.CountOf<TSinglePyoon>(*g.FEffects), 0);
  for (TSisiWheel* w : g.FEnemies->OfType<TSisiWheel>()) EXPECT_EQ(w->FActive, 0);
  EXPECT_EQ(road->FCounter, 1);
  EXPECT_FALSE(g.FSE->IsPlaying(TSisiScroll::kRoadChannel));
  EXPECT_EQ(g.FChipAnimOn, 0);
  // The road stands still; no more launches; the wreck still hurts a hero who walks into it.
  const int offset = road->FOffsetA;
  p.Pass(300);
  EXPECT_EQ(road->FOffsetA, offset);
  EXPECT_EQ(p.CountOf<TMiniSisi>(*g.FEnemyAttacks), 0);
  EXPECT_EQ(p.Played("car"), 1);
  p.cam().SetY(kViewTop);
  p.Stand(t->FX + 24, test::kUpperFloor - 32);
  p.hero().FInvulTimer = 0;
  const int hp = p.hero().FHP;
  p.Pass();
  EXPECT_LT(p.hero().FHP, hp);
  // The debris falls out below the view's bottom limit, and then it is gone.
  int ticks = 0;
  while (p.CountOf<TSisiBroken>(*g.FEffects) > 0 && ticks < 400) p.Pass(), ++ticks;
  EXPECT_EQ(p.CountOf<TSisiBroken>(*g.FEffects), 0);
}

TEST(SisiTruck, DestroyedWhereNoRoadIsBehindItItStopsTheChipsAndNothingElse) {
  // On the road of section 9, which has no big background object.
  test::VeloxPlay p;
  TGame& g = p.g();
  ASSERT_EQ(g.FBackObject, nullptr);
  auto* t = p.Spawn<TSisiTruck>("sisitruck," + test::RoadAt(-1, -6) + ",cdRight");
  ASSERT_NE(t, nullptr);
  p.Pass(5);
  t->FHP = 1;
  p.Shoot(t->FX + 48, t->FY + 74, wkBuster);
  p.Pass();
  EXPECT_EQ(t->FAlive, 0);
  EXPECT_EQ(g.FChipAnimOn, 0);
  EXPECT_EQ(g.FBackObject, nullptr);
  p.Pass(30);
}

TEST(SisiScroll, MadeOnSection13ItScrollsAndSoundsFromSection14OnAndLeavesWithTheRoad) {
  test::VeloxPlay p(13, false);
  TGame& g = p.g();
  auto* road = dynamic_cast<TSisiScroll*>(g.FBackObject.get());
  ASSERT_NE(road, nullptr);
  EXPECT_EQ(g.FBackObjectOverTiles, 1);
  // 13: still and quiet.
  p.Pass(30);
  EXPECT_EQ(road->FOffsetA, 0);
  EXPECT_EQ(road->FOffsetB, 0);
  EXPECT_EQ(p.Played("car"), 0);
  // 14: the same road, 1 and 2 px a tick, wrapping at -256 and -64; "car" loops on 6 once.
  g.ChangeScene(14, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
  EXPECT_EQ(g.FBackObject.get(), road);
  p.Pass();
  EXPECT_EQ(road->FOffsetA, -1);
  EXPECT_EQ(road->FOffsetB, -2);
  EXPECT_EQ(g.FSE->FChannelKeys[TSisiScroll::kRoadChannel], "car");
  p.Pass(30);
  EXPECT_EQ(road->FOffsetA, -31);
  EXPECT_EQ(road->FOffsetB, -62);
  p.Pass();
  EXPECT_EQ(road->FOffsetB, 0);
  road->FOffsetA = -255;
  p.Pass();
  EXPECT_EQ(road->FOffsetA, 0);
  EXPECT_EQ(p.Played("car"), 1);
  // A restart stops every channel and keeps the road: the sound comes back.
  g.FSE->Stop(kSeAllChannels);
  p.Pass();
  EXPECT_EQ(p.Played("car"), 2);
  EXPECT_EQ(g.FSE->FChannelKeys[TSisiScroll::kRoadChannel], "car");
  // Another effect forced onto the channel takes it for good.
  g.FSE->Play("buster", kSeOnce, TSisiScroll::kRoadChannel, kSeForce);
  p.Pass(120);
  EXPECT_EQ(p.Played("car"), 2);
  // 15 keeps it; 16 takes it away.
  g.ChangeScene(15, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
  EXPECT_EQ(g.FBackObject.get(), road);
  g.ChangeScene(16, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
  p.Pass();
  EXPECT_EQ(g.FBackObject, nullptr);
}

}  // namespace
}  // namespace vqx

// The car stage's wheel loop and traffic lights through the stage tick: the eight wheels'
// fixed places and path, their shove and the landing that does not hold; the lamps of the
// light; the special light that only the thunder switches on and its dropped part.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "enemies/velox/velox_gimmicks.h"
#include "engine/bitmap.h"
#include "engine/keys.h"
#include "stage/item.h"
#include "tests/test_velox.h"

namespace vqx {
namespace {

using test::kRoadColumn;
using test::kRoadFloor;
using test::kRoadLeft;
using test::kRoadTop;
using test::VeloxPlay;

// ---- The wheel loop ----

std::vector<TWheel*> Wheels(TGame& g) {
  std::vector<TWheel*> w;
  for (TWheel* e : g.FEnemies->OfType<TWheel>()) w.push_back(e);
  return w;
}

// How far along the loop a wheel is: from the top of the right side down, left along the
// bottom, up the left side.
int PathPlace(const TWheel& w) {
  if (w.FX >= TWheel::kRight) return w.FY - TWheel::kTop;
  if (w.FX > TWheel::kLeft) return 72 + (TWheel::kRight - w.FX);
  return 72 + 736 + (TWheel::kBottom - w.FY);
}

TEST(WheelLoop, AWheelLineMakesTheSameEightWheelsWhateverItsPlace) {
  VeloxPlay p;
  p.g().SpawnObject("wheel," + test::RoadAt(6, -8));
  const std::vector<TWheel*> w = Wheels(p.g());
  ASSERT_EQ(w.size(), 8u);
  EXPECT_EQ(w[0]->FX, 1152);
  EXPECT_EQ(w[0]->FY, 836);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(w[static_cast<size_t>(i) + 1]->FX, 1190 + 110 * i);
    EXPECT_EQ(w[static_cast<size_t>(i) + 1]->FY, 908);
  }
  for (TWheel* e : w) {
    EXPECT_EQ(e->FActive, 1);
    EXPECT_EQ(e->FDir, 0);
    EXPECT_EQ(e->FAnimFrames[TWheel::eStill], 1);
  }
}

TEST(WheelLoop, TheWheelsGoRoundAnEightyEightyPixelLoopAHundredAndTenApart) {
  VeloxPlay p;  // far from the loop: the wheels, always active, go round all the same
  p.g().SpawnObject("wheel,0,0");
  const std::vector<TWheel*> w = Wheels(p.g());
  ASSERT_EQ(w.size(), 8u);
  struct Row {
    int tick, x, y;
  };
  // The first wheel: across to the right side's top at once (and a pixel down), down the
  // right side, left along the bottom, up the left side, and round again.
  const Row path[] = {{1, 1888, 837},   {72, 1888, 908},  {73, 1887, 908},  {808, 1152, 908},
                      {809, 1152, 907}, {880, 1152, 836}, {881, 1888, 837}, {1761, 1888, 837}};
  int tick = 0;
  for (const Row& r : path) {
    p.Pass(r.tick - tick);
    tick = r.tick;
    EXPECT_EQ(w[0]->FX, r.x) << r.tick;
    EXPECT_EQ(w[0]->FY, r.y) << r.tick;
    std::set<int> places;
    for (TWheel* e : w) places.insert(PathPlace(*e) % 110);
    EXPECT_EQ(places.size(), 1u) << "a hundred and ten apart at tick " << r.tick;
  }
}

// The hero standing on the loop's floor (y 944) at x.
void StandOnLoopFloor(VeloxPlay& p, int x) {
  p.Stand(x, 944 - 31);
  p.hero().FScriptInvincible = 1;
}

TEST(WheelLoop, AWheelRunningIntoTheHeroShovesHimBackWithADecayingPush) {
  VeloxPlay p(2, false);
  std::vector<TWheel*> w = Wheels(p.g());
  TWheel* next = w[2];  // at x 1300 on the bottom row, running left
  StandOnLoopFloor(p, 1240);
  p.cam().SetX(1100);
  // Its left edge (x + 2) reaches his right contact points (x + 21).
  int shoved = 0;
  for (int i = 1; i <= 80 && !shoved; ++i) {
    p.Pass();
    if (p.hero().FSpeedX != 0) shoved = i;
  }
  ASSERT_NE(shoved, 0);
  EXPECT_EQ(next->FAnimIndex, TWheel::ePush) << "its push starts";
  // Pushed out to the left of the solid box (22 px left of its left edge), then shoved
  // FSpeedX / 8 px a tick, one less each tick.
  const int speed = p.hero().FSpeedX;
  EXPECT_LE(speed, -29);
  EXPECT_GE(speed, -30);
  double x = p.hero().FExactX;
  for (int s = speed; s < speed + 5; ++s) {
    p.Pass();
    x += s / 8.0;
    EXPECT_DOUBLE_EQ(p.hero().FExactX, x) << s;
  }
  // The push plays frames 0, 1, 2, 1, 0, 1, 2, 1, 0 for 10 ticks each, then stands again.
  p.Pass(90);
  EXPECT_EQ(next->FAnimIndex, TWheel::eStill);
}

TEST(WheelLoop, WalkingIntoAWheelsRightSideShovesTheHeroToTheRight) {
  VeloxPlay p(2, false);
  std::vector<TWheel*> w = Wheels(p.g());
  TWheel* wheel = w[3];  // at x 1410
  StandOnLoopFloor(p, wheel->FX + 36);
  p.cam().SetX(1200);
  p.rig.Key(VK_LEFT, true);  // he walks faster than it runs
  int shoved = 0;
  for (int i = 1; i <= 120 && !shoved; ++i) {
    p.Pass();
    if (p.hero().FSpeedX > 0) shoved = i;
  }
  p.rig.Key(VK_LEFT, false);
  ASSERT_NE(shoved, 0);
  EXPECT_GE(p.hero().FSpeedX, 29);
  EXPECT_EQ(wheel->FAnimIndex, TWheel::ePush);
}

TEST(WheelLoop, TheHeroCannotStandOnAWheelHeFallsThroughToTheFloor) {
  VeloxPlay p(2, false);
  std::vector<TWheel*> w = Wheels(p.g());
  TWheel* wheel = w[4];  // at x 1520
  p.Stand(wheel->FX + 2, wheel->FY - 40);
  p.hero().SetState(hsAir, 0);
  p.hero().FScriptInvincible = 1;
  p.cam().SetX(1300);
  int onTop = 0;
  for (int i = 0; i < 40; ++i) {
    p.Pass();
    if (p.hero().FState != hsAir && p.hero().FY + 31 < wheel->FY + 10) ++onTop;
  }
  EXPECT_EQ(onTop, 0) << "never held on its top";
  EXPECT_EQ(p.hero().FY, 944 - 31) << "on the floor";
}

// ---- The traffic lights ----

// The colour index at a stage point in the last picture.
uint8_t PixelAt(VeloxPlay& p, int x, int y) {
  const int vx = x - p.cam().X, vy = y - p.cam().Y;
  return p.g().FFrameBuffer[static_cast<size_t>(vy) * kViewWidth + static_cast<size_t>(vx)];
}
uint8_t SheetPixel(const CBitmap8* b, int x, int y) { return b->Pixels[static_cast<size_t>(y) * b->Width + x]; }

TEST(NormalSignal, EachLampIsLitThirtyTicksInTurnThenNoneForThirty) {
  VeloxPlay p;
  auto* s = p.Spawn<TNormalSignal>("signal," + test::RoadAt(6, -6));
  EXPECT_EQ(s->FActive, 1);
  EXPECT_EQ(s->FHP, 0);
  EXPECT_EQ(s->FTouchBox, TRect{});
  const CBitmap8* sheet = p.g().FBitmaps->Find("stg_velox");
  // A point in each lamp's lit cell (x 112 + 16 e, y 144 of the chip sheet).
  auto lit = [&](int e) {
    return PixelAt(p, s->FX + 16 * e + 8, s->FY + 14) == SheetPixel(sheet, 112 + 16 * e + 8, 144 + 14);
  };
  for (int tick = 1; tick <= 240; ++tick) {
    p.Pass();
    const int e = tick % 120 / 30;
    EXPECT_EQ(s->FAnimIndex, e) << tick;
    for (int lamp = 0; lamp < 3; ++lamp) EXPECT_EQ(lit(lamp), lamp == e) << tick << " lamp " << lamp;
  }
  p.Pass(1000);
  EXPECT_EQ(s->FActive, 1) << "it never goes";
}

struct SpecialPlay : VeloxPlay {
  SpecialPlay() { light = Spawn<TSpecialSignal>("spsignal," + test::RoadAt(6, -6)); }
  // A still shot of a weapon kind on the middle lamp.
  test::TStillShot* ShootLight(uint8_t kind) { return Shoot(light->FX + 20, light->FY + 10, kind); }
  TSpecialSignal* light = nullptr;
};

TEST(SpecialSignal, EveryShotButTheThundersPassesThroughIt) {
  SpecialPlay p;
  ASSERT_EQ(p.light->FActive, 1);
  EXPECT_EQ(p.light->FDamageBox, (TRect{0, 0, 47, 31}));
  for (uint8_t kind : {wkBuster, wkMiniShot, wkChargeShot, wkCracker, wkFlameWheel, wkBird}) {
    test::TStillShot* shot = p.ShootLight(kind);
    const TRef<test::TStillShot> ref(shot);
    p.Pass();
    ASSERT_NE(ref.Get(), nullptr) << int{kind};
    EXPECT_EQ(shot->Reflected, 0) << int{kind};
    EXPECT_EQ(p.light->FCounter, 0) << int{kind};
    p.g().FHeroAttacks->Remove(shot);
  }
}

TEST(SpecialSignal, AThunderShotStartsItsBlinkAndLampsAndItDropsThePartOneHundredSeventyNineTicksOn) {
  SpecialPlay p;
  const CBitmap8* spsignal = p.g().FBitmaps->Find("spsignal");
  const CBitmap8* chips = p.g().FBitmaps->Find("stg_velox");
  EXPECT_EQ(p.light->FBitmap, spsignal);
  p.Pass(5);
  EXPECT_NE(PixelAt(p, p.light->FX + 8, p.light->FY + 8), SheetPixel(spsignal, 8, 8)) << "nothing drawn while waiting";
  const TRef<test::TStillShot> shot(p.ShootLight(wkStrike));
  p.Pass();  // the hit
  EXPECT_EQ(shot.Get(), nullptr) << "the shot is used up";
  EXPECT_EQ(p.light->FCounter, 1);
  EXPECT_EQ(p.light->FDamageBox, TRect{}) << "no second switch";
  const TRef<test::TStillShot> second(p.ShootLight(wkStrikeMini));
  for (int n = 2; n <= 179; ++n) {
    p.Pass();
    ASSERT_EQ(p.light->FCounter, n);
    if (n == 2) {
      EXPECT_NE(second.Get(), nullptr) << "a second thunder passes through";
      p.g().FHeroAttacks->Clear();
    }
    if (n < 60) {
      // The three lamps blink together, shown when the count mod 6 is 3 or more.
      for (int lamp = 0; lamp < 3; ++lamp)
        EXPECT_EQ(PixelAt(p, p.light->FX + 16 * lamp + 8, p.light->FY + 8) == SheetPixel(spsignal, 8, 8), n % 6 >= 3)
            << n;
    } else {
      EXPECT_EQ(p.light->FBitmap, chips) << n;
      const int e = (n - 60) % 120 / 30;
      EXPECT_EQ(p.light->FAnimIndex, e) << n;
      EXPECT_EQ(PixelAt(p, p.light->FX + 16 * e + 8, p.light->FY + 14) == SheetPixel(chips, 112 + 16 * e + 8, 158),
                e < 3)
          << n;
    }
    EXPECT_EQ(p.CountOf<TSA>(*p.g().FEnemyAttacks), 0) << n;
  }
  p.Pass();  // 179 ticks after the hit
  EXPECT_EQ(p.light->FActive, 0) << "out for good";
  ASSERT_EQ(p.CountOf<TSA>(*p.g().FEnemyAttacks), 1);
  TSA* part = p.LastOf<TSA>(*p.g().FEnemyAttacks);
  EXPECT_EQ(part->FX, p.light->FX + 16);
  EXPECT_NEAR(part->FY, p.light->FY - 16, 4) << "made 16 px above it (and hopping)";
  EXPECT_EQ(part->FKind, ikPermanent);
  EXPECT_EQ(part->FSlot, TSpecialSignal::kDropBit);
  p.Pass(300);
  EXPECT_EQ(p.CountOf<TSA>(*p.g().FEnemyAttacks), 1) << "one part only";
}

TEST(SpecialSignal, OnceThePartIsOwnedTheLightStaysOut) {
  VeloxPlay p;
  p.g().FItemSet.set(TSpecialSignal::kDropBit);
  auto* light = p.Spawn<TSpecialSignal>("spsignal," + test::RoadAt(6, -6));
  EXPECT_EQ(light->FActive, 0);
  p.Shoot(light->FX + 20, light->FY + 10, wkStrike);
  p.Pass(200);
  EXPECT_EQ(light->FCounter, 0);
  EXPECT_EQ(p.CountOf<TSA>(*p.g().FEnemyAttacks), 0);
}

TEST(SpecialSignal, TheHerosThunderStrikeSwitchesItOn) {
  SpecialPlay p;
  p.g().FBossSet.set(3);  // the thunder's boss beaten
  p.hero().FWeapon = 5;
  p.hero().FEnergy[5] = 280;
  p.Stand(p.light->FX - 60, kRoadFloor - 32);
  p.light->SetY(kRoadFloor - 32 - 4);  // at the height of his buster
  p.light->FSpawnY = p.light->FY;
  p.hero().FDir = 0;
  p.hero().FireElekronStrike();
  for (int i = 0; i < 60 && p.light->FCounter == 0; ++i) p.Pass();
  EXPECT_GT(p.light->FCounter, 0);
}

}  // namespace
}  // namespace vqx

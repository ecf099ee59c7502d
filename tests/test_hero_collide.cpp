// The hero's collision with the map, driven through the real stage tick on the fixture map:
// a table of (state, position, speed) -> (position, state, speeds) for floors, ceilings,
// ladders, slides, walk-offs, spikes, walls, the camera's limits, push chips and water; then
// the liquid surface.
#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include "engine/sound.h"
#include "tests/test_hero_fixture.h"

namespace vqx {
namespace {

using test::HeroMapLayout;
using test::HeroWorld;
using test::kStandY;

constexpr int kAny = INT_MIN;

struct Case {
  const char* name;
  int x, y, state, speedY;
  int slideTimer = 0, invul = 0;
  uint8_t hover = 0, inWater = 0;
  // Expected after one tick (kAny: not checked).
  int ex = kAny, ey = kAny, estate = kAny, espeedY = kAny, espeedX = kAny, einWater = kAny;
  const char* sound1 = nullptr;  // the key last started on channel 1 ("" none)
};

void RunCases(HeroWorld& w, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.Place(c.x, c.y, c.state, c.speedY);
    TVoltaro& h = w.hero();
    h.FSlideTimer = c.slideTimer;
    h.FInvulTimer = c.invul;
    h.FHover = c.hover;
    h.FInWater = c.inWater;
    w.g().FSE->FChannelKeys[1].clear();
    w.Tick();
    if (c.ex != kAny) {
      EXPECT_EQ(h.FX, c.ex);
    }
    if (c.ey != kAny) {
      EXPECT_EQ(h.FY, c.ey);
    }
    if (c.estate != kAny) {
      EXPECT_EQ(h.FState, c.estate);
    }
    if (c.espeedY != kAny) {
      EXPECT_EQ(h.FSpeedY, c.espeedY);
    }
    if (c.espeedX != kAny) {
      EXPECT_EQ(h.FSpeedX, c.espeedX);
    }
    if (c.einWater != kAny) {
      EXPECT_EQ(h.FInWater, c.einWater);
    }
    if (c.sound1) {
      EXPECT_EQ(w.g().FSE->FChannelKeys[1], c.sound1);
    }
  }
}

Case C(const char* name, int x, int y, int state, int speedY) { return Case{name, x, y, state, speedY}; }

TEST(HeroCollide, FloorsCeilingsLaddersSlidesAndWalls) {
  HeroWorld w;
  ASSERT_TRUE(w.Hero());
  ASSERT_EQ(w.hero().FReady, 1);
  using L = HeroMapLayout;
  std::vector<Case> cases;
  auto add = [&](Case c, auto&& set) {
    set(c);
    cases.push_back(c);
  };
  // Air: falling onto the floor lands with the feet row on the tile's top row.
  add(C("falls onto the floor", 64, 166, hsAir, 8), [](Case& c) {
    c.ey = kStandY, c.estate = hsStand, c.espeedY = 0, c.sound1 = "tyakuti";
  });
  add(C("falls above the floor", 64, 150, hsAir, 8), [](Case& c) { c.ey = 152, c.estate = hsAir, c.espeedY = 9; });
  add(C("rises in the open", 64, 100, hsAir, -8), [](Case& c) { c.ey = 98, c.estate = hsAir, c.espeedY = -7; });
  add(C("lands on chip 31 silently", L::SilentX + 16, 166, hsAir, 8), [](Case& c) {
    c.ey = kStandY, c.estate = hsStand, c.sound1 = "";
  });
  add(C("lands on a ladder's top", L::LadderX - 10, 70, hsAir, 8), [](Case& c) {
    c.ey = 96 - 31, c.estate = hsStand, c.espeedY = 0;
  });
  // The ladder's top holds him while the point at his middle (y+16) is still above the
  // ladder: with the foot probe 8 px into the top tile he lands on it; 9 or more px in he
  // falls on along the ladder (no snap up onto the top, none to a row inside the ladder).
  add(C("lands on a ladder's top 8 px into it", L::LadderX - 10, 77, hsAir, 8), [](Case& c) {
    c.ey = 96 - 31, c.estate = hsStand, c.espeedY = 0;
  });
  add(C("falls past a ladder's top 9 px into it", L::LadderX - 10, 78, hsAir, 8), [](Case& c) {
    c.ey = 80, c.estate = hsAir, c.espeedY = 9;
  });
  add(C("falls past a ladder's top 11 px into it", L::LadderX - 10, 80, hsAir, 8), [](Case& c) {
    c.ey = 82, c.estate = hsAir, c.espeedY = 9;
  });
  add(C("falls past the middle of a ladder", L::LadderX - 10, 100, hsAir, 8), [](Case& c) {
    c.ey = 102, c.estate = hsAir;
  });
  add(C("bumps his head under a ceiling", L::LowCeilingX + 20, 143, hsAir, -8), [](Case& c) {
    c.ey = (8 + 1) * 16 - 2, c.estate = hsAir, c.espeedY = 0;
  });
  add(C("bumps his head above the map's top", 64, -4, hsAir, -8), [](Case& c) {
    c.ey = -2, c.estate = hsAir, c.espeedY = 0;
  });
  // Standing and walking: the walk-off moves the cell 6 px down.
  add(C("walks off into the pit", 0, kStandY, hsStand, 0), [](Case& c) {
    c.ex = 0, c.ey = kStandY + 6, c.estate = hsAir, c.espeedY = 0;
  });
  add(C("stands on the floor", 64, kStandY, hsStand, 0), [](Case& c) {
    c.ex = 64, c.ey = kStandY, c.estate = hsStand;
  });
  // Ladders (X as the ladder grab puts it).
  add(C("climbs down onto the floor", L::LadderX - 8, kStandY, hsLadder, 0), [](Case& c) {
    c.ey = kStandY, c.estate = hsStand;
  });
  add(C("climbs up onto the ladder's top", L::LadderX - 8, 72, hsLadder, 0), [](Case& c) {
    c.ey = 96 - 31, c.estate = hsStand, c.espeedY = 0;
  });
  add(C("holds on in the ladder's middle", L::LadderX - 8, 120, hsLadder, 0), [](Case& c) {
    c.ey = 120, c.estate = hsLadder;
  });
  add(C("climbs below a ladder's lower end", L::ShortLadderX - 8, 149, hsLadder, 0), [](Case& c) {
    c.ey = 149, c.estate = hsAir, c.espeedY = 0;
  });
  add(C("no ladder at all", 64, 100, hsLadder, 0), [](Case& c) { c.estate = hsAir; });
  // Slides.
  add(C("slides off a ledge", 0, kStandY, hsSlide, 0), [](Case& c) {
    c.slideTimer = 10, c.ey = kStandY + 12, c.estate = hsAir, c.espeedY = 1;
  });
  add(C("slide under a ceiling outlasts its timer", L::CeilingX + 20, kStandY, hsSlide, 0), [](Case& c) {
    c.slideTimer = 1, c.ex = L::CeilingX + 22, c.estate = hsSlide;
  });
  add(C("slide ends with room to stand", 64, kStandY, hsSlide, 0), [](Case& c) {
    c.slideTimer = 1, c.ex = 64, c.estate = hsStand;
  });
  // Spikes kill unless he is invincible.
  add(C("stands on spikes", L::SpikesX + 14, kStandY, hsStand, 0), [](Case& c) { c.estate = hsDead; });
  add(C("lands on spikes", L::SpikesX + 14, 166, hsAir, 8), [](Case& c) { c.estate = hsDead; });
  add(C("slides onto spikes", L::SpikesX + 14, kStandY, hsSlide, 0), [](Case& c) {
    c.slideTimer = 10, c.estate = hsDead;
  });
  add(C("invincible on spikes", L::SpikesX + 14, kStandY, hsStand, 0), [](Case& c) {
    c.invul = 60, c.ey = kStandY, c.estate = hsStand;
  });
  // Walls snap him beside the tile.
  add(C("walks into a wall's left face", L::WallX - 20, kStandY, hsStand, 0), [](Case& c) {
    c.ex = L::WallX - 22, c.estate = hsStand;
  });
  add(C("walks into a wall's right face", L::WallX - 5, kStandY, hsStand, 0), [](Case& c) {
    c.ex = L::WallX + 6;
  });
  add(C("flies into a wall", L::WallX - 20, 150, hsAir, 0), [](Case& c) { c.ex = L::WallX - 22, c.estate = hsAir; });
  add(C("slides into a wall and stands", L::WallX - 20, kStandY, hsSlide, 0), [](Case& c) {
    c.slideTimer = 10, c.ex = L::WallX - 22, c.estate = hsStand;
  });
  // The camera's limits (left 0, right 2048).
  add(C("held at the left limit", -20, 100, hsAir, 0), [](Case& c) { c.hover = 1, c.ex = -10; });
  // At the right limit, which is also the map's edge: held at 2048 - 21, and then beside the
  // wall that the outside of the map is.
  add(C("held at the right limit", 2040, 100, hsAir, 0), [](Case& c) { c.hover = 1, c.ex = 2048 - 22; });
  // Push chips ("morbek4" has them).
  add(C("pushed right by a chip under his left side", L::PushX - 4, kStandY, hsStand, 0), [](Case& c) {
    c.espeedX = 40;
  });
  add(C("pushed left by a chip under his right side", L::PushX - 14, kStandY, hsStand, 0), [](Case& c) {
    c.espeedX = -40;
  });
  // Water (hovering: no fall step, only the collision).
  add(C("dives into water", L::PoolX + 28, 182, hsAir, 28), [](Case& c) {
    c.hover = 1, c.espeedY = 21, c.einWater = 1;
  });
  add(C("leaves water at -20", L::PoolX + 28, 172, hsAir, -20), [](Case& c) {
    c.hover = 1, c.inWater = 1, c.espeedY = -15, c.einWater = 0;
  });
  add(C("leaves water at -28", L::PoolX + 28, 172, hsAir, -28), [](Case& c) {
    c.hover = 1, c.inWater = 1, c.espeedY = -28, c.einWater = 0;
  });
  RunCases(w, cases);
}

TEST(HeroCollide, ThrownUpByAPushChipWithJumpHeld) {
  HeroWorld w;
  w.Place(HeroMapLayout::PushX - 4, 165, hsAir, 0);
  w.Key(90, true);  // the configured Jump key, read directly
  w.Tick();
  EXPECT_EQ(w.hero().FSpeedX, 40);
  EXPECT_EQ(w.hero().FSpeedY, -23);  // -24, then one fall step
  w.Key(90, false);
  w.Place(HeroMapLayout::PushX - 4, 165, hsAir, 0);
  w.Tick();
  EXPECT_EQ(w.hero().FSpeedY, 1);
}

TEST(HeroCollide, LiquidSurface) {
  HeroWorld w;
  TGame& g = w.g();
  TVoltaro& h = w.hero();
  g.StartLiquid(150);

  // A standing hero reaching the surface enters it and floats.
  w.Place(64, kStandY, hsStand, 0);
  w.Tick();
  EXPECT_EQ(h.FInWater, 1);
  EXPECT_EQ(h.FState, hsAir);

  // In the liquid his top rides the surface; he floats up towards it at 1 px a tick.
  w.Place(64, 140, hsAir, 0);
  h.FInWater = 1;
  w.Tick();
  EXPECT_EQ(h.FY, 150);
  w.Place(64, 160, hsAir, 0);
  h.FInWater = 1;
  w.Tick(3);
  EXPECT_LT(h.FY, 160);
  EXPECT_EQ(h.FInWater, 1);

  // Jumping out is possible only within 1 px of the surface.
  w.Place(64, 150, hsAir, 0);
  h.FInWater = 1;
  w.Tap(90);
  EXPECT_EQ(h.FInWater, 0);
  EXPECT_EQ(h.FSpeedY, -20);  // -21, then one fall step out of the liquid
  w.Place(64, 152, hsAir, 0);
  h.FInWater = 1;
  w.Tap(90);
  EXPECT_EQ(h.FInWater, 1);

  // While the surface goes down he steps out onto the floor it uncovers; not while it rises.
  g.StartLiquid(180);
  w.Place(64, 170, hsAir, 0);
  h.FInWater = 1;
  h.FHover = 1;
  w.Tick();
  EXPECT_EQ(h.FState, hsAir);
  EXPECT_EQ(h.FY, 180);  // his top is held on the surface
  g.FLiquidFalling = 1;
  w.Place(64, 170, hsAir, 0);
  h.FInWater = 1;
  h.FHover = 1;
  w.Tick();
  EXPECT_EQ(h.FState, hsStand);
  EXPECT_EQ(h.FY, kStandY);
  EXPECT_EQ(h.FInWater, 0);
  g.ClearLiquid();
}

// A bare object with a touch box, as an enemy attack would be.
class Bullet : public TRealObj {
 public:
  using TRealObj::TRealObj;
  void Action() override {}
};

TEST(HeroCollide, ShieldTouchesWithStrictOverlap) {
  HeroWorld w;
  TVoltaro& h = w.hero();
  w.Place(100, kStandY, hsStand);
  h.FGuardBox = TRect{21, 8, 26, 31};  // the shield facing right: x 121-126, y 169-192
  Bullet b(&w.g(), 0.0, 0.0);
  b.FTouchBox = TRect{0, 0, 3, 3};
  for (auto [x, y, touches] : {std::tuple{119, 170, true}, {118, 170, false}, {126, 170, false}, {125, 170, true},
                               {122, 167, true}, {122, 166, false}, {122, 192, false}, {122, 191, true}}) {
    b.SetX(x);
    b.SetY(y);
    EXPECT_EQ(h.ShieldTouches(b), touches) << x << "," << y;
  }
}

}  // namespace
}  // namespace vqx

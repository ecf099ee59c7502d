// The placeholder "morbek1" as a player meets it, through the stage tick: every path platform
// carries its rider inside the picture without a wall pushing him, and none comes down on a
// hero standing under it; after a death in the boss room the restart into section 8 shows
// the boss door as the way in does; the sill that the door's walk leaves him on holds him from
// above only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "enemies/morbek1/morbek1_platforms.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/stagedata.h"
#include "stage/hero.h"
#include "tests/test_morbek1.h"

namespace vqx {
namespace {

using test::Morbek1Play;

constexpr int kFloorStandY = 161;    // a hero standing on the floor of row 12
constexpr int kStandingHead = 8;     // his head's contact point below his Y
constexpr int kRiderAbove = 30 - 4;  // a rider's Y above the platform's (its solid box's top 4 px under it)

TEST(Morbek1Layout, EveryPathPlatformCarriesItsRiderInsideThePictureAndClearsAHeroStandingUnderIt) {
  for (int section = 0; section < 10; ++section) {
    const size_t count = [&] {
      Morbek1Play p(section, 40, false);
      return p.All<TKaiten>(*p.g().FEnemies).size();
    }();
    for (size_t i = 0; i < count; ++i) {
      SCOPED_TRACE("section " + std::to_string(section) + ", platform " + std::to_string(i));
      // The section as it is entered, every object in it; the rider put back onto the
      // platform wherever it is solid and he is not on it, for one turn of its path.
      Morbek1Play p(section, 40, false);
      TKaiten* k = p.All<TKaiten>(*p.g().FEnemies)[i];
      TVoltaro& h = p.hero();
      const TCamera& cam = p.cam();
      bool riding = false;
      int bad = 0;
      for (size_t t = 0; t < k->FPath.size() * TKaiten::kStepTicks && bad < 3; ++t) {
        if (!riding && !k->Spinning()) {
          p.Stand(k->FX + 8, k->FY - kRiderAbove);
          riding = true;
        }
        const bool rode = riding;
        const int along = h.FX - k->FX;  // the rider's X less the platform's
        p.Pass();
        // The platform inside the section's view and the map, its lowest point clear of a
        // standing hero's head.
        if (k->FX < cam.Left || k->FX + k->FWidth > cam.Right || k->FY < 0 || k->FY + k->FHeight > 224 ||
            k->FY + k->FSavedBoxes.Solid.Bottom >= kFloorStandY + kStandingHead) {
          ADD_FAILURE() << "the platform at (" << k->FX << ", " << k->FY << ") after tick " << t;
          ++bad;
        }
        if (k->Spinning() || !rode) {
          riding = false;  // spinning, it drops him: he falls
          continue;
        }
        // Carried: standing on it, inside the picture, moved with it (a pixel behind at most
        // where its path turns), nothing pushing him.
        if (h.FState != hsStand || std::abs(h.FY - (k->FY - kRiderAbove)) > 1 || std::abs(h.FX - k->FX - along) > 1 ||
            h.FY < 0) {
          ADD_FAILURE() << "the rider at (" << h.FX << ", " << h.FY << ") state " << int{h.FState}
                        << " on the platform at (" << k->FX << ", " << k->FY << ") after tick " << t;
          ++bad;
          riding = false;
        }
      }
    }
  }
}

// The door tiles of the way into the boss room: the front layer of columns 334-337.
std::vector<uint16_t> DoorTiles(TGame& g) {
  std::vector<uint16_t> chips;
  for (int c = 334; c <= 337; ++c)
    for (int row = 0; row < 14; ++row) chips.push_back(g.FrontChip(c, row));
  return chips;
}

TEST(Morbek1Layout, AfterADeathInTheBossRoomTheRestartIntoSectionEightShowsTheDoorAsTheWayInDoes) {
  Morbek1Play way(8);
  const TSceneTrigger door = way.g().FTriggers[0];
  ASSERT_EQ(door.Kind, 6) << "the section's exit is the boss door";
  const int column = door.X / 16, row = door.Y / 16;
  for (int r = row; r < row + 4; ++r) {
    EXPECT_EQ(way.g().FrontChip(column, r), door.A) << r;
    EXPECT_EQ(way.g().FrontChip(column + 1, r), kNoChip) << r;
  }
  // The restart's fix-up empties column 336 on rows 5-8: the door's second column.
  EXPECT_EQ(column + 1, 336);
  EXPECT_EQ(row, 5);

  Morbek1Play p(test::kBossRoom);
  TGame& g = p.g();
  ASSERT_EQ(g.FCheckpoint, 8);
  p.hero().TakeDamage(1000, 0, kWithKnockBack);
  ASSERT_EQ(p.hero().FState, hsDead);
  p.While([&] { return g.FSceneNo != 8 || p.hero().FState == hsDead; }, 600);
  EXPECT_EQ(DoorTiles(g), DoorTiles(way.g()));
}

// The boss door's walk leaves the hero on the sill that goes on a tile into the boss room
// (column 337, row 9). It holds him from above only: from the floor he walks under it to the
// wall, and jumps up through it onto it; from it he steps down onto the floor.
TEST(Morbek1Layout, TheSillInTheBossRoomHoldsTheHeroFromAboveOnly) {
  constexpr int kSillStandY = 144 - 31, kWallX = 5376 + 16 - 10;  // against the wall of column 336
  Morbek1Play p(test::kBossRoom, -1);
  TVoltaro& h = p.hero();
  const int hp = h.FHP;
  auto until = [&](auto done) {
    for (int i = 0; i < 200 && !done(); ++i) p.Pass();
  };
  auto standing = [&] { return h.FState == hsStand; };
  p.Stand(5440, kFloorStandY);
  p.rig.Key(37, true);
  until([&] { return h.FX <= kWallX; });
  p.rig.Key(37, false);
  EXPECT_EQ(h.FX, kWallX) << "under the sill to the wall";
  EXPECT_EQ(h.FY, kFloorStandY);
  p.rig.Key(90, true);
  p.Pass(2);
  until(standing);
  p.rig.Key(90, false);
  EXPECT_EQ(h.FY, kSillStandY) << "up through the sill onto it";
  p.rig.Key(39, true);
  until([&] { return h.FState == hsAir; });
  p.rig.Key(39, false);
  until(standing);
  EXPECT_EQ(h.FY, kFloorStandY) << "off it onto the floor";
  EXPECT_EQ(h.FHP, hp);
}

}  // namespace
}  // namespace vqx

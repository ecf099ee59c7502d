// The "nimbo" stage from its first section to its boss: right through sections 0-5 with a
// jump every 40 passes and the buster every 8 (the weather charm shot on the way brings the
// gale); in section 6 the hero waits at the clouds' pit until the nearer cloud swings down
// to its left, jumps onto it, rides it over and walks off onto the far side; then right again
// to the first meeting (9), where the buster's key turns the brother's pages, over the
// falling platforms (10) into the boss room (11). There he keeps to the room's left part,
// away from the pit at its right end (sliding back when the gale has carried him), and turns
// to the boss and fires.
#include "bosses/nimbo/nimboman.h"
#include "enemies/nimbo/sky_platforms.h"
#include "engine/game.h"
#include "stage/hero.h"
#include "tests/routes/stage_routes.h"

namespace vqx::test {

namespace {

constexpr int kCloudPit = 6, kMeeting = 9, kBossRoom = 11;
constexpr int kPitLeft = 3264, kPitRight = 3392;  // the clouds' pit
constexpr int kEdge = kPitLeft - 12;              // the hero at its left edge, one foot on the floor
constexpr int kRoomLeft = 6656;                   // the boss room; its pit at X 7008
constexpr int kHome = kRoomLeft + 24, kFarthest = kRoomLeft + 120;

const TKumo* NearerCloud(const TGame& g) {
  const TKumo* cloud = nullptr;
  for (const TKumo* c : g.FEnemies->OfType<TKumo>())
    if (!cloud || c->FSpawnX < cloud->FSpawnX) cloud = c;
  return cloud;
}

void CloudPit(RouteTick& t, RouteKeys& k) {
  const TVoltaro& h = t.h;
  const TKumo* cloud = NearerCloud(t.g);
  long long& ride = t.memo["ride"];  // 1 jumped for the cloud, 2 on it, 3 over the pit
  if (!cloud || ride == 3 || h.FX >= kPitRight) {
    ride = 3;
    k.Hold(kVkRight);
    return;
  }
  const double cloudMiddle = cloud->FX + cloud->FWidth / 2 - 16;
  if (ride == 0) {
    if (!WalkToward(t, k, kEdge, 1) || !OnFloor(h)) return;
    // The cloud swings along its circle's lower left: by the jump's landing it is at its left end.
    const int degrees = cloud->FPhase / 10;
    if (degrees >= 105 && degrees <= 150) {
      k.Hold(kVkJump);
      ride = 1;
    }
    return;
  }
  if (ride == 1) {
    if (h.FState == hsAir) {
      HoldJumpWhileRising(t, k);
      WalkToward(t, k, cloudMiddle, 2);
    } else if (OnFloor(h)) {
      ride = h.FY < 150 ? 2 : 0;  // on the cloud, or back on the floor for another try
    }
    return;
  }
  // On the cloud: to its middle, carried over, and off it onto the far side once it is there.
  if (cloud->FX + cloud->FSolidBox.Right >= kPitRight + 24)
    k.Hold(kVkRight);
  else
    WalkToward(t, k, cloudMiddle, 6);
}

void BossRoom(RouteTick& t, RouteKeys& k) {
  const TNimboMan* boss = nullptr;
  for (const TNimboMan* b : t.g.FEnemies->OfType<TNimboMan>()) boss = b;
  const TVoltaro& h = t.h;
  if (!boss || boss->FHP <= 0 || h.FControl != 1) return;
  // Carried right by the gale: slid back to the left.
  if (h.FX > kFarthest) {
    if (h.FDir == 0) {
      k.Hold(kVkLeft);
    } else if (OnFloor(h) && t.inSection % 2 == 0) {
      k.Hold(kVkDown);
      k.Hold(kVkJump);
    }
    if (h.FState != hsSlide) k.Hold(kVkLeft);
    return;
  }
  if (OnFloor(h) && h.FX > kHome + 24) k.Hold(kVkLeft);
  FaceToward(t, k, boss->FX + boss->FWidth / 2 - 16);
  Fire(t, k);
}

void Keys(RouteTick& t, RouteKeys& k) {
  if (t.section == kCloudPit) return CloudPit(t, k);
  if (t.section == kBossRoom) return BossRoom(t, k);
  k.Hold(kVkRight);
  if (t.section != kMeeting) JumpNowAndThen(t, k);
  Fire(t, k);
}

}  // namespace

std::vector<StageRoute> NimboRoutes() {
  return {{"nimbo",
           "nimbo",
           3,
           0,
           Keys,
           {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
           {{0, "TTeruteru"},
            {0, "TKumo"},
            {1, "TAvinnoA"},
            {1, "TSinuro"},
            {2, "TNubelo"},
            {3, "THennobo"},
            {4, "TGardo"},
            {5, "TBohuu"},
            {6, "TKumo"},
            {9, "TNimboScarlo"},
            {10, "TNimboAsiba"},
            {11, "TNimboMan"}},
           11500}};
}

}  // namespace vqx::test

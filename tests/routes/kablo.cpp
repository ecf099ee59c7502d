// The "kablo" stage from its first section to its boss: right through sections 0-5 with a
// jump every 40 passes and the buster every 8; in the crab's room (6) the hero stands and
// fires until the crab's end floods the next room (7). There he rides the liquid's surface to
// the ladder, jumps out of the liquid and takes the ladder on the same tick, climbs to the
// ledge at its top and walks right to the exit; then right again through sections 8-13 into
// the boss room (14). There he keeps to the room's left part, steps away from the rising
// bubbles before they carry him up, mashes out of a bubble that traps him, and turns to the
// boss and fires.
#include <cmath>

#include "bosses/kablo/kabloman.h"
#include "engine/game.h"
#include "stage/hero.h"
#include "tests/routes/stage_routes.h"

namespace vqx::test {

namespace {

constexpr int kCrabRoom = 6, kFlooded = 7, kBossRoom = 14;
constexpr int kLadderX = 1856 - 8;                  // the hero on the flooded room's ladder (column 116)
constexpr int kRoomLeft = 3600, kRoomRight = 3800;  // where the hero keeps in the boss room
constexpr int kHome = 3624;                         // his place there

void Flooded(RouteTick& t, RouteKeys& k) {
  const TVoltaro& h = t.h;
  if (h.FState == hsLadder) {
    k.Hold(kVkUp);
    return;
  }
  if (h.FY > 400) {
    // A jump out of the liquid and the ladder taken on the same tick: both keys go down
    // together (every other tick until he holds the ladder).
    if (WalkToward(t, k, kLadderX, 1) && t.inSection % 2 == 0) {
      k.Hold(kVkUp);
      k.Hold(kVkJump);
    }
    return;
  }
  k.Hold(kVkRight);
}

void BossRoom(RouteTick& t, RouteKeys& k) {
  const TKabloMan* boss = nullptr;
  for (const TKabloMan* b : t.g.FEnemies->OfType<TKabloMan>()) boss = b;
  const TVoltaro& h = t.h;
  if (!boss || boss->FHP <= 0 || h.FControl != 1) return;
  // Trapped in a bubble: every key of the five pressed on every other tick.
  if (Sees(t.g, "THazaroBubble")) {
    if (t.inSection % 2 == 0)
      for (int vk : {kVkUp, kVkDown, kVkLeft, kVkRight, kVkJump}) k.Hold(vk);
    return;
  }
  // A rising bubble under him or about to rise there: away from it, into the room.
  for (const TTateAwa* a : t.g.FEnemyAttacks->OfType<TTateAwa>()) {
    if (a->FAnimIndex == taBurst || std::abs(a->FX - h.FX) >= 28 || a->FY + 10 < h.FY + 16) continue;
    double away = a->FX <= h.FX ? h.FX + 40 : h.FX - 40;
    if (away > kRoomRight) away = h.FX - 40;
    if (away < kRoomLeft) away = h.FX + 40;
    long long& target = t.memo["away"];
    if (target == 0) target = static_cast<long long>(away);
    WalkToward(t, k, static_cast<double>(target), 2);
    return;
  }
  t.memo["away"] = 0;
  if (h.FState == hsStand || h.FState == hsWalk) {
    if (!WalkToward(t, k, kHome, 24)) return;
  }
  FaceToward(t, k, boss->FX + boss->FWidth / 2 - 16);
  Fire(t, k);
}

void Keys(RouteTick& t, RouteKeys& k) {
  if (t.section == kFlooded) return Flooded(t, k);
  if (t.section == kBossRoom) return BossRoom(t, k);
  if (t.section != kCrabRoom || !Sees(t.g, "TChelaro")) k.Hold(kVkRight);
  JumpNowAndThen(t, k);
  Fire(t, k);
}

}  // namespace

std::vector<StageRoute> KabloRoutes() {
  return {{"kablo",
           "kablo",
           7,
           0,
           Keys,
           {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
           {{6, "TChelaro"}, {6, "TBossEnd"}, {7, "TSibuki"}, {14, "TKabloMan"}},
           8500}};
}

}  // namespace vqx::test

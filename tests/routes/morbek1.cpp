// The first fortress stage from its first section: right over the floor panels and under the
// path platforms (sections 0-5) into the rival's room (6). There the hero keeps clear of the
// rival, foreseeing his jumps from where he is and how he moves and his shots from where they
// fly, standing to fire at him whenever nothing comes, until the rival has beamed away; then
// right through his door, sections 7 and 8 (up the steps to the boss door) into the
// strong-arm robot's room (9), where he steps off the door's sill and stays at the room's
// left. A jump every 40 passes and the buster every 8 on the way.
#include "bosses/kresh/morbek1_kresh.h"
#include "engine/actor_steps.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "stage/hero.h"
#include "tests/routes/dodge.h"
#include "tests/routes/stage_routes.h"

namespace vqx::test {

namespace {

constexpr int kRivalRoom = 6, kBossRoom = 9;
constexpr int kFloorY = 161;  // the hero's Y on the floor of tile row 12
constexpr int kHorizon = 48;
constexpr double kChargedSpeed = 5;  // his charged shot's px a pass in this stage
// The rival's room: where the hero can stand (the view's left edge, the wall before the door).
constexpr DodgeRoom kRoom{3836, 4058};

// Where the rival will be: his fall and his step across the room as his own rules make them
// (turning at a wall, landing on the floor), then standing where he landed.
struct RivalAt {
  double x, y;
  bool air;
  int standing;  // passes into his stand on the floor (0 in the air)
};

std::vector<RivalAt> RivalPath(const TGame& g, const TMorbek1Kresh& r) {
  std::vector<RivalAt> path;
  double x = r.FExactX, y = r.FExactY;
  int vy = r.FSpeedY;
  uint8_t dir = r.FMoveDir;
  bool air = r.FAnimIndex == mkAir;
  // His stand: three passes of landing, then the passes of his counter.
  int standing = r.FAnimIndex == mkLanding ? r.FAnimTick : r.FAnimIndex == mkStand ? 3 + r.FCounter : 0;
  const bool across = r.FState == TMorbek1Kresh::ksRetreat || r.FMoveOn;
  for (int i = 0; i < kHorizon; ++i) {
    if (air) {
      y += vy / 4.0;
      if (vy < 28) ++vy;
      const int ix = static_cast<int>(x), iy = static_cast<int>(y);
      if (g.IsTileBlocked(ix + 16, iy + 47) || g.IsTileBlocked(ix + 31, iy + 47)) {
        y = SnapOntoTile(iy, 47);
        air = false;
        standing = 0;
      } else {
        if (across) x += dir == 0 ? 1.4 : -1.4;
        const int bx = static_cast<int>(x) + (dir == 0 ? 33 : 14);
        if (g.IsTileBlocked(bx, iy + 21) || g.IsTileBlocked(bx, iy + 34) || g.IsTileBlocked(bx, iy + 47))
          dir = dir == 0 ? 1 : 0;
      }
    } else {
      ++standing;
    }
    path.push_back({x, y, air, air ? 0 : standing});
  }
  return path;
}

// The pass of his stand on which he looks for the hero (his counter's tenth).
constexpr int kStandShot = 3 + 10;

void RivalFight(RouteTick& t, RouteKeys& k, const TMorbek1Kresh& r) {
  const TVoltaro& h = t.h;
  if (!h.FControl) return;
  const bool fighting = r.FState == TMorbek1Kresh::ksDuel;
  const std::vector<RivalAt> rival = RivalPath(t.g, r);
  DodgeTrack body;
  for (const RivalAt& a : rival) body.push_back(RectIsSet(r.FTouchBox) ? BoxAt(a.x, a.y, r.FTouchBox) : Box{});
  std::vector<DodgeTrack> dangers{body};
  AddRivalShotsInFlight(t.g, kChargedSpeed, kHorizon, dangers);
  // His charged shot from the long stand, once he glows with the full charge.
  const double hero = h.FX + 16;
  if (fighting && r.FJumps == 6 && r.FCharge >= TMorbek1Kresh::kChargeShotAt)
    for (size_t i = 0; i < rival.size(); ++i)
      if (!rival[i].air && rival[i].standing == kStandShot) {
        dangers.push_back(
            RivalShotTrack(static_cast<int>(i), rival[i].x, rival[i].y, h.FX, true, kChargedSpeed, kHorizon));
        break;
      }
  // His plain shot, once the hero's way makes him level with it: in the air on any pass, on
  // the floor on his stand's look, each 50 passes at most.
  const DodgeReaction plain = [&](const std::vector<DodgeStep>& way, std::vector<DodgeTrack>& more) {
    if (!fighting || r.FCharge != 0) return;
    int wait = r.FBusterWait;
    for (size_t i = 0; i < way.size() && i < rival.size(); ++i) {
      if (wait > 0) --wait;
      const RivalAt& a = rival[i];
      const bool looks = a.air || a.standing == kStandShot;
      if (wait > 0 || !looks || std::abs(a.y + 16 - way[i].y) > 10) continue;
      more.push_back(RivalShotTrack(static_cast<int>(i), a.x, a.y, way[i].x, false, kRivalBusterSpeed, kHorizon));
      wait = 50;
    }
  };
  // Clear of all that, he keeps away from where the rival lands.
  double lands = rival.back().x + 24;
  for (const RivalAt& a : rival)
    if (!a.air) {
      lands = a.x + 24;
      break;
    }
  const int away = lands < hero ? 1 : -1;
  const DodgeChoice c = ChooseDodge(t, kRoom, dangers, kHorizon, away, lands, plain);
  HoldDodge(t, k, kRoom, c);
  if (c.walk == 0) FaceToward(t, k, r.FX + 24);
  Fire(t, k);
}

void Keys(RouteTick& t, RouteKeys& k) {
  const int s = t.section;
  if (s == kRivalRoom) {
    if (const TMorbek1Kresh* r = FirstOf<TMorbek1Kresh>(*t.g.FEnemies); r && r->FActive) {
      RivalFight(t, k, *r);
      return;
    }
  }
  // Into the boss room, and there off the door's sill, from where his shots pass over the
  // robot's head, down onto the floor.
  if (s <= 8 || (s == kBossRoom && t.h.FY < kFloorY && OnFloor(t.h))) k.Hold(kVkRight);
  JumpNowAndThen(t, k);
  Fire(t, k);
}

}  // namespace

std::vector<StageRoute> Morbek1Routes() {
  return {{"morbek1",
           "morbek1",
           -1,
           1,
           Keys,
           {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
           {{0, "TPanel"}, {6, "TMorbek1Kresh"}, {9, "TBrumoman"}},
           15000}};
}

}  // namespace vqx::test

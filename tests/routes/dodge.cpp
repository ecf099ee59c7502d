#include "tests/routes/dodge.h"

#include <algorithm>
#include <cmath>

#include "engine/game.h"
#include "stage/hero.h"

namespace vqx::test {

namespace {

// The hero's touch box at (x, y): standing or in the air.
DodgeBox HeroBox(double x, double y, bool air) {
  return air ? DodgeBox{x + 10, y + 3, x + 21, y + 25} : DodgeBox{x + 10, y + 9, x + 21, y + 31};
}

constexpr int kJumpSpeed = -20;  // quarter pixels a pass
constexpr int kJumpDrop = 5;     // the air cell sits this much lower
constexpr double kWalk = 1.4;

}  // namespace

DodgeChoice ChooseDodge(const RouteTick& t, const DodgeRoom& room, const std::vector<DodgeTrack>& dangers, int horizon,
                        int prefer, double keepFrom, const DodgeReaction& react) {
  const TVoltaro& h = t.h;
  const bool inAir = h.FState == hsAir;
  const int maxFall = room.gravityTicks > 1 ? 21 : 28;
  // The passes after which he presses Jump (-1: not at all).
  static constexpr int kJumpAt[] = {-1, 0, 3, 6, 10, 16};
  DodgeChoice best;
  double bestCost = 1e18;
  for (int walk : {0, -1, 1})
    for (int jumpAt : kJumpAt) {
      if (inAir && jumpAt >= 0) continue;
      double x = h.FX, y = h.FY;
      bool air = inAir;
      int vy = h.FSpeedY;
      std::vector<DodgeStep> path;
      for (int i = 0; i < horizon; ++i) {
        if (!air && i == jumpAt) {
          y += kJumpDrop;
          vy = kJumpSpeed;
          air = true;
        }
        x = std::clamp(x + walk * kWalk, room.minX, room.maxX);
        if (air) {
          y += vy / 4.0;
          if (vy < maxFall && (room.gravityTicks == 1 || (t.g.FTick + static_cast<unsigned>(i)) % 2 == 0)) ++vy;
          if (vy > 0 && y >= room.floorY) {
            y = room.floorY;
            air = false;
          }
        }
        path.push_back({x, y, air});
      }
      std::vector<DodgeTrack> more;
      if (react) react(path, more);
      int clear = horizon;
      for (int i = 0; i < horizon && clear == horizon; ++i) {
        const DodgeBox box =
            HeroBox(path[static_cast<size_t>(i)].x, path[static_cast<size_t>(i)].y, path[static_cast<size_t>(i)].air);
        for (const std::vector<DodgeTrack>* list : {&dangers, static_cast<const std::vector<DodgeTrack>*>(&more)})
          for (const DodgeTrack& d : *list)
            if (static_cast<size_t>(i) < d.size() && box.Meets(d[static_cast<size_t>(i)])) clear = i;
      }
      double cost = (horizon - clear) * 1000.0;
      if (jumpAt == 0) cost += 20;
      if (jumpAt > 0) cost += 4;
      if (walk != 0) cost += walk == prefer ? 3 : 8;
      if (keepFrom > -1e8) cost += std::max(0.0, 64 - std::abs(x + 16 - keepFrom));
      if (cost < bestCost) {
        bestCost = cost;
        best = {walk, jumpAt == 0, clear};
      }
    }
  return best;
}

void HoldDodge(const RouteTick& t, RouteKeys& k, const DodgeChoice& c) {
  if (c.walk < 0) k.Hold(kVkLeft);
  if (c.walk > 0) k.Hold(kVkRight);
  if (c.jump && OnFloor(t.h)) k.Hold(kVkJump);
  HoldJumpWhileRising(t, k);
}

DodgeTrack ShotTrackFrom(int from, double x, double y, const TRect& box, double step, int horizon) {
  DodgeTrack track(static_cast<size_t>(std::max(0, std::min(from, horizon))));
  for (int i = from; i < horizon; ++i) {
    const double at = x + step * (i - from);
    track.push_back({at + box.Left, y + box.Top, at + box.Right, y + box.Bottom});
  }
  return track;
}

DodgeTrack ShotTrack(const TRealObj& shot, double speed, int horizon) {
  DodgeTrack track;
  const TRect& b = shot.FTouchBox;
  const double step = shot.FDir == 0 ? speed : -speed;
  for (int i = 1; i <= horizon; ++i)
    track.push_back({shot.FExactX + step * i + b.Left, shot.FExactY + b.Top, shot.FExactX + step * i + b.Right,
                     shot.FExactY + b.Bottom});
  return track;
}

}  // namespace vqx::test

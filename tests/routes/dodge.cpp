#include "tests/routes/dodge.h"

#include <algorithm>
#include <cmath>

#include "bosses/kresh/morbek1_kresh.h"
#include "engine/actor_steps.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/geometry.h"
#include "stage/hero.h"

namespace vqx::test {

namespace {

// The hero's touch box at (x, y): standing or in the air.
Box HeroBox(double x, double y, bool air) { return BoxAt(x, y, air ? kHeroAirBox : kHeroStandBox); }

// The hero's pass against the map, after his step across, as his collision makes it: the
// view's limits, the walls by his side probes, and in the air his fall (`gravity`: his fall
// speed grows this pass), a ceiling over his head and the floor under his feet; on the floor
// he walks off an edge.
void MapCollide(const TGame& g, bool& air, double& x, double& y, int& vy, int maxFall, bool gravity) {
  const TCamera& cam = *g.FCamera;
  x = std::clamp(x, cam.Left - 10.0, cam.Right - 21.0);
  const auto blocked = [&](double px, double py) {
    return g.IsTileBlocked(static_cast<int>(px), static_cast<int>(py));
  };
  static constexpr int kAirRows[] = {3, 15, 24}, kStandRows[] = {9, 20, 30};
  bool left = false, right = false;
  for (int r : air ? kAirRows : kStandRows) {
    left = left || blocked(x + 10, y + r);
    right = right || blocked(x + 21, y + r);
  }
  if (left)
    x = static_cast<int>(x + 10) / 16 * 16 + 6;
  else if (right)
    x = static_cast<int>(x + 21) / 16 * 16 - 22;
  if (!air) {
    if (!blocked(x + 10, y + 31) && !blocked(x + 21, y + 31)) {
      y += 6;
      vy = 0;
      air = true;
    }
    return;
  }
  y += vy / 4.0;
  if (gravity && vy < maxFall) ++vy;
  if (vy < 0 && (blocked(x + 10, y + 2) || blocked(x + 21, y + 2))) {
    vy = 0;
    y = (static_cast<int>(y + 2) / 16 + 1) * 16 - 2;
  } else if (vy > 0 && (blocked(x + 10, y + 25) || blocked(x + 21, y + 25))) {
    y = SnapOntoTile(static_cast<int>(y), 31);
    vy = 0;
    air = false;
  }
}

}  // namespace

DodgeChoice ChooseDodge(const RouteTick& t, const DodgeRoom& room, const std::vector<DodgeTrack>& dangers, int horizon,
                        int prefer, double keepFrom, const DodgeReaction& react) {
  const TVoltaro& h = t.h;
  const TGame& g = t.g;
  const bool inAir = h.FState == hsAir;
  const int maxFall = room.gravityTicks > 1 ? 21 : 28;
  // The passes after which he presses Jump (-1: not at all), and how long he holds it: for
  // the jump's full height, or a short hop. In the air: Jump kept while he rises, or let go.
  static constexpr int kJumpAt[] = {-1, 0, 3, 6, 10, 16, 24, 32, 42};
  static constexpr int kFull = 1 << 20, kHop = 6;
  const bool rising = inAir && h.FSpeedY < 0;
  DodgeChoice best;
  double bestCost = 1e18;
  for (int walk : {0, -1, 1})
    for (int jumpAt : kJumpAt)
      for (int hold : {kFull, kHop}) {
        if (inAir && jumpAt >= 0) continue;
        if (jumpAt < 0 && hold != kFull && !rising) continue;
        // In the air, "hold" kFull keeps Jump held, kHop lets it go now.
        const int cutAt = inAir ? (hold == kFull ? -1 : 0) : (jumpAt >= 0 && hold != kFull ? jumpAt + hold : -1);
        double x = h.FX, y = h.FY;
        bool air = inAir;
        int vy = h.FSpeedY;
        std::vector<DodgeStep> path;
        for (int i = 0; i < horizon; ++i) {
          if (!air && i == jumpAt) {
            y += kHeroJumpDrop;
            vy = kHeroJumpSpeed;
            air = true;
          }
          if (air && i == cutAt && vy < 0) vy = 0;
          x = std::clamp(x + walk * kHeroWalk, room.minX, room.maxX);
          MapCollide(g, air, x, y, vy, maxFall,
                     room.gravityTicks == 1 || (g.FTick + static_cast<unsigned>(i)) % 2 == 0);
          path.push_back({x, y, air});
        }
        std::vector<DodgeTrack> more;
        react(path, more);
        int clear = horizon;
        for (int i = 0; i < horizon && clear == horizon; ++i) {
          const Box box =
              HeroBox(path[static_cast<size_t>(i)].x, path[static_cast<size_t>(i)].y, path[static_cast<size_t>(i)].air);
          for (const std::vector<DodgeTrack>* list : {&dangers, static_cast<const std::vector<DodgeTrack>*>(&more)})
            for (const DodgeTrack& d : *list)
              if (static_cast<size_t>(i) < d.size() && box.Meets(d[static_cast<size_t>(i)])) clear = i;
        }
        double cost = (horizon - clear) * 1000.0;
        if (jumpAt == 0) cost += 20;
        if (jumpAt > 0) cost += 4;
        if (hold != kFull) cost += 2;
        if (walk != 0) cost += walk == prefer ? 3 : 8;
        cost += std::max(0.0, 64 - std::abs(x + 16 - keepFrom));
        if (cost < bestCost) {
          bestCost = cost;
          best = {walk, jumpAt == 0, hold != kFull && (jumpAt == 0 || inAir)};
        }
      }
  return best;
}

void HoldDodge(const RouteTick& t, RouteKeys& k, const DodgeRoom& room, const DodgeChoice& c) {
  if (c.walk < 0 && t.h.FX > room.minX) k.Hold(kVkLeft);
  if ((c.walk > 0 && t.h.FX < room.maxX) || t.h.FX < room.minX) k.Hold(kVkRight);
  // The pass of his last hop's start (-1: his last jump was a full one, or none yet).
  long long& hop = t.memo.try_emplace("hop", -1).first->second;
  if (c.jump && OnFloor(t.h)) {
    k.Hold(kVkJump);
    hop = c.hop ? t.inStage : -1;
  } else if (!c.hop && (hop < 0 || t.inStage - hop < 6)) {
    HoldJumpWhileRising(t, k);
  }
}

void ChargeAt(const RouteTick& t, RouteKeys& k, const TRealObj& target) {
  const TVoltaro& h = t.h;
  const TRect& d = target.FDamageBox;
  const bool ahead = (target.FX + (d.Left + d.Right) / 2 > h.FX + 16) == (h.FDir == 0);
  int top = 0, bottom = 0;
  ShotLine(h, 0, top, bottom);
  const bool level = bottom >= target.FY + d.Top && top <= target.FY + d.Bottom;
  if (h.FCharge < 90 || !RectIsSet(d) || !ahead || !level) k.Hold(kVkAttack);
}

DodgeTrack ShotTrackFrom(int from, double x, double y, const TRect& box, double step, int horizon) {
  DodgeTrack track(static_cast<size_t>(std::max(0, std::min(from, horizon))));
  for (int i = from; i < horizon; ++i) track.push_back(BoxAt(x + step * (i - from), y, box));
  return track;
}

DodgeTrack ShotTrack(const TRealObj& shot, double speed, int horizon) {
  const double step = shot.FDir == 0 ? speed : -speed;
  return ShotTrackFrom(0, shot.FExactX + step, shot.FExactY, shot.FTouchBox, step, horizon);
}

DodgeTrack RivalShotTrack(int pass, double x, double y, double heroX, bool charged, double speed, int horizon) {
  static constexpr TRect kChargedBox{0, 5, 31, 26}, kPlainBox{8, 13, 22, 18};
  const bool left = x + 16 >= heroX;
  const double from = charged ? (left ? x - 13 : x + 29) : (left ? x - 6 : x + 23);
  return ShotTrackFrom(pass + 1, from, y + 18, charged ? kChargedBox : kPlainBox, left ? -speed : speed, horizon);
}

void AddRivalShotsInFlight(const TGame& g, double chargedSpeed, int horizon, std::vector<DodgeTrack>& dangers) {
  for (const TKreshBuster* s : g.FEnemyAttacks->OfType<TKreshBuster>())
    dangers.push_back(ShotTrack(*s, kRivalBusterSpeed, horizon));
  for (const TKreshShot* s : g.FEnemyAttacks->OfType<TKreshShot>())
    dangers.push_back(ShotTrack(*s, chargedSpeed, horizon));
}

}  // namespace vqx::test

/*
 * Gathers the stages' routes into one list and gives the key choices the routes share. The list
 * holds the front route of each stage, then the remaining ones, and the lookups read from it. The
 * key helpers keep no state: they add held keys to the caller's RouteKeys and time their taps by
 * the tick's stage pass count, so several can act in one pass.
 */
#include "tests/routes/route.h"

#include <stdexcept>

#include "engine/game.h"
#include "stage/boss.h"
#include "stage/hero.h"
#include "tests/routes/stage_routes.h"

namespace vqx::test {

const std::vector<StageRoute>& StageRoutes() {
  // Built on the first call and kept until exit, so the references and pointers that RouteNamed
  // and MainRoutes hand out stay valid.
  static const std::vector<StageRoute> routes = [] {
    std::vector<StageRoute> mains, sides;
    for (std::vector<StageRoute> (*stage)() :
         {HoppoRoutes, GlacioRoutes, RendoRoutes, NimboRoutes, ScrapoRoutes, VeloxRoutes, KabloRoutes, DuskelRoutes,
          Morbek1Routes, Morbek2Routes, Morbek3Routes, Morbek4Routes}) {
      std::vector<StageRoute> ways = stage();
      // Needs at least one route from each stage, as front() on an empty vector is undefined.
      mains.push_back(ways.front());
      sides.insert(sides.end(), ways.begin() + 1, ways.end());
    }
    mains.insert(mains.end(), sides.begin(), sides.end());
    return mains;
  }();
  return routes;
}

const StageRoute& RouteNamed(const std::string& name) {
  for (const StageRoute& r : StageRoutes())
    if (r.name == name) return r;
  throw std::out_of_range("no route " + name);
}

std::vector<const StageRoute*> MainRoutes() {
  std::vector<const StageRoute*> mains;
  for (const StageRoute& r : StageRoutes())
    if (r.name == r.stage) mains.push_back(&r);
  return mains;
}

bool WalkToward(const RouteTick& t, RouteKeys& k, double x, double slack) {
  if (t.h.FX < x - slack) {
    k.Hold(kVkRight);
    return false;
  }
  if (t.h.FX > x + slack) {
    k.Hold(kVkLeft);
    return false;
  }
  return true;
}

void FaceToward(const RouteTick& t, RouteKeys& k, double x) {
  // With FX 100 and FDir 0, x = 115 is behind and 116 is not. The turn may wait up to 18 passes
  // for the next tap.
  const bool behind = t.h.FDir == 0 ? x < t.h.FX + 16 : x > t.h.FX + 16;
  if (behind && t.inStage % 20 < 2) k.Hold(t.h.FDir == 0 ? kVkLeft : kVkRight);
}

const char* BossClass(int boss) {
  static const char* const kClasses[9] = {"THoppoMan", "TGlacioMan", "TRendoMan", "TNimboMan", "",
                                          "TScrapoMan", "TVeloxMan", "TKabloMan", "TDuskelMan"};
  return boss >= 0 && boss < 9 ? kClasses[boss] : "";
}

void Fire(const RouteTick& t, RouteKeys& k) { k.Pulse(kVkAttack, t.inStage, 8, 3); }

void JumpNowAndThen(const RouteTick& t, RouteKeys& k) { k.Pulse(kVkJump, t.inStage, 40, 20); }

void RunRight(const RouteTick& t, RouteKeys& k) {
  k.Hold(kVkRight);
  JumpNowAndThen(t, k);
  Fire(t, k);
}

void HoldJumpWhileRising(const RouteTick& t, RouteKeys& k) {
  if (t.h.FState == hsAir && t.h.FSpeedY < 0) k.Hold(kVkJump);
}

void FaceBoss(const RouteTick& t, RouteKeys& k) {
  if (const TBoss* b = t.g.FCurrentBoss; b && t.h.FControl) FaceToward(t, k, b->FX + b->FWidth / 2);
}

bool OnFloor(const TVoltaro& h) { return h.FState == hsStand || h.FState == hsWalk; }

}  // namespace vqx::test

/*
 * Judges a stage's layout by probing map tiles at fixed offsets in the hero's cell, comparing the
 * camera with its limits, and stepping play one pass at a time. The tile and camera checks only
 * read the state given to them and feed the steppers, which advance the StagePlay they are handed
 * and leave it where they ended. StandStill gathers a Stood record pass by pass, Describe words
 * it, and StandFault and RestartFault return that text, with an empty string meaning no fault.
 */
#include "tests/layout_checks.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/geometry.h"
#include "tests/routes/route.h"

namespace vqx::test {

std::string ShippedConfig() {
  // A file that does not open leaves the stream empty, so the result is an empty string and not an
  // error.
  std::ifstream in(ContentDir() + "/config.ini", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

namespace {

// The Y of the probes that HeroInSolid tests: a hero on his feet has his head (2) and his
// walls' (9, 20, 30); in the air, on a ladder or sliding, his head, middle and feet.
constexpr int kStandingProbeY[] = {2, 9, 20, 30};
constexpr int kOtherProbeY[] = {2, 15, 25};

template <size_t N>
bool ProbesClear(const TGame& g, int x, int y, const int (&probeY)[N]) {
  for (int dx : kHeroProbeX)
    for (int dy : probeY)
      if (g.IsTileBlocked(x + dx, y + dy)) return false;
  return true;
}

// A floor under a foot probe at (x, feet).
bool FloorAt(const TGame& g, int x, int feet) {
  // Spikes are ruled out before the blocked test, so a spike tile that also blocks is no floor.
  if (g.IsSpikeTile(x, feet)) return false;
  if (g.IsTileBlocked(x, feet)) return true;
  // The tile 16 px higher must be open, so only the top of a ladder holds him, not its middle.
  return g.IsLadderTile(x, feet) && g.IsTileOpen(x, feet - 16);
}

}  // namespace

bool BodyClearAt(const TGame& g, int x, int y) { return ProbesClear(g, x, y, kStandingProbeY); }

bool FloorUnderAt(const TGame& g, int x, int y) {
  for (int dx : kHeroProbeX)
    if (FloorAt(g, x + dx, y + 31)) return true;
  return false;
}

bool HeroInSolid(const TGame& g, const TVoltaro& h) {
  // The probe set must follow his state: the standing set reaches down to 30, the other stops at
  // 25.
  return OnFloor(h) ? !BodyClearAt(g, h.FX, h.FY) : !ProbesClear(g, h.FX, h.FY, kOtherProbeY);
}

bool HeroOnFloor(const TGame& g, const TVoltaro& h) {
  if (!OnFloor(h)) return false;
  // A solid object is not in the tile map, so FOnSolid has to answer before the tiles under him
  // are asked.
  return g.FOnSolid != 0 || FloorUnderAt(g, h.FX, h.FY);
}

bool HeroInView(const TCamera& cam, const TVoltaro& h, int slackY) {
  return h.FX + 10 >= cam.X && h.FX + 21 <= cam.X + 256 && h.FY >= cam.Y - slackY && h.FY + 32 <= cam.Y + 224 + slackY;
}

bool HeroShows(const TCamera& cam, const TVoltaro& h) {
  // With the view's top at 0, FY may run from -24 (his lowest 8 rows show) to 216 (his highest 8
  // rows).
  return h.FX + 21 >= cam.X && h.FX + 10 < cam.X + 256 && h.FY + 32 >= cam.Y + 8 && h.FY <= cam.Y + 224 - 8;
}

std::optional<int> StandingY(const TGame& g, int x, int fromY, int toY) {
  // Adding 15 before dividing rounds up to the next tile top: fromY 2 gives 48 / 16 = row 3 and y
  // = 17. There the foot probe at y + 31 = 48 is in the floor's first pixel row, and the wall
  // probe at y + 30 = 47 is still above it.
  for (int row = (fromY + 31 + 15) / 16; row * 16 - 31 <= toY; ++row) {
    const int y = row * 16 - 31;
    if (y < fromY) continue;
    if (FloorUnderAt(g, x, y) && BodyClearAt(g, x, y)) return y;
  }
  return std::nullopt;
}

// Equality passes: limits exactly 256 x 224 apart hold one view that cannot scroll.
bool HoldsAView(const TCamera& cam) { return cam.Left <= cam.Right - 256 && cam.Top <= cam.Bottom - 224; }

std::string LimitsText(const TCamera& cam) {
  return "L" + std::to_string(cam.Left) + " T" + std::to_string(cam.Top) + " R" + std::to_string(cam.Right) + " B" +
         std::to_string(cam.Bottom);
}

std::string SectionsWithNoView(const std::string& stage, int sections) {
  std::string none;
  for (int n = 0; n < sections; ++n) {
    // A new play for each section, so nothing carries over from the one before.
    StagePlay p;
    p.EnterPlaying(stage, n);
    if (!HoldsAView(p.cam())) none += (none.empty() ? "" : "; ") + stage + " " + std::to_string(n) + ": " + LimitsText(p.cam());
  }
  return none;
}

bool InDoor(const TGame& g) {
  for (const TSceneTrigger& t : g.FTriggers)
    if ((t.Kind == 6 || t.Kind == 7) && t.Counter > 0) return true;
  return false;
}

void ViewWatch::After(const TGame& g) {
  const TCamera& cam = *g.FCamera;
  const TVoltaro& h = *g.FVoltaro;
  auto where = [&] {
    return "pass " + std::to_string(passes) + " in section " + std::to_string(g.FSceneNo) + ", the hero at " +
           At(h.FX, h.FY) + ", the view at " + At(cam.X, cam.Y);
  };
  if (started_) {
    ++passes;
    // The larger of the two axes, not their sum: 3 px across and 4 px down make a step of 4.
    const int step = std::max(std::abs(cam.X - x_), std::abs(cam.Y - y_));
    // Reads x_ and y_ as the last pass left them, so it must be used before they are updated
    // below.
    auto at = [&] { return where() + ", from " + At(x_, y_); };
    if (step > largest.px) largest = {step, at()};
    if (step > largestButDoors.px && !InDoor(g)) largestButDoors = {step, at()};
  }
  started_ = true;
  x_ = cam.X;
  y_ = cam.Y;
  if (limits.empty() && !HoldsAView(cam)) limits = where() + ": limits " + LimitsText(cam);
  // Without a touch box set, the standing box stands in for his body.
  const TRect b = RectIsSet(h.FTouchBox) ? h.FTouchBox : kHeroStandBox;
  if (outside.empty() && (h.FX + b.Left < cam.X - slackX_ || h.FX + b.Right > cam.X + 255 + slackX_ ||
                          h.FY + b.Top < cam.Y || h.FY + b.Bottom > cam.Y + 223))
    outside = where() + ": his body outside the picture";
  if (gone.empty() && !HeroShows(cam, h)) gone = where() + ": none of him shows";
}

void ReleaseKeys(StagePlay& p) { p.rig.host->input.down.fill(false); }

bool HoldUntil(StagePlay& p, const std::vector<int>& keys, int limit, const std::function<bool()>& done,
               ViewWatch* view) {
  for (int vk : keys) p.rig.Key(vk, true);
  // The condition is asked before each pass, so one that already holds costs no pass.
  for (int i = 0; i < limit && !done(); ++i) {
    p.Pass();
    if (view) view->After(p.g());
  }
  for (int vk : keys) p.rig.Key(vk, false);
  // Asked again after the loop, which may have ended on the limit; `done` must therefore give the
  // same answer twice for the same state.
  return done();
}

void SafePass(StagePlay& p) {
  // Taking the larger value keeps a longer invulnerability that is already running.
  p.hero().FInvulTimer = std::max(p.hero().FInvulTimer, 1);
  p.Pass();
}

bool LandKept(StagePlay& p) {
  for (int i = 0; i < 400; ++i) {
    SafePass(p);
    if (OnFloor(p.hero())) return true;
  }
  return false;
}

bool UntilLanded(StagePlay& p, int limit) {
  for (int i = 0; i < limit; ++i) {
    const TVoltaro& h = p.hero();
    if (h.FReady == 1 && h.FControl == 1 && h.FState == hsStand) return true;
    p.Pass();
  }
  return false;
}

bool DieAndStartAgain(StagePlay& p) {
  p.hero().Die();
  // Waits for hsReady first, so that UntilLanded judges the restart and not the time around the
  // death.
  for (int i = 0; i < 800 && p.hero().FState != hsReady; ++i) p.Pass();
  return p.hero().FState == hsReady && UntilLanded(p);
}

std::string RestartFault(StagePlay& p, int section) {
  if (!DieAndStartAgain(p))
    return "he does not start again standing under control; state " + std::to_string(p.hero().FState);
  // Must come before StandFault, which takes whatever section he is in as the right one.
  if (p.g().FSceneNo != section) return "he starts again in section " + std::to_string(p.g().FSceneNo);
  return StandFault(p);
}

std::string StandFault(StagePlay& p, int passes) {
  if (!HoldsAView(p.cam())) return "the limits hold no view: " + LimitsText(p.cam());
  const Stood s = StandStill(p, passes);
  return s.Still() ? "" : s.Describe();
}

Stood StandStill(StagePlay& p, int passes, const std::function<bool()>& until) {
  ReleaseKeys(p);
  TGame& g = p.g();
  const TCamera& cam = p.cam();
  Stood s;
  s.section = g.FSceneNo;
  s.x = p.hero().FX;
  s.y = p.hero().FY;
  const int hp = p.hero().FHP, camX = cam.X, camY = cam.Y;
  // Passes count from 1 because 0 in a Stood field means that the fault never came.
  for (int i = 1; i <= passes && !(until && until()); ++i) {
    p.Pass();
    const TVoltaro& h = p.hero();
    auto first = [i](int& at, bool fault) {
      if (fault && at == 0) at = i;
    };
    s.passes = i;
    // Keeps the deepest loss, so later healing does not hide it: 28, 25, 27 gives 3.
    s.hpLost = std::max(s.hpLost, hp - h.FHP);
    // Invulnerability left over from before the call counts as well, if it still runs after a
    // pass.
    first(s.knockedAt, h.FKnockTimer > 0 || h.FInvulTimer > 0 || !h.IsStatusFree());
    s.pushed = std::max(s.pushed, std::abs(h.FX - s.x));
    // A push speed counts even when he has not moved, as when something holds him in place.
    first(s.pushedAt, h.FX != s.x || h.FPushSpeed != 0);
    s.lifted = std::max(s.lifted, std::abs(h.FY - s.y));
    // (A walk with his control taken is a script's: a boss room's intro holds him in it.)
    first(s.offFloorAt, !HeroOnFloor(g, h) || (h.FState == hsWalk && h.FControl == 1));
    first(s.inSolidAt, HeroInSolid(g, h));
    first(s.outOfViewAt, !HeroInView(cam, h, 0));
    s.viewMoved = std::max({s.viewMoved, std::abs(cam.X - camX), std::abs(cam.Y - camY)});
    first(s.leftAt, g.FSceneNo != s.section);
  }
  const TVoltaro& h = p.hero();
  s.end = "at " + At(h.FX, h.FY) + " in section " + std::to_string(g.FSceneNo) + ", state " +
          std::to_string(h.FState) + ", the view at " + At(cam.X, cam.Y);
  return s;
}

std::string Stood::Describe() const {
  std::string d = "standing at " + At(x, y) + " in section " + std::to_string(section) + " for " +
                  std::to_string(passes) + " passes, he";
  // The length before any fault tells whether one was added: the first follows a space, later ones
  // a comma, as in "he lost 3 HP, was moved 2 px up or down".
  const size_t plain = d.size();
  auto add = [&](bool fault, const std::string& what) {
    if (fault) d += (d.size() == plain ? " " : ", ") + what;
  };
  auto from = [](int at) { return " from pass " + std::to_string(at); };
  add(hpLost > 0, "lost " + std::to_string(hpLost) + " HP");
  add(knockedAt > 0, "was knocked back, held or made invulnerable" + from(knockedAt));
  add(pushedAt > 0, "was pushed (" + std::to_string(pushed) + " px across at most)" + from(pushedAt));
  add(lifted > 0, "was moved " + std::to_string(lifted) + " px up or down");
  add(offFloorAt > 0, "was not standing on a floor" + from(offFloorAt));
  add(inSolidAt > 0, "was inside a solid tile" + from(inSolidAt));
  add(outOfViewAt > 0, "was out of the view" + from(outOfViewAt));
  add(viewMoved > 0, "saw the view move " + std::to_string(viewMoved) + " px");
  add(leftAt > 0, "left the section" + from(leftAt));
  if (d.size() == plain) d += " stood still";
  return d + "; he ended " + end;
}

bool AllSolid(const TGame& g, int c0, int c1, int r0, int r1, std::string& open) {
  // Goes down each column in turn, so the tile named is the topmost open one of the leftmost
  // column that has any. An empty range counts as solid, and `open` is left alone on success.
  for (int c = c0; c < c1; ++c)
    for (int r = r0; r < r1; ++r)
      if (!g.IsTileBlocked(c * 16, r * 16)) {
        open = "tile (" + std::to_string(c) + ", " + std::to_string(r) + ")";
        return false;
      }
  return true;
}

}  // namespace vqx::test

// The judgements of a stage's layout as a player meets it, shared by the checks over every
// stage (tests/stage_checks.h builds its exits' trips on them) and by the stages' own layout
// tests: the settings a player gets; where the hero may stand (on a floor, clear of solid
// tiles, in the picture); limits that hold a view; the view watched pass by pass; and the
// small steps of play the tests take: keys held until something comes, the hero left standing
// with no keys, a start or a restart waited out until he stands, a death and the restart, a
// block of the map that must be solid.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game.h"
#include "stage/hero.h"
#include "tests/stage_play.h"

namespace vqx::test {

// ---- Settings ----

// The placeholder set's own config.ini: the settings a player gets (VoltaroATK and EnemyATK
// 100).
std::string ShippedConfig();
// Stage play at those settings.
struct ShippedPlay : StagePlay {
  ShippedPlay() : StagePlay(ContentDir(), ShippedConfig()) {}
};

// "x,y", for messages.
std::string At(int x, int y);

// ---- Where the hero may stand ----

// The X of his wall and foot probes in his cell.
inline constexpr int kHeroProbeX[] = {10, 21};
// A hero standing with his cell at (x, y) has his body clear of blocked tiles: his head and
// the wall probes of a hero on his feet.
bool BodyClearAt(const TGame& g, int x, int y);
// Under one of his foot probes, with his cell at (x, y), a floor: a blocked tile that is not a
// spike, or a ladder's top (a ladder tile with an open one above).
bool FloorUnderAt(const TGame& g, int x, int y);
// The probes of the hero's collision for his state (on his feet: head and walls; else head,
// middle and feet) in a blocked tile.
bool HeroInSolid(const TGame& g, const TVoltaro& h);
// He stands or walks on a blocked tile or a ladder's top under one of his foot probes, or on
// a solid object.
bool HeroOnFloor(const TGame& g, const TVoltaro& h);
// The hero lies within the view: across, his wall probes between its left edge and its right
// one (the limits hold his right probe on their right edge); up and down, his 32-px cell give
// or take `slackY` pixels.
bool HeroInView(const TCamera& cam, const TVoltaro& h, int slackY);
// Some of him shows: part of his body across, a quarter of his cell (8 px) up and down.
bool HeroShows(const TCamera& cam, const TVoltaro& h);
// The top of the hero's cell where he stands at x on the first floor whose top lies between
// fromY + 31 and toY + 31 (a floor under a foot probe and his body clear); none when there is
// no such floor.
std::optional<int> StandingY(const TGame& g, int x, int fromY, int toY);

// ---- The view ----

// The limits leave room for a whole view (256 x 224).
bool HoldsAView(const TCamera& cam);
// "L0 T0 R512 B224", for messages.
std::string LimitsText(const TCamera& cam);
// Each section of `stage` below `sections` entered and faded in: those whose limits after the
// section's script hold no view, with their limits; "" when every one's do.
std::string SectionsWithNoView(const std::string& stage, int sections);
// A door of the section is being passed (its passage sets the view).
bool InDoor(const TGame& g);

// One step of the view in a pass: how far, and where (for messages).
struct ViewStep {
  int px = 0;
  std::string at;
};

// The view watched pass by pass (After() after each) from the first pass it sees: its largest
// step, and the largest but in the passes of a door; the first pass whose limits hold no
// view; the first on which the hero's body (his touch box) lay outside the picture, give or
// take `slackX` px across; the first on which none of him showed (HeroShows).
class ViewWatch {
 public:
  ViewWatch() = default;
  // From where the view stands now.
  explicit ViewWatch(const TGame& g, int slackX = 0) : slackX_(slackX) { After(g); }
  void After(const TGame& g);

  int passes = 0;  // the passes watched after the first
  ViewStep largest, largestButDoors;
  std::string limits, outside, gone;  // "" when it did not come

 private:
  int slackX_ = 0;
  bool started_ = false;
  int x_ = 0, y_ = 0;
};

// ---- Steps of play ----

// Every key let go.
void ReleaseKeys(StagePlay& p);
// Passes with `keys` held (let go at the end) until `done` holds, at most `limit`; `view`, when
// given, watches each. Whether it came.
bool HoldUntil(StagePlay& p, const std::vector<int>& keys, int limit, const std::function<bool()>& done,
               ViewWatch* view = nullptr);
// One pass with the hero kept from harm: a tick of invulnerability, refreshed before it.
void SafePass(StagePlay& p);
// Lands the hero at the start point, kept from harm; false when he does not land.
bool LandKept(StagePlay& p);
// Passes until the hero, beamed in at a section's start, stands under control; false when he
// does not within `limit` passes.
bool UntilLanded(StagePlay& p, int limit = 600);
// The hero's death where he is, then passes until he has beamed in again at the restart and
// stands under control; false when that does not come within the limits.
bool DieAndStartAgain(StagePlay& p);
// That death and restart, then StandFault: "" when he starts again in `section` and stands
// there still, else what went wrong.
std::string RestartFault(StagePlay& p, int section);

// What befell the hero while he stood with no keys: the largest changes, and for each fault
// the first pass (from 1) it came on, 0 where it did not.
struct Stood {
  int passes = 0;
  int section = 0, x = 0, y = 0;  // where he stood
  int hpLost = 0;                 // the most health lost
  int knockedAt = 0;              // knocked back, held, or made invulnerable by a hit
  int pushed = 0, pushedAt = 0;   // the farthest moved in X; the first pass moved or under a push
  int lifted = 0;                 // the farthest moved in Y
  int offFloorAt = 0;             // not on a floor (or walking under his control)
  int inSolidAt = 0;              // HeroInSolid
  int outOfViewAt = 0;            // not in the view (HeroInView, no slack)
  int viewMoved = 0;              // the farthest the view moved
  int leftAt = 0;                 // in another section
  std::string end;                // where he ended, and the view

  // No health lost, not knocked back, not pushed, on a floor all along.
  bool Unhurt() const { return hpLost == 0 && knockedAt == 0 && pushedAt == 0 && offFloorAt == 0; }
  // That, and not moved at all, in the view and clear of solid tiles all along, the view put,
  // in his section.
  bool Still() const {
    return Unhurt() && lifted == 0 && inSolidAt == 0 && outOfViewAt == 0 && viewMoved == 0 && leftAt == 0;
  }
  std::string Describe() const;
};
// `passes` passes with every key up, from the hero as he is now (or, given `until`, until it
// holds before a pass, at most `passes`).
Stood StandStill(StagePlay& p, int passes, const std::function<bool()>& until = {});
// Under limits that hold a view, `passes` passes with no keys from where he is: "" when he
// stands still all along (Stood::Still), else what went wrong.
std::string StandFault(StagePlay& p, int passes = 60);

// ---- The map ----

// Whether every tile of columns [c0, c1) and rows [r0, r1) is solid; the first that is not in
// `open`.
bool AllSolid(const TGame& g, int c0, int c1, int r0, int r1, std::string& open);

}  // namespace vqx::test

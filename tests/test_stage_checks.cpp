// Checks over every stage, as a player meets it at the settings he gets (the placeholder set's
// own config.ini): every exit of every section, taken with the hero where a player meets it;
// the camera limits of every section and the view while the hero stands at its start point;
// the restart after a death at every checkpoint and in every boss room; and the cells and
// the water that the section scripts and restart fix-ups count on. Each test is one stage's
// run over a table; a failure names the stage, the section, the exit and what went wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "enemies/duskel/elevator.h"
#include "enemies/kablo/chelaro.h"
#include "engine/assets.h"
#include "engine/object.h"
#include "engine/stagedata.h"
#include "engine/stagemap.h"
#include "stage/boss.h"
#include "stage/stage_scene.h"
#include "tests/routes/route.h"
#include "tests/stage_checks.h"

namespace vqx {
namespace {

using test::At;
using test::ExitApproach;
using test::ExitTrip;
using test::HeroInSolid;
using test::HeroInView;
using test::HeroOnFloor;
using test::HeroShows;
using test::LandKept;
using test::OnFloor;
using test::StagePlay;
using test::TripPass;
using test::TripPhase;

// The view may move this much in one pass: four times the scroll's 4 px, and more than the
// hero's fastest fall (7 px) or a camera that follows him.
constexpr int kMaxViewStep = 16;
// Passes with no key after the hero arrives, and after he lands at a restart.
constexpr int kStillPasses = 60;
// The hero's own moves in a pass: a walk or the scroll's 0.85 px, a landing's snap, a fall of
// at most 7 px. More is a jump of his place.
constexpr int kMaxHeroStep = 8;
// At the end he stands in the view; his feet may lie this far under it: a ladder exit at the
// top of its screen, as the scroll carries him 196 px of the view's 224, leaves 4 px of him
// under the picture.
constexpr int kEndSlack = 4;


// A script walks him (a meeting, a boss room's intro).
bool WalkedByScript(const TVoltaro& h) { return h.FAutoWalk != 0 || (h.FControl == 0 && h.FState == hsWalk); }

// ---- The tables ----

// Exits across which the view is cut on purpose (besides every door, whose passage sets the
// view at its closing and at the switch), with the reason.
struct ExitCut {
  const char* stage;
  int section, target;
  const char* reason;
};
constexpr ExitCut kExitCuts[] = {
    {"scrapo", 11, 16, "the shaft of section 16 carries the hero and the view 896 px down into section 9"},
    {"scrapo", 9, 10, "the shaft of section 10 carries the hero and the view 896 px up onto the ladder of section 14"},
};

// Exits where the place found from the map is not where a player meets them: the place to
// use instead.
struct ExitPlace {
  const char* stage;
  int section, target, kind;
  test::ExitWay way;
  const char* reason;
};
const std::vector<ExitPlace>& ExitPlaces() {
  static const std::vector<ExitPlace> places = {
      {"scrapo",
       11,
       16,
       2,
       {{{3900, 833}}},
       "he comes down to the lower level on its left, where the room's controller pulls the right limit out to it"},
      {"duskel",
       12,
       6,
       2,
       {{},
        test::ExitRide{3860,
                       1729,
                       {test::kVkRight},
                       [](TGame& g) {
                         const TEvDuskel* lift = test::FirstOf<TEvDuskel>(*g.FEnemies);
                         return lift && (lift->FCounter > 0 || lift->FPhase != TEvDuskel::lpWaiting);
                       },
                       [](TGame& g) {
                         const TEvDuskel* lift = test::FirstOf<TEvDuskel>(*g.FEnemies);
                         return lift && lift->FFloor == TEvDuskel::kLastFloor;
                       },
                       {"TZombie"},
                       "onto the lift from its ledge and up to its last stop"}},
       "the exit lies at the top of the lift's shaft: he rides the lift up, the view's limits rising with it, and "
       "shoots the zombies its doors let out on the way"},
  };
  return places;
}

const ExitCut* CutOf(const std::string& key, int section, int target) {
  for (const ExitCut& c : kExitCuts)
    if (key == c.stage && section == c.section && target == c.target) return &c;
  return nullptr;
}

const test::ExitWay* PlaceOf(const std::string& key, int section, const TSceneTrigger& t) {
  for (const ExitPlace& e : ExitPlaces())
    if (key == e.stage && section == e.section && t.Target == e.target && t.Kind == e.kind) return &e.way;
  return nullptr;
}

// Sections whose view moves by itself while the hero stands, with the reason.
struct MovingView {
  const char* stage;
  int section;
  const char* reason;
};
constexpr MovingView kMovingViews[] = {
    {"morbek3", 13, "the flying machine's arena scrolls right by itself, 1 px a pass, wrapping back 192 px"},
    {"rendo", 3, "the tyrant lizard walks in pushing the view (and the hero) ahead of it"},
};

const MovingView* MovingViewOf(const std::string& key, int section) {
  for (const MovingView& m : kMovingViews)
    if (key == m.stage && section == m.section) return &m;
  return nullptr;
}

class StageCheck : public ::testing::TestWithParam<std::string> {};

std::string StageName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

// ---- Exits ----

// What one exit's trip showed, fault by fault (the first of each kind).
class ExitChecker {
 public:
  ExitChecker(StagePlay& p, const ExitTrip& trip, bool cut) : p_(p), trip_(trip), cut_(cut) {}

  void Watch(TripPhase phase, int pass, const TripPass& s) {
    TGame& g = p_.g();
    const TVoltaro& h = p_.hero();
    const bool door = trip_.trigger.Kind == 6 || trip_.trigger.Kind == 7;
    const bool inCut = (door || cut_) && trip_.firedAt >= 0 && pass >= trip_.firedAt &&
                       (trip_.arrivedAt < 0 || pass <= trip_.arrivedAt);
    if (have_ && !inCut) {
      const int dx = std::abs(s.camX - prev_.camX), dy = std::abs(s.camY - prev_.camY);
      if (dx > kMaxViewStep || dy > kMaxViewStep)
        Fault("view", "the view jumps " + std::to_string(std::max(dx, dy)) + " px in one pass, from " +
                          At(prev_.camX, prev_.camY) + " to " + At(s.camX, s.camY) + " " + When(phase, pass) +
                          " (limits " + Limits() + ")");
    }
    if (!HeroShows(*g.FCamera, h))
      Fault("picture", "the hero at " + At(s.heroX, s.heroY) + " is out of the picture (view at " + At(s.camX, s.camY) +
                           ") " + When(phase, pass));
    if (have_ && !(cut_ && inCut)) {
      const int dx = std::abs(s.heroX - prev_.heroX), dy = std::abs(s.heroY - prev_.heroY);
      if (dx > kMaxHeroStep || (dy > kMaxHeroStep && s.state != hsAir))
        Fault("jump", "the hero is moved " + std::to_string(std::max(dx, dy)) + " px in one pass, from " +
                          At(prev_.heroX, prev_.heroY) + " to " + At(s.heroX, s.heroY) + " " + When(phase, pass));
    }
    if (phase == TripPhase::Arrived) {
      if (pass == trip_.arrivedAt) {
        const TCamera& cam = *g.FCamera;
        if (!test::HoldsAView(cam))
          Fault("limits", "the limits of section " + std::to_string(g.FSceneNo) +
                              " after the arrival do not hold a view: " + Limits());
      } else {
        Arrived(pass, s);
      }
    }
    prev_ = s;
    have_ = true;
  }

  // After the passes: where he ended.
  void End() {
    TGame& g = p_.g();
    const TVoltaro& h = p_.hero();
    const bool ladder = h.FState == hsLadder && trip_.ladder;  // as he climbed it (then LadderArrival)
    const bool riding = test::RidesLiquid(g, h);
    if (!HeroOnFloor(g, h) && !ladder && !riding)
      Fault("floor", "the hero does not end on a floor: state " + std::to_string(h.FState) + " at " + At(h.FX, h.FY));
    if (!HeroInView(*g.FCamera, h, kEndSlack))
      Fault("end picture", "the hero ends partly outside the view: at " + At(h.FX, h.FY) + ", view at " +
                               At(g.FCamera->X, g.FCamera->Y));
  }

  const std::vector<std::string>& Faults() const { return faults_; }

 private:
  void Arrived(int pass, const TripPass& s) {
    TGame& g = p_.g();
    const TVoltaro& h = p_.hero();
    const std::string when = When(TripPhase::Arrived, pass);
    if (s.hp < prev_.hp)
      Fault("hit", "he is hit (HP " + std::to_string(prev_.hp) + " to " + std::to_string(s.hp) + ") " + when);
    if (s.state == hsDead) Fault("death", "he dies " + when);
    if (!h.IsStatusFree())
      Fault("knock", "he is knocked back or held (knock " + std::to_string(h.FKnockTimer) + ") " + when);
    const bool riding = test::RidesLiquid(g, h);
    const bool falling = prev_.state == hsAir && s.heroY >= prev_.heroY;
    // The landing of a fall snaps him onto the floor's top.
    const bool lands = prev_.state == hsAir && OnFloor(h) && prev_.heroY - s.heroY < 16;
    // His own momentum on ice, and a script that walks him (a boss room's intro).
    const bool sliding = g.FStageInfo->Icy && h.FSpeedX != 0 && (s.heroX - prev_.heroX) * h.FSpeedX > 0;
    const bool walked = WalkedByScript(h);
    if (s.heroX != prev_.heroX && !sliding && !walked)
      Fault("push", "he is moved sideways from x " + std::to_string(prev_.heroX) + " to " + std::to_string(s.heroX) +
                        " " + when);
    else if (s.heroY != prev_.heroY && !falling && !riding && !lands)
      Fault("push", "he is moved from y " + std::to_string(prev_.heroY) + " to " + std::to_string(s.heroY) +
                        " (state " + std::to_string(prev_.state) + " to " + std::to_string(s.state) + ") " + when);
    if (HeroInSolid(g, h)) Fault("solid", "he is inside a solid tile at " + At(s.heroX, s.heroY) + " " + when);
  }

  std::string When(TripPhase phase, int pass) const {
    switch (phase) {
      case TripPhase::Approach:
        return "on the way to it";
      case TripPhase::Transition:
        return "in the transition (pass " + std::to_string(pass - trip_.firedAt) + ")";
      case TripPhase::Arrived:
      default:
        return "in section " + std::to_string(p_.g().FSceneNo) + ", " + std::to_string(pass - trip_.arrivedAt) +
               " passes after the arrival";
    }
  }
  std::string Limits() const { return test::LimitsText(*p_.g().FCamera); }
  void Fault(const std::string& kind, const std::string& what) {
    if (!kinds_.insert(kind).second) return;
    faults_.push_back(what);
  }

  StagePlay& p_;
  const ExitTrip& trip_;
  bool cut_;
  TripPass prev_;
  bool have_ = false;
  std::set<std::string> kinds_;
  std::vector<std::string> faults_;
};

// A hero who arrives on a ladder goes on: he climbs on along it (the keys he climbed with),
// or lets go of it (Jump); either way he comes to stand on a floor without dying or leaving
// the picture, the view moving at most 16 px a pass but where an exit carries him on, and
// then stands 60 passes with no key unhit, unpushed, on the floor and in the view. The
// faults, each with the way he went on.
std::vector<std::string> LadderArrival(const std::string& key, int n, int i, const TSceneTrigger& t) {
  std::vector<std::string> faults;
  for (bool letGo : {false, true}) {
    StagePlay p(test::ContentDir(), test::ShippedConfig());
    TGame& g = p.g();
    ExitTrip trip;
    const std::string failure =
        test::TakeExit(p, key, n, i, PlaceOf(key, n, t), 0, trip, [](TripPhase, int, const TripPass&) {});
    if (!failure.empty()) {
      faults.push_back("taken again to go on from the ladder: " + failure);
      return faults;
    }
    const TVoltaro& h = p.hero();
    if (h.FState != hsLadder) {
      faults.push_back("taken again, he does not arrive on the ladder (state " + std::to_string(h.FState) + ")");
      return faults;
    }
    const std::string how = letGo ? "letting go of the ladder he arrives on at " + At(h.FX, h.FY)
                                  : "climbing on along the ladder he arrives on at " + At(h.FX, h.FY);
    auto fault = [&](const std::string& what) { faults.push_back(how + ": " + what); };
    if (letGo)
      p.Tap(test::kVkJump);
    else
      for (int vk : trip.keys) p.rig.Key(vk, true);
    int camX = p.cam().X, camY = p.cam().Y, section = g.FSceneNo, pass = 0;
    bool bad = false;
    for (; pass < 900 && !(h.FState == hsStand && HeroOnFloor(g, h)); ++pass) {
      p.Pass();
      const int dx = std::abs(p.cam().X - camX), dy = std::abs(p.cam().Y - camY);
      if (g.FSceneNo == section && std::max(dx, dy) > kMaxViewStep) {
        fault("the view jumps " + std::to_string(std::max(dx, dy)) + " px in one pass, to " + At(p.cam().X, p.cam().Y) +
              " in section " + std::to_string(g.FSceneNo));
        bad = true;
      } else if (h.FState == hsDead) {
        fault("he dies at " + At(h.FX, h.FY) + " in section " + std::to_string(g.FSceneNo) + ", " +
              std::to_string(pass) + " passes on");
        bad = true;
      } else if (!HeroShows(p.cam(), h)) {
        fault("he leaves the picture at " + At(h.FX, h.FY) + " (view at " + At(p.cam().X, p.cam().Y) + ")");
        bad = true;
      }
      if (bad) break;
      camX = p.cam().X, camY = p.cam().Y, section = g.FSceneNo;
    }
    for (int vk : trip.keys) p.rig.Key(vk, false);
    if (bad) continue;
    if (!(h.FState == hsStand && HeroOnFloor(g, h))) {
      fault("he does not come to stand on a floor (state " + std::to_string(h.FState) + " at " + At(h.FX, h.FY) + ")");
      continue;
    }
    const test::Stood s = test::StandStill(p, kStillPasses);
    if (!s.Unhurt() || s.inSolidAt != 0)
      fault(s.Describe());
    else if (!HeroInView(p.cam(), h, kEndSlack))
      fault("he does not end in the view (at " + At(h.FX, h.FY) + ", view at " + At(p.cam().X, p.cam().Y) + ")");
  }
  return faults;
}

// Every exit of every section of the stage, as loaded with it, met where a player meets it at
// the shipped settings: the view moves at most 16 px a pass from the approach to 60 passes
// after the arrival (but for the doors' and the named exits' cuts), the hero keeps inside the
// picture, arrives under limits that hold a view and, with no key, stands 60 passes on a
// floor, unhit, unpushed, out of solid tiles; one who arrives on a ladder goes on from it as
// LadderArrival says.
TEST_P(StageCheck, EveryExitIsTakenAsAPlayerMeetsIt) {
  const std::string key = GetParam();
  const std::string config = test::ShippedConfig();
  const int sections = test::SectionCountOf(key);
  int taken = 0;
  for (int n = 0; n < sections; ++n) {
    for (const auto& [i, t] : test::ExitsOf(key, n)) {
      const std::string name = test::ExitName(key, n, i, t);
      StagePlay p(test::ContentDir(), config);
      ExitTrip trip;
      const ExitCut* cut = CutOf(key, n, t.Target);
      ExitChecker check(p, trip, cut != nullptr);
      const std::string failure =
          test::TakeExit(p, key, n, i, PlaceOf(key, n, t), kStillPasses, trip,
                         [&](TripPhase phase, int pass, const TripPass& s) { check.Watch(phase, pass, s); });
      ++taken;
      if (!failure.empty()) {
        ADD_FAILURE() << name << ": " << failure << (trip.approachHow.empty() ? "" : " (" + trip.approachHow + ")");
        continue;
      }
      check.End();
      for (const std::string& f : check.Faults()) ADD_FAILURE() << name << ": " << f << " (" << trip.approachHow << ")";
      if (trip.ladder && p.hero().FState == hsLadder)
        for (const std::string& f : LadderArrival(key, n, i, t))
          ADD_FAILURE() << name << ": " << f << " (" << trip.approachHow << ")";
    }
  }
  EXPECT_GT(taken, 0);
}

// The fights whose end switches the section (a boss end's warp), with the reason: the view
// is cut at the switch; the arrival is checked as an exit's.
struct FightWarp {
  const char* stage;
  int section;
  const char* reason;
};
constexpr FightWarp kFightWarps[] = {
    {"kablo", 6, "the crab's end warps into the flooded section 7, the hero where he stood"},
};

TEST_P(StageCheck, EveryFightsWarpArrivesAsAnExitDoes) {
  const std::string key = GetParam();
  for (const FightWarp& w : kFightWarps) {
    if (key != w.stage) continue;
    StagePlay p(test::ContentDir(), test::ShippedConfig());
    ExitTrip trip;
    const std::string name = key + " " + std::to_string(w.section) + " (" + w.reason + ")";
    ExitChecker check(p, trip, true);
    const std::string failure =
        test::TakeWarp(p, key, w.section, kStillPasses, trip,
                       [&](TripPhase phase, int pass, const TripPass& s) { check.Watch(phase, pass, s); });
    if (!failure.empty()) {
      ADD_FAILURE() << name << ": " << failure;
      continue;
    }
    check.End();
    for (const std::string& f : check.Faults()) ADD_FAILURE() << name << ": " << f;
  }
}

// ---- Limits and the view at the start point ----

// Every section of the stage entered at its start point (as the stage select and a restart
// enter it, through ChangeScene and its script): limits that hold a view, and a view that
// stays put while the hero stands there with no key.
TEST_P(StageCheck, EverySectionsLimitsHoldAndItsViewStaysPut) {
  const std::string key = GetParam();
  const std::string config = test::ShippedConfig();
  const int sections = test::SectionCountOf(key);
  for (int n = 0; n < sections; ++n) {
    StagePlay p(test::ContentDir(), config);
    TGame& g = p.g();
    p.Enter(key, n);
    const int at = g.FSceneNo;  // a shaft passes him on
    const std::string name =
        key + " " + std::to_string(n) + (at != n ? " (taken on into " + std::to_string(at) + ")" : "");
    const TCamera& cam = p.cam();
    if (!test::HoldsAView(cam)) {
      ADD_FAILURE() << name << ": the limits after the section's script do not hold a view: " << test::LimitsText(cam);
      continue;
    }
    // Kept from harm, he lands at the start point and stands there.
    int landed = -1;
    for (int i = 0; i < 400 && landed < 0; ++i) {
      test::SafePass(p);
      if (HeroOnFloor(g, p.hero())) landed = i;
    }
    if (landed < 0) {
      ADD_FAILURE() << name << ": the hero does not come to stand at the start point (state " << int{p.hero().FState}
                    << " at " << At(p.hero().FX, p.hero().FY) << ")";
      continue;
    }
    if (MovingViewOf(key, at)) continue;
    for (int i = 0; i < 4; ++i) test::SafePass(p);
    bool moved = false, pushed = false, out = false;
    int x = cam.X, y = cam.Y, hx = p.hero().FX, hy = p.hero().FY;
    for (int i = 0; i < 120 && g.FSceneNo == at; ++i) {
      test::SafePass(p);
      const TVoltaro& h = p.hero();
      if (h.FX != hx || h.FY != hy) {
        // Carried by the liquid he rides or walked by a script (a meeting, a boss room's
        // intro), the view may follow him; anything else moves him where he stands.
        const bool riding = test::RidesLiquid(g, h);
        const bool walked = WalkedByScript(h);
        if (!riding && !walked && !pushed) {
          pushed = true;
          ADD_FAILURE() << name << ": the hero standing at the start point " << At(hx, hy) << " is moved to "
                        << At(h.FX, h.FY) << " after " << i + 1 << " passes (state " << int{h.FState} << ")";
        }
      } else if (!moved && (cam.X != x || cam.Y != y)) {
        moved = true;
        ADD_FAILURE() << name << ": the view moves while the hero stands at " << At(hx, hy) << ": " << At(x, y)
                      << " to " << At(cam.X, cam.Y) << " after " << i + 1 << " passes (limits "
                      << test::LimitsText(cam) << ")";
      }
      if (!out && !HeroShows(cam, h)) {
        out = true;
        ADD_FAILURE() << name << ": the hero is out of the picture at " << At(h.FX, h.FY) << " (view at "
                      << At(cam.X, cam.Y) << ") " << i + 1 << " passes after he landed at the start point";
      }
      x = cam.X, y = cam.Y, hx = h.FX, hy = h.FY;
    }
    EXPECT_EQ(g.FSceneNo, at) << name << ": an exit takes the hero who stands at the start point";
  }
}

// ---- Restarts ----

// After a death in every section that sets a restart point (a checkpoint: the stage's start,
// its continue section, the section before its boss, and those the section scripts, the
// frame hooks and the objects set) and in every boss room, the hero restarts through the
// real death, fade and restart tick, lands on a floor and stands unhurt 60 passes with no key.
TEST_P(StageCheck, EveryRestartPointTakesTheHeroBackUnhurt) {
  const std::string key = GetParam();
  const std::string config = test::ShippedConfig();
  const int sections = test::SectionCountOf(key);
  // Where a death restarts, by section died in: entered at its start point and stood on for a
  // while (the frame hooks move some checkpoints), and arrived at through every exit that
  // leads there (some scripts set one only when he comes from a certain section).
  std::map<int, int> pointOf;  // restart point -> a section to die in
  std::set<int> bossRooms;
  StagePlay probe(test::ContentDir(), config);  // arrivals by ChangeScene
  for (int n = 0; n < sections; ++n) {
    StagePlay p(test::ContentDir(), config);
    TGame& g = p.g();
    p.Enter(key, n);
    if (g.FSceneNo != n) continue;
    if (test::FirstOf<TBoss>(*g.FEnemies)) bossRooms.insert(n);
    const std::array<TSceneTrigger, 6> exits = g.FTriggers;
    p.Pass(16);
    if (!LandKept(p)) ADD_FAILURE() << key << " " << n << ": the hero does not land at the start point";
    p.Pass(30);
    if (g.FCheckpoint != 0) pointOf.emplace(g.FCheckpoint, n);  // (0 is added below)
    for (const TSceneTrigger& t : exits) {
      if (test::FreeSlot(t)) break;
      if (t.Target < 0 || t.Target >= sections) continue;
      probe.Enter(key, n);
      probe.g().ChangeScene(t.Target, kKeepTravellers, kClearEnemies, kClearEnemyAttacks);
      if (probe.g().FCheckpoint == t.Target) pointOf.emplace(t.Target, t.Target);
    }
  }
  pointOf.emplace(0, 0);
  std::map<int, std::string> deaths;  // section died in -> what it is
  auto add = [&](int in, const std::string& what) {
    std::string& w = deaths[in];
    w += (w.empty() ? "" : ", ") + what;
  };
  for (auto [point, in] : pointOf) add(in, "restart point " + std::to_string(point));
  for (int b : bossRooms) add(b, "boss room");

  for (const auto& [in, what] : deaths) {
    StagePlay p(test::ContentDir(), config);
    TGame& g = p.g();
    p.Enter(key, in);
    const std::string name = key + " " + std::to_string(in) + " (" + what + ")";
    p.Pass(16);
    if (!LandKept(p)) {
      ADD_FAILURE() << name << ": the hero does not land at the start point before his death";
      continue;
    }
    p.Pass(2);
    const int point = g.FCheckpoint;
    p.hero().Die();
    int n = 0;
    while (g.FRestart == 0 && n < 900) p.Pass(), ++n;
    if (g.FRestart == 0) {
      ADD_FAILURE() << name << ": no restart after the death";
      continue;
    }
    p.Pass();  // the restart tick
    const std::string back =
        name + ", restarted in " + std::to_string(g.FSceneNo) + " (checkpoint " + std::to_string(point) + ")";
    if (std::getenv("VQX_CHECK_TRACE")) std::fprintf(stderr, "  %s\n", back.c_str());
    const TCamera& cam = p.cam();
    if (!test::HoldsAView(cam))
      ADD_FAILURE() << back << ": the limits after the restart do not hold a view: " << test::LimitsText(cam);
    const int hp = p.hero().FHP;
    int landed = -1;
    for (int i = 0; i < 400 && landed < 0 && p.hero().FState != hsDead; ++i) {
      p.Pass();
      if (OnFloor(p.hero())) landed = i;
    }
    if (landed < 0) {
      ADD_FAILURE() << back << ": the hero does not land (state " << int{p.hero().FState} << " at "
                    << At(p.hero().FX, p.hero().FY) << ", HP " << p.hero().FHP << ")";
      continue;
    }
    if (p.hero().FHP < hp) ADD_FAILURE() << back << ": he is hit as he lands (HP " << hp << " to " << p.hero().FHP << ")";
    const test::Stood s = test::StandStill(p, kStillPasses);
    if (!s.Unhurt() || s.inSolidAt != 0) ADD_FAILURE() << back << ": " << s.Describe();
  }
}

// ---- What the scripts count on ----

// The cells that a section script or a restart fix-up writes, and what the map must hold for
// the write to fit: spikes on a floor, water on a pool, a solid block against the floor or
// wall it closes, a door where the fix-up opens one, ice where the ice room freezes.
enum class Write { Spikes, Water, Solid, Open, Chips, OpensDoor, IceToSolid };
struct ScriptWrite {
  const char* stage;
  int section;
  int c0, c1, r0, r1;  // columns and rows, inclusive; -1: the section's own cells
  Write write;
  const char* what;
};
constexpr ScriptWrite kScriptWrites[] = {
    {"kablo", 5, 129, 142, 70, 70, Write::Spikes, "section 5's script: spikes (back chip 269)"},
    {"kablo", 7, 129, 142, 70, 70, Write::Water, "section 7's script: water (back chip 124)"},
    {"morbek3", 12, 161, 174, 98, 98, Write::Spikes, "section 12's script: spikes (back chip 30)"},
    {"morbek3", 14, 161, 174, 98, 98, Write::Water, "section 14's script: water, the chips of row 99"},
    {"duskel", 5, 178, 181, 54, 55, Write::Solid, "section 5's script: a solid block (chips 98-99, 32-33)"},
    {"duskel", 5, 191, 191, 50, 53, Write::Solid, "section 5's script: a solid column (chip 50)"},
    {"duskel", 7, 178, 181, 55, 55, Write::Solid, "section 7's script: solid"},
    {"duskel", 12, 241, 243, 110, 110, Write::Solid, "section 12's script: solid (chip 135)"},
    {"duskel", 12, 252, 254, 110, 110, Write::Solid, "section 12's script: solid (chip 135)"},
    {"duskel", 13, 247, 248, 75, 78, Write::Chips, "section 13's script: the chips of columns 258-259"},
    {"duskel", 13, 241, 254, 70, 97, Write::Open, "section 13's script: open (attribute 0)"},
    {"nimbo", 10, 401, 403, 12, 12, Write::Chips, "section 10's script: back chips 193, 163, 194"},
    {"morbek1", 8, 336, 336, 5, 8, Write::OpensDoor, "the restart fix-up in section 8: front chips emptied"},
    {"morbek4", 2, -1, -1, -1, -1, Write::IceToSolid, "section 2's script: every ice tile made solid"},
};

// The sections whose script puts the hero in water, and the ways into them besides their
// exits.
struct WaterSection {
  const char* stage;
  int section;
  int warpFrom;  // a section whose end warps into it, -1 none
  const char* how;
};
constexpr WaterSection kWaterSections[] = {
    {"kablo", 5, -1, ""},
    {"kablo", 7, 6, "the crab's death in section 6 warps there"},
    {"morbek3", 12, -1, ""},
    {"morbek3", 14, 13, "the script marks him in water only when he comes from section 13"},
};

struct Rect {
  int l, t, r, b;  // pixels, right and bottom exclusive
  bool Holds(int x, int y) const { return x >= l && x < r && y >= t && y < b; }
};

bool Blocked(const TStageData& s, int c, int r) {
  if (!s.Attrs.Contains(c, r)) return true;
  const uint8_t a = s.Attrs.Get(c, r);
  return a == kAttrSpikes || a == kAttrIce || a == kAttrSolid || a == kAttrSolid2;
}

// Water near the hero: in a tile of his middle or under his feet, or the liquid surface at
// his top.
bool WaterAtHero(const TGame& g, const TVoltaro& h) {
  for (int dy : {16, 31, 47})
    if (g.IsWaterTile(h.FX + 16, h.FY + dy)) return true;
  return g.FLiquidOn && h.FInWater && h.FY + 31 >= g.FLiquidY;
}

TEST_P(StageCheck, TheScriptsFindInTheMapWhatTheyCountOn) {
  const std::string key = GetParam();
  const std::string config = test::ShippedConfig();
  // The view of every section, with its script's limits.
  std::vector<Rect> views;
  int sections = 0;
  {
    StagePlay p(test::ContentDir(), config);
    sections = test::SectionCountOf(p.g(), key);
    for (int n = 0; n < sections; ++n) {
      p.Enter(key, n);
      const TCamera& c = p.cam();
      views.push_back({c.Left, c.Top, c.Right, c.Bottom});
    }
  }
  auto seen = [&](int c, int r) {
    for (const Rect& v : views)
      if (v.Holds(c * 16, r * 16)) return true;
    return false;
  };

  for (const ScriptWrite& w : kScriptWrites) {
    if (key != w.stage) continue;
    StagePlay p(test::ContentDir(), config);
    TGame& g = p.g();
    const TStageData* fresh = g.FStages->Find(key);
    ASSERT_NE(fresh, nullptr);
    const TStageData map = *fresh;  // as the file has it
    const std::string name = key + " " + std::to_string(w.section) + ", " + w.what;
    if (w.write == Write::IceToSolid) {
      p.Enter(key, w.section);
      const TCamera& c = p.cam();
      int ice = 0;
      for (int col = c.Left / 16; col < c.Right / 16; ++col)
        for (int row = c.Top / 16 + 8; row < c.Bottom / 16; ++row)
          if (map.Attrs.Get(col, row, 0) == 4) ++ice;
      EXPECT_GT(ice, 0) << name << ": the section holds no ice to make solid";
      continue;
    }
    const std::string cells = "columns " + std::to_string(w.c0) + "-" + std::to_string(w.c1) + ", rows " +
                              std::to_string(w.r0) + "-" + std::to_string(w.r1);
    int off = 0, unseen = 0;
    for (int c = w.c0; c <= w.c1; ++c)
      for (int r = w.r0; r <= w.r1; ++r) {
        if (!map.Attrs.Contains(c, r))
          ++off;
        else if (!seen(c, r))
          ++unseen;
      }
    if (off > 0) {
      ADD_FAILURE() << name << " at " << cells << ": " << off << " cells lie off the map (" << map.Attrs.Columns()
                    << " x " << map.Attrs.Rows() << " tiles): the write does nothing";
      continue;
    }
    if (unseen > 0)
      ADD_FAILURE() << name << " at " << cells << ": " << unseen
                    << " cells lie outside the view of every section of the stage";
    switch (w.write) {
      case Write::Spikes:
      case Write::Water: {
        // Spikes stand on a floor; water written over a pool (or its bottom) raises it.
        int unfit = 0;
        for (int c = w.c0; c <= w.c1; ++c) {
          const bool below =
              Blocked(map, c, w.r1 + 1) || (w.write == Write::Water && map.Attrs.Get(c, w.r1 + 1, 15) == 1);
          const bool open = !Blocked(map, c, w.r0 - 1);
          if (!below || !open) ++unfit;
        }
        if (unfit > 0)
          ADD_FAILURE() << name << " at " << cells << ": " << unfit << " of the columns hold no "
                        << (w.write == Write::Spikes ? "floor under the spikes" : "pool or floor under the water")
                        << " with open space above";
        break;
      }
      case Write::Solid: {
        // Joins the map's solid: a blocked neighbour outside the block, or solid already.
        bool joins = false;
        for (int c = w.c0; c <= w.c1; ++c)
          for (int r = w.r0; r <= w.r1; ++r) {
            if (Blocked(map, c, r)) joins = true;
            const int nb[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
            for (const auto& q : nb) {
              const bool inside = q[0] >= w.c0 && q[0] <= w.c1 && q[1] >= w.r0 && q[1] <= w.r1;
              if (!inside && map.Attrs.Contains(q[0], q[1]) && Blocked(map, q[0], q[1])) joins = true;
            }
          }
        if (!joins) ADD_FAILURE() << name << " at " << cells << ": the block joins no floor or wall of the map";
        break;
      }
      case Write::OpensDoor: {
        int chips = 0;
        for (int r = w.r0; r <= w.r1; ++r)
          if (map.Layer2.Get(w.c0, r, kNoChip) != kNoChip) ++chips;
        if (chips == 0) ADD_FAILURE() << name << " at " << cells << ": the map holds no door there to open";
        break;
      }
      case Write::Chips:
      case Write::Open:
      case Write::IceToSolid:
        break;
    }
  }

  for (const WaterSection& w : kWaterSections) {
    if (key != w.stage) continue;
    // Every way in: the exits that lead there, and the warp.
    int ways = 0;
    auto check = [&](StagePlay& p, const std::string& way) {
      ++ways;
      const std::string name = key + " " + std::to_string(w.section) + " (hero in water), " + way;
      if (p.g().FSceneNo != w.section) {
        ADD_FAILURE() << name << ": he is in section " << p.g().FSceneNo;
        return;
      }
      // (A hero marked in water where there is none leaves it on the same tick.)
      const TVoltaro& h = p.hero();
      EXPECT_TRUE(WaterAtHero(p.g(), h)) << name << ": no water where he is put, at " << At(h.FX, h.FY) << " (liquid "
                                         << (p.g().FLiquidOn ? "at " + std::to_string(p.g().FLiquidY) : "off") << ")";
    };
    for (int n = 0; n < sections; ++n) {
      for (const auto& [i, t] : test::ExitsOf(key, n)) {
        if (t.Target != w.section) continue;
        StagePlay p(test::ContentDir(), config);
        ExitTrip trip;
        const std::string failure =
            test::TakeExit(p, key, n, i, PlaceOf(key, n, t), 0, trip, [](TripPhase, int, const TripPass&) {});
        if (!failure.empty()) {
          ADD_FAILURE() << test::ExitName(key, n, i, t) << ": " << failure;
          continue;
        }
        check(p, "by " + test::ExitName(key, n, i, t));
      }
    }
    if (w.warpFrom >= 0) {
      StagePlay p(test::ContentDir(), config);
      p.Enter(key, w.warpFrom);
      p.Pass(16);
      if (!LandKept(p)) ADD_FAILURE() << key << " " << w.warpFrom << ": the hero does not land at the start point";
      p.ClearObjects();
      p.g().FWarpScene = w.section;
      p.Pass();
      check(p, std::string("by the warp from ") + std::to_string(w.warpFrom) + " (" + w.how + ")");
    }
    {
      // By its start point (the stage select, a restart), when the script marks him there (it
      // may do so only for some ways in): where he comes down.
      StagePlay p(test::ContentDir(), config);
      p.Enter(key, w.section);
      if (p.hero().FInWater) {
        p.Pass(16);
        if (!LandKept(p)) ADD_FAILURE() << key << " " << w.section << ": the hero does not land at the start point";
        p.Pass(10);
        check(p, "by its start point");
      }
    }
    EXPECT_GT(ways, 0) << key << " " << w.section << ": no way into the section";
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, StageCheck, ::testing::ValuesIn(test::PlayStages()), StageName);

// The stages the checks run over are every stage of the scene data but the weapon-get and
// laboratory maps, and every table row names a stage and a section of it.
TEST(StageCheckTables, NameEveryStageAndOnlySectionsThatExist) {
  StagePlay p;
  std::vector<std::string> keys;
  for (const std::string& k : p.g().FSceneData->Keys())
    if (k != "demo" && k != "labo") keys.push_back(k);
  std::vector<std::string> stages = test::PlayStages();
  std::sort(keys.begin(), keys.end());
  std::sort(stages.begin(), stages.end());
  EXPECT_EQ(stages, keys);
  auto exists = [&](const std::string& key, int section) {
    return std::find(keys.begin(), keys.end(), key) != keys.end() && section >= 0 &&
           section < test::SectionCountOf(p.g(), key);
  };
  // An exit the section loads with (kind 0: any kind), for the rows named by their exits.
  auto hasExit = [&](const std::string& key, int section, int target, int kind) {
    if (!exists(key, section)) return false;
    for (const auto& [i, t] : test::ExitsOf(key, section))
      if (t.Target == target && (kind == 0 || t.Kind == kind)) return true;
    return false;
  };
  for (const ExitCut& c : kExitCuts)
    EXPECT_TRUE(hasExit(c.stage, c.section, c.target, 0) && exists(c.stage, c.target))
        << c.stage << " " << c.section << ": no exit into " << c.target;
  for (const ExitPlace& e : ExitPlaces())
    EXPECT_TRUE(hasExit(e.stage, e.section, e.target, e.kind))
        << e.stage << " " << e.section << ": no exit of kind " << e.kind << " into " << e.target;
  for (const MovingView& m : kMovingViews) EXPECT_TRUE(exists(m.stage, m.section)) << m.stage;
  for (const ScriptWrite& w : kScriptWrites) EXPECT_TRUE(exists(w.stage, w.section)) << w.stage;
  for (const WaterSection& w : kWaterSections) EXPECT_TRUE(exists(w.stage, w.section)) << w.stage;
  for (const FightWarp& w : kFightWarps) EXPECT_TRUE(exists(w.stage, w.section)) << w.stage;
  // Every section that holds a fight whose end warps (the crab's) has its row.
  for (const std::string& key : keys)
    for (int n = 0; n < test::SectionCountOf(p.g(), key); ++n) {
      p.Enter(key, n);
      if (p.g().FSceneNo != n || p.CountOf<TChelaro>(*p.g().FEnemies) == 0) continue;
      bool listed = false;
      for (const FightWarp& w : kFightWarps) listed = listed || (key == w.stage && n == w.section);
      EXPECT_TRUE(listed) << key << " " << n << " holds the crab, whose end warps: it needs a row in kFightWarps";
    }
}

}  // namespace
}  // namespace vqx

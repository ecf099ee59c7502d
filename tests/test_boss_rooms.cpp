// Every boss stays in its room: random play of every boss room of tools/random_play.sh's
// boss_rooms list (which names them all) at the settings a player gets, two seeds and a
// couple of thousand passes each, with each active boss's body held inside the room's camera
// limits on every pass, but for the moves that by their rules take it out (a jump out of the
// top of the view, a rise from under the floor), named below with the boss's state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bosses/brumoman/brumoman.h"
#include "bosses/duskel/scarlo.h"
#include "bosses/duskel/duskelman.h"
#include "bosses/glacio/glacioman.h"
#include "bosses/hoppo/hoppoman.h"
#include "bosses/hovra2/hovra2.h"
#include "bosses/kablo/kabloman.h"
#include "bosses/kame/kame.h"
#include "bosses/kresh/morbek1_kresh.h"
#include "bosses/mcapsule/mcapsule.h"
#include "bosses/mmachine/mmachine.h"
#include "bosses/nimbo/nimboman.h"
#include "bosses/rendo/rendoman.h"
#include "bosses/scrapo/scrapoman.h"
#include "bosses/superkresh/superkresh.h"
#include "bosses/velox/veloxman.h"
#include "enemies/duskel/van.h"
#include "enemies/hoppo/hoppo_hoppers.h"
#include "enemies/kablo/chelaro.h"
#include "enemies/rendo/king.h"
#include "enemies/velox/velox_lion.h"
#include "engine/assets.h"
#include "engine/geometry.h"
#include "engine/object.h"
#include "stage/boss.h"
#include "tests/routes/route.h"
#include "tests/stage_checks.h"

namespace vqx {
namespace {

using test::StagePlay;

// ---- The rooms, as the random play script lists them ----

struct BossRoom {
  std::string name, stage;
  int section = 0;
  std::string config;  // config.ini lines of the room's start (progress, lives, tanks)
};

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The boss_rooms lines of tools/random_play.sh: name | driver options | config.ini lines
// (";" between, "$all" for every boss beaten) | both.
std::vector<BossRoom> BossRooms() {
  std::vector<BossRoom> rooms;
  std::string all;
  bool in = false;
  for (const std::string& line : test::ReadLines(std::string(VQX_SOURCE_DIR) + "/tools/random_play.sh")) {
    if (line.rfind("all=\"", 0) == 0) all = line.substr(5, line.rfind('"') - 5);
    if (line == "boss_rooms=(") {
      in = true;
      continue;
    }
    if (!in) continue;
    if (line == ")") break;
    const size_t q0 = line.find('"'), q1 = line.rfind('"');
    if (q0 == std::string::npos || q1 <= q0) continue;
    std::vector<std::string> fields;
    std::stringstream text(line.substr(q0 + 1, q1 - q0 - 1));
    for (std::string f; std::getline(text, f, '|');) fields.push_back(Trim(f));
    if (fields.size() < 3) continue;
    BossRoom r;
    r.name = fields[0];
    const size_t at = fields[1].find("--stage ");
    if (at == std::string::npos) continue;
    const std::string where = fields[1].substr(at + 8);
    const size_t comma = where.find(',');
    r.stage = where.substr(0, comma);
    r.section = std::stoi(where.substr(comma + 1));
    std::string ini = fields[2];
    for (size_t p; (p = ini.find("$all")) != std::string::npos;) ini.replace(p, 4, all);
    std::stringstream lines(ini);
    for (std::string l; std::getline(lines, l, ';');) r.config += Trim(l) + "\r\n";
    rooms.push_back(r);
  }
  return rooms;
}

void PrintTo(const BossRoom& r, std::ostream* os) { *os << r.name << " (" << r.stage << " " << r.section << ")"; }

// ---- The bosses and the moves that take them out of their rooms ----

// A boss class, its state for messages, the states in which its rules take it out of the
// room, and those in which they take it into a wall of the room, each with the reason. In
// the wall he may reach further past the limits than the slack, as long as his body's middle
// lies in a blocked tile and the body still reaches into the room: he is in the wall, on the
// room's side of it. A middle over open map past the limits has gone through the wall.
struct BossRule {
  const char* cls;
  std::function<int(const TEnemy&)> state;  // none: -1
  std::vector<std::pair<int, const char*>> leaves;
  std::vector<std::pair<int, const char*>> intoWalls{};
};

template <class T>
std::function<int(const TEnemy&)> StateOf() {
  return [](const TEnemy& b) { return int{dynamic_cast<const T&>(b).FState}; };
}

const std::vector<BossRule>& BossRules() {
  static const std::vector<BossRule> rules = {
      {"THoppoMan", StateOf<THoppoMan>(), {{THoppoMan::hsIntro, "he bounces in from above the room"}}},
      {"TGlacioMan", StateOf<TGlacioMan>(), {}},
      {"TRendoMan",
       StateOf<TRendoMan>(),
       {{TRendoMan::rsIntro, "he flies in from left of the room, out over its top, and drops in on its right"}},
       {{TRendoMan::rsWall,
         "a pounce that meets a side wall stops with his foot up to 7 px into it, the roll's 12-px step carries him "
         "on, and he lands on the wall there with his body some 40 px into it, until he turns and jumps back out"}}},
      {"TNimboMan", StateOf<TNimboMan>(), {{TNimboMan::nsIntro, "he descends into the room from above it"}}},
      {"TScrapoMan",
       StateOf<TScrapoMan>(),
       {{TScrapoMan::ssIntro, "he jumps in out of the rain of scrap from above"},
        {TScrapoMan::ssBlock, "he flies off the top of the screen and drops back onto his block"}}},
      {"TVeloxMan", StateOf<TVeloxMan>(), {{TVeloxMan::vsIntro, "he falls in from above his screen row"}}},
      {"TKabloMan", StateOf<TKabloMan>(), {{TKabloMan::ksIntro, "he rises out of the bottom of the room in a bubble"}}},
      {"TDuskelMan", StateOf<TDuskelMan>(), {{TDuskelMan::dsIntro, "he descends from above the room"}}},
      {"TMorbek1Kresh", StateOf<TMorbek1Kresh>(), {{TMorbek1Kresh::ksDropIn, "he drops in from above the room's top"}}},
      {"TBrumoman", StateOf<TBrumoman>(), {{TBrumoman::bsIntro, "it falls in from above the room"}}},
      {"TSuperKresh",
       StateOf<TSuperKresh>(),
       {{TSuperKresh::ssDropIn, "he beams in from above the room"},
        {TSuperKresh::ssAir, "his air phase rises him until he is held 48 px above the room's top, wholly out of it"}}},
      {"TKame",
       StateOf<TKame>(),
       {{TKame::ksIntro, "it falls in from above the room"}, {TKame::ksShell, "it rises off its shell, out of view"}}},
      {"THovra2",
       StateOf<THovra2>(),
       {{THovra2::hvIntro, "it comes down from above the view"},
        {THovra2::hvDash, "its dash takes its 144-px cell to 130 px into the 256-px view, 18 px past its right edge"}}},
      {"TMMachine",
       StateOf<TMMachine>(),
       {{TMMachine::msIntro, "it walks in from beyond the view"},
        {TMMachine::msHops, "its hops have no wall tests and may carry it past the view's edges"},
        {TMMachine::msBigJump, "it leaps out of the top of the view and crashes down"},
        {TMMachine::msWalk, "it walks out of the view"}}},
      {"TMCapsule",
       StateOf<TMCapsule>(),
       {{TMCapsule::csIntro, "it comes down from above the view"},
        {TMCapsule::csAway, "it waits out of the view between its appearances"}}},
      // The mid-bosses.
      {"TKing",
       [](const TEnemy& e) { return int{dynamic_cast<const TKing&>(e).FKingState}; },
       {{TKing::ksDrop, "it drops into the arena from above the view"},
        {TKing::ksWalkIn, "it walks in from beyond the view, pushing the view's limits ahead of it"},
        {TKing::ksFight,
         "it backs off until its cell lies more than 48 px left of the view, its body (from 32 px in) up to a stride "
         "past the slack"}}},
      {"TVan",
       [](const TEnemy& e) { return int{dynamic_cast<const TVan&>(e).FMode}; },
       {{TVan::mArrive, "it is made above the room's top limit and drops in"}}},
      {"TScarlo", StateOf<TScarlo>(), {{TScarlo::ssArrive, "he comes down into the room from above it"}}},
      {"TChelaro", {}, {}},
      {"TSisiTruck", {}, {}},
      {"TBobbaroo",
       {},
       {{-1,
         "the big coil robot turns only where the map stops it; the robots' room leaves its floor open to the section "
         "before, and off the view it despawns as any enemy does"}}},
  };
  return rules;
}

bool InState(const std::vector<std::pair<int, const char*>>& states, int state) {
  for (const auto& s : states)
    if (s.first == state) return true;
  return false;
}

const BossRule* RuleOf(const TEnemy& b) {
  for (const BossRule& r : BossRules())
    if (RuntimeClassName(b) == r.cls) return &r;
  return nullptr;
}

// ---- Random keys ----

// The keys of play, drawn before every pass by a generator of the test's own: Left and Right
// by a mood that changes every 200 to 500 passes (towards the boss, away, or about), the
// others down and up at random in bursts.
class PlayKeys {
 public:
  explicit PlayKeys(uint32_t seed) : rng_(seed * 2654435761u + 12345u) {}
  void Step(test::GameRig& rig) {
    if (mood_ == 0) {
      dir_ = static_cast<int>(rng_() % 3);
      mood_ = 200 + static_cast<int>(rng_() % 301);
    }
    --mood_;
    struct Key {
      int vk;
      uint32_t down, up;
    };
    const Key keys[] = {{test::kVkLeft, dir_ == 1 ? 6u : 40u, dir_ == 1 ? 30u : 6u},
                        {test::kVkRight, dir_ == 0 ? 6u : 40u, dir_ == 0 ? 30u : 6u},
                        {test::kVkUp, 30, 8},
                        {test::kVkDown, 30, 8},
                        {test::kVkAttack, 6, 4},
                        {test::kVkJump, 10, 8},
                        {65, 400, 3},
                        {83, 400, 3}};
    for (const Key& k : keys) {
      bool& d = down_[static_cast<size_t>(k.vk)];
      if (rng_() % (d ? k.up : k.down) == 0) d = !d;
      rig.Key(k.vk, d);
    }
  }

 private:
  std::mt19937 rng_;
  int mood_ = 0, dir_ = 0;
  std::array<bool, 256> down_{};
};

// A boss's body in stage pixels: the union of its touch, damage, guard and solid boxes, or
// its whole cell while it has none (an intro).
TRect BodyOf(const TEnemy& b) {
  TRect body{};
  bool any = false;
  for (const TRect& r : {b.FTouchBox, b.FDamageBox, b.FGuardBox, b.FSolidBox}) {
    if (!RectIsSet(r)) continue;
    if (!any) body = r;
    body = TRect{std::min(body.Left, r.Left), std::min(body.Top, r.Top), std::max(body.Right, r.Right),
                 std::max(body.Bottom, r.Bottom)};
    any = true;
  }
  if (!any) body = TRect{0, 0, b.FWidth - 1, b.FHeight - 1};
  return TRect{b.FX + body.Left, b.FY + body.Top, b.FX + body.Right, b.FY + body.Bottom};
}

// A body partly in the room with its middle in a blocked tile: in a wall, on the room's side.
bool InTheRoomsWall(const TGame& g, const TCamera& cam, const TRect& box) {
  const bool reaches = box.Right >= cam.Left && box.Left < cam.Right && box.Bottom >= cam.Top && box.Top < cam.Bottom;
  return reaches && g.IsTileBlocked((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
}

// How far a boss's body may stand past the room's limits: one tile. Its wall probes lie
// inside its body, so a body stopped by the wall tile at the room's edge, or stepping on a
// few pixels after its probe met it, reaches into that tile and a little beyond; a body
// further out has passed the wall, but for the moves the table sends into a wall.
constexpr int kSlack = 16;
constexpr uint32_t kSeeds[] = {1, 3};
constexpr int kPasses = 2000;

class BossRoomCheck : public ::testing::TestWithParam<BossRoom> {};

TEST_P(BossRoomCheck, EveryBossStaysInsideTheRoomUnderRandomPlay) {
  const BossRoom& room = GetParam();
  const std::string config = room.config + test::ShippedConfig();
  std::set<std::pair<std::string, int>> reported;
  for (uint32_t seed : kSeeds) {
    StagePlay p(test::ContentDir(), config);
    TGame& g = p.g();
    PlayKeys keys(seed);
    int passes = 0, entries = 0, judged = 0;
    while (passes < kPasses && entries < 20) {
      // Into the room, again after each restart or stage clear that took him out of it.
      if (g.FScene != kSceneStage || g.FStageKey != room.stage || g.FSceneNo != room.section) {
        test::ReleaseKeys(p);
        p.Enter(room.stage, room.section);
        ++entries;
        if (g.FSceneNo != room.section) {
          ADD_FAILURE() << room.name << ": entered, the room passes the hero on into section " << g.FSceneNo;
          break;
        }
        continue;
      }
      keys.Step(p.rig);
      p.Pass();
      ++passes;
      if (g.FScene != kSceneStage || g.FSceneNo != room.section) continue;
      const TCamera& cam = p.cam();
      for (TRealObj* o : *g.FEnemies) {
        if (!test::IsFight(*o)) continue;
        const auto* b = dynamic_cast<const TEnemy*>(o);
        ++judged;
        const BossRule* rule = RuleOf(*b);
        const int state = rule && rule->state ? rule->state(*b) : -1;
        const bool allowed = rule && InState(rule->leaves, state);
        const TRect box = BodyOf(*b);
        const bool inside = box.Left >= cam.Left - kSlack && box.Right < cam.Right + kSlack &&
                            box.Top >= cam.Top - kSlack && box.Bottom < cam.Bottom + kSlack;
        const bool inWall = rule && InState(rule->intoWalls, state) && InTheRoomsWall(g, cam, box);
        if (inside || allowed || inWall) continue;
        if (!reported.insert({RuntimeClassName(*b), state}).second) continue;
        ADD_FAILURE() << room.name << " (" << room.stage << " " << room.section << "): " << RuntimeClassName(*b)
                      << " in state " << state << " leaves the room: its body " << box.Left << "," << box.Top << "-"
                      << box.Right << "," << box.Bottom << " (at " << b->FX << "," << b->FY << ") outside the limits L"
                      << cam.Left << " T" << cam.Top << " R" << cam.Right << " B" << cam.Bottom
                      << (rule && InState(rule->intoWalls, state)
                              ? ", and its middle " + std::to_string((box.Left + box.Right) / 2) + "," +
                                    std::to_string((box.Top + box.Bottom) / 2) + " is not in the room's wall"
                              : "")
                      << " (seed " << seed << ", pass " << passes << ")";
      }
    }
    EXPECT_EQ(passes, kPasses) << room.name << ", seed " << seed << ": played " << entries << " times into the room";
    EXPECT_GT(judged, 0) << room.name << ", seed " << seed << ": no boss in play";
  }
}

std::string RoomName(const ::testing::TestParamInfo<BossRoom>& info) {
  std::string n = info.param.name;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Rooms, BossRoomCheck, ::testing::ValuesIn(BossRooms()), RoomName);

// Every boss class met in the boss rooms has its row in the table of room-leaving moves (a
// new boss is thought about), and every row names a boss met there.
TEST(BossRoomTables, NameEveryBossOfTheRooms) {
  std::set<std::string> met;
  for (const BossRoom& room : BossRooms()) {
    StagePlay p(test::ContentDir(), room.config + test::ShippedConfig());
    p.Enter(room.stage, room.section);
    for (TRealObj* o : *p.g().FEnemies)
      if (test::IsFightClass(*o)) met.insert(RuntimeClassName(*o));
  }
  for (const std::string& cls : met) {
    bool named = false;
    for (const BossRule& r : BossRules()) named = named || cls == r.cls;
    EXPECT_TRUE(named) << cls << " is met in a boss room but has no row in BossRules()";
  }
  for (const BossRule& r : BossRules()) EXPECT_EQ(met.count(r.cls), 1u) << r.cls << " is met in no boss room";
}

}  // namespace
}  // namespace vqx

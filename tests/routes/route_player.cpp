#include "tests/routes/route_player.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/object.h"
#include "engine/scenes.h"
#include "stage/boss.h"
#include "stage/hero.h"

namespace vqx::test {

namespace {

// Every object of the four lists, then the section's big background object (the road of a
// chase, the sky behind a giant), which is in none of them.
template <class F>
void ForEachObject(const TGame& g, F&& f) {
  for (TTwinList* list : {g.FHeroAttacks.get(), g.FEffects.get(), g.FEnemies.get(), g.FEnemyAttacks.get()})
    if (list)
      for (TRealObj* o : *list) f(*o);
  if (g.FBackObject) f(*g.FBackObject);
}

// The keys of the whole game's screens, each from its own config.ini name.
constexpr const char* kBossKeys[9] = {"HoppoMan", "GlacioMan", "RendoMan", "NimboMan", nullptr,
                                      "ScrapoMan", "VeloxMan", "KabloMan", "DuskelMan"};

// What took the life of a hero who has just died: the pit (the gauge keeps the health he
// fell with), a spike tile under one of the probes his collision tests, or his health.
std::string DeathCause(const TGame& g, const TVoltaro& h) {
  if (g.FBarHP > 0) return "pit";
  static constexpr int kProbes[][2] = {{10, 2}, {21, 2},  {10, 15}, {21, 15}, {10, 25}, {21, 25},
                                       {3, 31}, {15, 31}, {28, 31}, {10, 31}, {21, 31}};
  for (const auto& [dx, dy] : kProbes)
    if (g.IsSpikeTile(h.FX + dx, h.FY + dy)) return "deadly tile";
  return "hit";
}

}  // namespace

bool Sees(const TGame& g, const std::string& cls) {
  bool seen = false;
  ForEachObject(g, [&](const TRealObj& o) { seen = seen || RuntimeClassName(o) == cls; });
  return seen;
}

bool SeesInView(const TGame& g, const std::string& cls) {
  const int left = g.FCamera->GetX(), top = g.FCamera->GetY();
  bool seen = false;
  ForEachObject(g, [&](const TRealObj& o) {
    seen = seen || (RuntimeClassName(o) == cls && o.FX + o.FWidth > left && o.FX < left + 256 &&
                    o.FY + o.FHeight > top && o.FY < top + 224);
  });
  return seen;
}

std::string ProgressBefore(const StageRoute& route) {
  std::string boss, event;
  for (const StageRoute* r : MainRoutes()) {
    if (r->stage == route.stage) break;
    if (r->cell >= 0 && kBossKeys[r->cell]) boss += std::string(kBossKeys[r->cell]) + "=1\r\n";
    if (r->stage == "nimbo") event += "NimboScarlo=1\r\n";
    if (r->stage == "velox") event += "VeloxScarlo=1\r\n";
  }
  std::string ini = "[Debug]\r\nGoSelect=1\r\n";
  if (!boss.empty()) ini += "[Boss]\r\n" + boss;
  if (!event.empty()) ini += "[Event]\r\n" + event;
  return ini;
}

std::string RoutePlayer::Layout(const TempDir& dir, const std::string& config, RouteDamage damage) {
  if (damage == RouteDamage::Harmless) {
    LayOutFight(dir);
    dir.write("config.ini", dir.read("config.ini") + config);
  } else {
    // The first value of a key wins: the lives and `config` go before the set's own lines.
    std::filesystem::copy(ContentDir(), dir.path(), std::filesystem::copy_options::recursive);
    dir.write("config.ini", "[Debug]\r\nStartLife=9\r\n" + config + dir.read("config.ini"));
  }
  return dir.read("config.ini");
}

RoutePlayer::RoutePlayer(const std::string& config, uint32_t seed, RouteDamage damage)
    : dir_(), rig_(Layout(dir_, config, damage), dir_.path(), nullptr, seed) {}

void RoutePlayer::Begin(const StageRoute& route) {
  if (route.fortress >= 2) {
    g().FFortressStage = route.fortress;
    g().FNextScene = kSceneFortressMap;
  }
}

void RoutePlayer::Apply(const RouteKeys& keys) {
  for (int vk = 0; vk < 256; ++vk) rig_.Key(vk, keys.Held(vk));
}

// The screens' keys: the select's cursor across and down from the middle cell, where it
// starts, then confirm (again every 1500 passes while the select lasts: its thunder takes no
// keys); the ending's confirm from the end of the staff roll on; none where the scene ends by
// itself; elsewhere (the opening, the title, the continue screen, the laboratory) confirm
// now and then.
void RoutePlayer::SceneKeys() {
  RouteKeys keys;
  const int t = inScene_;
  switch (g().FScene) {
    case kSceneStageSelect: {
      const int target = cell_ >= 0 ? cell_ : 4;
      std::vector<int> taps;
      for (int i = 0; i < target % 3 - 1; ++i) taps.push_back(kVkRight);
      for (int i = 0; i < 1 - target % 3; ++i) taps.push_back(kVkLeft);
      for (int i = 0; i < target / 3 - 1; ++i) taps.push_back(kVkDown);
      for (int i = 0; i < 1 - target / 3; ++i) taps.push_back(kVkUp);
      taps.push_back(kVkAttack);
      const int s = t % 1500 - 200;
      if (s >= 0 && s / 12 < static_cast<int>(taps.size()) && s % 12 < 3) keys.Hold(taps[static_cast<size_t>(s / 12)]);
      break;
    }
    case kSceneEnding:
      if (t >= 10200) keys.Pulse(kVkAttack, t, 100, 2);
      break;
    case kSceneWeaponGet:
    case kSceneFortressMap:
    case kSceneSaucerFlight: break;
    default: keys.Pulse(kVkAttack, t, 40, 3); break;
  }
  Apply(keys);
}

void RoutePlayer::Pass() {
  TGame& game = g();
  if (scenes.empty() || scenes.back() != game.FScene) {
    scenes.push_back(game.FScene);
    inScene_ = 0;
    section_ = -1;
    rig_.host->input.down.fill(false);
  }
  if (game.FScene == kSceneStage && game.FVoltaro && route_ && game.FStageKey == route_->stage) {
    if (game.FSceneNo != section_) {
      section_ = game.FSceneNo;
      inSection_ = 0;
    }
    RouteTick tick{game, *game.FVoltaro, section_, inSection_, inStage_, memo_};
    RouteKeys keys;
    route_->keys(tick, keys);
    Apply(keys);
    ++inSection_;
    ++inStage_;
  } else if (game.FScene == kSceneStage) {
    Apply(RouteKeys{});
  } else {
    SceneKeys();
  }
  ++inScene_;
  rig_.Pass();
}

bool RoutePlayer::PlayUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    Pass();
  }
  return done();
}

// One line on standard error: the pass, the section, the hero and every object with its place.
void RoutePlayer::Trace(int pass) {
  const TGame& game = g();
  const TVoltaro& h = *game.FVoltaro;
  std::string line = "route " + std::to_string(pass) + " s" + std::to_string(game.FSceneNo) + " hero (" +
                     std::to_string(h.FX) + "," + std::to_string(h.FY) + ") st " + std::to_string(h.FState) +
                     " ctl " + std::to_string(h.FControl) + " hp " + std::to_string(h.FHP) + " cam (" +
                     std::to_string(game.FCamera->GetX()) + "," + std::to_string(game.FCamera->GetY()) + ")";
  if (game.FCurrentBoss) line += " boss hp " + std::to_string(game.FCurrentBoss->FHP);
  line += " memo";
  for (const auto& [key, value] : memo_) line += " " + key + "=" + std::to_string(value);
  line += " |";
  ForEachObject(game, [&](const TRealObj& o) {
    line += " " + RuntimeClassName(o) + "(" + std::to_string(o.FX) + "," + std::to_string(o.FY) + ")";
  });
  std::fprintf(stderr, "%s\n", line.c_str());
}

RouteRecord RoutePlayer::PlayStage(const StageRoute& route) {
  return PlayStageUntil(route, [] { return false; });
}

RouteRecord RoutePlayer::PlayStageUntil(const StageRoute& route, const std::function<bool()>& done) {
  RouteRecord rec;
  route_ = &route;
  cell_ = route.cell;
  TGame& game = g();
  if (!PlayUntil([&] { return game.FScene == kSceneStage && game.FVoltaro && game.FStageKey == route.stage; }, 20000)) {
    rec.where = "never entered; scene " + std::to_string(game.FScene) + " stage " + game.FStageKey;
    route_ = nullptr;
    return rec;
  }
  memo_.clear();
  inStage_ = 0;
  const char* traceEnv = std::getenv("VQX_ROUTE_TRACE");
  const int trace = traceEnv ? std::atoi(traceEnv) : 0;
  section_ = -1;
  bool dead = false;
  while (rec.passes < route.passLimit && !done()) {
    if (game.FScene != kSceneStage) {
      rec.finished = true;
      rec.after = game.FScene;
      break;
    }
    if (rec.sections.empty() || rec.sections.back() != game.FSceneNo) rec.sections.push_back(game.FSceneNo);
    const TVoltaro& h = *game.FVoltaro;
    const int section = game.FSceneNo;
    ForEachObject(game, [&](const TRealObj& o) { rec.seen.emplace(section, RuntimeClassName(o)); });
    rec.where = game.FStageKey + " section " + std::to_string(section) + " at (" + std::to_string(h.FX) + ", " +
                std::to_string(h.FY) + ") state " + std::to_string(h.FState) + " control " +
                std::to_string(h.FControl) + " after " + std::to_string(rec.passes) + " passes";
    if (h.FState == hsDead && !dead) rec.losses.emplace_back(DeathCause(game, h), rec.where);
    dead = h.FState == hsDead;
    if (trace > 0 && rec.passes % trace == 0) Trace(rec.passes);
    Pass();
    ++rec.passes;
    if (watch) watch();
  }
  if (!rec.finished && game.FScene != kSceneStage) {
    rec.finished = true;
    rec.after = game.FScene;
  }
  route_ = nullptr;
  return rec;
}

}  // namespace vqx::test

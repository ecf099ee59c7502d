// The real game on the headless platform, played through its scenes with the keys a player
// would press: the stage select's cursor to the stage's cell, the screens' confirm key, and
// in stage play the keys of the stage's route. One player keeps one game, so that the
// progress goes on from stage to stage.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/routes/route.h"
#include "tests/test_support.h"

namespace vqx::test {

// What a stage's play showed.
struct RouteRecord {
  std::vector<int> sections;                   // the sections entered, in order
  std::set<std::pair<int, std::string>> seen;  // (section, class) of every object seen
  // The hero's deaths: what took each life, "pit" (fallen below the view), "deadly tile" (a
  // spike tile under one of his probes) or "hit" (his health run out), with where it happened.
  std::vector<std::pair<std::string, std::string>> losses;
  int passes = 0;                              // passes in stage play
  bool finished = false;                       // the stage was left for another scene
  int after = -1;                              // that scene
  std::string where;                           // where the hero was last, for messages

  bool Saw(int section, const std::string& cls) const { return seen.count({section, cls}) != 0; }
};

// The config.ini lines of the progress that the whole game has made before the route's
// stage: the bosses beaten before it in the whole game's order and the elder brother's
// meetings, and for a themed stage the start at the stage select.
std::string ProgressBefore(const StageRoute& route);

// The damage settings a route is played at: the enemies harmless and the hero's shots four
// times as strong, or the placeholder set's own config.ini (the settings a player gets) with
// nine lives.
enum class RouteDamage { Harmless, Shipped };

class RoutePlayer {
 public:
  // The placeholder content at the `damage` settings; `config` is added to config.ini.
  explicit RoutePlayer(const std::string& config = "", uint32_t seed = 1, RouteDamage damage = RouteDamage::Harmless);
  TGame& g() { return rig_.game(); }

  // Starts the route's stage as a player reaches it from the progress of ProgressBefore: a
  // themed stage or the first fortress stage from the stage select, a later fortress stage
  // from the fortress map (as the continue screen leads there).
  void Begin(const StageRoute& route);
  // Plays from the scene in view into the route's stage (the select's cursor taken to its
  // cell), through it with the route's keys, until stage play is left or `passLimit` passes
  // of play are used up.
  RouteRecord PlayStage(const StageRoute& route);
  // As PlayStage, but ends as soon as `done` holds (checked before every pass of play).
  RouteRecord PlayStageUntil(const StageRoute& route, const std::function<bool()>& done);
  // Passes until `done` holds (or `limit` passes), with the keys of the scene in view.
  bool PlayUntil(const std::function<bool()>& done, int limit);
  // One pass with the keys of the scene in view (stage play takes the current route's).
  void Pass();

  // The events logged so far (tunes, sounds, scenes), in order.
  const std::vector<std::string>& Log() const { return rig_.host->log.lines; }
  // Every scene entered, in order; the caller may clear it.
  std::vector<int> scenes;
  // Called after every pass of stage play, for tests that watch more closely. With
  // VQX_ROUTE_TRACE=N in the environment, every N-th pass of stage play prints the hero and
  // the objects about him on standard error.
  std::function<void()> watch;

 private:
  static std::string Layout(const TempDir& dir, const std::string& config, RouteDamage damage);
  void SceneKeys();
  void Trace(int pass);
  void Apply(const RouteKeys& keys);

  TempDir dir_;
  GameRig rig_;
  const StageRoute* route_ = nullptr;
  int cell_ = -1;  // the select's cell to confirm
  int inScene_ = 0, section_ = -1, inSection_ = 0, inStage_ = 0;
  std::map<std::string, long long> memo_;
};

}  // namespace vqx::test

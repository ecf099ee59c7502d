// The game in stage play, entered the way the stage select enters it, for tests that drive
// the stage tick.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/object.h"
#include "stage/hero.h"
#include "tests/test_support.h"

namespace vqx::test {

class StagePlay {
 public:
  explicit StagePlay(const std::string& content = ContentDir(), const std::string& configIni = "")
      : rig(configIni, content) {}

  TGame& g() { return rig.game(); }
  TVoltaro& hero() { return *g().FVoltaro; }
  TCamera& cam() { return *g().FCamera; }

  // Requests stage play in stage `key` at `section` and runs the tick that enters it.
  void Enter(const std::string& key, int section) {
    g().FStageKey = key;
    g().FStartScene = section;
    g().FAltMusic = 0;
    g().FNextScene = kSceneStage;
    rig.Pass();
  }
  // As Enter, then past the fade-in.
  void EnterPlaying(const std::string& key, int section) {
    Enter(key, section);
    rig.Passes(16);
    ASSERT_NE(g().FFadeState, 0);
  }
  void Pass(int n = 1) { rig.Passes(n); }
  // One tick with the key down, then the key up again.
  void Tap(int vk) {
    rig.Key(vk, true);
    rig.Pass();
    rig.Key(vk, false);
  }
  // The hero standing at (x, y) under control, not falling (the placeholder floor of row 12
  // puts his top at 192 - 31).
  void Stand(double x, double y = 161) {
    TVoltaro& h = hero();
    if (h.FState == hsDead) h.FState = hsStand;  // put back on his feet, as a test may
    h.SetState(hsStand, 0);
    h.FReady = 1;
    h.FControl = 1;
    h.FSpeedY = 0;
    h.SetX(x);
    h.SetY(y);
  }
  // Takes away the section's own enemies, enemy attacks and effects.
  void ClearObjects() {
    g().FEnemies->Clear();
    g().FEnemyAttacks->Clear();
    g().FEffects->Clear();
  }
  // Log lines that contain `what`.
  int Events(const std::string& what) const {
    int n = 0;
    for (const std::string& l : rig.host->log.lines)
      if (l.find(what) != std::string::npos) ++n;
    return n;
  }
  // Whether a log line from `from` on contains `what`.
  bool Logged(const std::string& what, size_t from = 0) const {
    for (size_t i = from; i < rig.host->log.lines.size(); ++i)
      if (rig.host->log.lines[i].find(what) != std::string::npos) return true;
    return false;
  }
  size_t LogSize() const { return rig.host->log.lines.size(); }
  // Places objects by a spawn line and answers the last of class T in the enemy list.
  template <class T>
  T* Spawn(const std::string& line) {
    g().SpawnObject(line);
    T* last = nullptr;
    for (T* e : g().FEnemies->OfType<T>()) last = e;
    return last;
  }
  template <class T>
  int CountOf(TTwinList& list) {
    int n = 0;
    for (T* o : list.OfType<T>()) (void)o, ++n;
    return n;
  }
  // The objects of class T in the list, in list order.
  template <class T>
  std::vector<T*> All(TTwinList& list) {
    std::vector<T*> v;
    for (T* o : list.OfType<T>()) v.push_back(o);
    return v;
  }

  GameRig rig;
};

}  // namespace vqx::test

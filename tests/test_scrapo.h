// Shared by the tests of the scrap yard's objects: stage play in a section of "scrapo"
// (or the engine test room) with the lists emptied, objects placed by their spawn lines.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/sound.h"
#include "tests/test_common_enemies.h"

namespace vqx::test {

// "scrapo" section `section`, faded in, its own objects cleared away, the hero standing at
// (x, y).
struct ScrapoPlay : CommonPlay {
  explicit ScrapoPlay(int section = -1, double x = 40, double y = 161) {
    if (section < 0) return;  // the engine test room
    EnterPlaying("scrapo", section);
    Stand(x, y);
    ClearObjects();
  }
  // Passes until the condition holds (at most `limit`); the number of passes.
  template <class F>
  int Until(F done, int limit) {
    int n = 0;
    while (!done() && n < limit) Pass(), ++n;
    return n;
  }
  // The key last started on channel ch.
  const std::string& Channel(int ch) { return g().FSE->FChannelKeys[static_cast<size_t>(ch)]; }
};

}  // namespace vqx::test

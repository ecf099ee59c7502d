// Shared by the tests of the ice stage's objects and boss: stage play in a section of the
// placeholder "glacio" with the lists emptied, objects placed by their spawn lines, and a
// log of the sounds started tick by tick.
//
// Section 0 is the plain room: floor top at y 192 (the standing hero's Y is 161), a wall in
// column 0 (rows 0-11), a ledge in row 8 over columns 8-11 (a hero standing on it has Y 97)
// and a ladder in column 12; the view at (0, 0).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/sound.h"
#include "tests/test_common_enemies.h"

namespace vqx::test {

struct GlacioPlay : CommonPlay {
  // "glacio" section `section`, faded in, its own objects cleared away (what they did to the
  // map stays), the hero standing at (x, y).
  explicit GlacioPlay(int section = 0, double x = 40, double y = 161) {
    EnterPlaying("glacio", section);
    Stand(x, y);
    ClearObjects();
    heard_ = rig.host->log.lines.size();
  }
  template <class T>
  T* First(TTwinList& list) {
    for (T* o : list.OfType<T>()) return o;
    return nullptr;
  }
  // Whether the sound `key` was started since the last call (or since the set-up).
  bool Heard(const std::string& key) {
    bool found = false;
    const auto& lines = rig.host->log.lines;
    for (size_t i = heard_; i < lines.size(); ++i)
      if (PlayChannel(lines[i], key) >= 0) found = true;
    heard_ = lines.size();
    return found;
  }
  // The channel the sound `key` last started on since the set-up, or -1.
  int ChannelOf(const std::string& key) const {
    int ch = -1;
    for (const std::string& l : rig.host->log.lines)
      if (const int c = PlayChannel(l, key); c >= 0) ch = c;
    return ch;
  }
  // The channel of a log line "PASS\tse play\tCHANNEL\tKEY\t..." for `key`, or -1.
  static int PlayChannel(const std::string& line, const std::string& key) {
    static const std::string kPlay = "\tse play\t";
    const size_t at = line.find(kPlay);
    if (at == std::string::npos) return -1;
    const size_t ch = at + kPlay.size(), tab = line.find('\t', ch);
    if (tab == std::string::npos || line.compare(tab + 1, key.size() + 1, key + "\t") != 0) return -1;
    return std::stoi(line.substr(ch, tab - ch));
  }
  // Seeds the generator so that its next Random(n) is `draw`.
  static void NextRandom(int n, int draw) {
    for (uint32_t seed = 1;; ++seed) {
      RandSeed(seed);
      if (Random(n) == draw) {
        RandSeed(seed);
        return;
      }
    }
  }

 private:
  size_t heard_ = 0;
};

}  // namespace vqx::test

// End to end through the driver with scripted keys: from the room before the nimbo boss
// (where the A plate lies) into his room, the fight to his defeat, the stage clear, the
// weapon-get screen showing his weapon, the continue screen and the stage select, which
// shows his cell beaten with the A plate; the progress is recorded on the way. The enemies do no damage and the hero's
// shots four times the usual, and the hero keeps sliding back to the room's left, away from the pit at its right
// end, and turning and firing, so that the fight ends the same way whatever the boss throws at him and wherever the
// gale carries him.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/bitmap.h"
#include "tests/bitmap_file.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

using test::JsonInt;
using test::JsonRaw;
using test::ReadBitmap;
using test::ReadLines;
using test::RunDriver;
using test::ShellQuote;
using test::TempDir;

// A key going down before pass `at` and up `held` passes later.
void Key(std::string& keys, int at, int vk, int held) {
  keys += std::to_string(at) + " " + std::to_string(vk) + " 1\n" + std::to_string(at + held) + " " +
          std::to_string(vk) + " 0\n";
}

// The fight's keys, every 64 passes from `from` to `to`: a slide to the left (left, then down
// and jump; X 88, Z 90, arrows 37-40), then right and fire, left and fire, twice.
void FightKeys(std::string& keys, int from, int to) {
  for (int p = from; p < to; p += 64) {
    Key(keys, p, 37, 2), Key(keys, p + 2, 40, 6), Key(keys, p + 3, 90, 2);
    for (int q : {p + 30, p + 46})
      Key(keys, q, 39, 1), Key(keys, q, 88, 3), Key(keys, q + 8, 37, 1), Key(keys, q + 8, 88, 3);
  }
}

TEST(NimboChain, FromTheRoomBeforeTheBossThroughHisDefeatTheWeaponGetAndTheBeatenCell) {
  TempDir dir;
  test::LayOutFight(dir);
  // Right held from his landing over the A plate into the boss room; then the fight's keys
  // until his defeat; then the keys rest until one X takes the continue screen to the stage
  // select.
  std::string keys = "170 39 1\n400 39 0\n";
  FightKeys(keys, 700, 2900);
  Key(keys, 3880, 88, 3);
  dir.write("keys.txt", keys);
  const int passes = 4300;
  const test::RunResult r = RunDriver("--dir " + ShellQuote(dir.path()) + " --passes " + std::to_string(passes) +
                                      " --stage nimbo,10 --keys " + ShellQuote(dir.file("keys.txt")) + " --state " +
                                      ShellQuote(dir.file("s.json")) + " --frame " + std::to_string(passes - 1) + "=" +
                                      ShellQuote(dir.file("select.bmp")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = ReadLines(dir.file("s.json"));
  ASSERT_EQ(states.size(), static_cast<size_t>(passes));
  std::vector<long long> scenes;
  bool plateBeforeBoss = false, bossFought = false, gale = false, stageClear = false, weaponShown = false;
  for (const std::string& s : states) {
    const long long scene = JsonInt(s, "FScene");
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    if (scene == 5 && JsonInt(s, "HeroWeapon") == 2) weaponShown = true;  // his weapon: the thunder strike
    if (scene != 2) continue;
    const long long section = JsonInt(s, "FSceneNo");
    if (section == 11 && !bossFought) plateBeforeBoss = JsonRaw(s, "FItemSet") == "[1]";
    if (section == 11 && JsonRaw(s, "EnemyObjects").find("TNimboMan") != std::string::npos) bossFought = true;
    if (section == 11 && JsonRaw(s, "FPCKey") == "\"nimboman\"") gale = true;
    if (JsonRaw(s, "EnemyAttackObjects").find("TStageClear") != std::string::npos) stageClear = true;
    EXPECT_EQ(JsonRaw(s, "FBossSet"), "[]") << "recorded only by the weapon-get screen";
  }
  EXPECT_EQ(scenes, (std::vector<long long>{2, 5, 4, 1}));
  EXPECT_TRUE(plateBeforeBoss) << "the A plate taken in section 10";
  EXPECT_TRUE(bossFought);
  EXPECT_TRUE(gale) << "his gale blew in his room";
  EXPECT_TRUE(stageClear);
  EXPECT_TRUE(weaponShown);
  EXPECT_EQ(JsonRaw(states.back(), "FBossSet"), "[3]");
  EXPECT_EQ(JsonRaw(states.back(), "FItemSet"), "[1]");
  EXPECT_EQ(JsonRaw(states.back(), "FStageKey"), "\"nimbo\"") << "restored by the weapon-get screen";

  // The stage select: his cell (3: x 32, y 96) dark, the A plate's icon (the 16 x 16 cell at
  // (80, 0) of "item") in its middle.
  const CBitmap8 frame = ReadBitmap(dir.file("select.bmp"));
  const CBitmap8 item = ReadBitmap(dir.file("image/item.bmp"));
  ASSERT_EQ(frame.Width, 256);
  for (int y = 96; y < 128; ++y)
    for (int x = 32; x < 64; ++x) {
      uint8_t want = 15;
      const bool icon = x >= 40 && x < 56 && y >= 104 && y < 120;
      if (icon) {
        const uint8_t c = item.Pixels[static_cast<size_t>((y - 104) * item.Width + 80 + x - 40)];
        if (c != 255) want = c;
      }
      ASSERT_EQ(frame.Pixels[static_cast<size_t>(y * 256 + x)], want) << x << "," << y;
    }
}

// The whole stage from its first section: right held with a jump and a shot every 30 passes
// carries the hero through the charm's sections, the flock, the storm robots, the egg bird,
// the shield soldiers and the fans to the clouds' pit, too wide to jump: he stops at its edge,
// jumps onto the nearer cloud as it swings to its left end, rides it over and walks off on
// to the meeting (walked back to its point, the shots' key turning the brother's pages),
// over the falling platforms and into the boss room; there the fight's keys end the fight,
// and the chain goes on to the stage select as in the run above.
TEST(NimboChain, FromTheFirstSectionThroughTheMeetingToTheBossesDefeatAndTheStageSelect) {
  TempDir dir;
  test::LayOutFight(dir);
  // Right: to the pit's edge (2826), in the jump for the cloud (2880, with Z), on the cloud
  // once it is over the far side (3150) and on into the boss room, whose intro takes over.
  // The meeting's section is seven screens long: the walk through it from the meeting on takes
  // `walk` passes more than through two.
  constexpr int walk = 921;
  std::string keys = "170 39 1\n2826 39 0\n2880 39 1\n2914 39 0\n3150 39 1\n" + std::to_string(6000 + walk) + " 39 0\n";
  Key(keys, 2880, 90, 20);
  for (int p = 200; p < 5600 + walk; p += 30)
    if (p < 2786 || p > 3170) Key(keys, p, 88, 3), Key(keys, p + 10, 90, 14);
  FightKeys(keys, 6300 + walk, 7600 + walk);
  Key(keys, 10400 + walk, 88, 3);
  dir.write("keys.txt", keys);
  const int passes = 10800 + walk;
  const test::RunResult r =
      RunDriver("--dir " + ShellQuote(dir.path()) + " --passes " + std::to_string(passes) + " --stage nimbo,0 --keys " +
                ShellQuote(dir.file("keys.txt")) + " --state " + ShellQuote(dir.file("s.json")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = ReadLines(dir.file("s.json"));
  ASSERT_EQ(states.size(), static_cast<size_t>(passes));
  std::vector<long long> scenes, sections;
  bool metBeforeBoss = false, stageClear = false, weaponShown = false;
  for (const std::string& s : states) {
    const long long scene = JsonInt(s, "FScene");
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    if (scene == 5 && JsonInt(s, "HeroWeapon") == 2) weaponShown = true;
    if (scene != 2) continue;
    const long long section = JsonInt(s, "FSceneNo");
    if (sections.empty() || sections.back() != section) {
      sections.push_back(section);
      if (section == 11) metBeforeBoss = JsonInt(s, "FScarloMet1") == 1;
    }
    if (JsonRaw(s, "EnemyAttackObjects").find("TStageClear") != std::string::npos) stageClear = true;
  }
  EXPECT_EQ(sections, (std::vector<long long>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_TRUE(metBeforeBoss) << "the meeting recorded on the way";
  EXPECT_TRUE(stageClear);
  EXPECT_TRUE(weaponShown);
  EXPECT_EQ(scenes, (std::vector<long long>{2, 5, 4, 1}));
  EXPECT_EQ(JsonRaw(states.back(), "FBossSet"), "[3]");
}

}  // namespace
}  // namespace vqx

// End to end through the driver with scripted keys: from the room before the kablo boss
// (where the D plate lies) into the boss room, the fight to the boss's defeat, the stage
// clear, the weapon-get screen and on to the continue screen, with the progress recorded on
// the way. The enemies do no damage and the hero's shots four times the usual, so that the
// fight ends the same way whatever it throws at him.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/bitmap.h"
#include "screens/stage_select.h"
#include "tests/test_support.h"

namespace vqx {
namespace {

using test::JsonInt;
using test::JsonRaw;
using test::ReadLines;
using test::RunDriver;
using test::ShellQuote;
using test::TempDir;

TEST(BossChain, FromTheKabloBossRoomThroughTheStageClearAndTheWeaponGetToTheContinueScreen) {
  TempDir dir;
  test::LayOutFight(dir);
  // Right held from his landing through the scroll into the boss room; then the buster
  // every 8 passes (X, virtual key 88) until well after the boss's defeat (the stage clear
  // starts near pass 1270). The weapon-get screen then ends by itself, and no key takes the
  // continue screen's menu on to the stage select.
  std::string keys = "170 39 1\n430 39 0\n";
  for (int p = 700; p <= 2000; p += 8) keys += std::to_string(p) + " 88 1\n" + std::to_string(p + 3) + " 88 0\n";
  dir.write("keys.txt", keys);
  const test::RunResult r = RunDriver("--dir " + ShellQuote(dir.path()) + " --passes 3200 --stage kablo,13 --keys " +
                                      ShellQuote(dir.file("keys.txt")) + " --state " + ShellQuote(dir.file("s.json")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = ReadLines(dir.file("s.json"));
  ASSERT_EQ(states.size(), 3200u);
  // The scenes in order, and what each step leaves in the progress.
  std::vector<long long> scenes;
  bool plateBeforeBoss = false, bossFought = false, stageClear = false;
  for (const std::string& s : states) {
    const long long scene = JsonInt(s, "FScene");
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    if (scene != 2) continue;
    const long long section = JsonInt(s, "FSceneNo");
    if (section == 14 && !bossFought) plateBeforeBoss = JsonRaw(s, "FItemSet") == "[0]";
    if (section == 14 && JsonRaw(s, "EnemyObjects").find("TKabloMan") != std::string::npos) bossFought = true;
    if (JsonRaw(s, "EnemyAttackObjects").find("TStageClear") != std::string::npos) stageClear = true;
    EXPECT_EQ(JsonRaw(s, "FBossSet"), "[]") << "recorded only by the weapon-get screen";
  }
  EXPECT_EQ(scenes, (std::vector<long long>{2, 5, 4}));
  EXPECT_TRUE(plateBeforeBoss) << "the D plate taken in section 13";
  EXPECT_TRUE(bossFought);
  EXPECT_TRUE(stageClear);
  EXPECT_EQ(JsonRaw(states.back(), "FBossSet"), "[7]");
  EXPECT_EQ(JsonRaw(states.back(), "FItemSet"), "[0]");
  EXPECT_EQ(JsonRaw(states.back(), "FStageKey"), "\"kablo\"") << "restored by the weapon-get screen";
}

// The scrap yard: from the room before the boss's (the K plate lies there, a crasher digs
// under it) into the boss room, the whole fight, the stage clear, the weapon-get screen of
// his weapon, the continue screen and the stage select, where his cell is dark and shows the
// K plate.
TEST(BossChain, FromTheScrapoRoomBeforeTheBossThroughTheFightAndTheWeaponGetToHisPlateOnTheSelect) {
  TempDir dir;
  test::LayOutFight(dir);
  // Right held through the room and the scroll; then the buster every 8 passes, which also
  // ends the weapon-get screen early and takes the continue screen's first choice.
  std::string keys = "20 39 1\n400 39 0\n";
  for (int p = 500; p <= 4030; p += 8) keys += std::to_string(p) + " 88 1\n" + std::to_string(p + 3) + " 88 0\n";
  dir.write("keys.txt", keys);
  const test::RunResult r =
      RunDriver("--dir " + ShellQuote(dir.path()) + " --passes 4120 --stage scrapo,14 --keys " +
                ShellQuote(dir.file("keys.txt")) + " --state " + ShellQuote(dir.file("s.json")) + " --frame 4110=" +
                ShellQuote(dir.file("select.bmp")));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> states = ReadLines(dir.file("s.json"));
  ASSERT_EQ(states.size(), 4120u);
  std::vector<long long> scenes;
  bool plateBeforeBoss = false, bossFought = false, heroSunk = false, stageClear = false;
  for (const std::string& s : states) {
    const long long scene = JsonInt(s, "FScene");
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    if (scene != 2) continue;
    const long long section = JsonInt(s, "FSceneNo");
    if (section == 15 && !bossFought) plateBeforeBoss = JsonRaw(s, "FItemSet") == "[2]";
    if (section == 15 && JsonRaw(s, "EnemyObjects").find("TScrapoMan") != std::string::npos) bossFought = true;
    if (JsonRaw(s, "EnemyAttackObjects").find("TScrapoDust2") != std::string::npos && JsonInt(s, "HeroControl") == 0)
      heroSunk = true;
    if (JsonRaw(s, "EnemyAttackObjects").find("TStageClear") != std::string::npos) stageClear = true;
    EXPECT_EQ(JsonRaw(s, "FBossSet"), "[]");
  }
  EXPECT_EQ(scenes, (std::vector<long long>{2, 5, 4, 1}));
  EXPECT_TRUE(plateBeforeBoss) << "the K plate taken in section 14";
  EXPECT_TRUE(bossFought);
  EXPECT_TRUE(heroSunk) << "by the quake, under the ceiling scrap";
  EXPECT_TRUE(stageClear);
  EXPECT_EQ(JsonRaw(states.back(), "FBossSet"), "[5]");
  EXPECT_EQ(JsonRaw(states.back(), "FItemSet"), "[2]");

  // The stage select: the beaten cell dark with the K plate's icon.
  std::vector<uint8_t> bytes;
  {
    std::ifstream in(dir.file("select.bmp"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  CBitmap8 frame;
  std::string error;
  ASSERT_TRUE(DecodeBitmap8(bytes, "select.bmp", &frame, nullptr, error)) << error;
  auto at = [&](int x, int y) { return frame.Pixels[static_cast<size_t>(y * frame.Width + x)]; };
  constexpr int kScrapoCell = 5;
  const int x0 = SelPortraitX(kScrapoCell), y0 = SelPortraitY(kScrapoCell);
  const uint8_t dark = at(x0, y0);
  int iconPixels = 0;
  for (int y = y0; y < y0 + 32; ++y)
    for (int x = x0; x < x0 + 32; ++x) {
      const bool icon = x >= x0 + 8 && x < x0 + 24 && y >= y0 + 8 && y < y0 + 24;
      if (!icon) {
        EXPECT_EQ(at(x, y), dark) << x << "," << y;
      } else if (at(x, y) != dark) {
        ++iconPixels;
      }
    }
  EXPECT_GT(iconPixels, 16) << "the K plate's icon";
  EXPECT_NE(at(SelPortraitX(1) + 2, SelPortraitY(1) + 2), dark) << "an unbeaten cell keeps its portrait";
}

}  // namespace
}  // namespace vqx

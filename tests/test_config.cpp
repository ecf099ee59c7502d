// config.ini: the reader's rules and every correction of the settings table.
#include <gtest/gtest.h>

#include <string>

#include "engine/config.h"
#include "engine/fatal.h"
#include "engine/ini.h"

namespace vqx {
namespace {

// The span views the bytes of text without copying them, so text has to live until ReadConfig is
// done. The length comes from size() and not from a terminator, which lets the tests below pass
// zero bytes through to the reader.
TConfig FromText(const std::string& text) {
  TIniFile ini(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  return ReadConfig(ini);
}

TEST(StrToInt, AcceptsTheGameFormatsOnly) {
  // A sign may stand before a hexadecimal prefix: "-$10" is -16. Hexadecimal text may fill all 32
  // bits, so "$FFFFFFFF" is -1, while decimal text must fit the signed range and "2147483648" is
  // refused. Blanks are accepted in front of the number but not after it.
  struct Case { const char* text; bool ok; int value; } cases[] = {
      {"0", true, 0}, {"42", true, 42}, {"-7", true, -7}, {"+7", true, 7}, {"  12", true, 12},
      {"$1F", true, 31}, {"0x1f", true, 31}, {"-$10", true, -16}, {"$FFFFFFFF", true, -1},
      {"2147483647", true, 2147483647}, {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0}, {"99999999999999999999", false, 0}, {"", false, 0}, {"-", false, 0},
      {"12 ", false, 0}, {"1;comment", false, 0}, {"abc", false, 0}, {"1.5", false, 0}, {"$", false, 0},
      {"$100000000", false, 0},
  };
  for (const Case& c : cases) {
    // No row expects 12345, so an accepted text that left v unwritten would fail the value check.
    // For a refused text v is not checked.
    int v = 12345;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  EXPECT_EQ(StrToIntDef("x", 9), 9);
}

TEST(IniFile, SectionsAndKeysIgnoreCaseAndTheFirstDuplicateWins) {
  // The key is written in two cases, and the line with 2 comes first. The blanks around " attack =
  // 90 " belong to neither the key nor the value; 90 differs from the default of 88, so the check
  // shows that the line was read.
  TConfig c = FromText("[window]\nsize=2\nSize=3\n[KEY]\n attack = 90 \n");
  EXPECT_EQ(c.windowScale, 2);
  EXPECT_EQ(c.attackKey, 90);
}

TEST(IniFile, InlineSemicolonMakesTheValueNoNumber) {
  // The value is the whole rest of the line, "5 ; five". It is no number, so StartLife falls back
  // to 2 and does not become 5.
  TConfig c = FromText("[Debug]\nStartLife=5 ; five\n");
  EXPECT_EQ(c.startLife, 2);
}

TEST(Config, MissingOrEmptyFileGivesDefaults) {
  TConfig c = FromText("");
  EXPECT_EQ(c.windowScale, 1);
  EXPECT_TRUE(c.bgm);
  EXPECT_TRUE(c.se);
  EXPECT_EQ(c.attackKey, 88);
  EXPECT_EQ(c.jumpKey, 90);
  EXPECT_EQ(c.startScene, 0);
  EXPECT_EQ(c.speedDivider, 1u);
  EXPECT_EQ(c.startLife, 2);
  EXPECT_EQ(c.heroDamage, 100);
  EXPECT_EQ(c.enemyDamage, 10);
  // One check covers five switches: it fails if one of them is on, but does not tell which.
  EXPECT_FALSE(c.shortcut || c.fullCan || c.shiftSkip || c.nimboScarlo || c.veloxScarlo);
}

TEST(Config, CorrectionsOfTheTable) {
  struct Case {
    std::string ini;
    int scale, attack, jump, scene, life, hero, enemy;
    uint32_t speed;
  };
  // Size counts by its low byte: 258 is 256 + 2 and gives 2, -254 gives 2 as well, and 256 leaves
  // 0, which is outside 1 to 3 and becomes 1. EnemyATK is divided by ten without rounding up, so
  // 105 gives 10 and 9 gives 0; negative damage ends at 0. Speed=-1 wraps to the largest unsigned
  // value, and only 0 is corrected to 1.
  const Case cases[] = {
      {"[Window]\nSize=257", 1, 88, 90, 0, 2, 100, 10, 1},
      {"[Window]\nSize=258", 2, 88, 90, 0, 2, 100, 10, 1},
      {"[Window]\nSize=-254", 2, 88, 90, 0, 2, 100, 10, 1},
      {"[Window]\nSize=0", 1, 88, 90, 0, 2, 100, 10, 1},
      {"[Window]\nSize=4", 1, 88, 90, 0, 2, 100, 10, 1},
      {"[Window]\nSize=256", 1, 88, 90, 0, 2, 100, 10, 1},
      {"[Window]\nSize=3", 3, 88, 90, 0, 2, 100, 10, 1},
      {"[Key]\nAttack=90\nJump=90", 1, 90, 90, 0, 2, 100, 10, 1},
      {"[Key]\nAttack=65\nJump=88", 1, 88, 88, 0, 2, 100, 10, 1},
      {"[Key]\nJump=1", 1, 88, 90, 0, 2, 100, 10, 1},
      {"[Debug]\nGoSelect=1\nGoEnding=1", 1, 88, 90, 8, 2, 100, 10, 1},
      {"[Debug]\nGoPass=1\nGoGO=7", 1, 88, 90, 4, 2, 100, 10, 1},
      {"[Debug]\nGoAction=-1", 1, 88, 90, 2, 2, 100, 10, 1},
      {"[Debug]\nGoWeapon=1\nGoSelect=1", 1, 88, 90, 5, 2, 100, 10, 1},
      {"[Debug]\nSpeed=0", 1, 88, 90, 0, 2, 100, 10, 1},
      {"[Debug]\nSpeed=3", 1, 88, 90, 0, 2, 100, 10, 3},
      {"[Debug]\nSpeed=-1", 1, 88, 90, 0, 2, 100, 10, 4294967295u},
      {"[Debug]\nStartLife=10", 1, 88, 90, 0, 2, 100, 10, 1},
      {"[Debug]\nStartLife=-1", 1, 88, 90, 0, 2, 100, 10, 1},
      {"[Debug]\nStartLife=0", 1, 88, 90, 0, 0, 100, 10, 1},
      {"[Debug]\nStartLife=9", 1, 88, 90, 0, 9, 100, 10, 1},
      {"[Damage]\nVoltaroATK=53", 1, 88, 90, 0, 2, 53, 10, 1},
      {"[Damage]\nVoltaroATK=-5", 1, 88, 90, 0, 2, 0, 10, 1},
      {"[Damage]\nEnemyATK=105", 1, 88, 90, 0, 2, 100, 10, 1},
      {"[Damage]\nEnemyATK=9", 1, 88, 90, 0, 2, 100, 0, 1},
      {"[Damage]\nEnemyATK=-30", 1, 88, 90, 0, 2, 100, 0, 1},
      {"[Damage]\nEnemyATK=250", 1, 88, 90, 0, 2, 100, 25, 1},
      {"[Window]\nSize=99999999999999", 1, 88, 90, 0, 2, 100, 10, 1},
      {"[Window]\nSize=$102", 2, 88, 90, 0, 2, 100, 10, 1},
  };
  for (const Case& k : cases) {
    TConfig c = FromText(k.ini);
    // The eight checks share one set of lines for all rows, so the trace is what names the failing
    // ini text.
    SCOPED_TRACE(k.ini);
    EXPECT_EQ(c.windowScale, k.scale);
    EXPECT_EQ(c.attackKey, k.attack);
    EXPECT_EQ(c.jumpKey, k.jump);
    EXPECT_EQ(c.startScene, k.scene);
    EXPECT_EQ(c.startLife, k.life);
    EXPECT_EQ(c.heroDamage, k.hero);
    EXPECT_EQ(c.enemyDamage, k.enemy);
    EXPECT_EQ(c.speedDivider, k.speed);
  }
}

TEST(Config, SwitchesAreOnForAnyNumberButZero) {
  // Each group mixes on, off and unreadable values. The indices show the fixed places of the
  // names: HoppoMan is boss 0, KabloMan 6 and DuskelMan 7; D is item 0, SS 4 and PIPO 9. SS=abc is
  // no number and stays off.
  TConfig c = FromText("[Sound]\nBGM=0\nSE=x\n[Boss]\nHoppoMan=1\nDuskelMan=-3\nKabloMan=0\n"
                       "[Item]\nD=1\nPIPO=2\nSS=abc\n[Event]\nVeloxScarlo=1\n[Debug]\nFullCan=5\nShortcut=1\n");
  EXPECT_FALSE(c.bgm);
  EXPECT_TRUE(c.se);  // not a number: the default
  EXPECT_TRUE(c.bosses[0]);
  EXPECT_TRUE(c.bosses[7]);
  EXPECT_FALSE(c.bosses[6]);
  EXPECT_TRUE(c.items[0]);
  EXPECT_TRUE(c.items[9]);
  EXPECT_FALSE(c.items[4]);
  EXPECT_TRUE(c.veloxScarlo);
  EXPECT_TRUE(c.fullCan);
  EXPECT_TRUE(c.shortcut);
}

TEST(Config, GarbageNeverCrashesAndGivesDefaults) {
  std::string binary;
  // 131 is odd, so every run of 256 steps yields each byte value once, and 4096 bytes hold 16 such
  // runs, with zero bytes and line breaks among them.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 131 + 7) & 0xFF);
  const std::string inputs[] = {
      binary,
      "[Window\nSize=3\n",
      "Size=3\n",
      "[]\n=\n==\n[Window]\n=3\nSize\n",
      "[Unknown]\nSize=3\n[Window]\nSize=\n",
      std::string("[Window]\nSize=2\0junk", 20),
      "\xEF\xBB\xBF[Window]\r\nSize=2\r\n",
  };
  for (const std::string& in : inputs) {
    TConfig c = FromText(in);
    // The inputs lead to different scales, so the loop checks only the ranges that hold for all of
    // them; two exact results follow after it.
    EXPECT_GE(c.windowScale, 1);
    EXPECT_LE(c.windowScale, 3);
    EXPECT_TRUE(c.attackKey == 88 || c.attackKey == 90);
  }
  EXPECT_EQ(FromText(inputs[6]).windowScale, 2);  // a byte-order mark is skipped
  EXPECT_EQ(FromText(inputs[1]).windowScale, 1);  // an unclosed header opens no section
}

}  // namespace
}  // namespace vqx

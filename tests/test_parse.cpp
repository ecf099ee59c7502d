// Comma texts, the scene-data parsers, the shared small routines and the angle tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/parse.h"
#include "platform/headless.h"

namespace vqx {
namespace {

void RunWithPlatform(const std::function<void()>& f) {
  plat::HeadlessPlatform host("/tmp/");
  f();
}

std::string Joined(const TCommaText& t) {
  std::string s;
  for (const std::string& item : t) s += "[" + item + "]";
  return s;
}

TEST(CommaText, SplitsAtEveryCommaWithoutTrimming) {
  struct Case { const char* text; int count; const char* items; };
  const Case cases[] = {
      {"a,b,c", 3, "[a][b][c]"}, {"a,,b", 3, "[a][][b]"}, {"a,", 2, "[a][]"},
      {" 1 , 2", 2, "[ 1 ][ 2]"}, {",", 2, "[][]"},     {"abc", 1, "[abc]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TCommaText t(c.text);
    EXPECT_EQ(t.Count(), c.count);
    EXPECT_EQ(Joined(t), c.items);
  }
}

TEST(CommaText, EmptyTextGivesNoItemsWhenCreatedButOneEmptyItemWhenSet) {
  TCommaText t("");
  EXPECT_EQ(t.Count(), 0);
  t.SetText("x,y");
  t.SetText("");
  EXPECT_EQ(t.Count(), 1);
  EXPECT_EQ(t[0], "");
}

TEST(CommaText, ReadingPastTheEndIsAFatalError) {
  const TCommaText t("1,2");
  EXPECT_EQ(t.Int(1), 2);
  EXPECT_EXIT(RunWithPlatform([&] { (void)t[2]; }), ::testing::ExitedWithCode(3),
              "FATAL\tList index out of bounds \\(2\\)");
}

TEST(Parsers, ParseCoord) {
  struct Case { const char* text; int value; };
  const Case cases[] = {{"3", 48}, {"3+4", 52}, {"3-4", 44}, {"0", 0}, {"10+15", 175}, {"2-20", 12}, {"$10", 256}};
  for (const Case& c : cases) EXPECT_EQ(ParseCoord(c.text), c.value) << c.text;
}

TEST(Parsers, ParseCoordConversionErrors) {
  struct Case { const char* text; const char* message; };
  const Case cases[] = {
      {"3+4-1", "'4-1' is not a valid integer value"},  // split at the first plus sign
      {"-3", "'' is not a valid integer value"},        // no leading sign
      {"x", "'x' is not a valid integer value"},
      {"", "'' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EXIT(RunWithPlatform([&] { ParseCoord(c.text); }), ::testing::ExitedWithCode(3), c.message);
  }
}

TEST(Parsers, ParseDirIsRightOnlyForTheExactWord) {
  EXPECT_EQ(ParseDir("cdRight"), 0);
  for (const char* t : {"cdLeft", "cdright", "CDRIGHT", "cdRight ", "", "0"}) EXPECT_EQ(ParseDir(t), 1) << t;
}

TEST(Parsers, ParseBoxesInTheOrderTouchDamageGuardSolid) {
  TBoxes b;
  ParseBoxes(b, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,99");
  EXPECT_EQ(b.Touch, (TRect{1, 2, 3, 4}));
  EXPECT_EQ(b.Damage, (TRect{5, 6, 7, 8}));
  EXPECT_EQ(b.Guard, (TRect{9, 10, 11, 12}));
  EXPECT_EQ(b.Solid, (TRect{13, 14, 15, 16}));
  EXPECT_EXIT(RunWithPlatform([&] { ParseBoxes(b, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"); }),
              ::testing::ExitedWithCode(3), "'' is not a valid integer value");
}

TEST(Parsers, FirstFieldAndByteLists) {
  EXPECT_EQ(FirstField("12,abc"), 12);
  EXPECT_EQ(FirstField("-7"), -7);
  std::vector<uint8_t> bytes{9, 9, 9, 9, 9};
  EXPECT_EQ(ParseByteList(bytes, "16,32,300,255"), 4);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{16, 32, 44, 255}));  // a byte keeps the low eight bits
  std::string many = "0";
  for (int i = 1; i < 300; ++i) many += "," + std::to_string(i);
  EXPECT_EQ(ParseByteList(bytes, many), 255);
  EXPECT_EQ(bytes.back(), 254);
}

TEST(SmallRoutines, ToggleFlagTurnsAOneZeroFlagOver) {
  struct Case { uint8_t before, after; };
  const Case cases[] = {{0, 1}, {1, 0}, {255, 0}, {2, 0}};
  for (const Case& c : cases) {
    uint8_t b = c.before;
    ToggleFlag(b);
    EXPECT_EQ(b, c.after) << int(c.before);
  }
  uint8_t dir = 1;  // turning round twice faces the first way again
  ToggleFlag(dir);
  ToggleFlag(dir);
  EXPECT_EQ(dir, 1);
}

TEST(SmallRoutines, HPAfterDamageComputesInSixtyFourBitsAndHoldsTheRange) {
  struct Case { int hp, damage, factor, divisor, left; };
  const Case cases[] = {
      {20, 15, 100, 100, 5},
      {20, 15, 50, 100, 13},                     // 7.5 truncated
      {20, -15, 50, 100, 27},                    // -7.5 truncated toward zero
      {20, 15, 999999999, 100, -149999979},      // 15 x 999,999,999 needs more than 32 bits
      {20, 40, 2147483647, 100, -858993438},
      {-2147483647, 1000, 200000000, 1, -2147483647 - 1},  // held at the integer range's ends
      {2147483647, -1000, 200000000, 1, 2147483647},
      {280, 4, 10, 1, 240},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HPAfterDamage(c.hp, c.damage, c.factor, c.divisor), c.left) << c.hp << " " << c.damage << " " << c.factor;
}

// The hero's damage setting scales a number in 64 bits: normal settings give what the 32-bit
// product gave, truncating toward zero; from 214,748,365 % on a hit of 10 would wrap in 32
// bits (to -10 at 2,147,483,647 %, so the hit took nothing) and gives a huge loss instead.
TEST(SmallRoutines, ScaleByHeroDamageIsExactForNormalSettingsAndNeverWraps) {
  constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
  struct Case {
    int value, percent, scaled;
  };
  const Case cases[] = {
      {10, 100, 10},
      {10, 400, 40},
      {40, 100, 40},
      {40, 400, 160},
      {15, 50, 7},
      {10, 75, 7},
      {-15, 50, -7},
      {40, 33, 13},
      {10, 0, 0},
      {0, kMax, 0},
      {0, 400, 0},
      {1, 99, 0},
      {10, 214748364, 21474836},  // the last setting a 32-bit product held
      {10, 214748365, 21474836},  // 2,147,483,650 needs 64 bits
      {10, 300000000, 30000000},
      {40, 214748365, 85899346},
      {10, kMax, 214748364},
      {40, kMax, 858993458},
      {280, kMax, kMax},  // held at the integer range's end
      {kMax, kMax, kMax},
      {-280, kMax, kMin},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScaleByHeroDamage(c.value, c.percent), c.scaled) << c.value << " at " << c.percent << " %";

  // A hit at the setting, and a loss, leave an HP inside the range; a huge setting always takes
  // the HP below zero, however little it was.
  struct Hit {
    int hp, damage, percent, left;
  };
  const Hit hits[] = {
      {280, 10, 100, 270},
      {280, 10, 400, 240},
      {280, 15, 50, 273},
      {280, 10, 0, 280},
      {280, 10, kMax, 280 - 214748364},
      {20, 280, kMax, 20 - kMax},
      {kMin + 5, 10, kMax, kMin},
      {kMax - 5, -10, kMax, kMax},
  };
  for (const Hit& h : hits)
    EXPECT_EQ(HPAfterHeroHit(h.hp, h.damage, h.percent), h.left) << h.hp << " " << h.damage << " at " << h.percent;
  EXPECT_EQ(HPAfterLoss(280, -kMax), kMax) << "a heal past the range's end";
  EXPECT_EQ(HPAfterLoss(-280, kMax), kMin);
  EXPECT_EQ(HPAfterLoss(100, 40), 60);
}

TEST(SmallRoutines, DamageTableDefaults) {
  TDamageTable t;
  t.fill(-1);
  InitDamageTable(t);
  const TDamageTable expected = {10, 10, 20, 15, 15, 30, 10, 10, 40, 20, 20, 40, 20, 20, 20, 30, 40, 40, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(t, expected);
}

TEST(SmallRoutines, ChargeColourSteps) {
  struct Case { int from; const char* steps; const char* alt; };  // one digit per charge value
  const Case cases[] = {
      {26, "00000022", "00000022"},    // 26-33
      {36, "22003300", "22002200"},    // 36-43: the main palette changes at 38, the other at 46
      {44, "33004400", "22003300"},    // 44-51
      {88, "44005566", "33004455"},    // 88-95
      {96, "005566", "004455"},        // 96-101
  };
  for (const Case& c : cases) {
    std::string main, alt;
    for (int i = 0; c.steps[i]; ++i) {
      main += std::to_string(ChargeColour(c.from + i));
      alt += std::to_string(ChargeColourAlt(c.from + i));
    }
    EXPECT_EQ(main, c.steps) << c.from;
    EXPECT_EQ(alt, c.alt) << c.from;
  }
}

TEST(Geometry, BoxesAndDistances) {
  EXPECT_FALSE(RectIsSet(TRect{}));
  EXPECT_TRUE(RectIsSet(TRect{0, 0, 0, 1}));
  const TRect box{2, 4, 10, 12};
  struct Case { int px, py; bool in; };
  const Case cases[] = {{102, 54, true}, {110, 62, true}, {101, 54, false}, {102, 63, false}, {111, 60, false}};
  for (const Case& c : cases) EXPECT_EQ(PointInBox(c.px, c.py, 100, 50, box), c.in) << c.px << "," << c.py;

  TRect m = box;
  MirrorBoxX(m, 32);
  EXPECT_EQ(m, (TRect{21, 4, 29, 12}));
  MirrorBoxX(m, 32);
  EXPECT_EQ(m, box);
  MirrorBoxY(m, 16);
  EXPECT_EQ(m, (TRect{2, 3, 10, 11}));

  EXPECT_DOUBLE_EQ(PointDistance({1, 2}, {4, 6}), 5.0);
  EXPECT_EQ(CentreDelta(10, 15, 30, 9, false), 34 - 17);
  EXPECT_EQ(CentreDelta(30, 9, 10, 15, false), -17);
  EXPECT_EQ(CentreDelta(30, 9, 10, 15, true), 17);
  EXPECT_EQ(CentreDelta(-3, 1, 0, 1, false), 3);
}

TEST(Geometry, AngleTables) {
  struct Case { int angle; double cos, negSin; };
  const Case cases[] = {
      {0, 1, 0},          {10, 0.9848, -0.1736}, {30, 0.866, -0.5},  {90, 0, -1},
      {45, 0.7071, -0.7071}, {135, -0.7071, -0.7071}, {225, -0.7071, 0.7071}, {315, 0.7071, 0.7071},
      {44, 0.766, -0.6428},  // between tens: the multiple below (40)
      {46, 0.766, -0.6428},  {180, -1, 0}, {270, 0, 1}, {350, 0.9848, 0.1736},
      {360, 1, 0},        {405, 0.766, -0.6428},  // 405 is 45 only after the mod: entry 40
      {-1, 1, 0},         {-9, 1, 0},  // the no-angle result -1 falls on entry 0
      {-10, 0.9848, 0.1736}, {-90, 0, 1}, {-100000, 0.1736, -0.9848},  // below -9: the same angle + 360
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_DOUBLE_EQ(TableCos(c.angle), c.cos);
    EXPECT_DOUBLE_EQ(TableNegSin(c.angle) + 0.0, c.negSin);
  }
}

TEST(Geometry, TruncTowardZero) {
  struct Case { double v; int t; };
  const Case cases[] = {{1.9, 1}, {-1.9, -1}, {-0.5, 0}, {0, 0}, {1e30, 2147483647}, {-1e30, -2147483647 - 1}};
  for (const Case& c : cases) EXPECT_EQ(Trunc(c.v), c.t) << c.v;
}

}  // namespace
}  // namespace vqx

// The two scrambled data files: enemy records and the scene data's key list, blocks and
// sections.
#include <gtest/gtest.h>

#include "engine/assets.h"
#include "tests/asset_fixtures.h"

namespace vqx {
namespace {

using test::AssetFolder;
using test::FatalLine;
using writers::Scramble;

// The break follows every line, the last one included, so callers that want an open last line have
// to cut it off.
std::string Join(const std::vector<std::string>& lines, const char* eol) {
  std::string s;
  for (const auto& l : lines) s += l + eol;
  return s;
}

// ---- Enemy data ----

TEST(EnemyData, SevenLinesMakeARecordAndTheRestIsIgnored) {
  // A record is seven lines: key, HP, width, height, power, boxes and animation. The keys "kani"
  // and "Kani" differ only in case, which shows whether lookups fold it.
  const std::vector<std::string> lines = {
      "kani", "30", "32", "24", "2", "0,0,32,24,1,1,31,23,0,0,0,0,0,0,0,0", "0,1,-1;8,8,0",
      "Kani", "40", "16", "16", "3", "0,0,16,16,0,0,16,16,0,0,0,0,0,0,0,0", "2;0",
      "extra",  // a 15th line: no record
  };
  // All three kinds of line break must give the same records, with and without a break at the end
  // of the file.
  for (const char* eol : {"\r\n", "\n", "\r"}) {
    for (bool finalBreak : {true, false}) {
      std::string text = Join(lines, eol);
      // Join has added one break after the last line. Its length is 2 for CR LF and 1 for the
      // others, so exactly that break is removed.
      if (!finalBreak) text.resize(text.size() - std::string(eol).size());
      AssetFolder folder;
      folder.Write("stg\\enemydata.dat", Scramble(text));
      TEnemyDataList list(folder.files());
      ASSERT_EQ(list.Count(), 2u);
      const TEnemyData* kani = list.Find("kani");
      ASSERT_NE(kani, nullptr);
      EXPECT_EQ(kani->HP, 30);
      EXPECT_EQ(kani->Width, 32);
      EXPECT_EQ(kani->Height, 24);
      EXPECT_EQ(kani->Power, 2);
      EXPECT_EQ(kani->Boxes, lines[5]);
      EXPECT_EQ(kani->Animation, "0,1,-1;8,8,0");
      EXPECT_EQ(list.Find("Kani")->HP, 40);  // keys match exactly: two records
      EXPECT_EQ(list.Find("KANI"), nullptr);
      EXPECT_EQ(list.Find("extra"), nullptr);
    }
  }
}

TEST(EnemyData, TheLastOfSeveralRecordsOfAKeyWins) {
  std::vector<writers::EnemyRecord> records(3);
  // The two records of "bee" have "hive" between them, so the rule cannot depend on duplicates
  // being neighbours. The ini reader does the opposite and keeps the first.
  records[0].Key = records[2].Key = "bee";
  records[1].Key = "hive";
  records[0].HP = 1;
  records[1].HP = 2;
  records[2].HP = 3;
  AssetFolder folder;
  folder.Write("stg\\enemydata.dat", writers::EnemyDataFile(records));
  TEnemyDataList list(folder.files());
  EXPECT_EQ(list.Find("bee")->HP, 3);
  EXPECT_EQ(list.Find("hive")->HP, 2);
}

TEST(EnemyData, KeysKeepAtMost255Characters) {
  writers::EnemyRecord r;
  r.Key = std::string(300, 'k');
  std::vector<TEnemyData> out;
  std::string error;
  // ParseEnemyData takes plain text, so no scrambling and no folder are needed here. The key of
  // 300 characters is cut to 255 and is not refused.
  ASSERT_TRUE(ParseEnemyData(writers::EnemyDataText({r}), out, error));
  EXPECT_EQ(out[0].Key, std::string(255, 'k'));
}

TEST(EnemyData, MissingFileAndBadNumbersEndTheProgram) {
  AssetFolder folder;
  EXPECT_EXIT(TEnemyDataList(folder.files()), ::testing::ExitedWithCode(3),
              FatalLine("stg\\enemydata.dat が見つかりません"));
  // "3x" is the width, the third line of the record, and the message counts lines from 1. Digits
  // at the start do not rescue the value, because the whole line has to be a number.
  folder.Write("stg\\enemydata.dat", Scramble("kani\r\n30\r\n3x\r\n24\r\n2\r\n0\r\n0;0\r\n"));
  EXPECT_EXIT(TEnemyDataList(folder.files()), ::testing::ExitedWithCode(3),
              FatalLine("stg\\enemydata.dat 3行目：'3x' is not a valid integer value"));
  folder.Write("stg\\enemydata.dat", "");  // no records is a valid file
  EXPECT_EQ(TEnemyDataList(folder.files()).Count(), 0u);
}

// The numbers of a record, and the box fields that are numbers, lie within -16777216 to
// 16777216 (sums of a few of them and a position stay inside the integer range); a value
// outside ends the program naming the file and the line. A box field that is no number is
// left to the enemy base.
TEST(EnemyData, ValuesOutsideTheContentRangeAreRefusedWithFileAndLine) {
  struct Case {
    // The value is also the index of the line within the record, so it serves both to replace the
    // line and to work out its number in the message.
    int field;  // 1 HP, 2 width, 3 height, 4 power, 5 the box line
    std::string value;
    bool accepted;
  };
  // The limits themselves are accepted, and one beyond them is refused. In the box lines the bad
  // numbers are the 3rd and the 13th field, while the 17th may hold anything.
  const Case cases[] = {
      {1, "-2147483648", false}, {1, "-16777217", false}, {1, "-16777216", true}, {1, "16777216", true},
      {2, "2147483647", false},  {2, "16777217", false},  {3, "2147483647", false}, {4, "-16777217", false},
      {5, "0,0,2147483647,15,0,0,15,15,0,0,0,0,0,0,0,0", false},
      {5, "0,0,15,15,0,0,15,15,0,0,0,0,-2147483648,0,0,0", false},
      {5, "0,0,15,15,0,0,15,15,0,0,0,0,-16777216,0,16777216,0", true},
      {5, "0,0,15,15,x,0,15,15,0,0,0,0,0,0,0,0", true},  // no number: the enemy base's affair
      {5, "0,0,15,15,0,0,15,15,0,0,0,0,0,0,0,0,2147483647", true},  // fields after the 16th are not read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::vector<std::string> lines = {"a", "1", "16", "16", "2", "0,0,15,15,0,0,15,15,0,0,0,0,0,0,0,0", "0;0"};
    // The tested value goes into a second record after a correct one, so the reported line must be
    // counted through the whole file and not within the record.
    std::vector<std::string> second = lines;
    second[0] = "b";
    second[static_cast<size_t>(c.field)] = c.value;
    lines.insert(lines.end(), second.begin(), second.end());
    std::vector<TEnemyData> records;
    std::string error;
    EXPECT_EQ(ParseEnemyData(Join(lines, "\r\n"), records, error), c.accepted);
    if (c.accepted) {
      ASSERT_EQ(records.size(), 2u);
      EXPECT_EQ(records[1].Line, 8);
      EXPECT_EQ(records[1].File, "stg\\enemydata.dat");
      continue;
    }
    // The message quotes the whole line and then the number that is out of range. For fields 1 to
    // 4 the two are the same; for a box line the single bad field has to be picked out.
    const std::string number = c.field < 5 ? c.value : c.value.find("2147483647") != std::string::npos
                                                            ? "2147483647"
                                                            : "-2147483648";
    EXPECT_EQ(error, "stg\\enemydata.dat が正しくありません：" + std::to_string(8 + c.field) + "行目「" + c.value +
                         "」の値" + number + "が-16777216～16777216の範囲にありません");
  }
  AssetFolder folder;
  folder.Write("stg\\enemydata.dat", Scramble("kani\r\n-2147483648\r\n16\r\n16\r\n2\r\n0\r\n0;0\r\n"));
  EXPECT_EXIT(TEnemyDataList(folder.files()), ::testing::ExitedWithCode(3),
              FatalLine("stg\\enemydata.dat が正しくありません：2行目「-2147483648」の値-2147483648が"
                        "-16777216～16777216の範囲にありません"));
}

// ---- Scene data ----

std::string SceneText(const std::vector<std::string>& lines) { return Join(lines, "\r\n"); }

// The case of names and markers varies on purpose: "Kablo" in the key list opens with "<KABLO>"
// and closes with "</kablo>". The stage part comes first in one block and last in the other, so
// its place in the file cannot decide its index.
const std::vector<std::string> kTwoStages = {
    "<KeyList>", "morbek4", "Kablo", "</KeyList>",
    "<morbek4>", "*all", "[Continue]", "0", "[Boss]", "1", "[ChipAnim]", "40,41,42",
    "*0", "[Camera]", "2,10,0,0,2,1", "[SceneChange]", "31,10,sdRight,1", "[Enemy]",
    "*1", "[Camera]", "18,10,2,0,3,1", "[SceneChange]", "[Enemy]",
    "*2", "[Camera]", "34,10,3,0,4,1", "[SceneChange]", "[Enemy]", "met,3,4",
    "</morbek4>",
    // Markers are searched inside each block: "*0" here is not the first block's.
    "<KABLO>", "*0", "a", "*1", "b", "*ALL", "c", "</kablo>",
};

TEST(SceneData, AllAndThreeMarkersGiveFourSectionsWithTheStagePartLast) {
  AssetFolder folder;
  folder.Write("stg\\scenedata.dat", Scramble(SceneText(kTwoStages)));
  TSceneDataList data(folder.files());
  // The keys keep the spelling and the order of the key list, though lookups ignore case.
  EXPECT_EQ(data.Keys(), (std::vector<std::string>{"morbek4", "Kablo"}));
  // Sections "*0" to "*2" take the indices 0 to 2, and "*all" gets 3 although it stands first in
  // the block.
  ASSERT_EQ(data.SectionCount("morbek4"), 4);
  EXPECT_EQ(data.GetScene("morbek4", 0),
            (TSceneLines{"[Camera]", "2,10,0,0,2,1", "[SceneChange]", "31,10,sdRight,1", "[Enemy]"}));
  EXPECT_EQ(data.GetScene("MORBEK4", 2).back(), "met,3,4");
  EXPECT_EQ(data.GetScene("morbek4", 3),
            (TSceneLines{"[Continue]", "0", "[Boss]", "1", "[ChipAnim]", "40,41,42"}));
  ASSERT_EQ(data.SectionCount("kablo"), 3);
  EXPECT_EQ(data.GetScene("kablo", 0), TSceneLines{"a"});
  EXPECT_EQ(data.GetScene("kablo", 1), TSceneLines{"b"});
  EXPECT_EQ(data.GetScene("kablo", 2), TSceneLines{"c"});
  // Section 3 holds "[Continue]", "0" and "[Boss]" as its first lines, so the header is at index
  // 2, counted within the section and not within the file.
  EXPECT_EQ(data.FindHeader("morbek4", 3, "[boss]"), 2u);

  // The valid indices are 0 to 3, so 4 is the first one too large. Each of these calls ends a
  // child process, which leaves data usable for the next check.
  EXPECT_EXIT(data.GetScene("morbek4", 4), ::testing::ExitedWithCode(3),
              FatalLine("Too Large SceneNum(morbek4):4"));
  // A negative section (checkpoint boss - 1 with a boss section of 0) is refused the same way.
  EXPECT_EXIT(data.GetScene("morbek4", -1), ::testing::ExitedWithCode(3),
              FatalLine("Too Large SceneNum(morbek4):-1"));
  EXPECT_EXIT(data.GetScene("hoppo", 0), ::testing::ExitedWithCode(3), FatalLine("Invalid Key:hoppo"));
}

TEST(SceneData, WithoutAllTheStagePartIsEverythingBeforeTheFirstMarker) {
  // The empty line in the key list makes no key, so one block results. The tags differ in case
  // between opening and closing here as well.
  const std::vector<std::string> lines = {
      "<keylist>", "", "glacio", "</KEYLIST>", "<glacio>", "[Continue]", "1", "*0", "x", "*2", "y", "</glacio>",
  };
  std::vector<TSceneBlock> blocks;
  std::string error;
  ASSERT_TRUE(ParseSceneData(Join(lines, "\n"), "stg\\scenedata.dat", blocks, error)) << error;
  ASSERT_EQ(blocks.size(), 1u);
  // "*1" is missing, so numbering stops after section 0, which runs to the block's end.
  ASSERT_EQ(blocks[0].Sections.size(), 2u);
  EXPECT_EQ(blocks[0].Sections[0], (TSceneLines{"x", "*2", "y"}));
  // The two lines before "*0" become the stage part, and it is still stored behind the numbered
  // section.
  EXPECT_EQ(blocks[0].Sections[1], (TSceneLines{"[Continue]", "1"}));
}

TEST(SceneData, AMissingHeaderNamesTheStageTheSectionAndTheHeader) {
  AssetFolder folder;
  folder.Write("stg\\scenedata.dat", Scramble(SceneText(kTwoStages)));
  TSceneDataList data(folder.files());
  // The message repeats the key as the caller wrote it: "kablo", though the key list has "Kablo".
  // Section 2 is the stage part of that block and holds only "c".
  EXPECT_EXIT(data.FindHeader("kablo", 2, "[Continue]"), ::testing::ExitedWithCode(3),
              FatalLine("stg\\scenedata.dat が正しくありません：ステージ「kablo」のセクション2に「[Continue]」がありません"));
  EXPECT_EXIT(data.FindHeader("morbek4", 1, "[Enemies]"), ::testing::ExitedWithCode(3),
              FatalLine("stg\\scenedata.dat が正しくありません：ステージ「morbek4」のセクション1に「[Enemies]」がありません"));
}

TEST(SceneData, MissingFileAndMalformedStructureEndTheProgram) {
  struct Case {
    std::vector<std::string> lines;
    std::string error;
  };
  // Each row gets one step further than the one before: no key list, a list that is not closed, a
  // listed key without a block, and a block without its end. The error names the tag that the
  // search failed on.
  const Case cases[] = {
      {{"kablo"}, "<KeyList> が見つかりません"},
      {{"<KeyList>", "kablo"}, "</KeyList> が見つかりません"},
      {{"<KeyList>", "kablo", "</KeyList>", "<nimbo>", "</nimbo>"}, "<kablo> が見つかりません"},
      {{"<KeyList>", "kablo", "</KeyList>", "<kablo>", "*0"}, "</kablo> が見つかりません"},
  };
  for (const Case& c : cases) {
    std::vector<TSceneBlock> blocks;
    std::string error;
    // The parser only returns false and fills error. Ending the program is the task of
    // TSceneDataList, which is checked below with the text of the third row.
    EXPECT_FALSE(ParseSceneData(SceneText(c.lines), "stg\\scenedata.dat", blocks, error));
    EXPECT_EQ(error, "stg\\scenedata.dat が正しくありません：" + c.error);
  }
  AssetFolder folder;
  // Nothing has been written to the folder yet, so this must run before the Write calls that
  // follow.
  EXPECT_EXIT(TSceneDataList(folder.files()), ::testing::ExitedWithCode(3),
              FatalLine("stg\\scenedata.dat が見つかりません"));
  folder.Write("stg\\scenedata.dat", Scramble(SceneText(cases[2].lines)));
  EXPECT_EXIT(TSceneDataList(folder.files()), ::testing::ExitedWithCode(3),
              FatalLine("stg\\scenedata.dat が正しくありません：<kablo> が見つかりません"));
  // The smallest valid file: an empty key list.
  folder.Write("stg\\scenedata.dat", Scramble("<KeyList>\r\n</KeyList>\r\n"));
  EXPECT_TRUE(TSceneDataList(folder.files()).Keys().empty());
}

}  // namespace
}  // namespace vqx

// voltaro-fuzz-seeds DIR: writes the small seed corpus of every fuzz target, made by the
// content writers, into DIR/<target>/ (bitmap, stage, palettechange, enemydata, scenedata,
// config, wave, spawnline, play). The files are valid content of each kind plus a few near
// misses, so the fuzzer starts from inputs that reach deep into each reader.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/writers/writers.h"

namespace {

using namespace vqx;
using namespace vqx::writers;
using namespace std::string_literals;

// The name becomes a folder and an input's index becomes its file name, so inserting an input in
// the middle renumbers the seeds after it.
struct Corpus {
  std::string name;
  std::vector<std::string> inputs;
};

// The pattern runs on through the whole pixel array and does not restart at a row. Values wrap at
// 256: pixel 36 gets 252 and pixel 37 gets 259 - 256 = 3.
CBitmap8 Striped(int w, int h) {
  CBitmap8 b = SolidBitmap(w, h, 0);
  for (size_t i = 0; i < b.Pixels.size(); ++i) b.Pixels[i] = static_cast<uint8_t>(i * 7);
  return b;
}

std::vector<std::string> Bitmaps() {
  const CPalette p = BasePalette();
  std::vector<std::string> v = {BitmapFile(Striped(1, 1), p), BitmapFile(Striped(13, 9), p),
                                BitmapFile(Striped(16, 3), p), BitmapFile(SolidBitmap(3, 17, 255), p)};
  std::string shortFile = v[1].substr(0, v[1].size() - 20);  // rows missing at the end
  v.push_back(shortFile);
  std::string topDown = v[2];
  // Byte 22 is the height field of a BMP header: 14 bytes of file header, then 8 into the info
  // header. The source is the 16 by 3 image, so -3 keeps the row count in step with the pixel data
  // and only turns the row order round.
  Put32(topDown, 22, static_cast<uint32_t>(-3));  // a negative height
  v.push_back(topDown);
  return v;
}

std::vector<std::string> Stages() {
  StageMap small(16, 16);
  small.SetTile(0, 0, 5, 15);
  // 64 by 32 is four columns and two rows, so the loop below fills the whole bottom row, with 31
  // on even columns and 3 on odd ones.
  StageMap wide(64, 32);
  for (int x = 0; x < 4; ++x) wide.SetTile(x, 1, static_cast<uint16_t>(x), x % 2 ? 3 : 31);
  wide.SetFront(2, 0, 40);
  std::vector<std::string> v = {StageFile(small), StageFile(wide), StageFile(wide, 3999)};
  // The wide map takes 12 header bytes, 16 for each of its two chip layers and 8 attributes, 52 in
  // all. Dropping one byte leaves just the last tile without its attribute.
  v.push_back(v[1].substr(0, v[1].size() - 1));
  return v;
}

// The first three go through the writer, the third having a frame count and no lines. The last two
// are typed by hand for what the writer cannot produce or is not given here: an index above 255, a
// line of spaces, and a letter in place of a number.
std::vector<std::string> PaletteChanges() {
  return {PaletteChangeText(8, {{1, 2, 3}, {17, 18}}), PaletteChangeText(60, {{255, 0, 15, 48, 15}}),
          PaletteChangeText(1, {}), "12\r\n300,1\r\n", "4\r\n\r\n  \r\n7,x\r\n"};
}

std::vector<std::string> EnemyData() {
  EnemyRecord a{"metoru", 30, 16, 16, 2, "0,0,16,16,2,2,14,14,0,0,0,0,0,0,0,0", "0,1,2,-1;8,8,8,0"};
  EnemyRecord b{"bigboss", 270, 48, 64, 4, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", "0;0"};
  const std::string both = EnemyDataText({a, b});
  // Values at and past the ends of the content range.
  EnemyRecord edge{"edge", -16777216, 16777216, 16777216, 16777216,
                   "-16777216,0,16777216,15,0,0,15,15,0,0,0,0,0,0,0,0", "0;0"};
  // The lowest int is spelled as a subtraction because 2147483648 does not fit an int literal
  // before the minus sign is applied.
  EnemyRecord past{"past", -2147483647 - 1, 2147483647, 16, 2, "0,0,2147483647,15,0,0,15,15,0,0,0,0,-2147483648,0,0,0",
                   "0;0"};
  // The half cut falls at byte 74 of 148, inside the first record's animation line: it keeps
  // "0,1,2,-1;8,8,8", one duration short, and loses the second record whole. The record with the
  // extreme values comes after an ordinary one, so it is reached with a record already read.
  return {EnemyDataText({a}), both, both.substr(0, both.size() / 2), EnemyDataText({EnemyRecord{}}),
          EnemyDataText({edge}), EnemyDataText({a, past})};
}

std::vector<std::string> SceneData() {
  SceneBlock kablo;
  kablo.Key = "kablo";
  kablo.StageWide = StageWideLines(2, 3, {"40,41,42", "7,8"});
  kablo.Sections.push_back(SectionLines("2,10,0,0,1,1", {"15,10,sdRight,1"}, {"oneup,5,10+8,cdRight,3"}));
  kablo.Sections.push_back(SectionLines("18,10,1,0,2,1", {}, {"btank,20,11,cdLeft", "cbomb,22-4,3,cbUp"}));
  SceneBlock demo;
  demo.Key = "demo";
  demo.Sections.push_back(SectionLines("2,10,0,0,1,1"));
  const std::string two = SceneDataText({kablo, demo});
  SceneBlock far;
  far.Key = "demo";
  // The numbers sit at or near powers of two and the int limits, such as 65537 = 65536 + 1 and
  // 1048577 = 1048576 + 1.
  far.Sections.push_back(SectionLines("2147483647,-2147483647,0,0,65537,1", {"1048577,10,sdRight,1"},
                                      {"oneup,134217727,10,3", "btank,1048576,0-16777216"}));
  // Twelve bytes take the closing demo tag, nine with its line end, and three more from the line
  // before. The hand-written text has a key whose block holds only the stage-wide heading and no
  // numbered section.
  return {SceneDataText({demo}), two, two.substr(0, two.size() - 12),
          "<KeyList>\r\nx\r\n</KeyList>\r\n<x>\r\n*all\r\n</x>\r\n", SceneDataText({far})};
}

std::vector<std::string> Configs() {
  std::vector<IniEntry> all = DefaultConfig();
  // The default text must be made before the loop, which changes the same entries in place.
  std::vector<std::string> v = {IniText(all)};
  for (auto& e : all) {
    if (e.key == "Size") e.value = "259";
    if (e.key == "GoAction" || e.key == "Shortcut" || e.key == "FullCan") e.value = "1";
    if (e.key == "Speed") e.value = "-1";
    // In the $ notation for hexadecimal this is 90, the value the default Jump entry has, so both
    // actions name one key.
    if (e.key == "Attack") e.value = "$5A";
  }
  v.push_back(IniText(all));
  // Starts with a UTF-8 byte order mark and uses bare line feeds. It also has a lower-case
  // section, spaces round an equals sign, a repeated key with a different value, an unclosed
  // heading and a line behind a semicolon.
  v.push_back("\xEF\xBB\xBF[debug]\nGoSelect = 1\nGoSelect=0\n[Window\nSize=2\n;Size=3\n");
  return v;
}

std::vector<std::string> Waves() {
  const std::vector<int16_t> tone = ToneSamples(11025, 440, 64);
  std::vector<int16_t> stereo;
  for (int16_t s : tone) {
    // Two-channel samples are interleaved, so the inverted copy follows its sample directly and 64
    // samples become 128 values.
    stereo.push_back(s);
    stereo.push_back(static_cast<int16_t>(-s));
  }
  std::vector<std::string> v = {PcmWave(11025, 8, 1, tone), PcmWave(22050, 16, 1, tone), PcmWave(22050, 16, 2, stereo)};
  // The s suffix keeps the zero bytes, where a plain literal would end at the first one. The inner
  // INFO entry claims 3 bytes but has 2, and the odd lengths of the last two chunks bring in
  // RiffFile's pad byte.
  v.push_back(RiffFile("WAVE", {{"LIST", "INFOISFT\3\0\0\0ab"s}, {"fmt ", PcmFormat(8000, 8, 1)}, {"fact", "abc"}, {"data", "\x80\x81\x82\x83\x84"s}}));
  v.push_back(RiffFile("WAVE", {{"fmt ", PcmFormat(44100, 16, 2, 3)}, {"data", std::string(16, '\0')}}));
  std::string longData = v[1];
  // The data size sits at byte 40: 12 for the RIFF header, 24 for the format chunk and 4 for the
  // chunk's name. The real data is 128 bytes.
  Put32(longData, 40, 100000);  // a data chunk longer than the file
  v.push_back(longData);
  v.push_back(TuneFile(330, 0.01));
  return v;
}

std::vector<std::string> SpawnLines() {
  return {"oneup,5,10+8,cdRight,3", "btank,20,11,cdLeft", "cbomb,22-4,3,cbUp", "dcanon,$10,0x2",
          "sattacker,1,2,cdRight,5,6,7", "meltice,3,4,cdLeft,10,2", "x,1,2",
          "0,0,16,16,2,2,14,14,0,0,0,0,0,0,0,0", "1,2,3,255,256,-1", "oneup,134217727,0-2147483648,2147483647",
          "kumo,1048576,1048575+16,16777216,-16777217,0"};
}

// The playing target's inputs: a mode byte, a key seed byte, then the part that replaces
// one of the placeholder set's (tests/fuzz/fuzz_play.cpp).
std::vector<std::string> Plays() {
  // The braces make a string of exactly these two characters, so a mode of 0 stays as a real zero
  // byte. Parentheses would mean a repeat count and a character instead.
  auto input = [](char mode, char seed, const std::string& part) { return std::string{mode, seed} + part; };
  auto lines = [](const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& l : v) s += l + "\r\n";
    return s;
  };
  // 512 by 448 gives 32 columns and 28 rows. The first loop lays row 12 across the full width, and
  // the ladder ends at row 11, directly on top of it.
  StageMap room(512, 448);
  for (int x = 0; x < 32; ++x) room.SetTile(x, 12, 1, 15);
  for (int y = 6; y < 12; ++y) room.SetTile(12, y, 2, 3);  // a ladder
  const EnemyRecord cannon{"dcanon", 30, 32, 32, 2, "4,6,28,31,4,6,28,31,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,1,-1;10,10,10,10,10,10,100,0"};
  const EnemyRecord walker{"stribulo", 2147483647, 32, 16, 2, "2,2,30,15,2,2,30,15,0,0,0,0,0,0,0,0", "0,1,-1,0,0,2;6,6,0,0,0,0"};
  // The part depends on the mode. Mode 0 has a key line and a stage file; mode 1 has a key line, a
  // number line and one section's lines; mode 2 is enemy data alone, whose first line is already
  // the key.
  return {
      input(0, 1, "hoppo\n" + StageFile(room)),
      input(0, 2, "glacio\n" + StageFile(StageMap(256, 224))),
      input(1, 3, "hoppo\n3\n" + lines(SectionLines("2,10,0,0,2,1", {"31,10,sdRight,4"},
                                                    {"pforce,14,9", "bufoli,6,10+1", "capulo,3,10", "oneup,5,11,1"}))),
      input(1, 4, "morbek4\n0\n" + lines(SectionLines("2,10,0,0,1,1", {}, {"hpsmall,6,11,1", "tomko,24,5"}))),
      input(1, 5, "kablo\n0\n" + lines(SectionLines("2147483647,10,0,0,1,1"))),
      input(2, 6, EnemyDataText({cannon})),
      input(2, 7, EnemyDataText({walker})),
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: voltaro-fuzz-seeds DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  // All inputs are built in memory before the first write, so a failure on disk cannot leave a
  // half-built input behind.
  const std::vector<Corpus> corpora = {
      {"bitmap", Bitmaps()},      {"stage", Stages()},     {"palettechange", PaletteChanges()},
      {"enemydata", EnemyData()}, {"scenedata", SceneData()}, {"config", Configs()},
      {"wave", Waves()},          {"spawnline", SpawnLines()}, {"play", Plays()},
  };
  for (const Corpus& c : corpora)
    for (size_t i = 0; i < c.inputs.size(); ++i) {
      // The first bitmap goes to DIR/bitmap/seed0. A file of that name is replaced, but
      // higher-numbered seeds from an earlier, longer corpus stay in the folder.
      const std::string path = dir + "/" + c.name + "/seed" + std::to_string(i);
      // Stops at the first failure with status 1, keeping the files already written; wrong
      // arguments give 2.
      if (!WriteFileMakingFolders(path, c.inputs[i])) {
        std::fprintf(stderr, "voltaro-fuzz-seeds: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  return 0;
}

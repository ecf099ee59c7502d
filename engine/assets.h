// Asset lists and data files: the bitmaps, stages and palette changes named by the resource
// lists, the enemy data and the scene data. Everything is read once at start-up, inside the
// game object's creation, and looked up by key afterwards; only stage files are read again
// (TSTGList::Reload). Bad content ends the program with the reader's message.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bitmap.h"
#include "engine/stagedata.h"

namespace vqx {

namespace plat {
class Files;
}

// Every byte of "stg\enemydata.dat" and "stg\scenedata.dat" is combined with this byte by
// XOR; the text underneath is UTF-8 without a byte-order mark.
inline constexpr uint8_t kDataFileXor = 0x5A;

inline constexpr std::string_view kEnemyDataPath = "stg\\enemydata.dat";
inline constexpr std::string_view kSceneDataPath = "stg\\scenedata.dat";

// ---- Text helpers shared by the readers ----

// Case-insensitive comparison of ASCII letters (the content's keys and markers are ASCII).
bool SameText(std::string_view a, std::string_view b);
bool LessText(std::string_view a, std::string_view b);
// Lines of a text split at CR LF, LF or CR; a final line break adds no empty line; a UTF-8
// byte-order mark in front is dropped.
std::vector<std::string> SplitLines(std::string_view text);
// The bytes combined with kDataFileXor (scrambling and unscrambling are the same).
std::string ScrambleData(std::span<const uint8_t> bytes);
// The key of a list path: its file name without folder and extension ("stg\kablo.dat" ->
// "kablo").
std::string ResourceKey(std::string_view path);

// One entry of a resource list.
struct TResourceEntry {
  std::string Path;  // as written in the list, e.g. "image\bar.bmp"
  std::string Key;
};
// The entries of a list text in loading order: sorted by path regardless of case.
std::vector<TResourceEntry> ResourceEntries(std::string_view listText);

// The bytes of a content file by the game's path. A file that cannot be opened or read (a
// folder, a FIFO, a file without read permission, or none at all) ends the program with the
// platform's file-open message, which names it. Readers with a message of their own for a
// missing file test for it first.
std::vector<uint8_t> ReadContentFile(plat::Files& files, std::string_view path);

// ---- Bitmaps ----

class TBMPList {
 public:
  // Loads every file of "BMP_LIST" (or of the given list text) with LoadBitmap8, the
  // pictures together within the budget (kBitmapBudget bytes).
  explicit TBMPList(plat::Files& files);
  TBMPList(plat::Files& files, std::string_view listText, int64_t budget = kBitmapBudget);
  // The bitmap of a key, regardless of case; a missing key ends the program with
  // "ＢＭＰキー「key」が見つかりません".
  CBitmap8* Find(std::string_view key);
  CBitmap8* TryFind(std::string_view key);
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    std::string Key;
    std::unique_ptr<CBitmap8> Bitmap;
  };
  std::vector<Entry> entries_;  // sorted by key
};

// ---- Stages ----

// Decodes a stage file named `name`: identifier 4000, width, height, back layer, front
// layer, attributes (T = (width div 16) x (height div 16) tiles, row by row from the top).
// The width and height must be positive multiples of 16 and the file exactly 12 + 5T bytes.
// With keepSize the record's Width and Height stay as they are (a reload); otherwise they
// are taken from the file. On failure `error` holds the stage reader's message.
bool DecodeStage(std::span<const uint8_t> bytes, std::string_view name, TStageData& stage, bool keepSize,
                 std::string& error);

class TSTGList {
 public:
  // Loads every file of "STG_LIST" (or of the given list text). A file that cannot be
  // opened ends the program with the platform's file-open message.
  explicit TSTGList(plat::Files& files);
  TSTGList(plat::Files& files, std::string_view listText);
  // The stage of a key, regardless of case; a missing key ends the program with
  // "ＳＴＧキー「key」が見つかりません".
  TStageData* Find(std::string_view key);
  TStageData* TryFind(std::string_view key);
  // Reads the stage's own file again into its record: the three layers as stored; the
  // record's size, sections and chip animations stay.
  void Reload(std::string_view key);
  // Reads a stage file again into an existing record.
  static void Reload(plat::Files& files, TStageData& stage, std::string_view fileName);
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    std::string Key, Path;
    std::unique_ptr<TStageData> Stage;
  };
  Entry* FindEntry(std::string_view key);
  plat::Files& files_;
  std::vector<Entry> entries_;  // sorted by key
};

// ---- Enemy data ----

struct TEnemyData {
  std::string Key;  // at most 255 characters
  int HP = 0, Width = 0, Height = 0, Power = 0;
  std::string Boxes;      // 16 comma integers: touch, damage, guard, solid; each L, T, R, B
  std::string Animation;  // frame list ";" duration list
  // Where the record stands: the file and the line of its key (from 1), so that the enemy
  // base can name the lines of its boxes and animation when it reads them.
  std::string File;
  int Line = 0;
};

// The records of an unscrambled enemy-data text of the file `fileName`: 7 lines each; lines
// after the last complete group are ignored. A number line that is not a number fails with
// the conversion message, the file and line in front. The four numbers, and every field of
// the box line that is a number, must lie within kContentValueMin to kContentValueMax
// (OutOfRangeMessage); a box field that is no number is left to the enemy base, which
// reads the boxes.
bool ParseEnemyData(std::string_view text, std::vector<TEnemyData>& records, std::string& error,
                    std::string_view fileName = kEnemyDataPath);

class TEnemyDataList {
 public:
  // Reads "stg\enemydata.dat" (or the given file); a missing file ends the program with
  // "<path> が見つかりません".
  explicit TEnemyDataList(plat::Files& files, std::string_view path = kEnemyDataPath);
  // The record whose key equals Key exactly; of several, the last one in the file; null
  // when none does.
  const TEnemyData* Find(std::string_view key) const;
  size_t Count() const { return records_.size(); }

 private:
  std::map<std::string, TEnemyData, std::less<>> records_;
};

// ---- Scene data ----

using TSceneLines = std::vector<std::string>;

struct TSceneBlock {
  std::string Key;
  // Sections 0 to k (after "*0" ... "*k"), then section k + 1: the part for the whole stage.
  std::vector<TSceneLines> Sections;
  // The file line (from 1) of each section's first line: line i of section n is line
  // FirstLines[n] + i of the file.
  std::vector<int> FirstLines;
};

// The blocks of an unscrambled scene-data text of the file `fileName`, in key-list order.
bool ParseSceneData(std::string_view text, std::string_view fileName, std::vector<TSceneBlock>& blocks,
                    std::string& error);

class TSceneDataList {
 public:
  // Reads "stg\scenedata.dat" (or the given file); a missing file ends the program with
  // "<path> が見つかりません", a malformed one with a message naming the file.
  explicit TSceneDataList(plat::Files& files, std::string_view path = kSceneDataPath);
  // The lines of section N (from 0) of stage Key, regardless of case. An unknown key ends
  // the program with "Invalid Key:" and the key; N outside 0 to the section count - 1
  // with "Too Large SceneNum(" key "):" N.
  const TSceneLines& GetScene(std::string_view key, int n) const;
  int SectionCount(std::string_view key) const;  // "Invalid Key:" for an unknown key
  bool HasKey(std::string_view key) const;
  // The stage keys of the key list, in order.
  std::vector<std::string> Keys() const;
  // The index within section N of stage Key of the header line (matched whole, regardless
  // of case, e.g. "[Camera]"). A missing header ends the program with a message naming the
  // file, the stage key, the section and the header.
  size_t FindHeader(std::string_view key, int n, std::string_view header) const;
  // The file line (from 1) of line i of a section that GetScene handed out; 0 for lines that
  // are not one of this file's sections, and past the section's end.
  int LineOf(const TSceneLines& lines, size_t i) const;
  const std::string& Path() const { return path_; }

 private:
  const TSceneBlock* FindBlock(std::string_view key) const;
  std::string path_;
  std::vector<TSceneBlock> blocks_;
};

// ---- Palette changes ----

// One palette-change file.
struct TPaletteChange {
  int Frames = 0;  // ticks of the whole change
  int Length = 0;  // number of steps
  std::array<std::vector<uint8_t>, 256> Lists;  // an empty list: the slot is never replaced
};

// A palette-change text of the file `path`: line 1 the frame count (within kContentValueMin
// to kContentValueMax), then lines of a slot 0 to 255 followed by its colours. Every list
// holds its slot first; shorter lists are lengthened to the longest by repeating their last
// value. A number that is not one fails with the conversion message, file and line in front.
bool ParsePaletteChange(std::string_view text, std::string_view path, TPaletteChange& change,
                        std::string& error);

class TPCList {
 public:
  // Loads every file of "PC_LIST" (or of the given list text); a missing file ends the
  // program with "パレットチェンジ用ファイル" path "が見つかりません".
  explicit TPCList(plat::Files& files);
  TPCList(plat::Files& files, std::string_view listText);
  // The record whose key equals Key exactly; none ends the program with
  // "パレットチェンジ用キー" key "が見つかりません".
  const TPaletteChange& Find(std::string_view key) const;
  const TPaletteChange* TryFind(std::string_view key) const;
  size_t Count() const { return changes_.size(); }

 private:
  std::map<std::string, TPaletteChange, std::less<>> changes_;
};

}  // namespace vqx

// The stage-object factory: the spawn lines of a section's "[Enemy]" block, the key table
// that says what each line passes, and the makers that turn the arguments into objects
// (TGame::SpawnObject).
//
// A spawn line is split at commas without trimming. Field 0 is the key (exact case); fields 1
// and 2 are X and Y by ParseCoord (every line has them); field 3, when the line has more than
// three fields, gives the direction by ParseDir (0 for "cdRight", 1 for anything else), and a
// line of three fields faces left. The further fields are what the key's row of the table
// says. A key of no row, or of a row without a maker, creates nothing; a line that lacks a
// field its row reads, or holds a text where a number is read, ends the program with a
// message naming the stage, the section and the line.
//
// The key table lives here; the makers come from the groups that own the classes (the stage
// layer's items, enemies/common, each theme and each boss), each group exporting its
// {key, maker} rows. The composing top binds them at start-up (TStageParts) and hands the
// binding to the game; a maker whose key has no row, a key bound twice or a table token that
// is not understood ends the program there, naming it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace vqx {

class TGame;
class TRealObj;
class TVoltaro;

// What a spawn line asks for: the class and list of its key's row and the arguments that the
// class's constructor takes after the game object (the hero is passed where the row says;
// it is not listed here). Makers read the arguments through the checked reads below.
struct TSpawnArgs {
  std::string Class;       // empty: the line creates nothing
  char List = 'E';         // 'E' enemies, 'A' enemy attacks and items, 'F' effects
  int X = 0, Y = 0;
  int Dir = 1;             // the direction, or what the row puts in its place (mount, mode, ...); -1 none
  std::vector<int> Ints;   // the row's integer arguments, in order (flags and constants too)
  std::string Word;        // the row's word argument
  bool HasWord = false;    // the row passes a word
  std::vector<int> Points;  // "bblock": the three points x1, y1, x2, y2, x3, y3
  // Where the line comes from, for the message of an argument the row does not give.
  std::string Line;
  std::string StageKey;
  int Section = 0;

  // Checked reads: an argument that the key's row does not pass ends the program with the
  // malformed-line message naming the stage, the section and the line.
  uint8_t DirArg() const;              // the direction or what stands in its place
  int IntArg(size_t index) const;      // integer argument `index` (0 the first)
  TPoint PointArg(size_t index) const;  // point `index` of "pts" (0 to 2)
  const std::string& WordArg() const;
};

// The arguments of a spawn line by the key table; false with a message when the line is
// malformed or one of its numbers or coordinates lies outside kContentValueMin to
// kContentValueMax.
bool ParseSpawnLine(std::string_view line, TSpawnArgs& args, std::string& error);
// Ends the program: the spawn line `line` of stage `stageKey`, section `section` is malformed.
[[noreturn]] void SpawnLineFatal(std::string_view stageKey, int section, std::string_view line,
                                 std::string_view error);

// What stands in the direction's place of a row.
enum : int {
  kDirLine = -1,   // the line's direction
  kDirNone = -2,   // no direction is passed
  kDirMount = -3,  // "cbLeft" 0, "cbUp" 1, "cbRight" 2 from field 3; another word creates nothing
  kDirMode = -4,   // "Normal" 0, "Rain" 1 from field 3; another word creates nothing
  // 0 to 3: that number, whatever field 3 says
};

// One key of the table: its class, list, direction, a Y offset and the arguments after X,
// Y and the direction, in order, as space-separated tokens:
//   iN     int field N            iN*16  int field N times 16 (tiles passed as pixels)
//   cK     the constant K         wN     word field N
//   fN=T   1 when field N is T    n>K / n=K  1 when the line has more than / exactly K fields
//   pts    three points by ParseCoord of fields 1 and 2, 3 and 4, 5 and 6
// (N and K are single digits.)
struct TSpawnRow {
  std::string_view Key;
  std::string_view Class;
  char List;
  int Dir;
  int DY;
  std::string_view Extras;
};
// The key table, in the order keys are compared.
std::span<const TSpawnRow> SpawnTable();

// A maker builds the object(s) of a spawn line and appends them to their lists.
using TSpawnMaker = void (*)(TGame& game, const TSpawnArgs& args);
struct TSpawnMakerRow {
  std::string_view Key;
  TSpawnMaker Maker;
};
using TSpawnMakerRows = std::span<const TSpawnMakerRow>;

// The maker of an object that stage code creates by its class name (the big background
// objects of the section scripts, the goo pieces the hero shakes off), constructed the usual
// way (Game, X, Y, Dir, Hero); the caller owns or hands on the object.
using TObjectMaker = TRealObj* (*)(TGame& game, int x, int y, uint8_t dir, TVoltaro* hero);
struct TObjectMakerRow {
  std::string_view Class;
  TObjectMaker Maker;
};
using TObjectMakerRows = std::span<const TObjectMakerRow>;
// The classes that stage code creates by name: "TSisiScroll", "TKingBack", "TBetoBroken".
std::span<const std::string_view> NamedObjectClasses();

// The stage layer's tables as the composing top binds them: the key table with a maker per
// key that a group exports, and the makers of the classes that stage code creates by name.
class TStageParts {
 public:
  // Checks every row of the table (a known list and direction, understood tokens, no key
  // twice) and binds the groups' rows; false with a message naming the first fault: a
  // token, a maker whose key has no row, a key or class bound twice, a class that stage
  // code does not create by name.
  bool Bind(std::span<const TSpawnRow> table, std::span<const TSpawnMakerRows> spawnGroups,
            std::span<const TObjectMakerRows> objectGroups, std::string& error);
  // The maker of a key, or null (no row, or no group exports one).
  TSpawnMaker SpawnMaker(std::string_view key) const;
  // The maker of a class created by name, or null.
  TObjectMaker ObjectMaker(std::string_view cls) const;
  // The keys that have a maker, in table order.
  std::vector<std::string_view> KeysWithMakers() const;

 private:
  std::vector<TSpawnMakerRow> FSpawns;   // in table order
  std::vector<TObjectMakerRow> FObjects;
};

// TStageParts::Bind at start-up: a fault ends the program with its message.
std::unique_ptr<TStageParts> BindStageParts(std::span<const TSpawnRow> table,
                                            std::span<const TSpawnMakerRows> spawnGroups,
                                            std::span<const TObjectMakerRows> objectGroups);

// An object by the maker of its class (null when there is none), placed the usual way with
// the game's hero.
std::unique_ptr<TRealObj> MakeNamedObject(TGame& game, std::string_view cls, int x, int y, uint8_t dir);

}  // namespace vqx

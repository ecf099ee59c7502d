// The stage-object factory: the spawn lines of a section's "[Enemy]" block and the key table
// that turns each into its object (TGame::SpawnObject).
//
// A spawn line is split at commas without trimming. Field 0 is the key (exact case); fields 1
// and 2 are X and Y by ParseCoord (every line has them); field 3, when the line has more than
// three fields, gives the direction by ParseDir (0 for "cdRight", 1 for anything else), and a
// line of three fields faces left. The further fields are what the key's row of the table
// says. A key of no row creates nothing; a line that lacks a field its row reads, or holds a
// text where a number is read, ends the program with a message naming the stage, the section
// and the line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vqx {

class TGame;

// What a spawn line asks for: the class and list of its key's row and the arguments that the
// class's constructor takes after the game object (the hero is passed where the row says;
// it is not listed here).
struct TSpawnArgs {
  std::string Class;       // empty: the line creates nothing
  char List = 'E';         // 'E' enemies, 'A' enemy attacks and items, 'F' effects
  int X = 0, Y = 0;
  int Dir = 1;             // the direction, or what the row puts in its place (mount, mode, ...)
  std::vector<int> Ints;   // the row's integer arguments, in order (flags and constants too)
  std::string Word;        // the row's word argument
  std::vector<int> Points;  // "bblock": the three points x1, y1, x2, y2, x3, y3
};

// The arguments of a spawn line; false with a message when the line is malformed or one of
// its numbers or coordinates lies outside kContentValueMin to kContentValueMax.
bool ParseSpawnLine(std::string_view line, TSpawnArgs& args, std::string& error);

}  // namespace vqx

// Comma texts, the parsers of the data files and the small routines that objects share.
// A field that is not a number ends the program with the conversion message of StrToInt
// (engine/fatal.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace vqx {

// A list of strings filled from one text by splitting at every ",". Parts are not trimmed;
// two commas in a row give an empty item, a trailing comma an empty last item.
class TCommaText {
 public:
  TCommaText() = default;
  // An empty text gives an empty list; any other text is split as SetText does.
  explicit TCommaText(std::string_view text);
  // Clears the list and splits the text; an empty text gives one empty item.
  void SetText(std::string_view text);

  int Count() const { return static_cast<int>(FItems.size()); }
  // Item i; an index outside the list ends the program ("List index out of bounds (i)").
  const std::string& operator[](int i) const;
  // Item i as an integer.
  int Int(int i) const;

  std::vector<std::string>::const_iterator begin() const { return FItems.begin(); }
  std::vector<std::string>::const_iterator end() const { return FItems.end(); }

 private:
  std::vector<std::string> FItems;
};

// The four boxes of an enemy-data record, in the order of its 16 numbers.
struct TBoxes {
  TRect Touch, Damage, Guard, Solid;
};

// One damage value per weapon kind; 0 reflects the weapon.
using TDamageTable = std::array<int, 24>;

// A tile coordinate of the scene data: "n" is n x 16, "n+m" is n x 16 + m (split at the
// first plus sign), else "n-m" is n x 16 - m (split at the first minus sign).
int ParseCoord(std::string_view text);
// 0 for exactly "cdRight", 1 for anything else.
uint8_t ParseDir(std::string_view text);
// 16 comma integers: touch, damage, guard, solid, each left, top, right, bottom. A missing
// field is a conversion error; fields after the sixteenth are not read.
void ParseBoxes(TBoxes& boxes, std::string_view text);
// Kinds 0-17 get their default damage, kinds 18-23 none.
void InitDamageTable(TDamageTable& table);
// The integer before the first "," (the whole text when there is none).
int FirstField(std::string_view text);
// Every comma field as a byte (its low eight bits); the list's length becomes the count,
// which is returned. At most 255 fields are kept: later ones are read but left out.
int ParseByteList(std::vector<uint8_t>& bytes, std::string_view text);
// Turns a 0/1 flag over: 0 becomes 1, anything else 0.
void ToggleFlag(uint8_t& flag);
// What is left of hp after a hit: hp - damage x factor div divisor (the division truncating
// toward zero), computed in 64 bits, since the configured damage percents have no upper
// bound, and held inside the integer range. The enemies' power on the hero goes through here
// (factor TGame::FEnemyDamage); the hero's hits go through HPAfterHeroHit.
int HPAfterDamage(int hp, int damage, int factor, int divisor = 1);
// A number scaled by the hero's damage setting (the configured percent, TGame::FHeroDamage):
// value x percent div 100, the division truncating toward zero, computed in 64 bits and held
// inside the integer range, so that a huge setting gives a huge loss or heal, never a wrapped
// one. Every use of the setting goes through here (or HPAfterHeroHit, which calls it).
int ScaleByHeroDamage(int value, int percent);
// hp less a loss (a negative loss adds to it), held inside the integer range.
int HPAfterLoss(int hp, int loss);
// What is left of hp after a hit of `damage` from the hero at the damage setting `percent`.
int HPAfterHeroHit(int hp, int damage, int percent);
// Colour step of the charging hero for his two charge palettes.
int ChargeColour(int charge);
int ChargeColourAlt(int charge);

}  // namespace vqx

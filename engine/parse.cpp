/*
 * Splits comma-separated data text into numbers, tile coordinates, boxes and byte lists, and works
 * out damage and charge colours. Splitting goes through TCommaText and number conversion through
 * StrToInt, so a bad field stops the program inside the parser and callers get no error value. The
 * damage routines form a chain: a hero hit is scaled by the percent, then passed as a loss to
 * HPAfterDamage, which does the clamped subtraction. The charge colours are worked out from the
 * tick count alone, with no state kept between calls.
 */
#include "engine/parse.h"

#include <algorithm>
#include <cstdint>

#include "engine/fatal.h"

namespace vqx {

TCommaText::TCommaText(std::string_view text) {
  if (!text.empty()) SetText(text);
}

void TCommaText::SetText(std::string_view text) {
  FItems.clear();
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      // The rest is added even when start equals the text's length, so "a,,b," gives "a", "", "b"
      // and "".
      FItems.emplace_back(text.substr(start));
      return;
    }
    FItems.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

const std::string& TCommaText::operator[](int i) const {
  if (i < 0 || i >= Count()) FatalExit(ContentMessage("List index out of bounds (" + std::to_string(i) + ")"));
  return FItems[static_cast<size_t>(i)];
}

int TCommaText::Int(int i) const { return StrToInt((*this)[i]); }

namespace {

// n x 16 + m in 32 bits, wrapping as the integers of the data files do.
int TileCoord(int n, int64_t m) {
  // The sum is made in 64 bits, where it cannot overflow, and then cut to its low 32 bits.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(n) * 16 + m));
}

}  // namespace

int ParseCoord(std::string_view text) {
  // The plus sign is looked for first, so a minus sign before it stays with the tile number:
  // "-2+5" is -2 x 16 + 5 = -27.
  size_t at = text.find('+');
  if (at != std::string_view::npos) {
    const int n = StrToInt(text.substr(0, at));
    return TileCoord(n, StrToInt(text.substr(at + 1)));
  }
  at = text.find('-');
  if (at != std::string_view::npos) {
    const int n = StrToInt(text.substr(0, at));
    // Widened before the sign is turned, since the negative of the smallest int does not fit in an
    // int. "12-3" gives 192 - 3 = 189.
    return TileCoord(n, -static_cast<int64_t>(StrToInt(text.substr(at + 1))));
  }
  return TileCoord(StrToInt(text), 0);
}

uint8_t ParseDir(std::string_view text) { return text == "cdRight" ? 0 : 1; }

void ParseBoxes(TBoxes& boxes, std::string_view text) {
  const TCommaText fields(text);
  int v[16];
  // All 16 numbers are converted before a box is written; a missing field goes in as empty text,
  // which StrToInt refuses.
  for (int i = 0; i < 16; ++i) v[i] = StrToInt(i < fields.Count() ? std::string_view(fields[i]) : "");
  TRect* const rects[4] = {&boxes.Touch, &boxes.Damage, &boxes.Guard, &boxes.Solid};
  for (int r = 0; r < 4; ++r) *rects[r] = TRect{v[r * 4], v[r * 4 + 1], v[r * 4 + 2], v[r * 4 + 3]};
}

void InitDamageTable(TDamageTable& table) {
  static constexpr int kDefaults[18] = {10, 10, 20, 15, 15, 30, 10, 10, 40,
                                        20, 20, 40, 20, 20, 20, 30, 40, 40};
  // Kinds 18-23 keep this zero, so they reflect the weapon.
  table.fill(0);
  for (int i = 0; i < 18; ++i) table[static_cast<size_t>(i)] = kDefaults[i];
}

int FirstField(std::string_view text) { return StrToInt(text.substr(0, text.find(','))); }

int ParseByteList(std::vector<uint8_t>& bytes, std::string_view text) {
  // An empty text gives no fields here, so the result is an empty list and 0, not a conversion
  // error.
  const TCommaText fields(text);
  bytes.clear();
  for (int i = 0; i < fields.Count(); ++i) {
    const int v = StrToInt(fields[i]);
    // The length is tested after the conversion, so a bad field past the 255th still ends the
    // program. A value of 300 is stored as 44.
    if (bytes.size() < 255) bytes.push_back(static_cast<uint8_t>(v));
  }
  return static_cast<int>(bytes.size());
}

void ToggleFlag(uint8_t& flag) { flag = (flag == 0) ? 1 : 0; }

int HPAfterDamage(int hp, int damage, int factor, int divisor) {
  // A divisor of 0 counts as 1. With hp 20, damage 7, factor 50 and divisor 100 the loss is 350 /
  // 100 = 3, which leaves 17. The result may fall below zero.
  const int64_t loss = int64_t{damage} * int64_t{factor} / (divisor == 0 ? 1 : int64_t{divisor});
  return static_cast<int>(std::clamp<int64_t>(int64_t{hp} - loss, INT32_MIN, INT32_MAX));
}

int ScaleByHeroDamage(int value, int percent) {
  const int64_t scaled = int64_t{value} * int64_t{percent} / 100;
  return static_cast<int>(std::clamp<int64_t>(scaled, INT32_MIN, INT32_MAX));
}

int HPAfterLoss(int hp, int loss) { return HPAfterDamage(hp, loss, 1); }

int HPAfterHeroHit(int hp, int damage, int percent) { return HPAfterLoss(hp, ScaleByHeroDamage(damage, percent)); }

namespace {

// Holds each value for two ticks and starts again after period ticks: from 30 with period 4 and
// step 2, charges 30 to 33 give 0, 0, 2, 2.
int Blink(int charge, int from, int period, int step) { return ((charge - from) % period) / 2 * step; }

}  // namespace

// Charges 30-37 alternate between 0 and 2, 38-45 between 0 and 3, 46-89 between 0 and 4. From 90
// on the cycle is 0, 5, 6: at 94 Blink gives 2, and 4 is added.
int ChargeColour(int charge) {
  if (charge < 30) return 0;
  if (charge <= 37) return Blink(charge, 30, 4, 2);
  if (charge <= 45) return Blink(charge, 38, 4, 3);
  if (charge <= 89) return Blink(charge, 46, 4, 4);
  const int v = Blink(charge, 90, 6, 1);
  return v == 0 ? 0 : v + 4;
}

// Has one stage fewer than ChargeColour: 0 and 2 up to 45, 0 and 3 up to 89, then the cycle 0, 4,
// 5.
int ChargeColourAlt(int charge) {
  if (charge < 30) return 0;
  if (charge <= 45) return Blink(charge, 30, 4, 2);
  if (charge <= 89) return Blink(charge, 46, 4, 3);
  const int v = Blink(charge, 90, 6, 1);
  return v == 0 ? 0 : v + 3;
}

}  // namespace vqx

// Fatal errors and integer conversion.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vqx {

// Ends the program at once with the platform's fatal-error box showing the message.
[[noreturn]] void FatalExit(std::string_view msg);

// Integer conversion as the game's files expect it: optional blanks, an optional sign, then
// decimal digits or a hexadecimal number written "$1F" or "0x1F"; nothing may follow.
// Hexadecimal values up to FFFFFFFF wrap into the signed 32-bit range; decimal values
// outside it fail.
bool TryStrToInt(std::string_view text, int& out);
// As TryStrToInt, but a text that is not a number ends the program.
int StrToInt(std::string_view text);
// As TryStrToInt, with a default for a text that is not a number.
int StrToIntDef(std::string_view text, int def);

// The content line being read. While one stands (the innermost, when they nest), the
// conversion message of StrToInt, the index message of the comma lists and ContentMessage
// name its file and line: "stg\enemydata.dat 3行目：'3x' is not a valid integer value".
// An empty file name or a line below 1 stands for no place. The file name is not copied: it
// must outlive the place.
class TContentPlace {
 public:
  TContentPlace(std::string_view file, int line);
  ~TContentPlace();
  TContentPlace(const TContentPlace&) = delete;
  TContentPlace& operator=(const TContentPlace&) = delete;

 private:
  friend std::string ContentMessage(std::string_view msg);
  std::string_view file_;
  int line_;
  const TContentPlace* outer_;
};
// The message with the file and line of the content being read in front (unchanged when no
// place stands).
std::string ContentMessage(std::string_view msg);
// The message with a file and line in front, as ContentMessage words it.
std::string LineMessage(std::string_view file, int line, std::string_view msg);

// The bounds of the numbers that content gives positions, sizes, boxes, limits, energies and
// durations (an enemy record's HP, width, height, power and box coordinates; the pixel
// values of the scene data's camera lines, exits and spawn lines; a palette change's frame
// count): sums of a few of them and a position stay far inside the integer range. A value
// outside them is a content error.
inline constexpr int kContentValueMin = -16777216, kContentValueMax = 16777216;
inline bool ContentValueInRange(int64_t v) { return v >= kContentValueMin && v <= kContentValueMax; }
// The reader's message for such a value: "<file> が正しくありません：<where>の値<v>が
// -16777216～16777216の範囲にありません".
std::string OutOfRangeMessage(std::string_view file, std::string_view where, int64_t value);

}  // namespace vqx

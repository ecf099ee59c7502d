// Fatal errors and integer conversion.
#pragma once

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

}  // namespace vqx

/*
 * Converts text from content files to integers and words the errors that end the program when a
 * conversion fails. StrToInt and StrToIntDef both rest on TryStrToInt; the strict one sends its
 * message through ContentMessage, which names the innermost live TContentPlace. Those places form
 * a stack through the shared gPlace pointer, so they must be destroyed in reverse order of
 * creation, as scoped locals are.
 */
#include "engine/fatal.h"

#include <cstdint>
#include <cstdlib>

#include "platform/platform.h"

namespace vqx {

void FatalExit(std::string_view msg) {
  plat::current().dialogs.fatalExit(msg);
  std::_Exit(3);  // not reached: the platform ends the process
}

bool TryStrToInt(std::string_view s, int& out) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    neg = s[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < s.size() && s[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Nothing left after the blanks, sign or prefix is a failure, so "", "-" and "$" are not
  // numbers.
  if (i >= s.size()) return false;
  uint64_t v = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = v * (hex ? 16 : 10) + static_cast<uint64_t>(d);
    // Tested after each digit, so v never exceeds FFFFFFFF before the next multiplication and the
    // 64-bit sum cannot overflow, however long the text is.
    if (v > 0xFFFFFFFFull) return false;
  }
  int64_t r;
  if (hex) {
    // The wrap comes before the sign: "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1.
    r = static_cast<int32_t>(static_cast<uint32_t>(v));
    if (neg) r = -r;
    if (r > INT32_MAX) return false;  // -$80000000
  } else {
    r = neg ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
    if (r < INT32_MIN || r > INT32_MAX) return false;
  }
  // Written only on success; a failed conversion leaves the caller's value alone.
  out = static_cast<int>(r);
  return true;
}

int StrToInt(std::string_view text) {
  int v = 0;
  if (!TryStrToInt(text, v)) FatalExit(ContentMessage("'" + std::string(text) + "' is not a valid integer value"));
  return v;
}

int StrToIntDef(std::string_view text, int def) {
  int v = 0;
  return TryStrToInt(text, v) ? v : def;
}

// ---- Where content is read ----

namespace {
const TContentPlace* gPlace = nullptr;
}  // namespace

TContentPlace::TContentPlace(std::string_view file, int line) : file_(file), line_(line), outer_(gPlace) {
  gPlace = this;
}

TContentPlace::~TContentPlace() { gPlace = outer_; }

std::string LineMessage(std::string_view file, int line, std::string_view msg) {
  if (file.empty() || line < 1) return std::string(msg);
  return std::string(file) + " " + std::to_string(line) + "行目：" + std::string(msg);
}

std::string ContentMessage(std::string_view msg) {
  return gPlace ? LineMessage(gPlace->file_, gPlace->line_, msg) : std::string(msg);
}

std::string OutOfRangeMessage(std::string_view file, std::string_view where, int64_t value) {
  return std::string(file) + " が正しくありません：" + std::string(where) + "の値" + std::to_string(value) + "が" +
         std::to_string(kContentValueMin) + "～" + std::to_string(kContentValueMax) + "の範囲にありません";
}

}  // namespace vqx

// Reader of config.ini: sections and keys match regardless of case, values are trimmed,
// the first of two equal keys wins, and a missing file reads as empty.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace vqx {

class TIniFile {
 public:
  TIniFile() = default;
  explicit TIniFile(std::span<const uint8_t> text) { Parse(text); }
  void Parse(std::span<const uint8_t> text);
  bool ReadString(std::string_view section, std::string_view key, std::string& out) const;
  // The value as an integer, or the default when the key is missing or not a number.
  int ReadInteger(std::string_view section, std::string_view key, int def) const;

 private:
  static std::string Fold(std::string_view s);
  std::map<std::string, std::string> values_;  // "section\nkey" folded -> value
};

}  // namespace vqx

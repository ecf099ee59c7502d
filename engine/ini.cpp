/*
 * Parses INI text into one flat map and answers lookups by building the same folded key. Lines are
 * split at newlines, so the newline joining section and key cannot occur inside a parsed name.
 * Parsing again adds to the map without clearing it.
 */
#include "engine/ini.h"

#include "engine/fatal.h"

namespace vqx {

namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
}  // namespace

std::string TIniFile::Fold(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

void TIniFile::Parse(std::span<const uint8_t> bytes) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // A UTF-8 byte order mark would otherwise hide a '[' that opens the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string section;
  bool inSection = false;
  size_t pos = 0;
  while (pos < text.size()) {
    // Either character ends a line; CR LF just yields an extra empty line, skipped below.
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      size_t close = line.find(']');
      // An unclosed header is ignored, so the previous section stays current.
      if (close == std::string_view::npos) continue;
      section = Fold(Trim(line.substr(1, close - 1)));
      inSection = true;
      continue;
    }
    // Only the first '=' splits: "a=b=c" stores "b=c" under a.
    size_t eq = line.find('=');
    if (!inSection || eq == std::string_view::npos) continue;
    std::string key = section + "\n" + Fold(Trim(line.substr(0, eq)));
    values_.emplace(std::move(key), std::string(Trim(line.substr(eq + 1))));  // first one wins
  }
}

// Names are folded but not trimmed here, and out stays untouched when the key is missing.
bool TIniFile::ReadString(std::string_view section, std::string_view key, std::string& out) const {
  auto it = values_.find(Fold(section) + "\n" + Fold(key));
  if (it == values_.end()) return false;
  out = it->second;
  return true;
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  std::string v;
  if (!ReadString(section, key, v)) return def;
  return StrToIntDef(v, def);
}

}  // namespace vqx

/*
 * Builds configuration text and holds the byte and file helpers the other writers and the seed
 * tool use. Put16 and Put32 place little-endian numbers in a string that grows as needed, and
 * WriteFileMakingFolders creates the parent folders before handing over to WriteFile.
 */
#include <filesystem>

#include "tools/writers/writers.h"

namespace vqx::writers {

std::string IniText(const std::vector<IniEntry>& entries) {
  std::string out, section;
  for (const IniEntry& e : entries) {
    // A heading is written only when the section changes, so entries of one section must be
    // adjacent or its heading appears again.
    if (e.section != section) {
      out += "[" + e.section + "]\r\n";
      section = e.section;
    }
    out += e.key + "=" + e.value + "\r\n";
  }
  return out;
}

std::vector<IniEntry> DefaultConfig() {
  return {
      {"Window", "Size", "1"},        {"Sound", "BGM", "1"},         {"Sound", "SE", "1"},
      {"Key", "Attack", "88"},        {"Key", "Jump", "90"},         {"Damage", "VoltaroATK", "100"},
      {"Damage", "EnemyATK", "100"},  {"Debug", "GoSelect", "0"},    {"Debug", "GoAction", "0"},
      {"Debug", "GoPass", "0"},       {"Debug", "GoGO", "0"},        {"Debug", "GoWeapon", "0"},
      {"Debug", "GoEnding", "0"},     {"Debug", "Speed", "1"},       {"Debug", "StartLife", "2"},
      {"Debug", "Shortcut", "0"},     {"Debug", "ShiftSkip", "0"},   {"Debug", "FullCan", "0"},
  };
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The file is closed even after a short write, and a failed close counts too, since buffered
  // bytes may reach the disk only then.
  return (std::fclose(f) == 0) && ok;
}

bool WriteFileMakingFolders(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // The error code is not looked at: if the folder is missing, opening the file fails and reports
  // it.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  return WriteFile(path, bytes);
}

void Put16(std::string& b, size_t at, uint16_t v) {
  // Fills any gap with zeros and never shortens the string.
  if (b.size() < at + 2) b.resize(at + 2, '\0');
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

void Put32(std::string& b, size_t at, uint32_t v) {
  Put16(b, at, static_cast<uint16_t>(v & 0xFFFF));
  Put16(b, at + 2, static_cast<uint16_t>(v >> 16));
}

}  // namespace vqx::writers

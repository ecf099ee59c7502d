#include "tools/writers/writers.h"

namespace vqx::writers {

std::string IniText(const std::vector<IniEntry>& entries) {
  std::string out, section;
  for (const IniEntry& e : entries) {
    if (e.section != section) {
      out += "[" + e.section + "]\r\n";
      section = e.section;
    }
    out += e.key + "=" + e.value + "\r\n";
  }
  return out;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return (std::fclose(f) == 0) && ok;
}

}  // namespace vqx::writers

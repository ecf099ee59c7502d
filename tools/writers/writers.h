// Writers of the game's content formats: used by the placeholder content generator and by
// the tests to build small fixtures.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vqx::writers {

struct IniEntry {
  std::string section, key, value;
};
// config.ini text, CR LF lines, a section header whenever the section changes.
std::string IniText(const std::vector<IniEntry>& entries);

// Writes bytes to a host path; false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);

}  // namespace vqx::writers

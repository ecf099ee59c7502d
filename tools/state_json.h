// The test driver's per-pass state record: one JSON object per pass.
#pragma once

#include <cstdint>
#include <string>

namespace vqx {

class TMainWindow;

// Fields are only ever added here, never renamed.
std::string StateJson(TMainWindow& window, uint32_t pass);

// JSON string literal of a UTF-8 text.
std::string JsonString(const std::string& s);

}  // namespace vqx

// Shared pieces of the libFuzzer targets: a platform whose fatal exit throws instead of
// ending the process, so that a reader giving up with its message is one more outcome of
// an input rather than the end of the run, and byte helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/headless.h"

namespace vqx::fuzz {

// What FatalExit throws while a fuzz target runs.
struct FatalError {
  std::string Message;
};

class ThrowingDialogs : public plat::HeadlessDialogs {
 public:
  explicit ThrowingDialogs(plat::EventLog& log) : plat::HeadlessDialogs(log) {}
  [[noreturn]] void fatalExit(std::string_view msg) override { throw FatalError{std::string(msg)}; }
  [[noreturn]] void haltSilently(std::string_view why) override { throw FatalError{std::string(why)}; }
};

// The headless platform with the throwing dialogs, made current on first use.
inline void UseThrowingPlatform() {
  static plat::HeadlessPlatform host("/nonexistent/", false);
  static ThrowingDialogs dialogs(host.log);
  static plat::Platform platform{host.video, host.input, host.clock, *host.files,
                                 dialogs,    *host.sound, *host.music, host.log};
  plat::setCurrent(&platform);
}

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A finding: libFuzzer saves the input and reports it as a crash.
[[noreturn]] inline void Finding() { __builtin_trap(); }

// The messages that the integer conversion and the comma list end the program with.
inline bool IsConversionMessage(const std::string& m) {
  return (m.size() >= 31 && m.front() == '\'' && m.ends_with("' is not a valid integer value")) ||
         (m.starts_with("List index out of bounds (") && m.ends_with(")"));
}

}  // namespace vqx::fuzz

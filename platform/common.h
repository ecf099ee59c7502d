// Pieces shared by the SDL and the headless platform.
#pragma once

#include "platform/platform.h"

namespace vqx::plat {

// "Cannot open file "<path>". <reason>", the reason being the text of an errno value or given.
std::string fileOpenMessage(std::string_view gamePath, int err);
std::string fileOpenMessage(std::string_view gamePath, std::string_view reason);
std::string programPath();                    // full path of the running program file
std::string folderOf(const std::string& path);  // with a trailing '/'
LocalTime localTimeNow();

// Files on the host file system, paths translated from the game's own spelling.
class PosixFiles : public Files {
 public:
  PosixFiles(std::string exeDir, std::string exePath, EventLog* log);
  std::string exeDir() override;
  std::string exePath() override;
  bool exists(std::string_view gamePath) override;
  bool readAll(std::string_view gamePath, std::vector<uint8_t>& out, std::string& platformMsg) override;
  bool writeAll(std::string_view gamePath, std::span<const uint8_t> data, std::string& platformMsg) override;

 private:
  std::string exeDir_, exePath_;
  EventLog* log_;
};

}  // namespace vqx::plat

// The placeholder content with some stage maps and the scene data replaced, for tests whose
// stage needs a layout of its own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/test_support.h"
#include "tools/writers/writers.h"

namespace vqx::test {

// The placeholder content with some stage maps and the scene data replaced.
class FixtureContent {
 public:
  FixtureContent() {
    namespace fs = std::filesystem;
    const fs::path from = ContentDir();
    for (const auto& e : fs::directory_iterator(from))
      if (e.path().filename() != "stg") fs::create_symlink(e.path(), fs::path(dir.path()) / e.path().filename());
    fs::create_directories(dir.file("stg"));
    for (const auto& e : fs::directory_iterator(from / "stg"))
      fs::copy_file(e.path(), fs::path(dir.file("stg")) / e.path().filename());
  }
  void Stage(const std::string& key, const writers::StageMap& map) const {
    dir.write("stg/" + key + ".dat", writers::StageFile(map));
  }
  std::string SceneText() const { return writers::Scramble(dir.read("stg/scenedata.dat")); }
  void SetSceneText(const std::string& text) const { dir.write("stg/scenedata.dat", writers::Scramble(text)); }
  // Adds exit lines at the top of a section's "[SceneChange]" list.
  void AddExits(const std::string& key, int section, const std::vector<std::string>& lines) const {
    std::string text = SceneText();
    const size_t block = text.find("<" + key + ">\r\n");
    const size_t marker = text.find("\r\n*" + std::to_string(section) + "\r\n", block);
    const std::string header = "[SceneChange]\r\n";
    const size_t at = text.find(header, marker) + header.size();
    std::string added;
    for (const std::string& l : lines) added += l + "\r\n";
    SetSceneText(text.insert(at, added));
  }
  // Replaces the "[Camera]" line of a section.
  void SetCamera(const std::string& key, int section, const std::string& line) const {
    std::string text = SceneText();
    const size_t block = text.find("<" + key + ">\r\n");
    const size_t marker = text.find("\r\n*" + std::to_string(section) + "\r\n", block);
    const std::string header = "[Camera]\r\n";
    const size_t at = text.find(header, marker) + header.size();
    const size_t end = text.find("\r\n", at);
    SetSceneText(text.replace(at, end - at, line));
  }
  const std::string& path() const { return dir.path(); }

  TempDir dir;
};

}  // namespace vqx::test

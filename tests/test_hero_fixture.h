// The hero's test world: the real game on the headless platform, entering stage play through
// [Debug] GoAction, in "morbek4" section 0 whose map is a fixture written here. The fixture
// content is the placeholder set with that map and that section in place of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/keys.h"
#include "stage/hero.h"
#include "tests/test_support.h"
#include "tools/writers/writers.h"

namespace vqx::test {

// The fixture map: 8 screens wide, 2 screens high (the room is the upper one; below it the
// pit is open to the map's bottom). Floor on rows 12-13, with these stations:
inline constexpr int kFloorY = 192;  // top pixel of the floor row
inline constexpr int kStandY = kFloorY - 31;
struct HeroMapLayout {
  // Screen 0: the pit, columns 0-1 (pixels 0-31).
  // Screen 1: a ceiling on row 10 over columns 20-27 (one open row above the floor); a wall on
  //           column 30, rows 9-11.
  static constexpr int CeilingX = 320, WallX = 480;
  // Screen 2: spikes on row 12, columns 36-39; a ladder on column 44, rows 6-11 (its top row 6
  //           open above), a platform on row 6 over columns 40-43; a short ladder on column 46,
  //           rows 6-9, that ends in the air.
  static constexpr int SpikesX = 576, LadderX = 704, ShortLadderX = 736;
  // Screen 3: a water pool on rows 12-13, columns 52-59, its floor on row 14.
  static constexpr int PoolX = 832;
  // Screen 4: ice on row 12, columns 66-77.
  static constexpr int IceX = 1056;
  // Screen 5: push chip 76 in the back layer at column 84, row 11.
  static constexpr int PushX = 1344;
  // Screen 6: a ceiling on row 8 over columns 100-106.
  static constexpr int LowCeilingX = 1600;
  // Screen 7: the floor's chips at columns 114-116 are chip 31 (a landing there is silent).
  static constexpr int SilentX = 1824;
};

inline writers::StageMap HeroFixtureMap() {
  writers::StageMap m(128 * 16, 28 * 16);
  auto solid = [&](int c, int r) { m.SetTile(c, r, 1, 15); };
  for (int c = 2; c < 128; ++c) {
    solid(c, 12);
    solid(c, 13);
  }
  for (int c = 20; c <= 27; ++c) solid(c, 10);
  for (int r = 9; r <= 11; ++r) solid(30, r);
  for (int c = 36; c <= 39; ++c) m.SetTile(c, 12, 5, 2);
  for (int r = 6; r <= 11; ++r) m.SetTile(44, r, 4, 3);
  for (int c = 40; c <= 43; ++c) solid(c, 6);
  for (int r = 6; r <= 9; ++r) m.SetTile(46, r, 4, 3);
  for (int c = 52; c <= 59; ++c) {
    m.SetTile(c, 12, 6, 1);
    m.SetTile(c, 13, 6, 1);
    solid(c, 14);
  }
  for (int c = 66; c <= 77; ++c) m.SetTile(c, 12, 7, 4);
  m.SetBack(84, 11, 76);
  for (int c = 100; c <= 106; ++c) solid(c, 8);
  for (int c = 114; c <= 116; ++c) m.SetBack(c, 12, 31);
  return m;
}

// config.ini with GoAction on and the given keys changed.
using ConfigValues = std::vector<std::pair<std::string, std::string>>;
inline std::string HeroConfig(const ConfigValues& values = {}) {
  std::vector<writers::IniEntry> config = writers::DefaultConfig();
  for (auto& e : config) {
    if (e.key == "GoAction") e.value = "1";
    for (const auto& [key, value] : values)
      if (e.key == key) e.value = value;
  }
  return writers::IniText(config);
}

// The placeholder content with the fixture map and section as "morbek4" (sections 0-3 all
// alike: start tile, limits 0, 0, 8 screens, 1 screen, no exits).
class HeroContent {
 public:
  explicit HeroContent(const writers::StageMap& map, const std::string& camera = "3,10,0,0,8,1") {
    namespace fs = std::filesystem;
    const fs::path from = ContentDir();
    for (const auto& e : fs::directory_iterator(from)) {
      const std::string name = e.path().filename().string();
      if (name == "stg") continue;
      fs::create_symlink(e.path(), fs::path(dir.path()) / name);
    }
    fs::create_directories(dir.file("stg"));
    for (const auto& e : fs::directory_iterator(from / "stg")) {
      const std::string name = e.path().filename().string();
      if (name == "morbek4.dat" || name == "scenedata.dat") continue;
      fs::copy_file(e.path(), fs::path(dir.file("stg")) / name);
    }
    writers::WriteFile(dir.file("stg/morbek4.dat"), writers::StageFile(map));
    std::string text = writers::Scramble(ReadAll(from / "stg" / "scenedata.dat"));
    const size_t a = text.find("<morbek4>"), b = text.find("</morbek4>");
    std::string block = "<morbek4>\r\n*all\r\n[Continue]\r\n2\r\n[Boss]\r\n3\r\n[ChipAnim]\r\n";
    for (int n = 0; n < 4; ++n)
      block += "*" + std::to_string(n) + "\r\n[Camera]\r\n" + camera + "\r\n[SceneChange]\r\n[Enemy]\r\n";
    text = text.substr(0, a) + block + text.substr(b);
    writers::WriteFile(dir.file("stg/scenedata.dat"), writers::Scramble(text));
  }
  const std::string& path() const { return dir.path(); }

 private:
  static std::string ReadAll(const std::filesystem::path& p) {
    std::string s;
    if (FILE* f = std::fopen(p.c_str(), "rb")) {
      char buf[65536];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
      std::fclose(f);
    }
    return s;
  }
  TempDir dir;
};

// The game in stage play with the hero landed and ready.
class HeroWorld {
 public:
  explicit HeroWorld(const ConfigValues& config = {}, const writers::StageMap& map = HeroFixtureMap(),
                     const std::string& camera = "3,10,0,0,8,1")
      : content(map, camera), rig(std::make_unique<GameRig>(HeroConfig(config), content.path())) {
    for (int i = 0; i < 400 && !(Hero() && hero().FReady); ++i) rig->Pass();
  }
  TGame& g() { return rig->game(); }
  TVoltaro* Hero() { return g().FVoltaro; }
  TVoltaro& hero() { return *g().FVoltaro; }
  void Tick(int n = 1) { rig->Passes(n); }
  void Key(int vk, bool down) { rig->Key(vk, down); }
  // One tick with the key going down before it, then up again after it.
  void Tap(int vk) {
    Key(vk, true);
    Tick();
    Key(vk, false);
  }
  // The hero at (x, y) in a state, with a vertical speed, every status and speed cleared and
  // the view at the room's top.
  void Place(int x, int y, int state, int speedY = 0) {
    TVoltaro& h = hero();
    h.SetX(x);
    h.SetY(y);
    h.FSpeedX = 0;
    h.FSpeedY = speedY;
    h.FPushSpeed = 0;
    h.FStepSpeed = 0;
    h.FKnockTimer = h.FInvulTimer = h.FShockTimer = h.FShockMeter = h.FFrozenTimer = 0;
    h.FFootIceTimer = h.FGrabTimer = h.FStunTimer = h.FGooTimer = h.FJetTimer = 0;
    h.FSlideTimer = 0;
    h.FInWater = 0;
    h.FHover = 0;
    h.FControl = 1;
    h.FHP = kHeroMaxHP;
    h.FDir = 0;
    h.FSlideDir = 0;
    if (h.FState == hsDead) h.FState = hsStand;  // a hero an earlier case killed starts afresh
    h.SetState(state, 0);
    g().FCamera->SetY(0);
    g().FBarHP = 0;
  }

  HeroContent content;
  std::unique_ptr<GameRig> rig;
};

}  // namespace vqx::test

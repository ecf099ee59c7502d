// The placeholder content set: every list's files from the pieces of the shared sheets
// (sheets.cpp), the screens (screens.cpp), the hero's weapons (weapons.cpp), the pause menu,
// the pickups and the item robot (pause_menu.cpp), the stages
// (stages/<key>.cpp), the enemy records (records.cpp, common_enemies.cpp), the sounds and
// tunes.
#include "tools/content/placeholder.h"

#include <filesystem>
#include <set>

#include "engine/assets.h"
#include "engine/resources.h"
#include "tools/content/between_stages.h"
#include "tools/content/pause_menu.h"
#include "tools/content/records.h"
#include "tools/content/screens.h"
#include "tools/content/sheets.h"
#include "tools/content/stages/stages.h"
#include "tools/content/weapons.h"

namespace vqx::content {

namespace {

bool Write(const std::string& dir, const std::string& gamePath, const std::string& bytes, std::string& error) {
  std::string rel = gamePath;
  for (char& ch : rel)
    if (ch == '\\') ch = '/';
  if (writers::WriteFileMakingFolders(dir + "/" + rel, bytes)) return true;
  error = "cannot write " + dir + "/" + rel;
  return false;
}

}  // namespace

CBitmap8 PlaceholderBitmap(const std::string& key) {
  CBitmap8 b;
  for (const StageContent& s : Stages())
    if (s.Sheet && s.Sheet(key, b)) return b;
  if (ScreenSheet(key, b)) return b;
  if (WeaponSheet(key, b)) return b;
  if (PauseMenuSheet(key, b)) return b;
  return SharedSheet(key);
}

bool WritePlaceholderSet(const std::string& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot make " + dir + ": " + ec.message();
    return false;
  }

  // No debug start switch: the game starts with the opening (scene 0).
  const std::vector<writers::IniEntry> config = writers::DefaultConfig();
  if (!Write(dir, "config.ini", writers::IniText(config), error)) return false;

  const CPalette palette = writers::BasePalette();
  for (const TResourceEntry& e : ResourceEntries(ResourceText("BMP_LIST")))
    if (!Write(dir, e.Path, writers::BitmapFile(PlaceholderBitmap(e.Key), palette), error)) return false;

  std::vector<writers::SceneBlock> blocks;
  for (const StageContent& s : Stages()) {
    if (!Write(dir, "stg\\" + s.Layout.Key + ".dat", writers::StageFile(StageMapOf(s)), error)) return false;
    blocks.push_back(SceneBlockOf(s));
  }
  if (!Write(dir, std::string(kSceneDataPath), writers::SceneDataFile(blocks), error)) return false;
  std::vector<writers::EnemyRecord> records;
  if (!EnemyRecords(records, error)) return false;
  if (!Write(dir, std::string(kEnemyDataPath), writers::EnemyDataFile(records), error)) return false;

  // The opening's fades and the fortress map's lightning are the screens'; every other
  // palette change is the same plain one.
  for (const TResourceEntry& e : ResourceEntries(ResourceText("PC_LIST"))) {
    std::string text;
    if (e.Key == "fade" || e.Key == "op_boss")
      text = OpeningFadeChange(30);
    else if (e.Key == "morbek_castle")
      text = CastleLightningChange();
    else
      text = writers::PaletteChangeText(60, {{16, 32, 48, 64}});
    if (!Write(dir, e.Path, text, error)) return false;
  }

  int n = 0;
  for (const TResourceEntry& e : ResourceEntries(ResourceText("BGM_LIST")))
    if (!Write(dir, e.Path, writers::TuneFile(220.0 + 15.0 * n++, 1.0), error)) return false;

  // Sound effects: whole periods of a square tone, so that looping ones loop cleanly.
  std::set<std::string> written;
  n = 0;
  for (const TResourceEntry& e : ResourceEntries(ResourceText("SE_LIST"))) {
    if (!written.insert(e.Key).second) continue;
    const size_t period = 30 + static_cast<size_t>(n) * 2;
    const size_t periods = (2205 + static_cast<size_t>(n % 8) * 600) / period + 1;  // 0.1 to 0.3 s
    std::vector<int16_t> samples =
        writers::ToneSamples(22050, 22050.0 / static_cast<double>(period), period * periods);
    if (!Write(dir, e.Path, writers::PcmWave(22050, 16, 1, samples), error)) return false;
    ++n;
  }
  return true;
}

}  // namespace vqx::content

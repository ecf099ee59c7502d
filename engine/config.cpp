/*
 * Builds the settings in one pass over the parsed ini, falling back to a default or clamping to
 * zero where a number is unusable. Nothing here fails or reports an error, so a bad entry is
 * corrected silently.
 */
#include "engine/config.h"

#include "engine/scenes.h"

namespace vqx {

TConfig ReadConfig(const TIniFile& ini) {
  TConfig c;
  // Switches that default to off; any nonzero number, negative ones included, turns them on.
  auto on = [&](const char* sec, const char* key) { return ini.ReadInteger(sec, key, 0) != 0; };

  // Only the low byte counts: 258 becomes 2 and is accepted, while 256 becomes 0 and falls back to
  // 1.
  const int size = ini.ReadInteger("Window", "Size", 1) & 0xFF;
  c.windowScale = (size >= 1 && size <= 3) ? static_cast<uint8_t>(size) : 1;

  c.bgm = ini.ReadInteger("Sound", "BGM", 1) != 0;
  c.se = ini.ReadInteger("Sound", "SE", 1) != 0;

  c.attackKey = ini.ReadInteger("Key", "Attack", 88);
  if (c.attackKey != 88 && c.attackKey != 90) c.attackKey = 88;
  c.jumpKey = ini.ReadInteger("Key", "Jump", 90);
  if (c.jumpKey != 88 && c.jumpKey != 90) c.jumpKey = 90;

  static const struct {
    const char* key;
    uint8_t scene;
  } kStarts[] = {{"GoSelect", kSceneStageSelect}, {"GoAction", kSceneStage},     {"GoPass", kScenePasswordEntry},
                 {"GoGO", kSceneGameOver},        {"GoWeapon", kSceneWeaponGet}, {"GoEnding", kSceneEnding}};
  // There is no early exit, so the last enabled entry wins: GoSelect with GoEnding starts at
  // kSceneEnding. With none set, startScene stays 0.
  for (const auto& s : kStarts)
    if (on("Debug", s.key)) c.startScene = s.scene;

  c.speedDivider = static_cast<uint32_t>(ini.ReadInteger("Debug", "Speed", 1));
  if (c.speedDivider == 0) c.speedDivider = 1;

  c.startLife = ini.ReadInteger("Debug", "StartLife", 2);
  if (c.startLife < 0 || c.startLife > 9) c.startLife = 2;

  c.heroDamage = ini.ReadInteger("Damage", "VoltaroATK", 100);
  if (c.heroDamage < 0) c.heroDamage = 0;
  int enemy = ini.ReadInteger("Damage", "EnemyATK", 100);
  if (enemy < 0) enemy = 0;
  // Integer division drops the remainder: 95 gives 9, and anything below 10 gives 0.
  c.enemyDamage = enemy / 10;

  c.shortcut = on("Debug", "Shortcut");

  static const char* const kBossKeys[8] = {"HoppoMan", "GlacioMan", "RendoMan", "NimboMan",
                                           "ScrapoMan", "VeloxMan", "KabloMan", "DuskelMan"};
  // The order must match kConfigBossBits: index 4, ScrapoMan, stands for bit 5.
  for (int i = 0; i < 8; ++i) c.bosses[i] = on("Boss", kBossKeys[i]);
  static const char* const kItemKeys[10] = {"D", "A", "K", "O", "SS", "DJ", "SA", "ESC", "EB", "PIPO"};
  for (int i = 0; i < 10; ++i) c.items[i] = on("Item", kItemKeys[i]);

  c.nimboScarlo = on("Event", "NimboScarlo");
  c.veloxScarlo = on("Event", "VeloxScarlo");
  c.fullCan = on("Debug", "FullCan");
  c.shiftSkip = on("Debug", "ShiftSkip");
  return c;
}

}  // namespace vqx

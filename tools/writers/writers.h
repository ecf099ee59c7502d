// Writers of the game's content formats: used by the placeholder content generator and by
// the tests to build small fixtures.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bitmap.h"

namespace vqx::writers {

struct IniEntry {
  std::string section, key, value;
};
// config.ini text, CR LF lines, a section header whenever the section changes.
std::string IniText(const std::vector<IniEntry>& entries);
// Every key of config.ini with its default value, in the file's usual order.
std::vector<IniEntry> DefaultConfig();

// Writes bytes to a host path; false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);
// As WriteFile, making the folders of the path first.
bool WriteFileMakingFolders(const std::string& path, const std::string& bytes);

// Little-endian patches of a file's bytes (for fixtures with a damaged header).
void Put16(std::string& bytes, size_t at, uint16_t v);
void Put32(std::string& bytes, size_t at, uint32_t v);

// ---- Bitmaps ----

// An 8-bit BMP file of the bitmap with the palette as its colour table.
std::string BitmapFile(const CBitmap8& bitmap, const CPalette& palette);
// A bitmap of the given size filled with one colour.
CBitmap8 SolidBitmap(int width, int height, uint8_t colour);

// The placeholder set's base palette: rows of 16 colours, each row one brightness step
// darker than the next; row r (of 0-7 and of 8-15) is step r mod 4 of its hues, so a fade
// takes a colour from 16, 32 or 48 entries below. Index 15 is the only black, 48 bright
// white (the flash), 255 a magenta used nowhere else (transparent). All 256 differ.
CPalette BasePalette();

// ---- Stages ----

// A stage map in file order: T = (Width div 16) x (Height div 16) tiles, row by row from the
// top, each row from the left.
struct StageMap {
  int32_t Width = 0, Height = 0;
  std::vector<uint16_t> Back, Front;  // 65535 = no chip
  std::vector<uint8_t> Attrs;

  StageMap() = default;
  // An empty map: no chips, attribute 0.
  StageMap(int32_t width, int32_t height);
  int Columns() const { return Width / 16; }
  int Rows() const { return Height / 16; }
  bool Contains(int column, int row) const {
    return column >= 0 && row >= 0 && column < Columns() && row < Rows();
  }
  // Bounds-checked cell writes; a cell off the map is left alone.
  void SetBack(int column, int row, uint16_t chip);
  void SetFront(int column, int row, uint16_t chip);
  void SetAttr(int column, int row, uint8_t attr);
  // A tile: back chip and attribute.
  void SetTile(int column, int row, uint16_t chip, uint8_t attr) {
    SetBack(column, row, chip);
    SetAttr(column, row, attr);
  }
};
// The stage file: identifier (4000 unless given), width, height and the three layers.
std::string StageFile(const StageMap& map, uint32_t id = 4000);

// ---- Enemy data and scene data ----

// Combines every byte with the data files' XOR byte (the same call unscrambles).
std::string Scramble(std::string_view text);

struct EnemyRecord {
  std::string Key;
  int HP = 0, Width = 16, Height = 16, Power = 0;
  std::string Boxes = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  std::string Animation = "0;0";
};
// The readable text of enemy records: seven CR LF lines each.
std::string EnemyDataText(const std::vector<EnemyRecord>& records);
std::string EnemyDataFile(const std::vector<EnemyRecord>& records);

// One stage's block of the scene data.
struct SceneBlock {
  std::string Key;
  std::vector<std::string> StageWide;              // written first, under "*all"
  std::vector<std::vector<std::string>> Sections;  // "*0", "*1", ...
};
// The readable scene-data text: the key list, then every block.
std::string SceneDataText(const std::vector<SceneBlock>& blocks);
std::string SceneDataFile(const std::vector<SceneBlock>& blocks);
// A stage-wide part: "[Continue]", "[Boss]" and "[ChipAnim]" with its lines.
std::vector<std::string> StageWideLines(int continueScene, int bossScene,
                                        const std::vector<std::string>& chipAnims = {});
// A numbered section: "[Camera]" with its six numbers, "[SceneChange]" lines and "[Enemy]" lines.
std::vector<std::string> SectionLines(const std::string& camera, const std::vector<std::string>& exits = {},
                                      const std::vector<std::string>& enemies = {});

// ---- Palette changes ----

// A palette-change text: the frame count, then one line per slot list (the slot first).
std::string PaletteChangeText(int frames, const std::vector<std::vector<int>>& lines);

// ---- Sounds and tunes ----

// A RIFF file of the given form ("WAVE") with its chunks in order; odd chunk sizes are
// padded with one zero byte.
struct RiffChunk {
  std::string Id;  // four characters
  std::string Body;
};
std::string RiffFile(std::string_view form, const std::vector<RiffChunk>& chunks);
// The 16-byte "fmt " body of a PCM format.
std::string PcmFormat(uint32_t rate, uint16_t bits, uint16_t channels, uint16_t tag = 1);
// A PCM RIFF WAVE file. Samples are signed 16-bit values, interleaved by channel; 8-bit
// files store them as unsigned bytes (the high byte + 128).
std::string PcmWave(uint32_t rate, uint16_t bits, uint16_t channels, const std::vector<int16_t>& samples);
// A square-ish tone: `count` mono samples of frequency `hz` at the rate.
std::vector<int16_t> ToneSamples(uint32_t rate, double hz, size_t count, int16_t amplitude = 6000);
// A tune file (".pttune"): a PCM WAV of 22,050 Hz, 16-bit mono, the tone for the duration.
std::string TuneFile(double hz, double seconds);

}  // namespace vqx::writers

// Writers of the bitmap, stage, data-file, palette-change and sound formats.
#include <algorithm>
#include <cmath>

#include "engine/assets.h"
#include "tools/writers/writers.h"

namespace vqx::writers {

// ---- Bitmaps ----

std::string BitmapFile(const CBitmap8& bitmap, const CPalette& palette) {
  // The string is built from the byte range, so zero bytes in the image are kept and its size is
  // the true file size.
  const std::vector<uint8_t> b = EncodeBitmap8(bitmap, palette);
  return std::string(b.begin(), b.end());
}

CBitmap8 SolidBitmap(int width, int height, uint8_t colour) {
  CBitmap8 b;
  b.Width = width;
  b.Height = height;
  // A negative side counts as 0, giving no pixels while Width and Height keep the values passed
  // in. The sides are widened to size_t before the multiplication, so a large product does not
  // overflow an int.
  b.Pixels.assign(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)), colour);
  return b;
}

CPalette BasePalette() {
  // Sixteen hues (red, green, blue in 0-1), one per column.
  static constexpr double kHues[16][3] = {
      {1, 1, 1},     {1, 0, 0},    {1, .5, 0},   {1, 1, 0},   {.5, 1, 0},   {0, 1, 0},
      {0, 1, .5},    {0, 1, 1},    {0, .5, 1},   {0, 0, 1},   {.5, 0, 1},   {1, 0, 1},
      {1, 0, .5},    {1, .6, .6},  {.6, 1, .6},  {.6, .6, 1},
  };
  static constexpr double kSteps[4] = {0.28, 0.52, 0.76, 1.0};
  // Each group of four rows is tinted a little differently, so no two entries match.
  static constexpr int kTint[4][3] = {{0, 0, 0}, {14, 0, 0}, {0, 14, 0}, {0, 0, 14}};
  CPalette p;
  for (int i = 0; i < 256; ++i) {
    // The column picks the hue, the row within its group of four the brightness, and the group the
    // tint. Entry 100 is row 6, column 4, step 2, group 1: red is 87 + 16 + 14 = 117, green 175 +
    // 16 = 191 and blue 16.
    const int row = i / 16, column = i % 16, step = row % 4, group = row / 4;
    int rgb[3];
    for (int c = 0; c < 3; ++c)
      rgb[c] = static_cast<int>(std::lround(kHues[column][c] * kSteps[step] * 230.0)) + 8 * step + kTint[group][c];
    if (i == 48) rgb[0] = rgb[1] = rgb[2] = 255;  // the flash: bright white
    if (i == 15) rgb[0] = rgb[1] = rgb[2] = 0;    // the only black
    if (i == 255) {                               // transparent: a magenta used nowhere else
      rgb[0] = 255;
      rgb[1] = 0;
      rgb[2] = 255;
    }
    // Stored blue first, while rgb starts with red. The clamp is needed: a full hue at the
    // brightest step with a tint reaches 230 + 24 + 14 = 268, which would wrap to 12 in a byte.
    p.bgr[static_cast<size_t>(i) * 3 + 0] = static_cast<uint8_t>(std::clamp(rgb[2], 0, 255));
    p.bgr[static_cast<size_t>(i) * 3 + 1] = static_cast<uint8_t>(std::clamp(rgb[1], 0, 255));
    p.bgr[static_cast<size_t>(i) * 3 + 2] = static_cast<uint8_t>(std::clamp(rgb[0], 0, 255));
  }
  return p;
}

// ---- Stages ----

StageMap::StageMap(int32_t width, int32_t height) : Width(width), Height(height) {
  // Tiles are 16 pixels square and a partial tile at the edge is dropped, so a width of 40 gives 2
  // columns. The three arrays share this length and one index.
  const size_t tiles = static_cast<size_t>(std::max(width / 16, 0)) * static_cast<size_t>(std::max(height / 16, 0));
  Back.assign(tiles, 65535);
  Front.assign(tiles, 65535);
  Attrs.assign(tiles, 0);
}

// Cells are stored row by row: on a map 4 columns wide, column 2 of row 1 is index 1 * 4 + 2 = 6.
// A cell that Contains rejects is ignored without an error. The two setters below work the same
// way.
void StageMap::SetBack(int column, int row, uint16_t chip) {
  if (Contains(column, row)) Back[static_cast<size_t>(row) * static_cast<size_t>(Columns()) + static_cast<size_t>(column)] = chip;
}
void StageMap::SetFront(int column, int row, uint16_t chip) {
  if (Contains(column, row)) Front[static_cast<size_t>(row) * static_cast<size_t>(Columns()) + static_cast<size_t>(column)] = chip;
}
void StageMap::SetAttr(int column, int row, uint8_t attr) {
  if (Contains(column, row)) Attrs[static_cast<size_t>(row) * static_cast<size_t>(Columns()) + static_cast<size_t>(column)] = attr;
}

// The file is a 12-byte header, the whole back layer, the whole front layer, then the attributes.
// The header holds the size in pixels, not tiles, so a reader has to divide by 16 to know how long
// the layers are.
std::string StageFile(const StageMap& map, uint32_t id) {
  std::string out;
  out.reserve(12 + map.Back.size() * 2 + map.Front.size() * 2 + map.Attrs.size());
  Put32(out, 0, id);
  Put32(out, 4, static_cast<uint32_t>(map.Width));
  Put32(out, 8, static_cast<uint32_t>(map.Height));
  for (const std::vector<uint16_t>* layer : {&map.Back, &map.Front})
    for (uint16_t chip : *layer) {
      // Low byte first on any machine: chip 0x0105 is written as 05 01.
      out.push_back(static_cast<char>(chip & 0xFF));
      out.push_back(static_cast<char>(chip >> 8));
    }
  for (uint8_t a : map.Attrs) out.push_back(static_cast<char>(a));
  return out;
}

// ---- Enemy data and scene data ----

std::string Scramble(std::string_view text) {
  return ScrambleData(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// A record is seven lines with no separator or count, so a reader finds the next record only by
// counting. A line break inside a field would shift everything after it.
std::string EnemyDataText(const std::vector<EnemyRecord>& records) {
  std::string out;
  for (const EnemyRecord& r : records) {
    for (const std::string& line : {r.Key, std::to_string(r.HP), std::to_string(r.Width), std::to_string(r.Height),
                                    std::to_string(r.Power), r.Boxes, r.Animation})
      out += line + "\r\n";
  }
  return out;
}

std::string EnemyDataFile(const std::vector<EnemyRecord>& records) { return Scramble(EnemyDataText(records)); }

// The key list comes first, in the order of the blocks. Keys are not checked, so a repeated one is
// listed twice and gets two blocks.
std::string SceneDataText(const std::vector<SceneBlock>& blocks) {
  std::string out = "<KeyList>\r\n";
  for (const SceneBlock& b : blocks) out += b.Key + "\r\n";
  out += "</KeyList>\r\n";
  for (const SceneBlock& b : blocks) {
    out += "<" + b.Key + ">\r\n*all\r\n";
    for (const std::string& line : b.StageWide) out += line + "\r\n";
    for (size_t n = 0; n < b.Sections.size(); ++n) {
      // A section's number is its position in the vector, counted from 0, so moving a section
      // changes the number other data must use for it.
      out += "*" + std::to_string(n) + "\r\n";
      for (const std::string& line : b.Sections[n]) out += line + "\r\n";
    }
    out += "</" + b.Key + ">\r\n";
  }
  return out;
}

std::string SceneDataFile(const std::vector<SceneBlock>& blocks) { return Scramble(SceneDataText(blocks)); }

std::vector<std::string> StageWideLines(int continueScene, int bossScene, const std::vector<std::string>& chipAnims) {
  std::vector<std::string> lines = {"[Continue]", std::to_string(continueScene), "[Boss]", std::to_string(bossScene),
                                    "[ChipAnim]"};
  lines.insert(lines.end(), chipAnims.begin(), chipAnims.end());
  return lines;
}

// All three headings are written even when there are no exits or enemies, which keeps the shape of
// a section the same.
std::vector<std::string> SectionLines(const std::string& camera, const std::vector<std::string>& exits,
                                      const std::vector<std::string>& enemies) {
  std::vector<std::string> lines = {"[Camera]", camera, "[SceneChange]"};
  lines.insert(lines.end(), exits.begin(), exits.end());
  lines.push_back("[Enemy]");
  lines.insert(lines.end(), enemies.begin(), enemies.end());
  return lines;
}

// ---- Palette changes ----

std::string PaletteChangeText(int frames, const std::vector<std::vector<int>>& lines) {
  // A frame count of 8 with {1,2,3} and {17,18} gives the lines "8", "1,2,3" and "17,18". An empty
  // inner list gives a blank line.
  std::string out = std::to_string(frames) + "\r\n";
  for (const std::vector<int>& line : lines) {
    for (size_t i = 0; i < line.size(); ++i) out += (i ? "," : "") + std::to_string(line[i]);
    out += "\r\n";
  }
  return out;
}

// ---- Sounds and tunes ----

std::string RiffFile(std::string_view form, const std::vector<RiffChunk>& chunks) {
  // The form name is part of the body because the RIFF size counts its four bytes.
  std::string body(form);
  for (const RiffChunk& c : chunks) {
    body += c.Id;
    std::string size;
    Put32(size, 0, static_cast<uint32_t>(c.Body.size()));
    body += size + c.Body;
    // RIFF chunks start on even offsets. The pad byte is left out of the chunk's own size but is
    // counted in the outer one.
    if (c.Body.size() % 2) body.push_back('\0');
  }
  std::string out = "RIFF";
  // Writing at offset 4 lengthens the four-letter string to 8 bytes, which completes the header.
  Put32(out, 4, static_cast<uint32_t>(body.size()));
  return out + body;
}

std::string PcmFormat(uint32_t rate, uint16_t bits, uint16_t channels, uint16_t tag) {
  // Bits are rounded up to whole bytes, so 12 bits take 2. For 16-bit stereo this is 4, and at
  // 22050 Hz the byte rate below is 88200.
  const uint16_t blockAlign = static_cast<uint16_t>(channels * ((bits + 7) / 8));
  std::string f;
  Put16(f, 0, tag);
  Put16(f, 2, channels);
  Put32(f, 4, rate);
  Put32(f, 8, rate * blockAlign);
  Put16(f, 12, blockAlign);
  Put16(f, 14, bits);
  return f;
}

// Samples for several channels must come in already interleaved. A depth other than 8 is stored as
// 16-bit data, though the header still states the depth passed in.
std::string PcmWave(uint32_t rate, uint16_t bits, uint16_t channels, const std::vector<int16_t>& samples) {
  std::string data;
  if (bits == 8) {
    // 8-bit WAVE samples are unsigned with silence at 128: -32768 becomes 0, 0 becomes 128 and
    // 32767 becomes 255.
    for (int16_t s : samples) data.push_back(static_cast<char>(static_cast<uint8_t>((s >> 8) + 128)));
  } else {
    for (int16_t s : samples) {
      data.push_back(static_cast<char>(static_cast<uint16_t>(s) & 0xFF));
      data.push_back(static_cast<char>(static_cast<uint16_t>(s) >> 8));
    }
  }
  return RiffFile("WAVE", {{"fmt ", PcmFormat(rate, bits, channels)}, {"data", data}});
}

std::vector<int16_t> ToneSamples(uint32_t rate, double hz, size_t count, int16_t amplitude) {
  std::vector<int16_t> s(count);
  // The period stays fractional, about 25.06 samples for 440 Hz at 11025, so the pitch does not
  // drift as it would with a rounded length. A frequency of 0 or less leaves the phase at 0 and
  // the output constant at the amplitude.
  const double period = hz > 0 ? rate / hz : 0;
  for (size_t i = 0; i < count; ++i) {
    const double phase = period > 0 ? std::fmod(static_cast<double>(i), period) / period : 0;
    s[i] = static_cast<int16_t>(phase < 0.5 ? amplitude : -amplitude);
  }
  return s;
}

std::string TuneFile(double hz, double seconds) {
  const uint32_t rate = 22050;
  // The sample count drops its fraction: 0.01 seconds is 220.5, so 220 samples.
  return PcmWave(rate, 16, 1, ToneSamples(rate, hz, static_cast<size_t>(seconds * rate)));
}

}  // namespace vqx::writers

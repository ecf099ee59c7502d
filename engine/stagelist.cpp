// The stage list: one map record per stage file.
#include <algorithm>

#include "engine/assets.h"
#include "engine/fatal.h"
#include "engine/resources.h"
#include "platform/platform.h"

namespace vqx {

namespace {
constexpr uint32_t kStageId = 4000;

// Little-endian: the bytes A0 0F 00 00 give 4000. Bytes past the end count as 0, so a short file
// can be read without a test first.
int32_t Le32(std::span<const uint8_t> b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i)
    if (at + i < b.size()) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
  return static_cast<int32_t>(v);
}
}  // namespace

// Every test comes before the first write to the stage, so on false the record is as it was and
// only the error text is set.
bool DecodeStage(std::span<const uint8_t> b, std::string_view name, TStageData& stage, bool keepSize,
                 std::string& error) {
  const std::string file(name);
  if (b.size() < 4 || static_cast<uint32_t>(Le32(b, 0)) != kStageId) {
    error = file + " は正しいステージデータではありません。IDエラー";
    return false;
  }
  // Width and height missing from a short file read as 0, which the size test rejects.
  const int64_t width = Le32(b, 4), height = Le32(b, 8);
  const int64_t columns = width / 16, rows = height / 16;
  const int64_t tiles = columns * rows;
  const bool goodSize = width > 0 && height > 0 && width % 16 == 0 && height % 16 == 0;
  // A file is 12 bytes of header and 5 bytes per tile, two for each chip layer and one for the
  // attribute: 320 x 240 pixels make 20 x 15 = 300 tiles and 1512 bytes. The 64-bit sums cannot
  // overflow for any 32-bit width and height.
  if (!goodSize || b.size() < 12 || static_cast<uint64_t>(b.size()) != static_cast<uint64_t>(12 + 5 * tiles)) {
    error = file + " は正しいステージデータではありません" + std::to_string(tiles * 2 + 8);
    return false;
  }
  if (!keepSize) {
    stage.Width = static_cast<int>(width);
    stage.Height = static_cast<int>(height);
  }
  const int c = static_cast<int>(columns), r = static_cast<int>(rows);
  stage.Layer1.Resize(c, r);
  stage.Layer2.Resize(c, r);
  stage.Attrs.Resize(c, r);
  const size_t t = static_cast<size_t>(tiles);
  const uint8_t* back = b.data() + 12;
  const uint8_t* front = back + 2 * t;
  const uint8_t* attrs = front + 2 * t;
  size_t i = 0;
  // The file holds each layer row by row while TTileLayer stores column by column, so i follows
  // the file and Set finds the cell.
  for (int row = 0; row < r; ++row) {
    for (int col = 0; col < c; ++col, ++i) {
      stage.Layer1.Set(col, row, static_cast<uint16_t>(back[2 * i] | back[2 * i + 1] << 8));
      stage.Layer2.Set(col, row, static_cast<uint16_t>(front[2 * i] | front[2 * i + 1] << 8));
      stage.Attrs.Set(col, row, attrs[i]);
    }
  }
  return true;
}

TSTGList::TSTGList(plat::Files& files) : TSTGList(files, ResourceText("STG_LIST")) {}

TSTGList::TSTGList(plat::Files& files, std::string_view listText) : files_(files) {
  for (const TResourceEntry& e : ResourceEntries(listText)) {
    const std::vector<uint8_t> bytes = ReadContentFile(files, e.Path);
    std::string error;
    auto stage = std::make_unique<TStageData>();
    if (!DecodeStage(bytes, e.Path, *stage, false, error)) FatalExit(error);
    entries_.push_back({e.Key, e.Path, std::move(stage)});
  }
  // FindEntry searches by halves and relies on this order.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return LessText(a.Key, b.Key); });
}

TSTGList::Entry* TSTGList::FindEntry(std::string_view key) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const Entry& e, std::string_view k) { return LessText(e.Key, k); });
  return (it != entries_.end() && SameText(it->Key, key)) ? &*it : nullptr;
}

TStageData* TSTGList::TryFind(std::string_view key) {
  Entry* e = FindEntry(key);
  return e ? e->Stage.get() : nullptr;
}

TStageData* TSTGList::Find(std::string_view key) {
  TStageData* s = TryFind(key);
  if (!s) FatalExit("ＳＴＧキー「" + std::string(key) + "」が見つかりません");
  return s;
}

void TSTGList::Reload(std::string_view key) {
  Entry* e = FindEntry(key);
  if (!e) FatalExit("ＳＴＧキー「" + std::string(key) + "」が見つかりません");
  // The tiles are decoded into the existing record, so pointers given out by Find stay valid.
  Reload(files_, *e->Stage, e->Path);
}

void TSTGList::Reload(plat::Files& files, TStageData& stage, std::string_view fileName) {
  if (!files.exists(fileName)) FatalExit("ステージリロード失敗。存在しないファイル名：" + std::string(fileName));
  const std::vector<uint8_t> bytes = ReadContentFile(files, fileName);
  std::string error;
  // With keepSize the Width and Height fields stay, and DecodeStage does not touch the chip
  // animations or the continue and boss sections; the three layers are replaced.
  if (!DecodeStage(bytes, fileName, stage, true, error)) FatalExit(error);
}

}  // namespace vqx

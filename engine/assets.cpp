// Resource lists, the bitmap list and the palette-change list.
#include "engine/assets.h"

#include <algorithm>

#include "engine/fatal.h"
#include "engine/resources.h"
#include "platform/platform.h"

namespace vqx {

namespace {
// Only A to Z change, so the bytes of multi-byte UTF-8 characters are compared as they stand.
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

// The first differing byte decides, and a text that is the start of a longer one sorts before it.
// It folds as SameText does, so two texts of which neither is less are the same text; the binary
// search in TBMPList::TryFind needs that.
bool LessText(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Unsigned, so that bytes from 128 up sort after ASCII whether char is signed or not.
    const auto x = static_cast<unsigned char>(Fold(a[i])), y = static_cast<unsigned char>(Fold(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

// Empty lines inside the text are kept, so index + 1 is the line number in the file, which the
// error messages of ParsePaletteChange use. "a", CR LF, CR LF, "b" gives "a", "" and "b".
std::vector<std::string> SplitLines(std::string_view text) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // Without this step the LF of a CR LF pair would end a second, empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string ScrambleData(std::span<const uint8_t> bytes) {
  std::string out(bytes.size(), '\0');
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<char>(bytes[i] ^ kDataFileXor);
  return out;
}

// The folder goes first, so that a dot in a folder name is not taken for the start of the
// extension. Only the last dot counts: "a.b.bmp" gives "a.b".
std::string ResourceKey(std::string_view path) {
  const size_t slash = path.find_last_of("\\/:");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const size_t dot = path.rfind('.');
  if (dot != std::string_view::npos) path = path.substr(0, dot);
  return std::string(path);
}

std::vector<TResourceEntry> ResourceEntries(std::string_view listText) {
  std::vector<TResourceEntry> entries;
  for (std::string& line : SplitLines(listText)) {
    if (line.empty()) continue;
    // The key must be taken before the next statement moves the line away.
    std::string key = ResourceKey(line);
    entries.push_back({std::move(line), std::move(key)});
  }
  // Stable, so paths that differ only in case keep their order in the list.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TResourceEntry& a, const TResourceEntry& b) { return LessText(a.Path, b.Path); });
  return entries;
}

std::vector<uint8_t> ReadContentFile(plat::Files& files, std::string_view path) {
  std::vector<uint8_t> bytes;
  std::string platformMsg;
  if (!files.readAll(path, bytes, platformMsg)) FatalExit(platformMsg);
  return bytes;
}

// ---- Bitmaps ----

TBMPList::TBMPList(plat::Files& files) : TBMPList(files, ResourceText("BMP_LIST")) {}

// The budget is this constructor's own copy. Each load subtracts its pixel count from it, so it
// limits the sum of the pictures: of 100000, a picture of 256 x 256 leaves 34464 for the rest.
TBMPList::TBMPList(plat::Files& files, std::string_view listText, int64_t budget) {
  for (const TResourceEntry& e : ResourceEntries(listText))
    entries_.push_back({e.Key, std::make_unique<CBitmap8>(LoadBitmap8(files, e.Path, &budget))});
  // The entries arrive in path order, but the search needs key order: "a\z.bmp" loads before
  // "b\c.bmp", yet "c" must stand before "z". Equal keys stay in path order, and TryFind returns
  // the first of them.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return LessText(a.Key, b.Key); });
}

CBitmap8* TBMPList::TryFind(std::string_view key) {
  // The search stops at the first key not less than the wanted one. That may be a different key or
  // the end, hence the test that follows.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const Entry& e, std::string_view k) { return LessText(e.Key, k); });
  return (it != entries_.end() && SameText(it->Key, key)) ? it->Bitmap.get() : nullptr;
}

// The list keeps ownership of the bitmap; callers only borrow the pointer.
CBitmap8* TBMPList::Find(std::string_view key) {
  CBitmap8* b = TryFind(key);
  if (!b) FatalExit("ＢＭＰキー「" + std::string(key) + "」が見つかりません");
  return b;
}

// ---- Palette changes ----

bool ParsePaletteChange(std::string_view text, std::string_view path, TPaletteChange& change,
                        std::string& error) {
  const std::vector<std::string> lines = SplitLines(text);
  const std::string file(path);
  // Clears whatever the record held before. After a failure it may be partly filled, so use it
  // only when the result is true.
  change = TPaletteChange{};
  if (lines.empty()) {
    error = "パレットチェンジ用ファイル" + file + "が正しくありません：フレーム数の行がありません";
    return false;
  }
  if (!TryStrToInt(lines[0], change.Frames)) {
    error = LineMessage(path, 1, "'" + lines[0] + "' is not a valid integer value");
    return false;
  }
  // The steps count up to the frame count and back down from it.
  if (!ContentValueInRange(change.Frames)) {
    error = "パレットチェンジ用ファイル" + file + "が正しくありません：1行目「" + lines[0] + "」のフレーム数が" +
            std::to_string(kContentValueMin) + "～" + std::to_string(kContentValueMax) + "の範囲にありません";
    return false;
  }
  for (size_t n = 1; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    // The line is skipped but still counted by n, so later messages name the right line.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;  // a blank line holds no slot
    std::vector<uint8_t> list;
    // -1 marks that the line's first field is still to come; 0 could not, being a valid slot.
    int slot = -1;
    size_t start = 0;
    for (;;) {
      const size_t comma = line.find(',', start);
      const std::string_view field =
          std::string_view(line).substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      int v = 0;
      if (!TryStrToInt(field, v)) {
        error = LineMessage(path, static_cast<int>(n) + 1, "'" + std::string(field) + "' is not a valid integer value");
        return false;
      }
      if (slot < 0) {
        if (v < 0 || v > 255) {
          error = "パレットチェンジ用ファイル" + file + "が正しくありません：" + std::to_string(n + 1) +
                  "行目「" + line + "」のパレット番号が0～255の範囲にありません";
          return false;
        }
        slot = v;
      }
      // The slot itself goes in as the first value. The list stops growing at 255 values, but
      // later fields are still parsed, so a bad number there still fails.
      if (list.size() < 255) list.push_back(static_cast<uint8_t>(v));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    // A later line for the same slot replaces the earlier one.
    change.Lists[static_cast<size_t>(slot)] = std::move(list);
  }
  // The lines "3,10,11" and "5,20" give a length of 3, and slot 5 becomes 5, 20, 20. Unnamed slots
  // must stay empty: they have no last value to repeat, and being empty is what marks them as
  // never replaced.
  size_t length = 0;
  for (const auto& list : change.Lists) length = std::max(length, list.size());
  change.Length = static_cast<int>(length);
  for (auto& list : change.Lists)
    if (!list.empty()) list.resize(length, list.back());
  return true;
}

TPCList::TPCList(plat::Files& files) : TPCList(files, ResourceText("PC_LIST")) {}

TPCList::TPCList(plat::Files& files, std::string_view listText) {
  for (const TResourceEntry& e : ResourceEntries(listText)) {
    if (!files.exists(e.Path)) FatalExit("パレットチェンジ用ファイル" + e.Path + "が見つかりません");
    const std::vector<uint8_t> bytes = ReadContentFile(files, e.Path);
    std::string error;
    TPaletteChange change;
    if (!ParsePaletteChange(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), e.Path,
                            change, error))
      FatalExit(error);
    // emplace keeps an existing record, so of two files with the same key the first in path order
    // stays. Unlike the bitmap keys, these are told apart by case.
    changes_.emplace(e.Key, std::move(change));
  }
}

// The record stays in the map, and the pointer to it is valid as long as the list lives.
const TPaletteChange* TPCList::TryFind(std::string_view key) const {
  auto it = changes_.find(key);
  return it == changes_.end() ? nullptr : &it->second;
}

const TPaletteChange& TPCList::Find(std::string_view key) const {
  const TPaletteChange* c = TryFind(key);
  if (!c) FatalExit("パレットチェンジ用キー" + std::string(key) + "が見つかりません");
  return *c;
}

}  // namespace vqx

// The two scrambled data files: enemy data and scene data.
#include <algorithm>

#include "engine/assets.h"
#include "engine/fatal.h"
#include "engine/parse.h"
#include "platform/platform.h"

namespace vqx {

namespace {
// The unscrambled text of a data file; a missing file ends the program with the reader's own
// message, one that is there but cannot be opened with the platform's.
std::string ReadDataFile(plat::Files& files, std::string_view path) {
  if (!files.exists(path)) FatalExit(std::string(path) + " が見つかりません");
  return ScrambleData(ReadContentFile(files, path));
}

// The number of line `index` (from 0) of a data file, within the content range.
bool ToInt(std::string_view fileName, const std::vector<std::string>& lines, size_t index, int& out,
           std::string& error) {
  const std::string& line = lines[index];
  const int at = static_cast<int>(index) + 1;
  if (!TryStrToInt(line, out)) {
    error = LineMessage(fileName, at, "'" + line + "' is not a valid integer value");
    return false;
  }
  if (ContentValueInRange(out)) return true;
  error = OutOfRangeMessage(fileName, std::to_string(at) + "行目「" + line + "」", out);
  return false;
}

// The numbers of a box line within the content range; fields that are no numbers pass.
bool BoxesInRange(std::string_view fileName, const std::vector<std::string>& lines, size_t index,
                  std::string& error) {
  const TCommaText fields(lines[index]);
  for (int i = 0; i < fields.Count() && i < 16; ++i) {
    int v = 0;
    if (TryStrToInt(fields[i], v) && !ContentValueInRange(v)) {
      error = OutOfRangeMessage(fileName, std::to_string(index + 1) + "行目「" + lines[index] + "」", v);
      return false;
    }
  }
  return true;
}
}  // namespace

// ---- Enemy data ----

bool ParseEnemyData(std::string_view text, std::vector<TEnemyData>& records, std::string& error,
                    std::string_view fileName) {
  const std::vector<std::string> lines = SplitLines(text);
  records.clear();
  for (size_t i = 0; i + 7 <= lines.size(); i += 7) {
    TEnemyData r;
    r.Key = lines[i].substr(0, 255);
    if (!ToInt(fileName, lines, i + 1, r.HP, error) || !ToInt(fileName, lines, i + 2, r.Width, error) ||
        !ToInt(fileName, lines, i + 3, r.Height, error) || !ToInt(fileName, lines, i + 4, r.Power, error) ||
        !BoxesInRange(fileName, lines, i + 5, error))
      return false;
    r.Boxes = lines[i + 5];
    r.Animation = lines[i + 6];
    r.File = std::string(fileName);
    r.Line = static_cast<int>(i) + 1;
    records.push_back(std::move(r));
  }
  return true;
}

TEnemyDataList::TEnemyDataList(plat::Files& files, std::string_view path) {
  const std::string text = ReadDataFile(files, path);
  std::vector<TEnemyData> records;
  std::string error;
  if (!ParseEnemyData(text, records, error, path)) FatalExit(error);
  for (TEnemyData& r : records) {
    std::string key = r.Key;
    records_.insert_or_assign(std::move(key), std::move(r));  // a later record of a key wins
  }
}

const TEnemyData* TEnemyDataList::Find(std::string_view key) const {
  auto it = records_.find(key);
  return it == records_.end() ? nullptr : &it->second;
}

// ---- Scene data ----

namespace {
// The first line in [from, to) equal to `what` regardless of case; `to` when none is.
size_t FindLine(const std::vector<std::string>& lines, size_t from, size_t to, std::string_view what) {
  for (size_t i = from; i < to; ++i)
    if (SameText(lines[i], what)) return i;
  return to;
}

std::string Malformed(std::string_view fileName, const std::string& what) {
  return std::string(fileName) + " が正しくありません：" + what;
}
}  // namespace

bool ParseSceneData(std::string_view text, std::string_view fileName, std::vector<TSceneBlock>& blocks,
                    std::string& error) {
  const std::vector<std::string> lines = SplitLines(text);
  const size_t end = lines.size();
  blocks.clear();

  const size_t listStart = FindLine(lines, 0, end, "<KeyList>");
  if (listStart == end) {
    error = Malformed(fileName, "<KeyList> が見つかりません");
    return false;
  }
  const size_t listEnd = FindLine(lines, listStart + 1, end, "</KeyList>");
  if (listEnd == end) {
    error = Malformed(fileName, "</KeyList> が見つかりません");
    return false;
  }

  for (size_t k = listStart + 1; k < listEnd; ++k) {
    const std::string& key = lines[k];
    if (key.empty()) continue;
    // The block's start line is the first of the file; every later search looks only at the
    // range it belongs to: the block's end after its start, the markers inside the block.
    const std::string open = "<" + key + ">", close = "</" + key + ">";
    size_t blockStart = FindLine(lines, 0, end, open);
    if (blockStart == end) {
      error = Malformed(fileName, open + " が見つかりません");
      return false;
    }
    ++blockStart;
    const size_t blockEnd = FindLine(lines, blockStart, end, close);
    if (blockEnd == end) {
      error = Malformed(fileName, close + " が見つかりません");
      return false;
    }

    std::vector<size_t> numbered;  // line of "*0", "*1", ... up to the first number without one
    for (;;) {
      const size_t at = FindLine(lines, blockStart, blockEnd, "*" + std::to_string(numbered.size()));
      if (at == blockEnd) break;
      numbered.push_back(at);
    }
    const size_t all = FindLine(lines, blockStart, blockEnd, "*all");
    std::vector<size_t> markers = numbered;
    if (all != blockEnd) markers.push_back(all);
    std::sort(markers.begin(), markers.end());
    // A section runs from the line after its marker up to the next marker or the block end.
    auto section = [&](size_t first) {
      auto next = std::lower_bound(markers.begin(), markers.end(), first);
      const size_t last = next == markers.end() ? blockEnd : *next;
      return TSceneLines(lines.begin() + static_cast<std::ptrdiff_t>(first),
                         lines.begin() + static_cast<std::ptrdiff_t>(std::max(first, last)));
    };

    TSceneBlock block;
    block.Key = key;
    auto add = [&](size_t first) {
      block.Sections.push_back(section(first));
      block.FirstLines.push_back(static_cast<int>(first) + 1);
    };
    for (size_t at : numbered) add(at + 1);
    // The part for the whole stage: after "*all", or everything before "*0".
    add(all != blockEnd ? all + 1 : blockStart);
    blocks.push_back(std::move(block));
  }
  return true;
}

TSceneDataList::TSceneDataList(plat::Files& files, std::string_view path) : path_(path) {
  const std::string text = ReadDataFile(files, path);
  std::string error;
  if (!ParseSceneData(text, path, blocks_, error)) FatalExit(error);
}

const TSceneBlock* TSceneDataList::FindBlock(std::string_view key) const {
  for (const TSceneBlock& b : blocks_)
    if (SameText(b.Key, key)) return &b;
  return nullptr;
}

bool TSceneDataList::HasKey(std::string_view key) const { return FindBlock(key) != nullptr; }

std::vector<std::string> TSceneDataList::Keys() const {
  std::vector<std::string> keys;
  for (const TSceneBlock& b : blocks_) keys.push_back(b.Key);
  return keys;
}

int TSceneDataList::SectionCount(std::string_view key) const {
  const TSceneBlock* b = FindBlock(key);
  if (!b) FatalExit("Invalid Key:" + std::string(key));
  return static_cast<int>(b->Sections.size());
}

const TSceneLines& TSceneDataList::GetScene(std::string_view key, int n) const {
  const TSceneBlock* b = FindBlock(key);
  if (!b) FatalExit("Invalid Key:" + std::string(key));
  // A negative section (a boss section of 0 gives checkpoint -1) is refused like a large one.
  if (n < 0 || static_cast<size_t>(n) >= b->Sections.size())
    FatalExit("Too Large SceneNum(" + std::string(key) + "):" + std::to_string(n));
  return b->Sections[static_cast<size_t>(n)];
}

int TSceneDataList::LineOf(const TSceneLines& lines, size_t i) const {
  if (i >= lines.size()) return 0;
  for (const TSceneBlock& b : blocks_)
    for (size_t n = 0; n < b.Sections.size() && n < b.FirstLines.size(); ++n)
      if (&b.Sections[n] == &lines) return b.FirstLines[n] + static_cast<int>(i);
  return 0;
}

size_t TSceneDataList::FindHeader(std::string_view key, int n, std::string_view header) const {
  const TSceneLines& lines = GetScene(key, n);
  const size_t at = FindLine(lines, 0, lines.size(), header);
  if (at == lines.size())
    FatalExit(Malformed(path_, "ステージ「" + std::string(key) + "」のセクション" + std::to_string(n) + "に「" +
                                   std::string(header) + "」がありません"));
  return at;
}

}  // namespace vqx

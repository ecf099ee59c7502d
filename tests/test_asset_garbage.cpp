// Every content reader survives damaged input: random bytes, truncations and flipped bytes
// of valid files give either a correct read or the reader's message, never a crash or a
// read outside the data. (Run under the sanitizer build to catch stray reads.)
#include <gtest/gtest.h>

#include <random>

#include "engine/assets.h"
#include "tools/writers/writers.h"

namespace vqx {
namespace {

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Variants of a valid file: every truncation length near the edges, random truncations,
// random byte changes and plain random bytes.
std::vector<std::string> Damaged(const std::string& valid, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<std::string> out;
  for (size_t n = 0; n < std::min<size_t>(valid.size(), 80); ++n) out.push_back(valid.substr(0, n));
  for (int i = 0; i < 200; ++i) out.push_back(valid.substr(0, rng() % (valid.size() + 1)));
  for (int i = 0; i < 400; ++i) {
    std::string s = valid;
    const int flips = 1 + static_cast<int>(rng() % 8);
    for (int f = 0; f < flips && !s.empty(); ++f) {
      // Headers are the interesting part: bias changes towards the first bytes.
      const size_t at = (rng() % 2) ? rng() % std::min<size_t>(s.size(), 64) : rng() % s.size();
      s[at] = static_cast<char>(rng() % 2 ? rng() : (rng() % 2 ? 0xFF : 0x00));
    }
    out.push_back(s);
  }
  for (int i = 0; i < 100; ++i) {
    std::string s(rng() % 2000, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    out.push_back(s);
  }
  return out;
}

TEST(DamagedContent, BitmapReaderNeverReadsOutsideTheFile) {
  CBitmap8 src;
  src.Width = 13;
  src.Height = 9;
  src.Pixels.assign(13 * 9, 7);
  for (const std::string& s : Damaged(writers::BitmapFile(src, writers::BasePalette()), 1)) {
    CBitmap8 b;
    CPalette p;
    std::string error;
    if (DecodeBitmap8(Bytes(s), "x.bmp", &b, &p, error)) {
      ASSERT_GT(b.Width, 0);
      ASSERT_GT(b.Height, 0);
      ASSERT_EQ(b.Pixels.size(), static_cast<size_t>(b.Width) * static_cast<size_t>(b.Height));
    } else {
      ASSERT_EQ(error.rfind("x.bmp ", 0), 0u) << error;
    }
  }
}

TEST(DamagedContent, StageReaderNeverReadsOutsideTheFile) {
  writers::StageMap m(64, 48);
  for (const std::string& s : Damaged(writers::StageFile(m), 2)) {
    TStageData st;
    std::string error;
    if (DecodeStage(Bytes(s), "stg\\x.dat", st, false, error)) {
      ASSERT_EQ(s.size(), 12u + 5u * static_cast<size_t>(st.Layer1.Columns() * st.Layer1.Rows()));
      ASSERT_EQ(st.Layer1.Columns(), st.Width / 16);
    } else {
      ASSERT_EQ(error.rfind("stg\\x.dat ", 0), 0u) << error;
    }
  }
}

TEST(DamagedContent, TextReadersGiveARecordOrAMessage) {
  writers::EnemyRecord r;
  r.Key = "kani";
  r.HP = 30;
  const std::string enemies = writers::EnemyDataText({r, r});
  for (const std::string& s : Damaged(enemies, 3)) {
    std::vector<TEnemyData> out;
    std::string error;
    if (!ParseEnemyData(s, out, error)) {
      ASSERT_FALSE(error.empty());
    }
  }
  writers::SceneBlock b{"kablo", writers::StageWideLines(0, 1), {writers::SectionLines("2,10,0,0,1,1")}};
  for (const std::string& s : Damaged(writers::SceneDataText({b, b}), 4)) {
    std::vector<TSceneBlock> out;
    std::string error;
    if (ParseSceneData(s, "stg\\scenedata.dat", out, error)) {
      for (const TSceneBlock& blk : out) ASSERT_FALSE(blk.Sections.empty());
    } else {
      ASSERT_FALSE(error.empty());
    }
  }
  for (const std::string& s : Damaged(writers::PaletteChangeText(60, {{16, 32, 48}, {17, 33}, {255, 1}}), 5)) {
    TPaletteChange pc;
    std::string error;
    if (ParsePaletteChange(s, "pc\\x.pc", pc, error)) {
      for (const auto& list : pc.Lists) ASSERT_TRUE(list.empty() || list.size() == static_cast<size_t>(pc.Length));
    } else {
      ASSERT_FALSE(error.empty());
    }
  }
}

}  // namespace
}  // namespace vqx

// The stage map record: size, three layers of 16 x 16 tiles, chip animations and the
// continue and boss sections.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vqx {

// A chip animation: Chip shows itself, then each of its Count replacement chips in turn.
struct TChipAnim {
  int16_t Chip = 0;    // -1: free entry
  uint8_t Count = 0;   // replacement chips, 0 to 32
  std::array<int16_t, 32> Frames{};
};

// One layer of a stage map, Columns x Rows cells indexed [column][row]. Every access is
// checked against the layer's own size: a read off the layer gives the caller's value for
// "outside", a write off the layer changes nothing.
template <typename T>
class TTileLayer {
 public:
  // Columns x Rows cells, all 0.
  void Resize(int columns, int rows) {
    if (columns <= 0 || rows <= 0) columns = rows = 0;
    columns_ = columns;
    rows_ = rows;
    cells_.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), T{});
  }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  bool Contains(int column, int row) const {
    return column >= 0 && column < columns_ && row >= 0 && row < rows_;
  }
  T Get(int column, int row, T outside = T{}) const {
    return Contains(column, row) ? cells_[Index(column, row)] : outside;
  }
  // False (and nothing written) for a cell off the layer.
  bool Set(int column, int row, T value) {
    if (!Contains(column, row)) return false;
    cells_[Index(column, row)] = value;
    return true;
  }
  void Fill(T value) { cells_.assign(cells_.size(), value); }

 private:
  size_t Index(int column, int row) const {
    return static_cast<size_t>(column) * static_cast<size_t>(rows_) + static_cast<size_t>(row);
  }
  int columns_ = 0, rows_ = 0;
  std::vector<T> cells_;  // column by column
};

inline constexpr uint16_t kNoChip = 65535;

struct TStageData {
  int ContinueScene = -1;  // checkpoint section; -1 until the scene data is applied
  int BossScene = -1;      // boss-room section; -1 until the scene data is applied
  int Width = 0, Height = 0;  // pixels, multiples of 16
  std::array<TChipAnim, 64> ChipAnims{};
  TTileLayer<uint16_t> Layer1;  // back layer; 65535 = no chip
  TTileLayer<uint16_t> Layer2;  // front layer; 65535 = no chip
  TTileLayer<uint8_t> Attrs;    // tile attributes
};

}  // namespace vqx

// The placeholder "kablo": fifteen sections of one screen on a map of at least 143 x 71
// tiles, the cells its scripts rewrite. Its back layer is opaque, chip 0 where nothing else
// stands: the chip behind which its map pass shows the liquid.
#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {
void OpaqueBack(writers::StageMap& m, const StageLayout&) {
  for (int row = 0; row < m.Rows(); ++row)
    for (int col = 0; col < m.Columns(); ++col)
      if (m.Back[static_cast<size_t>(row * m.Columns() + col)] == 65535) m.SetBack(col, row, 0);
}
}  // namespace

StageContent KabloStage() {
  StageContent s;
  s.Layout = {.Key = "kablo", .Screens = Screens(15), .MinColumns = 143, .MinRows = 71, .ContinueScene = 2,
              .BossScene = 3};
  s.AddTiles = OpaqueBack;
  return s;
}

}  // namespace vqx::content

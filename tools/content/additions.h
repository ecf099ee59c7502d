// What a group of classes adds to the placeholder set: its enemy records, the bitmaps it
// draws its own way, and for the stages it lives in what it changes of the layout, the map
// and the section blocks. The generator asks every addition of ContentAdditions() at each
// of these points, in list order.
#pragma once

#include <string>
#include <vector>

#include "engine/bitmap.h"
#include "tools/content/placeholder.h"
#include "tools/writers/writers.h"

namespace vqx::content {

// One section block while the generator builds it.
struct SectionParts {
  std::string Camera;               // the "[Camera]" line
  std::vector<std::string> Exits;   // "[SceneChange]" lines
  std::vector<std::string> Spawns;  // "[Enemy]" lines
};

class ContentAddition {
 public:
  virtual ~ContentAddition() = default;
  virtual void AddRecords(std::vector<writers::EnemyRecord>& records) const { (void)records; }
  // True when the addition draws the bitmap of this key.
  virtual bool MakeBitmap(const std::string& key, CBitmap8& out) const {
    (void)key, (void)out;
    return false;
  }
  // The stage's continue and boss sections and its sections' widths.
  virtual void EditLayout(StageLayout& layout) const { (void)layout; }
  // Cells of the stage's map, before the stage's map passes are served.
  virtual void EditMap(const StageLayout& layout, writers::StageMap& map) const { (void)layout, (void)map; }
  virtual void EditSection(const StageLayout& layout, size_t section, SectionParts& parts) const {
    (void)layout, (void)section, (void)parts;
  }
};

const std::vector<const ContentAddition*>& ContentAdditions();

// The additions, each in its own file.
const ContentAddition& KabloContent();      // the crab's room, the flooded room, the boss room
const ContentAddition& WeaponGetContent();  // the "demo" room and the screen's pictures

}  // namespace vqx::content

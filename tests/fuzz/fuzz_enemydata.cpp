// libFuzzer target: the enemy-data text reader on arbitrary (unscrambled) bytes, then the
// box parser that an enemy runs on each record's box line.
#include "engine/assets.h"
#include "engine/fatal.h"
#include "engine/parse.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vqx::fuzz::UseThrowingPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vqx;
  std::vector<TEnemyData> records;
  std::string error;
  try {
    if (!ParseEnemyData(fuzz::Text(data, size), records, error)) {
      if (error.empty()) fuzz::Finding();
      return 0;
    }
  } catch (const fuzz::FatalError&) {
    fuzz::Finding();
  }
  for (const TEnemyData& r : records) {
    if (r.Key.size() > 255) fuzz::Finding();
    // What the reader accepts lies within the content range.
    for (int v : {r.HP, r.Width, r.Height, r.Power})
      if (!ContentValueInRange(v)) fuzz::Finding();
    try {
      TBoxes boxes;
      ParseBoxes(boxes, r.Boxes);
      for (const TRect* b : {&boxes.Touch, &boxes.Damage, &boxes.Guard, &boxes.Solid})
        for (int v : {b->Left, b->Top, b->Right, b->Bottom})
          if (!ContentValueInRange(v)) fuzz::Finding();
    } catch (const fuzz::FatalError& e) {
      if (!fuzz::IsConversionMessage(e.Message)) fuzz::Finding();
    }
  }
  return 0;
}

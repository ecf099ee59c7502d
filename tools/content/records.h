// Enemy records of the placeholder set: the animation builder that writes a record's
// entries by the names its class gives them, the tests' fixture record, and the records of
// the groups that many stages share.
#pragma once

#include <string>
#include <vector>

#include "tools/writers/writers.h"

namespace vqx::content {

// A record's animation, entry by entry in order: each shows a frame (a cell of the sheet)
// for a number of ticks (0 holds) or jumps back to an entry. At names the entry that comes
// next, so that a class's entry names place its entries; a name that does not match where
// the animation stands makes the set fail to write (Valid, Fault).
class Animation {
 public:
  Animation& At(int entry);
  Animation& Show(int frame, int ticks);
  Animation& JumpTo(int entry, int ticks = 0);
  bool Valid() const { return fault_.empty(); }
  const std::string& Fault() const { return fault_; }
  // "frames;durations".
  std::string Text() const;

 private:
  std::vector<int> frames_, ticks_;
  std::string fault_;
};

writers::EnemyRecord Record(const char* key, int hp, int width, int height, int power, const char* boxes,
                            const Animation& animation);

// The fixture enemy of the tests ("damage").
writers::EnemyRecord FixtureRecord();
// The common enemies (enemies/common_*).
std::vector<writers::EnemyRecord> CommonEnemyRecords();

// Every record of the set: the fixture, the common enemies, then each stage's own; false
// with a message when an animation was built wrong.
bool EnemyRecords(std::vector<writers::EnemyRecord>& records, std::string& error);

}  // namespace vqx::content

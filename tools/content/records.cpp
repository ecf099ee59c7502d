// The animation builder, the fixture record, and the gathering of every record.
#include "tools/content/records.h"

#include "tools/content/stages/stages.h"

namespace vqx::content {

namespace {
// Records whose animation was built wrong, named by the set's writer.
std::vector<std::string>& Faults() {
  static std::vector<std::string> faults;
  return faults;
}
}  // namespace

Animation& Animation::At(int entry) {
  if (fault_.empty() && entry != static_cast<int>(frames_.size()))
    fault_ = "entry " + std::to_string(entry) + " is named where entry " + std::to_string(frames_.size()) + " comes";
  return *this;
}

Animation& Animation::Show(int frame, int ticks) {
  frames_.push_back(frame);
  ticks_.push_back(ticks);
  return *this;
}

Animation& Animation::JumpTo(int entry, int ticks) { return Show(-(entry + 1), ticks); }

std::string Animation::Text() const { return Join(frames_) + ";" + Join(ticks_); }

writers::EnemyRecord Record(const char* key, int hp, int width, int height, int power, const char* boxes,
                            const Animation& animation) {
  if (!animation.Valid()) Faults().push_back(std::string(key) + ": " + animation.Fault());
  writers::EnemyRecord r;
  r.Key = key;
  r.HP = hp;
  r.Width = width;
  r.Height = height;
  r.Power = power;
  r.Boxes = boxes;
  r.Animation = animation.Text();
  return r;
}

// A 16 x 16 enemy with 20 HP, power 2, touch and damage boxes over the whole cell and no
// guard or solid box, showing cells 0 and 1 by turns. No class takes this key (the hit
// spark's sheet) as its data key.
writers::EnemyRecord FixtureRecord() {
  return Record("damage", 20, 16, 16, 2, "0,0,15,15,0,0,15,15,0,0,0,0,0,0,0,0",
                Animation().Show(0, 8).Show(1, 8).JumpTo(0));
}

bool EnemyRecords(std::vector<writers::EnemyRecord>& records, std::string& error) {
  Faults().clear();
  records = {FixtureRecord()};
  for (const writers::EnemyRecord& r : CommonEnemyRecords()) records.push_back(r);
  for (const StageContent& s : Stages())
    if (s.Records)
      for (const writers::EnemyRecord& r : s.Records()) records.push_back(r);
  if (Faults().empty()) return true;
  error = "enemy record " + Faults().front();
  return false;
}

}  // namespace vqx::content

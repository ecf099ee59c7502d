// The game's parts with one spawn key left unbound, as in a build before that class has its
// maker: for tests of what the stage does with a spawn line that no group makes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "compose/compose.h"
#include "stage/factory.h"

namespace vqx::test {

class PartsWithout {
 public:
  explicit PartsWithout(std::string_view key) {
    for (const TSpawnMakerRows& group : SpawnMakerGroups())
      for (const TSpawnMakerRow& row : group)
        if (row.Key != key) rows_.push_back(row);
    groups_ = {rows_};
    std::string error;
    if (!stage_.Bind(SpawnTable(), groups_, ObjectMakerGroups(), error)) ADD_FAILURE() << error;
    parts_ = GameParts();
    parts_.Stage = &stage_;
  }
  PartsWithout(const PartsWithout&) = delete;
  PartsWithout& operator=(const PartsWithout&) = delete;
  const TGameParts* get() const { return &parts_; }

 private:
  std::vector<TSpawnMakerRow> rows_;
  std::vector<TSpawnMakerRows> groups_;
  TStageParts stage_;
  TGameParts parts_;
};

}  // namespace vqx::test

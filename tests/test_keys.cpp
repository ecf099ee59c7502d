// Key slots: the four states, polling order, and the slot tests.
#include <gtest/gtest.h>

#include "engine/keys.h"
#include "platform/headless.h"

namespace vqx {
namespace {

TEST(KeyControl, PressHoldReleaseSequence) {
  plat::HeadlessInput input;
  TKeyControl keys(input);
  // Down on poll 1, held on 2-3, up on 4, still up on 5.
  const bool down[] = {false, true, true, true, false, false};
  const int expected[] = {kKeyUp, kKeyWentDown, kKeyHeld, kKeyHeld, kKeyWentUp, kKeyUp};
  for (size_t i = 0; i < std::size(down); ++i) {
    input.down[88] = down[i];
    EXPECT_EQ(keys.Query(88), expected[i]) << "poll " << i;
  }
}

TEST(KeyControl, PressAndReleaseBetweenPollsIsNotSeen) {
  plat::HeadlessInput input;
  TKeyControl keys(input);
  EXPECT_EQ(keys.Query(65), kKeyUp);
  input.down[65] = true;
  input.down[65] = false;
  EXPECT_EQ(keys.Query(65), kKeyUp);
}

TEST(KeyControl, KeysAreRememberedSeparately) {
  plat::HeadlessInput input;
  TKeyControl keys(input);
  input.down[37] = true;
  EXPECT_EQ(keys.Query(37), kKeyWentDown);
  EXPECT_EQ(keys.Query(39), kKeyUp);
  EXPECT_EQ(keys.Query(37), kKeyHeld);
}

}  // namespace
}  // namespace vqx

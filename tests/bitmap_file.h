// Reading a bitmap file that a test or the driver wrote, for tests that look at its cells.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <span>
#include <sstream>
#include <string>

#include "engine/bitmap.h"

namespace vqx::test {

// The bitmap file at `path`, decoded (a failure to decode fails the test).
inline CBitmap8 ReadBitmap(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string bytes = ss.str();
  CBitmap8 b;
  std::string error;
  EXPECT_TRUE(
      DecodeBitmap8(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), path, &b, nullptr, error))
      << error;
  return b;
}

}  // namespace vqx::test

// Little-endian fields of the game's binary files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vqx {

// Writes into any byte container that already holds the field's bytes.
template <class Bytes>
void Put16(Bytes& b, size_t at, uint32_t v) {
  b[at] = static_cast<typename Bytes::value_type>(v & 0xFF);
  b[at + 1] = static_cast<typename Bytes::value_type>((v >> 8) & 0xFF);
}
template <class Bytes>
void Put32(Bytes& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

// Reads; the caller has checked that the field lies inside the data.
inline uint16_t Get16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
inline uint32_t Get32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
         (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

}  // namespace vqx

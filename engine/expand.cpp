// The expansion of the frame buffer into the 24-bit picture. It runs once a tick over the
// whole picture (up to 1.5 MB at scale 3), so it is written to go at the speed of the stores:
// the scale is a template argument, every colour comes from a table of the output palette
// made once per call, and each pixel's block is written with as few stores as possible.
// Two versions give the same bytes: a portable one, and one for processors with the
// AVX-512 byte permutes (chosen at run time), which looks up 64 pixels at a time.
#include <array>
#include <cstring>

#include "engine/game.h"
#include "engine/palette.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VQX_EXPAND_AVX512 1
#include <immintrin.h>
#endif

namespace vqx {

namespace {

constexpr size_t kWidth = kViewWidth, kHeight = kViewHeight;

// Portable: the block row of a pixel (3 * S bytes) is one store of 4, 8 or 16 bytes from a
// table entry that repeats the colour; the store runs into the next block, which the next
// pixel's store then overwrites. The last pixel of a row is written to its exact size.
template <int S>
void ExpandPortable(const uint8_t* frame, const CPalette& palette, uint8_t* out) {
  constexpr size_t kBlock = 3 * S;
  constexpr size_t kStore = S == 1 ? 4 : S == 2 ? 8 : 16;
  static_assert(kStore <= 2 * kBlock, "a store may not reach past the row from the last but one pixel");
  constexpr size_t kStride = kWidth * kBlock;
  alignas(16) uint8_t table[256][16];
  for (size_t i = 0; i < 256; ++i)
    for (size_t k = 0; k < 16; ++k) table[i][k] = palette.bgr[i * 3 + k % 3];
  for (size_t y = 0; y < kHeight; ++y) {
    // Rows are stored bottom first: frame row y is the block of rows (223 - y) * S ...
    uint8_t* block = out + (kHeight - 1 - y) * S * kStride;
    const uint8_t* src = frame + y * kWidth;
    for (size_t x = 0; x + 1 < kWidth; ++x, block += kBlock) {
      const uint8_t* entry = table[src[x]];
      for (size_t k = 0; k < S; ++k) std::memcpy(block + k * kStride, entry, kStore);
    }
    const uint8_t* entry = table[src[kWidth - 1]];
    for (size_t k = 0; k < S; ++k) std::memcpy(block + k * kStride, entry, kBlock);
  }
}

#ifdef VQX_EXPAND_AVX512

// The byte permutes that turn three 64-byte planes (blue, green, red of 64 pixels) into the
// 3 * S chunks of 64 bytes of their block row: byte n of the row belongs to pixel n / (3 S)
// and channel n % 3. `blueGreen` picks blue (0-63) or green (64-127); `red` picks from the red
// plane into the bytes of `redBytes`.
template <int S>
struct ChunkPermutes {
  alignas(64) uint8_t blueGreen[3 * S][64];
  alignas(64) uint8_t red[3 * S][64];
  uint64_t redBytes[3 * S];
  constexpr ChunkPermutes() : blueGreen{}, red{}, redBytes{} {
    for (int c = 0; c < 3 * S; ++c)
      for (int i = 0; i < 64; ++i) {
        const int n = 64 * c + i, pixel = n / (3 * S), channel = n % 3;
        blueGreen[c][i] = static_cast<uint8_t>(channel == 1 ? 64 + pixel : pixel);
        red[c][i] = static_cast<uint8_t>(pixel);
        if (channel == 2) redBytes[c] |= uint64_t{1} << i;
      }
  }
};

#define VQX_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// The entries of 64 indexes in a plane of four registers: entries 0-127 and 128-255, chosen
// by each index's top bit.
VQX_AVX512 __attribute__((always_inline)) inline __m512i Lookup(const __m512i* plane, __m512i index,
                                                                __mmask64 upper) {
  return _mm512_mask_blend_epi8(upper, _mm512_permutex2var_epi8(plane[0], index, plane[1]),
                                _mm512_permutex2var_epi8(plane[2], index, plane[3]));
}

template <int S>
VQX_AVX512 void ExpandAvx512(const uint8_t* frame, const CPalette& palette, uint8_t* out) {
  static constexpr ChunkPermutes<S> kPermutes{};
  constexpr size_t kStride = kWidth * 3 * S;
  // The output palette as three planes of 256 bytes, each held in four registers.
  alignas(64) uint8_t planes[3][256];
  for (size_t i = 0; i < 256; ++i)
    for (size_t ch = 0; ch < 3; ++ch) planes[ch][i] = palette.bgr[i * 3 + ch];
  __m512i plane[3][4];
  for (int ch = 0; ch < 3; ++ch)
    for (int q = 0; q < 4; ++q) plane[ch][q] = _mm512_load_si512(planes[ch] + 64 * q);
  __m512i blueGreen[3 * S], red[3 * S];
  for (int c = 0; c < 3 * S; ++c) {
    blueGreen[c] = _mm512_load_si512(kPermutes.blueGreen[c]);
    red[c] = _mm512_load_si512(kPermutes.red[c]);
  }
  for (size_t y = 0; y < kHeight; ++y) {
    uint8_t* block = out + (kHeight - 1 - y) * S * kStride;
    const uint8_t* src = frame + y * kWidth;
    for (size_t x = 0; x < kWidth; x += 64, block += 64 * 3 * S) {
      // Written out for the three planes, so that the colours stay in registers.
      const __m512i index = _mm512_loadu_si512(src + x);
      const __mmask64 upper = _mm512_movepi8_mask(index);
      const __m512i blue = Lookup(plane[0], index, upper), green = Lookup(plane[1], index, upper),
                    redPlane = Lookup(plane[2], index, upper);
      for (int c = 0; c < 3 * S; ++c) {
        __m512i chunk = _mm512_permutex2var_epi8(blue, blueGreen[c], green);
        chunk = _mm512_mask_permutexvar_epi8(chunk, kPermutes.redBytes[c], red[c], redPlane);
        for (size_t k = 0; k < S; ++k) _mm512_storeu_si512(block + k * kStride + 64 * static_cast<size_t>(c), chunk);
      }
    }
  }
}

bool HaveAvx512Permutes() {
  static const bool have = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vbmi");
  }();
  return have;
}

#endif

template <int S>
void Expand(const uint8_t* frame, const CPalette& palette, uint8_t* out, ExpandCode code) {
#ifdef VQX_EXPAND_AVX512
  if (code == ExpandCode::Fastest && HaveAvx512Permutes()) {
    ExpandAvx512<S>(frame, palette, out);
    return;
  }
#endif
  (void)code;
  ExpandPortable<S>(frame, palette, out);
}

}  // namespace

bool ExpandHasFasterCode() {
#ifdef VQX_EXPAND_AVX512
  return HaveAvx512Permutes();
#else
  return false;
#endif
}

void ExpandPicture(const std::vector<uint8_t>& frame, const CPalette& palette, int scale, std::vector<uint8_t>& rgb,
                   ExpandCode code) {
  const int s = scale < 1 ? 1 : scale > 3 ? 3 : scale;
  rgb.resize(kWidth * 3 * static_cast<size_t>(s) * kHeight * static_cast<size_t>(s));
  if (frame.size() < static_cast<size_t>(kFrameBufferSize)) return;
  switch (s) {
    case 1: Expand<1>(frame.data(), palette, rgb.data(), code); break;
    case 2: Expand<2>(frame.data(), palette, rgb.data(), code); break;
    default: Expand<3>(frame.data(), palette, rgb.data(), code); break;
  }
}

}  // namespace vqx

// Which tune formats the music devices play, told apart by the first bytes of a tune file
// (whatever its name): WAV and AIFF, Ogg Vorbis, Opus, FLAC, MP3, MIDI, and the tracker
// modules MOD, S3M, XM, IT and MTM. Anything else plays nothing: the mixer would hand
// unrecognised bytes to its tracker decoder, which plays noise.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace vqx::plat {

enum class TuneFormat { None, Wav, Aiff, Ogg, Opus, Flac, Mp3, Midi, Mod, S3m, Xm, It, Mtm };

inline const char* TuneFormatName(TuneFormat f) {
  switch (f) {
    case TuneFormat::Wav: return "wav";
    case TuneFormat::Aiff: return "aiff";
    case TuneFormat::Ogg: return "ogg";
    case TuneFormat::Opus: return "opus";
    case TuneFormat::Flac: return "flac";
    case TuneFormat::Mp3: return "mp3";
    case TuneFormat::Midi: return "midi";
    case TuneFormat::Mod: return "mod";
    case TuneFormat::S3m: return "s3m";
    case TuneFormat::Xm: return "xm";
    case TuneFormat::It: return "it";
    case TuneFormat::Mtm: return "mtm";
    case TuneFormat::None: break;
  }
  return "none";
}

namespace detail {
inline bool At(const uint8_t* b, size_t n, size_t at, const char* sig) {
  const size_t len = std::strlen(sig);
  return at <= n && n - at >= len && std::memcmp(b + at, sig, len) == 0;
}
inline bool Digit(uint8_t c) { return c >= '0' && c <= '9'; }
inline uint32_t Le32(const uint8_t* b) {
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
         (static_cast<uint32_t>(b[3]) << 24);
}
}  // namespace detail

inline TuneFormat DetectTuneFormat(const uint8_t* b, size_t n) {
  using detail::At;
  if (!b) return TuneFormat::None;
  if (At(b, n, 0, "RIFF") && At(b, n, 8, "WAVE")) return TuneFormat::Wav;
  if (At(b, n, 0, "FORM") && (At(b, n, 8, "AIFF") || At(b, n, 8, "AIFC"))) return TuneFormat::Aiff;
  if (At(b, n, 0, "OggS")) return At(b, n, 28, "OpusHead") ? TuneFormat::Opus : TuneFormat::Ogg;
  if (At(b, n, 0, "fLaC")) return TuneFormat::Flac;
  if (At(b, n, 0, "MThd")) return TuneFormat::Midi;
  if (At(b, n, 0, "ID3") || (n >= 2 && b[0] == 0xFF && (b[1] & 0xE6) == 0xE2)) return TuneFormat::Mp3;
  if (At(b, n, 0, "Extended Module: ")) return TuneFormat::Xm;
  if (At(b, n, 0, "IMPM")) return TuneFormat::It;
  if (At(b, n, 44, "SCRM")) return TuneFormat::S3m;
  if (At(b, n, 0, "MTM") && n > 3 && b[3] == 0x10) return TuneFormat::Mtm;
  if (n >= 1084) {
    const uint8_t* t = b + 1080;
    for (const char* sig : {"M.K.", "M!K!", "M&K!", "N.T.", "FLT4", "FLT8", "CD81", "OKTA", "OCTA"})
      if (std::memcmp(t, sig, 4) == 0) return TuneFormat::Mod;
    if (detail::Digit(t[0]) && std::memcmp(t + 1, "CHN", 3) == 0) return TuneFormat::Mod;
    if (detail::Digit(t[0]) && detail::Digit(t[1]) && (std::memcmp(t + 2, "CH", 2) == 0 || std::memcmp(t + 2, "CN", 2) == 0))
      return TuneFormat::Mod;
    if (std::memcmp(t, "TDZ", 3) == 0 && detail::Digit(t[3])) return TuneFormat::Mod;
  }
  return TuneFormat::None;
}

// The playing time of a RIFF WAVE tune: its "data" bytes (as far as the file holds them)
// over the byte rate of its "fmt " chunk. False when the file has neither or a rate of 0.
inline bool WavSeconds(const uint8_t* b, size_t n, double& seconds) {
  if (!b || n < 12 || !detail::At(b, n, 0, "RIFF") || !detail::At(b, n, 8, "WAVE")) return false;
  const size_t riffEnd = std::min<size_t>(n, 8 + static_cast<size_t>(detail::Le32(b + 4)));
  uint32_t avgBytes = 0;
  bool haveFmt = false;
  size_t pos = 12;
  while (pos <= riffEnd && riffEnd - pos >= 8) {
    const uint32_t size = detail::Le32(b + pos + 4);
    const size_t body = pos + 8;
    if (detail::At(b, n, pos, "fmt ")) {
      if (size < 16 || riffEnd - body < 16) return false;
      avgBytes = detail::Le32(b + body + 8);
      haveFmt = true;
    } else if (detail::At(b, n, pos, "data")) {
      if (!haveFmt || avgBytes == 0) return false;
      const size_t bytes = std::min<size_t>(size, riffEnd - body);
      seconds = static_cast<double>(bytes) / avgBytes;
      return true;
    }
    pos = body + size + (size & 1u);
  }
  return false;
}

}  // namespace vqx::plat

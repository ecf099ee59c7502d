// RIFF chunk reading for the sound-effect files: descend into the "WAVE" form, into its
// "fmt " chunk, back out, and into its "data" chunk, the way the multimedia file routines
// walk a file. Every read stays inside the bytes handed in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vqx {

// A chunk found by a descent: its body starts at Offset; Size is the size its header
// declares, Available how much of that body lies inside the enclosing chunk and the file.
struct TRiffChunk {
  size_t Offset = 0;
  uint32_t Size = 0;
  size_t Available = 0;
};

// Walks the chunks of one file. Each descent searches from the current position up to the
// end of the chunk last descended into (the whole file at the top), skipping chunks with
// another id; a chunk is followed by one pad byte when its size is odd.
class TRiffReader {
 public:
  explicit TRiffReader(std::span<const uint8_t> file) : FFile(file) {}

  // Finds a "RIFF" chunk of the given form type ("WAVE") and enters it.
  bool DescendRiff(std::string_view form, TRiffChunk& chunk);
  // Finds the next chunk with the given id inside the current chunk and enters it.
  bool Descend(std::string_view id, TRiffChunk& chunk);
  // Leaves the chunk last entered: the position moves past its end (and pad byte).
  void Ascend();
  // The chunk's body as far as it lies inside the file.
  std::span<const uint8_t> Body(const TRiffChunk& chunk) const { return FFile.subspan(chunk.Offset, chunk.Available); }

 private:
  struct Level {
    size_t End;   // first byte after the entered chunk, clamped to the enclosing one
    size_t Next;  // position after the entered chunk and its pad byte (may lie past End)
  };
  bool Find(std::string_view id, std::string_view form, TRiffChunk& chunk);
  size_t LimitEnd() const { return FLevels.empty() ? FFile.size() : FLevels.back().End; }

  std::span<const uint8_t> FFile;
  size_t FPos = 0;
  std::vector<Level> FLevels;
};

// The wave format as the "fmt " chunk stores it (its first 16 bytes, little-endian).
struct TWaveFormat {
  uint16_t FormatTag = 0;
  uint16_t Channels = 0;
  uint32_t SamplesPerSec = 0;
  uint32_t AvgBytesPerSec = 0;
  uint16_t BlockAlign = 0;
  uint16_t BitsPerSample = 0;
};

// Where reading a sound-effect file stopped.
enum class TWaveResult {
  Ok,
  NotWave,    // no "RIFF" chunk of form "WAVE"
  NoFmt,      // no "fmt " chunk
  BadFmt,     // the "fmt " chunk is shorter than a wave format or runs past the file
  NoData,     // no "data" chunk after the "fmt " chunk
  Rejected,   // a format or size a sound buffer cannot be made of
};

struct TWaveFile {
  TWaveResult Result = TWaveResult::NotWave;
  TWaveFormat Format;
  std::span<const uint8_t> Samples;  // the "data" chunk as far as the file holds whole blocks
};

// Reads a sound-effect file. A "data" chunk longer than the file keeps the whole blocks
// the file does hold. A buffer is made only of 8- or 16-bit PCM, mono or stereo, at 100 to
// 200,000 samples a second with a consistent block size and byte rate, and of at least
// 4 bytes of samples.
TWaveFile ReadWaveFile(std::span<const uint8_t> file);

}  // namespace vqx

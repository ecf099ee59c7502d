/*
 * Walks nested chunks with a position and a stack of entered levels, and uses that walk to check a
 * wave file and find its samples. Both descents go through Find, which pushes a level on success;
 * Ascend pops it and moves on. ReadWaveFile sets a result and returns at the first step that
 * fails. The samples it returns are a view into the caller's bytes, which must outlive it.
 */
#include "engine/riff.h"

#include <algorithm>
#include <cstring>

#include "engine/bytes.h"

namespace vqx {

namespace {

bool IdIs(std::span<const uint8_t> b, size_t at, std::string_view id) {
  return id.size() == 4 && std::memcmp(b.data() + at, id.data(), 4) == 0;
}

}  // namespace

bool TRiffReader::Find(std::string_view id, std::string_view form, TRiffChunk& chunk) {
  const size_t limit = LimitEnd();
  // FPos can lie past the limit after an overlong chunk or a pad byte; testing that first keeps
  // the unsigned subtraction from wrapping.
  while (FPos <= limit && limit - FPos >= 8) {
    const uint32_t size = Get32(FFile, FPos + 4);
    const size_t body = FPos + 8;
    const size_t declaredEnd = body + size;  // no overflow: size_t is wider than the size field
    const size_t next = declaredEnd + (size & 1u);
    bool match = IdIs(FFile, FPos, id);
    if (match && !form.empty()) match = size >= 4 && limit - body >= 4 && IdIs(FFile, body, form);
    if (match) {
      const size_t end = std::min(declaredEnd, limit);
      chunk.Offset = body;
      chunk.Size = size;
      chunk.Available = end - body;
      FLevels.push_back(Level{end, next});
      // With a form type the search goes on after its four bytes, while chunk.Offset still points
      // at them.
      FPos = form.empty() ? body : body + 4;
      return true;
    }
    FPos = next;
  }
  // A failed search has moved FPos past the chunks it skipped, so a later search on this level
  // does not see them.
  return false;
}

bool TRiffReader::DescendRiff(std::string_view form, TRiffChunk& chunk) { return Find("RIFF", form, chunk); }

bool TRiffReader::Descend(std::string_view id, TRiffChunk& chunk) { return Find(id, {}, chunk); }

void TRiffReader::Ascend() {
  if (FLevels.empty()) return;
  FPos = FLevels.back().Next;
  FLevels.pop_back();
}

TWaveFile ReadWaveFile(std::span<const uint8_t> file) {
  TWaveFile wave;
  TRiffReader reader(file);
  TRiffChunk riff, fmt, data;
  if (!reader.DescendRiff("WAVE", riff)) {
    wave.Result = TWaveResult::NotWave;
    return wave;
  }
  if (!reader.Descend("fmt ", fmt)) {
    wave.Result = TWaveResult::NoFmt;
    return wave;
  }
  // The whole chunk is read as the format: it must be there, and hold at least the 16
  // bytes of a PCM format.
  if (fmt.Available < fmt.Size || fmt.Size < 16) {
    wave.Result = TWaveResult::BadFmt;
    return wave;
  }
  std::span<const uint8_t> f = reader.Body(fmt);
  TWaveFormat& w = wave.Format;
  w.FormatTag = Get16(f, 0);
  w.Channels = Get16(f, 2);
  w.SamplesPerSec = Get32(f, 4);
  w.AvgBytesPerSec = Get32(f, 8);
  w.BlockAlign = Get16(f, 12);
  w.BitsPerSample = Get16(f, 14);
  // Without this step the search for "data" would stay inside the format chunk's body.
  reader.Ascend();
  if (!reader.Descend("data", data)) {
    wave.Result = TWaveResult::NoData;
    return wave;
  }
  // For example, 16-bit stereo at 44,100 samples a second needs a block size of 4 and a byte rate
  // of 176,400.
  const bool pcm = w.FormatTag == 1 && (w.Channels == 1 || w.Channels == 2) &&
                   (w.BitsPerSample == 8 || w.BitsPerSample == 16) &&
                   w.BlockAlign == w.Channels * w.BitsPerSample / 8 && w.SamplesPerSec >= 100 &&
                   w.SamplesPerSec <= 200000 &&
                   static_cast<uint64_t>(w.AvgBytesPerSec) == static_cast<uint64_t>(w.SamplesPerSec) * w.BlockAlign;
  if (!pcm) {
    wave.Result = TWaveResult::Rejected;
    return wave;
  }
  std::span<const uint8_t> samples = reader.Body(data);
  // The format test has ruled out a block size of 0. With blocks of 4, 10 bytes are cut to 8.
  samples = samples.first(samples.size() - samples.size() % w.BlockAlign);
  if (samples.size() < 4) {
    wave.Result = TWaveResult::Rejected;
    return wave;
  }
  wave.Samples = samples;
  wave.Result = TWaveResult::Ok;
  return wave;
}

}  // namespace vqx

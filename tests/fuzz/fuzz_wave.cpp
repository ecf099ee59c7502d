// libFuzzer target: the RIFF chunk walk and the sound-effect reader on arbitrary bytes, and
// the recognition of tune formats by their first bytes.
#include "engine/riff.h"
#include "platform/audio_formats.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool Inside(std::span<const uint8_t> part, const uint8_t* data, size_t size) {
  return part.empty() || (part.data() >= data && part.data() + part.size() <= data + size);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vqx::fuzz::UseThrowingPlatform();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vqx;
  const std::span<const uint8_t> file(data, size);
  try {
    const TWaveFile wave = ReadWaveFile(file);
    if (wave.Result == TWaveResult::Ok) {
      const uint16_t block = wave.Format.BlockAlign;
      if (block == 0 || wave.Samples.size() < 4 || wave.Samples.size() % block != 0) fuzz::Finding();
      if (!Inside(wave.Samples, data, size)) fuzz::Finding();
    } else if (!wave.Samples.empty()) {
      fuzz::Finding();
    }

    // A walk through nested chunks, in and out again, as far as the file allows.
    TRiffReader reader(file);
    TRiffChunk chunk;
    if (reader.DescendRiff("WAVE", chunk)) {
      static const char* const kIds[] = {"fmt ", "LIST", "data", "fact"};
      for (int round = 0; round < 8; ++round) {
        TRiffChunk inner;
        if (!reader.Descend(kIds[round % 4], inner)) continue;
        if (inner.Available > inner.Size || inner.Offset > size || !Inside(reader.Body(inner), data, size))
          fuzz::Finding();
        if (round % 3 != 2) reader.Ascend();
      }
    }
    (void)plat::DetectTuneFormat(data, size);
  } catch (const fuzz::FatalError&) {
    fuzz::Finding();  // a sound file that cannot be read is skipped, never fatal
  }
  return 0;
}

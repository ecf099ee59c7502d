// The end of every tick: screen flash, fade step, palette-change step, output palette and
// the expansion of the frame buffer into the window's 24-bit picture.
#include "engine/palette.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/fatal.h"
#include "engine/game.h"

namespace vqx {

namespace {

// Builds Out from the base index of every entry, faded by Level and (for 128-255) Upper.
void BuildPalette(const CPalette& source, CPalette& out, const std::array<int, 256>& base, int level, int upper) {
  level = std::min(level, 16);
  const int d = FadeOffset(level), u = FadeOffset(upper);
  for (int i = 0; i < 256; ++i) {
    int j;
    if (level <= 0) {
      j = kColourBlack;
    } else if (i < 128) {
      j = base[static_cast<size_t>(i)] - d;
      if (j < 0) j = kColourBlack;
    } else {
      // The upper half never takes a colour from the lower half.
      j = base[static_cast<size_t>(i)] - d - u;
      if (j < 128) j = kColourBlack;
    }
    std::memcpy(&out.bgr[static_cast<size_t>(i) * 3], &source.bgr[static_cast<size_t>(j) * 3], 3);
  }
}

}  // namespace

int FadeOffset(int level) {
  level = std::clamp(level, 0, 16);
  return ((16 - level) / 4) * 16;
}

void FadePalette(const CPalette& source, CPalette& out, int level, int upper) {
  std::array<int, 256> base{};
  for (int i = 0; i < 256; ++i) base[static_cast<size_t>(i)] = i;
  BuildPalette(source, out, base, level, upper);
}

int PaletteChangeIndex(int step, const TPaletteChange& record) {
  const int n = std::min(record.Length, 255);
  if (n <= 0) return -1;
  int s;
  if (record.Frames > 0) {
    // A record with fewer frames than steps would have steps of no length: each lasts a tick.
    const int stepLength = std::max(1, record.Frames / n);
    s = (step - 1) / stepLength;  // truncates toward zero: step 0 is index 0
  } else {
    s = n - 1;
  }
  return std::clamp(s, 0, n - 1);
}

void ChangePalette(const CPalette& source, CPalette& out, int step, const TPaletteChange& record, int level,
                   int upper) {
  const int s = PaletteChangeIndex(step, record);
  if (s < 0) {
    FadePalette(source, out, level, upper);
    return;
  }
  std::array<int, 256> base{};
  for (int i = 0; i < 256; ++i) {
    const std::vector<uint8_t>& list = record.Lists[static_cast<size_t>(i)];
    if (list.empty())
      base[static_cast<size_t>(i)] = i;
    else  // lists are as long as the record's steps; a shorter one keeps its last value
      base[static_cast<size_t>(i)] = list[std::min(static_cast<size_t>(s), list.size() - 1)];
  }
  BuildPalette(source, out, base, level, upper);
}

void TGame::StartPaletteChange(const std::string& key) {
  if (!FPCList) FatalExit("パレットチェンジ用キー" + key + "が見つかりません");
  FPCKey = key;
  FPCData = FPCList->Find(key);
  PaletteChangeForward();
}

void TGame::PaletteChangeForward() {
  FPCStep = 0;
  FPCState = kPcForward;
}

void TGame::PaletteChangeBackward() {
  FPCStep = FPCData.Frames;
  FPCState = kPcBackward;
}

void TGame::StopPaletteChange() {
  FPCStep = 0;
  FPCState = kPcIdle;
  FPCKey.clear();
}

void TGame::UpdatePicture() {
  // 1. Flash: the picture becomes colour 48 on the first two ticks of every four.
  if (FFlash > 0) {
    --FFlash;
    const int phase = FFlash % 4;
    if (phase == 0 || phase == 1) std::fill(FFrameBuffer.begin(), FFrameBuffer.end(), kColourFlash);
  }
  // 2. Fade step; the level stops at its bounds whatever a writer left in it.
  if (FFadeState == 0) {
    if (FFadeLevel < 16) ++FFadeLevel;
    if (FFadeLevel >= 16) FFadeState = 2;
  } else if (FFadeState == 1) {
    if (FFadeLevel > 0) --FFadeLevel;
    if (FFadeLevel == 0) FFadeState = 2;
  }
  // 3. Palette-change step (state 3 is stepped by the object that holds it).
  if (FPCState == kPcForward) {
    ++FPCStep;
    if (FPCStep >= FPCData.Frames) {
      FPCStep = FPCData.Frames;
      FPCState = kPcIdle;
    }
  } else if (FPCState == kPcBackward) {
    --FPCStep;
    if (FPCStep <= 0) {
      FPCStep = 0;
      FPCState = kPcIdle;
    }
  }
  // 4. Output palette.
  static const CPalette kNoPalette{};
  const CPalette& base = FBasePalette ? *FBasePalette : kNoPalette;
  if (!FPCKey.empty())
    ChangePalette(base, FPalette, FPCStep, FPCData, FFadeLevel, FUpperLevel);
  else
    FadePalette(base, FPalette, FFadeLevel, FUpperLevel);
  // 5. The 24-bit picture.
  ExpandPicture(FFrameBuffer, FPalette, FScale, FRGBBuffer);
}

}  // namespace vqx

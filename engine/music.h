// Music: one tune at a time. The bytes of every tune of "BGM_LIST" stay in memory for the
// whole run and are handed to the music device when a tune starts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace vqx {

// Arguments of TBGM::Play (loop, alt).
inline constexpr bool kBgmOnce = false;  // loop: the tune ends
inline constexpr bool kBgmLoop = true;   // loop: the tune repeats
inline constexpr bool kBgmNoAlt = false;
inline constexpr bool kBgmAlt = true;  // "duskel" plays "duskel_a"

class TBGM {
 public:
  // With Enabled, reads every file of "BGM_LIST" whole (a file that cannot be opened ends
  // the program with the platform's message) and readies the device; with it off nothing
  // is read and every operation does nothing.
  TBGM(bool enabled, plat::MusicDevice& device);
  ~TBGM();
  TBGM(const TBGM&) = delete;
  TBGM& operator=(const TBGM&) = delete;

  // Stops the running tune and starts Key from its beginning, repeating with Loop. With Alt
  // set, "duskel" (exactly so spelled) plays its alternative "duskel_a".
  void Play(std::string_view key, bool loop, bool alt);
  void FadeOut(int milliseconds);
  void Stop();
  bool IsPlaying();

  bool Enabled() const { return FEnabled; }

 private:
  struct Tune {
    std::string Key;
    std::vector<uint8_t> Bytes;
  };
  const Tune* FindKey(std::string_view key) const;

  bool FEnabled;
  plat::MusicDevice& FDevice;
  std::vector<Tune> FTunes;  // sorted by key regardless of case
};

}  // namespace vqx

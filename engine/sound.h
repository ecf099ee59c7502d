// Sound effects on eight channels: the sound component (device, channels, waves) and the
// player TSE that plays effects by key.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/riff.h"
#include "platform/platform.h"

namespace vqx {

class TDDSD;

// Debug options of the sound component.
enum : uint8_t {
  dsoHaltOnError = 1,    // a failed device call ends the program
  dsoDebugMessage = 2,   // errors are appended to "ddsd.debug" in the program's folder
  dsoExceptOnError = 4,  // reserved; the game never sets it and nothing raises
};

// One effect file: its format and a static buffer of its samples; no buffer when the file
// could not be read as a wave.
class TDDSDWaveData {
 public:
  TDDSDWaveData(TDDSD& component, std::string_view fileName, std::string_view key);
  ~TDDSDWaveData();
  TDDSDWaveData(const TDDSDWaveData&) = delete;
  TDDSDWaveData& operator=(const TDDSDWaveData&) = delete;

  bool HasBuffer() const { return FBuffer >= 0; }
  int Buffer() const { return FBuffer; }
  const TWaveFormat& Format() const { return FFormat; }

 private:
  TDDSD& FComponent;
  TWaveFormat FFormat;
  int FBuffer = -1;
};

// One channel: plays a duplicate of a wave's buffer.
class TDDSDChannel {
 public:
  TDDSDChannel(TDDSD& component, int index) : FComponent(component), FIndex(index) {}
  ~TDDSDChannel();
  TDDSDChannel(const TDDSDChannel&) = delete;
  TDDSDChannel& operator=(const TDDSDChannel&) = delete;

  void SetWaveData(const TDDSDWaveData* wave);
  void Play();
  void PlayLoop();
  void Stop();
  void SetVolume(int value);
  int Volume() const { return FVolume; }
  uint32_t Status();  // 0 idle, 1 playing
  int Index() const { return FIndex; }

 private:
  TDDSD& FComponent;
  int FIndex;
  const TDDSDWaveData* FWave = nullptr;
  uint32_t FFrequency = 0;
  int FVolume = 0;
  bool FDuplicate = false;  // a duplicate of a wave's buffer is on the channel
};

// The sound component: the device and the channels.
class TDDSD {
 public:
  explicit TDDSD(plat::SoundDevice& device);
  ~TDDSD();
  TDDSD(const TDDSD&) = delete;
  TDDSD& operator=(const TDDSD&) = delete;

  // After the properties are set: applies the debug option and starts the device.
  void Loaded();
  void Initialize();
  // The channel for 0 <= index < ChannelCount; any other index is reported and, with
  // dsoHaltOnError, ends the program.
  TDDSDChannel* GetChannel(int index);
  void DDSDError(std::string_view message);
  // A failed device call (result != 0) is reported and, with dsoHaltOnError, ends the
  // program; its message also goes to standard error.
  void DDSDCheck(int result, std::string_view message);

  bool Enabled() const { return FEnabled; }
  plat::SoundDevice& Device() { return FDevice; }

  int ChannelCount = 8;
  bool StickyFocus = true;
  bool Use3D = false;
  uint8_t DebugOption = dsoHaltOnError;

 private:
  plat::SoundDevice& FDevice;
  std::vector<std::unique_ptr<TDDSDChannel>> FChannels;
  bool FEnabled = false;
  int FDebugCount = 0;
  std::string FDebugText;
};

// Arguments of TSE::Play (mode, channel, force) and of TSE::Stop, Mute, Unmute and IsPlaying.
inline constexpr int kSeOnce = 0;          // mode: plays once
inline constexpr int kSeLoop = 1;          // mode: loops until stopped
inline constexpr int kSeAnyChannel = -1;   // Play: the first idle channel of 2 to 7
inline constexpr int kSeAllChannels = -1;  // Stop: every channel
inline constexpr bool kSeForce = true;     // plays on a busy channel too
inline constexpr bool kSeNoForce = false;  // a busy channel plays nothing
// The channels by their use (the other sounds take any idle channel).
inline constexpr int kSeWeaponChannel = 0;  // the hero's weapons
inline constexpr int kSeHeroChannel = 1;    // the teleport, the jet, the refills
inline constexpr int kSeEffectChannel = 4;  // enemy and boss effects: explosions, fire, quakes
inline constexpr int kSeCoilChannel = 6;    // the hero's coil bounces and explosions
inline constexpr int kSeScreenChannel = 7;  // menus, screens, the hero's damage, energy fills

// The sound-effect player: the effects of "SE_LIST" by key on the component's channels.
class TSE {
 public:
  // With Enabled, starts the sound device and loads every file of "SE_LIST"; with it off
  // nothing is read and every call does nothing.
  TSE(bool enabled, plat::SoundDevice& device);
  ~TSE();
  TSE(const TSE&) = delete;
  TSE& operator=(const TSE&) = delete;

  // Plays the effect Key once (Mode 0) or looping (Mode 1) on Channel, -1 taking the
  // first idle channel of 2 to 7. A busy channel plays only with Force. The channel that
  // plays, or -1.
  int Play(std::string_view key, int mode, int channel, bool force);
  void Stop(int channel);  // -1 all channels
  void Mute(int channel);
  void Unmute(int channel);
  bool IsPlaying(int channel);

  bool Enabled() const { return FEnabled; }
  TDDSD& Component() { return *FComponent; }

  // For each channel the key, as the caller spelled it, of the effect last started on it.
  std::array<std::string, 8> FChannelKeys;

 private:
  struct Entry {
    std::string Key;
    size_t Wave;
  };
  const Entry* FindKey(std::string_view key) const;

  bool FEnabled;
  std::unique_ptr<TDDSD> FComponent;
  std::vector<Entry> FKeys;  // sorted by key regardless of case
  std::vector<std::unique_ptr<TDDSDWaveData>> FWaves;
};

}  // namespace vqx

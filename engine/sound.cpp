/*
 * Effects are played by key. TSE reads the files of "SE_LIST" into TDDSDWaveData objects, each
 * holding at most one device buffer, and TSE::Play puts one of them on a TDDSDChannel, which binds
 * the buffer to the device channel of the same index. Waves and channels all reach the one sound
 * device through TDDSD, so the component has to outlive both. It also has to be started before the
 * waves are made, since a wave made while the component is not enabled loads nothing.
 */
#include "engine/sound.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets.h"
#include "engine/fatal.h"
#include "engine/resources.h"

namespace vqx {

namespace {

plat::WaveFormat DeviceFormat(const TWaveFormat& f) {
  plat::WaveFormat w;
  w.tag = f.FormatTag;
  w.channels = f.Channels;
  w.rate = f.SamplesPerSec;
  w.avgBytes = f.AvgBytesPerSec;
  w.blockAlign = f.BlockAlign;
  w.bits = f.BitsPerSample;
  return w;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Component

TDDSD::TDDSD(plat::SoundDevice& device) : FDevice(device) {}

TDDSD::~TDDSD() {
  // The channels go first: each gives up its duplicate.
  FChannels.clear();
}

void TDDSD::Loaded() { Initialize(); }

void TDDSD::Initialize() {
  FChannels.clear();
  // The channels are made even when the device then fails to start, so GetChannel still succeeds;
  // SetWaveData returns early while the component is not enabled, FDuplicate stays false and the
  // channel calls do nothing.
  for (int i = 0; i < ChannelCount; ++i) FChannels.push_back(std::make_unique<TDDSDChannel>(*this, i));
  // No sound device: the game runs silently.
  FEnabled = FDevice.start();
}

// Before Initialize the list is empty and every index counts as invalid, which with the default
// DebugOption ends the program.
TDDSDChannel* TDDSD::GetChannel(int index) {
  if (index >= 0 && index < static_cast<int>(FChannels.size())) return FChannels[static_cast<size_t>(index)].get();
  char buf[160];
  std::snprintf(buf, sizeof buf, "チャンネル番号%dは無効です、%d～%dの範囲で指定してください", index, 0,
                ChannelCount - 1);
  DDSDError(buf);
  if (DebugOption & dsoHaltOnError) plat::current().dialogs.haltSilently(buf);
  return nullptr;
}

void TDDSD::DDSDError(std::string_view message) {
  if (DebugOption & dsoDebugMessage) {
    // The first message of a run starts the file afresh; later ones are added to it.
    char head[32];
    // The whole text of the run is kept and written out again for each message, the first headed
    // "debug#00001 ... ". A failed write is ignored.
    std::snprintf(head, sizeof head, "debug#%.5d ... ", ++FDebugCount);
    FDebugText += head;
    FDebugText += message;
    FDebugText += "\r\n";
    plat::Files& files = plat::current().files;
    std::string ignored;
    files.writeAll(files.exeDir() + "ddsd.debug",
                   std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(FDebugText.data()), FDebugText.size()),
                   ignored);
  }
}

void TDDSD::DDSDCheck(int result, std::string_view message) {
  if (result == 0) return;
  char code[32];
  // The code is printed as unsigned hexadecimal: -2 gives "(Error Code(fffffffe))".
  std::snprintf(code, sizeof code, "(Error Code(%x))", static_cast<unsigned>(result));
  const std::string full = std::string(message) + code;
  DDSDError(full);
  if (DebugOption & dsoHaltOnError) plat::current().dialogs.haltSilently(full);
}

// ---------------------------------------------------------------------------------------
// Waves

TDDSDWaveData::TDDSDWaveData(TDDSD& component, std::string_view fileName, std::string_view key)
    : FComponent(component) {
  if (!component.Enabled()) return;
  const std::string name(fileName);
  std::vector<uint8_t> bytes;
  std::string platformMsg;
  if (!plat::current().files.readAll(fileName, bytes, platformMsg)) {
    component.DDSDError(name + "が、見つかりません");
    return;
  }
  const TWaveFile wave = ReadWaveFile(bytes);
  // A bad file is reported through DDSDError, which does not halt. The object then stays without a
  // buffer, its key can still be played, and the channel just stays silent.
  switch (wave.Result) {
    case TWaveResult::NotWave:
      component.DDSDError(name + "は、WAVEファイルではありません");
      return;
    case TWaveResult::NoFmt:
      component.DDSDError(name + "には、fmtチャンクが有りません");
      return;
    case TWaveResult::BadFmt:
      component.DDSDError(name + "のfmtチャンクが不正です");
      return;
    case TWaveResult::NoData:
      component.DDSDError(name + "には、dataチャンクが有りません");
      return;
    case TWaveResult::Rejected:
      // A format or size no buffer can be made of: left without a buffer, like an
      // unreadable file, rather than ending the program.
      component.DDSDError("サウンドバッファの作成に失敗しました");
      return;
    case TWaveResult::Ok:
      break;
  }
  FFormat = wave.Format;
  // An id of 0 or more is a buffer to be released by the destructor; -1 is reported and the game
  // goes on; any other negative id is a device error, which DDSDCheck may end the program for.
  const int id = component.Device().createBuffer(DeviceFormat(wave.Format), bytes, wave.Samples);
  if (id >= 0) {
    FBuffer = id;
    component.Device().nameBuffer(id, key);
  } else if (id == -1) {
    // The device does not take this data: no buffer.
    component.DDSDError("サウンドバッファの作成に失敗しました");
  } else {
    component.DDSDCheck(id, "サウンドバッファの作成に失敗しました");
  }
}

TDDSDWaveData::~TDDSDWaveData() {
  if (FBuffer >= 0) FComponent.Device().releaseBuffer(FBuffer);
}

// ---------------------------------------------------------------------------------------
// Channels

TDDSDChannel::~TDDSDChannel() {
  if (FDuplicate) FComponent.Device().bind(FIndex, -1);
}

// A null wave, or one without a buffer, leaves the channel empty. The wave is not owned here and
// has to outlive its use on the channel.
void TDDSDChannel::SetWaveData(const TDDSDWaveData* wave) {
  if (!FComponent.Enabled()) return;
  // The previous duplicate goes; a wave with a buffer gives a fresh one at full volume.
  const int buffer = wave && wave->HasBuffer() ? wave->Buffer() : -1;
  FComponent.Device().bind(FIndex, buffer);
  FWave = wave;
  FDuplicate = buffer >= 0;
  FFrequency = wave ? wave->Format().SamplesPerSec : 0;
}

void TDDSDChannel::Play() {
  if (FDuplicate) FComponent.Device().play(FIndex, false);
}

void TDDSDChannel::PlayLoop() {
  if (FDuplicate) FComponent.Device().play(FIndex, true);
}

void TDDSDChannel::Stop() {
  if (FDuplicate) FComponent.Device().stop(FIndex);
}

void TDDSDChannel::SetVolume(int value) {
  FVolume = value;
  if (FDuplicate) FComponent.Device().setVolume(FIndex, value);
}

uint32_t TDDSDChannel::Status() { return FDuplicate && FComponent.Device().busy(FIndex) ? 1u : 0u; }

// ---------------------------------------------------------------------------------------
// Player

TSE::TSE(bool enabled, plat::SoundDevice& device) : FEnabled(enabled), FComponent(std::make_unique<TDDSD>(device)) {
  // A player that is off has a component without channels, so each public call tests FEnabled
  // before it asks for one.
  if (!FEnabled) return;
  // The device is started only for a player that plays.
  FComponent->Loaded();
  for (const TResourceEntry& e : ResourceEntries(ResourceText("SE_LIST"))) {
    FWaves.push_back(std::make_unique<TDDSDWaveData>(*FComponent, e.Path, e.Key));
    // Entries refer to waves by position in FWaves, so sorting the keys leaves the waves where
    // they are.
    FKeys.push_back(Entry{e.Key, FWaves.size() - 1});
  }
  // FindKey's binary search needs this order. The sort is stable, so of two equal keys the one
  // listed first is found.
  std::stable_sort(FKeys.begin(), FKeys.end(),
                   [](const Entry& a, const Entry& b) { return LessText(a.Key, b.Key); });
}

TSE::~TSE() {
  if (FEnabled) {
    for (int i = 0; i < FComponent->ChannelCount; ++i)
      if (TDDSDChannel* ch = FComponent->GetChannel(i)) ch->Stop();
  }
  // The waves go before the component, because their destructors release the buffers through it.
  FWaves.clear();
  FComponent.reset();
}

const TSE::Entry* TSE::FindKey(std::string_view key) const {
  auto it = std::lower_bound(FKeys.begin(), FKeys.end(), key, [](const Entry& e, std::string_view k) {
    return LessText(e.Key, k);
  });
  if (it == FKeys.end() || !SameText(it->Key, key)) return nullptr;
  return &*it;
}

int TSE::Play(std::string_view key, int mode, int channel, bool force) {
  if (!FEnabled) return -1;
  const Entry* entry = FindKey(key);
  if (!entry) FatalExit("ＳＥキー「" + std::string(key) + "」が見つかりません");
  TDDSDChannel* ch = nullptr;
  if (channel == -1) {
    // Channels 0 and 1 are left to callers that name them. Force has no say here: with 2 to 7 all
    // busy the effect is dropped.
    for (int i = 2; i <= 7 && !ch; ++i) {
      TDDSDChannel* c = FComponent->GetChannel(i);
      if (c && c->Status() == 0) ch = c;
    }
    if (!ch) return -1;
  } else {
    ch = FComponent->GetChannel(channel);
    if (!ch) return -1;
    if (!force && ch->Status() != 0) return -1;
  }
  // The old duplicate is stopped while it is still bound; SetWaveData then replaces it, even when
  // the same effect is played again.
  ch->Stop();
  ch->SetWaveData(FWaves[entry->Wave].get());
  if (mode == 1)
    ch->PlayLoop();
  else
    ch->Play();
  const int index = ch->Index();
  // The key is noted even when the wave has no buffer, and it stays after a single play has ended,
  // until Stop clears it or another effect starts.
  if (index < static_cast<int>(FChannelKeys.size())) FChannelKeys[static_cast<size_t>(index)] = std::string(key);
  return index;
}

void TSE::Stop(int channel) {
  if (!FEnabled) return;
  if (channel == -1) {
    for (int i = 0; i < 8; ++i) {
      if (TDDSDChannel* ch = FComponent->GetChannel(i)) ch->Stop();
      FChannelKeys[static_cast<size_t>(i)].clear();
    }
  } else if (channel >= 0) {
    TDDSDChannel* ch = FComponent->GetChannel(channel);
    if (!ch) return;
    ch->Stop();
    if (channel < static_cast<int>(FChannelKeys.size())) FChannelKeys[static_cast<size_t>(channel)].clear();
  }
}

// Unlike in Stop, -1 does not mean all channels here or in Unmute: it reaches GetChannel as an
// invalid index.
void TSE::Mute(int channel) {
  if (!FEnabled) return;
  if (TDDSDChannel* ch = FComponent->GetChannel(channel)) ch->SetVolume(-10000);
}

void TSE::Unmute(int channel) {
  if (!FEnabled) return;
  if (TDDSDChannel* ch = FComponent->GetChannel(channel)) ch->SetVolume(0);
}

bool TSE::IsPlaying(int channel) {
  // Negative channels are answered before GetChannel can report them, so the -1 of a Play that
  // played nothing may be passed in.
  if (!FEnabled || channel < 0) return false;
  TDDSDChannel* ch = FComponent->GetChannel(channel);
  return ch && ch->Status() != 0;
}

}  // namespace vqx

/*
 * Loads the tunes of a resource list into a table sorted by key, then serves playback by binary
 * search in it. The constructor's sort and FindKey's search must keep using the same ordering.
 * With music disabled the table stays empty and the device is not called.
 */
#include "engine/music.h"

#include <algorithm>

#include "engine/assets.h"
#include "engine/fatal.h"
#include "engine/resources.h"

namespace vqx {

TBGM::TBGM(bool enabled, plat::MusicDevice& device) : FEnabled(enabled), FDevice(device) {
  if (!FEnabled) return;
  plat::Files& files = plat::current().files;
  for (const TResourceEntry& e : ResourceEntries(ResourceText("BGM_LIST"))) {
    FTunes.push_back(Tune{e.Key, ReadContentFile(files, e.Path)});
  }
  // The stable sort keeps keys that compare equal in list order, so of duplicates the search finds
  // the one listed first.
  std::stable_sort(FTunes.begin(), FTunes.end(),
                   [](const Tune& a, const Tune& b) { return LessText(a.Key, b.Key); });
  FDevice.ready();
}

TBGM::~TBGM() {
  if (!FEnabled) return;
  Stop();
  // The device lets go of the tune before its bytes are freed with the list.
  FDevice.release();
}

const TBGM::Tune* TBGM::FindKey(std::string_view key) const {
  auto it = std::lower_bound(FTunes.begin(), FTunes.end(), key, [](const Tune& t, std::string_view k) {
    return LessText(t.Key, k);
  });
  // The search yields the first key not below the wanted one, possibly a different key, so
  // equality is checked too.
  if (it == FTunes.end() || !SameText(it->Key, key)) return nullptr;
  return &*it;
}

void TBGM::Play(std::string_view key, bool loop, bool alt) {
  if (!FEnabled) return;
  FDevice.stop();
  if (key == "duskel" && alt) key = "duskel_a";
  const Tune* tune = FindKey(key);
  if (!tune) FatalExit("ＢＧＭキー「" + std::string(key) + "」が見つかりません");
  FDevice.nameTune(tune->Key);
  FDevice.read(tune->Bytes.data(), tune->Bytes.size());
  FDevice.setLoop(loop);
  FDevice.start();
}

void TBGM::FadeOut(int milliseconds) {
  if (FEnabled) FDevice.fadeOut(milliseconds);
}

void TBGM::Stop() {
  if (FEnabled) FDevice.stop();
}

bool TBGM::IsPlaying() { return FEnabled && FDevice.isStreaming(); }

}  // namespace vqx

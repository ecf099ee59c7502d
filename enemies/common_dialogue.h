// The typed dialogue pages the rival and the elder brother speak.
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/keys.h"

namespace vqx {

using TDialoguePages = std::vector<std::vector<std::u16string>>;

// The characters of a page's lines.
template <class TLines>
int DialogueChars(const TLines& lines) {
  int n = 0;
  for (const auto& line : lines) n += static_cast<int>(line.size());
  return n;
}

// The ticks page `page` takes to type at `ticksPerChar` a character (0 for no such page).
inline int DialoguePageTicks(const TDialoguePages& pages, int page, int ticksPerChar) {
  if (page < 0 || page >= static_cast<int>(pages.size())) return 0;
  return ticksPerChar * DialogueChars(pages[static_cast<size_t>(page)]);
}

// Arguments of TypeDialoguePage (turn): what of the attack key turns a complete page.
inline constexpr bool kTurnOnRelease = false;  // its release
inline constexpr bool kTurnOnPress = true;     // its going down

// One tick of a page that types in `total` ticks, `growth` more each tick. A complete page
// waits for the attack key (its release, or its going down with kTurnOnPress), or `pageWait`
// ticks at most; true when it turns (both counts start again from 0).
inline bool TypeDialoguePage(TGame& g, int total, int growth, int pageWait, int& charTicks, int& waited,
                             bool turn = kTurnOnRelease) {
  if (charTicks < total) {
    charTicks = std::min(total, charTicks + growth);
    return false;
  }
  ++waited;
  const bool key = turn == kTurnOnPress ? g.KeyPressed(kSlotAttack) : g.KeyReleased(kSlotAttack);
  if (!key && waited < pageWait) return false;
  charTicks = 0;
  waited = 0;
  return true;
}

// The dialogue band of page `page` typed `charTicks` far (nothing for no such page).
inline void DrawDialoguePage(TGame& g, const TDialoguePages& pages, int page, int charTicks, int ticksPerChar) {
  if (page < 0 || page >= static_cast<int>(pages.size())) return;
  const std::vector<std::u16string>& lines = pages[static_cast<size_t>(page)];
  int total = 0;
  g.DrawMessage(std::span<const std::u16string>(lines), static_cast<int>(lines.size()), charTicks, ticksPerChar, total);
}

}  // namespace vqx

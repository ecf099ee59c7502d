// The hit that the fortress machines share: no blink, their own colours run backward instead.
#pragma once

namespace vqx {

class TBoss;

// The damage (scaled by the hero's damage percent) unless the machine is invulnerable; at 0 HP
// it dies, otherwise it turns invulnerable and its palette `palette` starts backward.
void FortressMachineHit(TBoss& boss, int damage, const char* palette);

// Once a tick while drawn: the invulnerability runs down, and the palette `palette` starts
// backward again whenever the last change is over.
void FortressMachineHitColours(TBoss& boss, const char* palette);

}  // namespace vqx

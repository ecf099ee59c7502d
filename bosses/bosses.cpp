// The bosses' rows of the spawn makers and of the makers by class name: no boss class
// exists in the group, so both tables are empty.
#include "bosses/bosses.h"

namespace vqx {

TSpawnMakerRows BossSpawnMakers() { return {}; }
TObjectMakerRows BossObjectMakers() { return {}; }

}  // namespace vqx

// The stage layer's spawn makers: the items and the item robot of the key table.
#include "stage/spawn_makers.h"

#include "stage/item.h"
#include "stage/item_robot.h"

namespace vqx {

namespace {
// clang-format off
constexpr TSpawnMakerRow kStageMakers[] = {
  {"oneup",   MakeItem<TOneUp>},
  {"hpsmall", MakeItem<THPSmall>},
  {"hpbig",   MakeItem<THPBig>},
  {"wpsmall", MakeItem<TWPSmall>},
  {"wpbig",   MakeItem<TWPBig>},
  {"lifpot",  MakeItem<TLifpot>},
  {"ampot",   MakeItem<TAmpot>},
  {"omnipot", MakeItem<TOmnipot>},
  {"dplate",  MakeItem<TDplate>},
  {"aplate",  MakeItem<TAplate>},
  {"kplate",  MakeItem<TKplate>},
  {"oplate",  MakeItem<TOplate>},
  {"dj",      MakeItem<TDJ>},
  {"exit",    MakeItem<TExit>},
  {"eb",      MakeItem<TEB>},
  {"tomko",   MakeEnemy<TTomko>},
};
// clang-format on
}  // namespace

TSpawnMakerRows StageSpawnMakers() { return kStageMakers; }

}  // namespace vqx

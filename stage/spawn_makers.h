// Makers of the usual shapes, for the groups' {key, maker} rows (stage/factory.h), and the
// rows of the stage layer's own classes: the items and the item robot.
#pragma once

#include <cstdint>

#include "engine/game.h"
#include "stage/factory.h"

namespace vqx {

// An item (Game, X, Y, Hero, Kind, Slot): kind and slot are the row's two integers.
template <class T>
void MakeItem(TGame& game, const TSpawnArgs& a) {
  const int kind = a.IntArg(0), slot = a.IntArg(1);
  game.AddEnemyAttack(new T(&game, a.X, a.Y, game.FVoltaro, static_cast<uint8_t>(kind), slot));
}

// An enemy of the usual constructor (Game, X, Y, Dir, Hero).
template <class T>
void MakeEnemy(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new T(&game, a.X, a.Y, a.DirArg(), game.FVoltaro));
}

// An enemy without a direction (Game, X, Y, Hero).
template <class T>
void MakeFixedEnemy(TGame& game, const TSpawnArgs& a) {
  game.AddEnemy(new T(&game, a.X, a.Y, game.FVoltaro));
}

// An object created by class name, of the usual constructor (Game, X, Y, Dir, Hero).
template <class T>
TRealObj* MakeObject(TGame& game, int x, int y, uint8_t dir, TVoltaro* hero) {
  return new T(&game, x, y, dir, hero);
}

// The stage layer's rows: the fifteen items and the item robot.
TSpawnMakerRows StageSpawnMakers();

}  // namespace vqx

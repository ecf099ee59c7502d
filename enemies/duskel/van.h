// The castle's mid-boss TVan, the haunted van, with its shots TVanAt (a volley shot) and
// TVanAtRandom (a shot dropped while it floats, which bounces off sideways).
//
// It drops into its room from above (placed by the camera's limits, not by its spawn line),
// bounces toward the hero in two small hops and a big one, and then opens: either to fire
// three volleys of three shots or to float up raining shots, and closes again. It has two
// pools of health: the eyes, hit while it is closed (frame 0), and the body, hit while it is
// open (frames 4 and on); while it opens (frames 1-3) and on its bumper shots are turned
// away, as they are by its two invisible shields. Whichever pool runs out first decides its
// end: with the eyes gone it rams the right wall and breaks it open (column 191, rows 50-53);
// with the body gone it flees left and breaks the floor (columns 178-181, rows 54-55).
#pragma once

#include <cstdint>

#include "engine/object.h"
#include "stage/enemy.h"
#include "stage/enemy_attack.h"

namespace vqx {

class TGame;
class TVoltaro;

class TVan : public TEnemy {
 public:
  // The entries of its animation (made by the constructor).
  enum TEntry : int {
    eClosed = 0,   // held
    eOpening = 1,  // 1-4 opening, 5 open (held)
    eOpen = 5,
    eFloat = 10,     // 10-16 floating, 17 back to 10
    eFloatEnd = 18,  // held: coming down
    eVolley = 20,    // 20-25 the volleys (21, 23 and 25 fire), 26 held
    eVolleyEnd = 26,
    eClose = 30,  // 30-34 closing, 35 back to eClosed
    eClosed2 = 34,
    eWreck = 40,  // 40-45 closing after the body's destruction, 45 held
    eWreckShut = 45,
  };
  enum TMode : uint8_t { mArrive = 0, mBounce = 1, mVolley = 2, mFloat = 3, mDestroyed = 4 };
  // The cells its breaking rewrites, and where the bursts show.
  static constexpr int kWallColumn = 191, kWallFirstRow = 50, kWallLastRow = 53;
  static constexpr int kFloorFirstColumn = 178, kFloorLastColumn = 181, kFloorFirstRow = 54, kFloorLastRow = 55;
  // The overlay cells of its sheet: from (kOverlayX, kOverlayY), four cells side by side.
  static constexpr int kOverlayX = 384, kOverlayY = 256;

  TVan(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero);
  void Action() override;
  void Draw(uint8_t visible) override;
  void CheckSpawn() override {}
  void CheckDespawn() override {}
  void Die() override;
  void TakeDamage(int damage) override;
  bool BirdMayTarget() const override { return false; }

  uint8_t FMode = mArrive;
  int FEyeHP = 0;
  uint8_t FBodyDestroyed = 0;
  uint8_t FVisible = 1;
  double FMoveSpeed = 0;
  int FShieldAX = 28, FShieldY = 45;
  TRef<TTransparentRect> FShieldA, FShieldB;

 private:
  void Arrive();
  void Bounce();
  void Volley();
  void Float();
  void Destroyed();
  void StartBounce();
  void FaceHero();
  void SetHopSpeed();
  void SetBoxes();
  void PlaceShields();
  void FireVolleyShot(int n);
  void DropRandomShot();
  void Puff();
  void BreakWall();
  void BreakFloor();
  void Broken();
  // One step of the fall; true on the tick it lands.
  bool FallStep();
  int Frame() const;
  int HeroDistance() const;
  void SetEntry(int entry);
  bool LastTickOf(int entry) const;
};

// A volley shot: "van_at", 3 px a tick at its angle.
class TVanAt : public TGeneralEA {
 public:
  TVanAt(TGame* game, int x, int y, int angle, TVoltaro* hero);
};

// A shot dropped while the van floats: it falls, then once its speed reaches 14 it kicks up
// and flies off sideways. The hero's shield destroys it.
class TVanAtRandom : public TEAObj {
 public:
  TVanAtRandom(TGame* game, int x, int y, TVoltaro* hero);
  void Action() override;

  uint8_t FKicked = 0;
  int FSpeedXQ = 0;  // the sideways speed, quarter pixels a tick
};

}  // namespace vqx

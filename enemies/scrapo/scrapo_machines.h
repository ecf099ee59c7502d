// The scrap yard's machinery rooms: the elevator ride TElevatorController (scrolls the
// backdrop and keeps the exits shut until it arrives), the lifts TLiftSmall and TLiftBig
// (part of the map at rest, moving once the generator runs), the generator TDynamo (the
// thunder weapon switches it; it drives the lifts or the crane) and the room controller
// TCameraSetterS (the view's right limit by the hero's height).
#pragma once

#include <cstdint>

#include "enemies/scrapo/scrapo_tools.h"

namespace vqx {

class TVAObj;

class TElevatorController : public TEnemy {
 public:
  static constexpr int kRideTicks = 660;
  TElevatorController(TGame* game, int x, int y, uint8_t dir, TVoltaro* hero, int unused);
  void Action() override;
  void Respawn() override;
  void Draw(uint8_t visible) override { (void)visible; }
};

// The base of the two lifts.
class TLift : public TScrapoFixture {
 public:
  // The entries of its record's animation: at rest in eRest, moving from eMoving.
  enum TEntry : int { eRest = 0, eMoving = 1 };

  TLift(TGame* game, int x, int y, TVoltaro* hero, const char* name, int rows, uint8_t movesDown);
  void Action() override;
  void LandHero() override;
  void StopHeroHead() override;
  void BlockHeroLeft() override;
  void BlockHeroRight() override;
  bool Moving() const { return FAnimIndex != eRest; }
  // The generator starts it: moving, solid, and its map tiles freed when it is still at its
  // spawn point.
  void Start(uint8_t movesDown);
  void Stop() { scrapo::GoToEntry(*this, eRest); }

  uint8_t FMovesDown = 0;
  int FRows = 2;  // tile rows under it (two columns wide)

 protected:
  // Frees a map tile under it when the generator starts it.
  virtual bool FreesTile(int column, int row) const;
};

class TLiftSmall : public TLift {
 public:
  TLiftSmall(TGame* game, int x, int y, TVoltaro* hero, uint8_t movesDown);

 protected:
  bool FreesTile(int column, int row) const override;
};

class TLiftBig : public TLift {
 public:
  TLiftBig(TGame* game, int x, int y, TVoltaro* hero);
};

class TDynamo : public TScrapoFixture {
 public:
  // The entries of its record's animation: off in eOff (held); switching from eSwitch (a
  // loop, ten times); running from eRunning (a loop).
  enum TEntry : int { eOff = 0, eSwitch = 1, eRunning = 4 };
  static constexpr int kSwitchLoops = 10;
  static constexpr int kLiftSplitX = 2160;

  TDynamo(TGame* game, int x, int y, TVoltaro* hero);
  ~TDynamo() override;
  void Action() override;
  bool HitByShot(TVAObj* shot) override;
  void ShotArrived(TVAObj* shot) override;

  uint8_t FMagnets = 0;  // 0 it drives the lifts, 1 the crane
  uint8_t FShotDir = 0;
  uint8_t FWasRunning = 0;

 private:
  void SwitchCrane(bool on);
  void SwitchLifts(bool on);
};

class TCameraSetterS : public TCameraSetter {
 public:
  TCameraSetterS(TGame* game, TVoltaro* hero);
  void Action() override;
};

}  // namespace vqx

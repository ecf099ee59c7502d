// The digging crasher TDCrasher: a head and thirteen body segments that hop through the
// ground, peek out where the hero stands near its spawn height, break out diagonally, stand,
// sink back and start again. Only the head takes damage; the body turns shots back and
// hurts on contact. It dies segment by segment.
#pragma once

#include <array>
#include <cstdint>

#include "stage/enemy.h"

namespace vqx {

class TDCrasher : public TEnemy {
 public:
  static constexpr int kSegments = 13;
  static constexpr int kNoChannel = -100;
  enum TPhase : uint8_t { cpHop = 0, cpPeek = 1, cpBreakOut = 2, cpSink = 3, cpDying = 4 };
  // The entries of its own animation: digging in eDig (held); moving from eMove (a loop);
  // peeking in ePeek (held); looking round from eLook to eLookLast, then back to ePeek; the
  // lunges eLungeRight to eLungeRightHeld and eLungeLeft to eLungeLeftHeld.
  enum TEntry : int {
    eDig = 0, eMove = 1, ePeek = 4, eLook = 5, eLookLast = 13,
    eLungeRight = 15, eLungeRightHeld = 18, eLungeLeft = 19, eLungeLeftHeld = 21
  };

  TDCrasher(TGame* game, int x, int y, TVoltaro* hero);
  ~TDCrasher() override;
  void Action() override;
  void Draw(uint8_t visible) override;
  void Respawn() override;
  void CheckDespawn() override;
  bool TouchesHero() override;
  bool HitByShot(TVAObj* shot) override;
  void Die() override;

  // A segment's box, relative to its position.
  static constexpr TRect kSegmentBox{6, 7, 24, 25};

  uint8_t FPhase = cpHop;
  int FSoundChannel = kNoChannel;
  std::array<double, kSegments> FSegX{}, FSegY{};
  std::array<uint8_t, kSegments> FSegOut{};
  std::array<int, kSegments> FSegCount{}, FSegRow{};

 private:
  void Hop();
  void Peek();
  void BreakOut();
  void Sink();
  void Dying();
  void StartSound();
  void StopSound();
  // Every segment at the head and not out (with counts: counters and rows 0 as well).
  void ResetToHead(bool counts);
  void StartPeek();
  void StartHop(double x, uint8_t dir);
  bool HeroNearSpawnHeight() const;
  bool SegmentMeets(int i, const TRealObj& other, const TRect& box) const;
  void DrawSegment(int i, int srcX, int srcY) const;
};

}  // namespace vqx

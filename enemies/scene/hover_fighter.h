#pragma once
#include "enemies/paths/path.h"
#include "enemies/scene/ring_fighter.h"

// The big path fighter: always upright, it fires two fan bursts while it
// hovers, the first one turned by 45 degrees. 20 hit points, gem value 5.
class HoverFighter : public RingFighter {
 public:
  explicit HoverFighter(const Path* path);
  explicit HoverFighter(const Path& path) : HoverFighter(&path) {}

  void Update() override;
  void Draw(float t) override;
  void Fire(int n) override;
};

// Rest ticks of the two bursts.
constexpr int HoverFirstBurst = 15;
constexpr int HoverSecondBurst = 35;
constexpr int HoverBurstLanes = 6;
constexpr int HoverBurstFans = 4;

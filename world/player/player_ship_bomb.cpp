// The bomb button of PlayerShip: press, smart bomb, aim, throw, regrowth.
#include <cmath>

#include "engine/audio/sound_ids.h"
#include "world/effects/blast.h"
#include "world/effects/cross_hair.h"
#include "world/effects/explosion.h"
#include "world/effects/floating_text.h"
#include "world/effects/hit_spark.h"
#include "world/effects/thrown_option.h"
#include "world/player/player_ship.h"
#include "world/player/ship_option.h"

namespace {

// The cross-hair starts slow so that a quick tap does not fling it away.
constexpr f32 kSlowAimSpeed = 3.0f;
constexpr f32 kFastAimSpeed = 8.25f;
constexpr f32 kAimMinX = 16.0f;
constexpr f32 kAimMaxX = 304.0f;
constexpr f32 kAimMinY = 16.0f;
constexpr f32 kAimMaxY = 224.0f;
constexpr i32 kAimTickPeriod = 10;  // ticks between the aiming sounds

constexpr i32 kBlastRadiusPerPod = 100;
constexpr i32 kBlastBaseDamage = 40;
constexpr i32 kBlastDamagePerExtraPod = 30;
constexpr i32 kBombInvulnerableTicks = 5;  // the bullet that set off an auto-bomb is swept away meanwhile
// An auto-bomb shows a second text at the aim point only this far out.
constexpr f32 kAutoBombTextDistance = 48.0f;
constexpr const char* kAutoBombText = "AUTO-BOMB";

f32 Clamp(f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

void Play(int id) { ShipSoundPlayer(id, kSoundVolume); }

}  // namespace

void PlayerShip::UpdateBombAndThrow(bool bomb, Vec2 stick) {
  // A press takes the first pod there is; without one nothing starts.
  if (bomb && aimTicks == 0 && prevBomb == 0) {
    for (int i = 0; i < OptionSlots; ++i) {
      ShipOption* pod = options[i].Get();
      if (pod == nullptr) continue;
      new HitSpark(PositionPtr(pod->position), false);
      pod->dead = true;
      aimTicks = 1;
      crossHairPos = position;
      break;
    }
  }

  if (!bomb && aimTicks != 0) {
    if (aimTicks <= SmartBombAimTicks) {
      aimTicks = 0;
      SmartBomb(false);
    } else {
      aimTicks = 0;
      Play(SoundThrow);
      new ThrownOption(position, crossHairPos);
    }
  }

  if (aimTicks == 1) Play(SoundBombPress);

  if (aimTicks >= 1) {
    // The cross-hair moves against the stick.
    const f32 speed = aimTicks < SmartBombAimTicks ? kSlowAimSpeed : kFastAimSpeed;
    crossHairPos -= stick * speed;
    crossHairPos.x = Clamp(crossHairPos.x, kAimMinX, kAimMaxX);
    crossHairPos.y = Clamp(crossHairPos.y, kAimMinY, kAimMaxY);
    if (aimTicks >= SmartBombAimTicks) {
      // Made at the aim point rather than on the ship, so that its first
      // frame is drawn there and not on the way from the ship.
      if (crossHair == nullptr) crossHair = new CrossHair(crossHairPos);
      CrossHair* marker = crossHair.Get();
      if (marker != nullptr) {
        marker->previousPosition = marker->position;
        marker->SetPosition(crossHairPos);
      }
      if ((aimTicks - SmartBombAimTicks) % kAimTickPeriod == 0) Play(SoundAimTick);
    }
    ++aimTicks;
  } else {
    if (crossHair != nullptr) crossHair->dead = true;
    int emptySlot = -1;
    for (int i = OptionSlots - 1; i >= 0 && emptySlot < 0; --i)
      if (options[i] == nullptr) emptySlot = i;
    if (emptySlot < 0) {
      optionRegrowTimer = 0;
    } else if (++optionRegrowTimer >= OptionRegrowTicks) {
      optionRegrowTimer = 0;
      ShipOption* pod = new ShipOption(position, emptySlot);
      if (pod != nullptr) {
        pod->orbitAngle = FindOptionGap().value;
        options[emptySlot] = pod;
        Play(SoundOptionRegrown);
      }
    }
  }
  prevBomb = bomb ? 1 : 0;
}

void PlayerShip::SmartBomb(bool automatic) {
  i32 power = 1;  // the pod the press took
  for (int i = 0; i < OptionSlots; ++i) {
    ShipOption* pod = LiveOption(i);
    if (pod == nullptr) continue;
    new HitSpark(PositionPtr(pod->position), false);
    pod->dead = true;
    ++power;
  }
  optionRegrowTimer = 0;
  if (invulnerableTicks < kBombInvulnerableTicks) invulnerableTicks = kBombInvulnerableTicks;
  Play(SoundSmartBomb);
  new Blast(position, power * kBlastRadiusPerPod, (power - 1) * kBlastDamagePerExtraPod + kBlastBaseDamage);
  new Explosion(BombFlashScale, PositionPtr(position));
  if (automatic) {
    if (aimTicks >= SmartBombAimTicks && (position - crossHairPos).Length() > kAutoBombTextDistance) {
      new FloatingText(kAutoBombText, &crossHairPos);
    }
    new FloatingText(kAutoBombText, PositionPtr(position));
  }
}

Angle PlayerShip::FindOptionGap() {
  Angle result;
  f32 best = -1.0f;
  for (int i = OptionSlots - 1; i >= 0; --i) {
    const ShipOption* pod = LiveOption(i);
    if (pod == nullptr) continue;
    if (best < 0.0f) result = Angle(f32(double(pod->orbitAngle) + double(kPi)));
    for (int j = i - 1; j >= 0; --j) {
      const ShipOption* other = LiveOption(j);
      if (other == nullptr) continue;
      const Angle d = Angle::Raw(pod->orbitAngle) - Angle::Raw(other->orbitAngle);
      const f32 gap = std::fabs(d.value);
      if (gap > best) {
        best = gap;
        result = Angle::Raw(other->orbitAngle) + (d / 2).value;
      }
    }
  }
  return result;
}

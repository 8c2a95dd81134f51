#include "world/effects/thrown_option.h"

#include "engine/audio/sound.h"
#include "engine/audio/sound_ids.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/collision.h"
#include "world/core/object_manager.h"
#include "world/effects/explosion.h"
#include "world/effects/gem.h"

namespace {

constexpr double kPixelsPerFlightTick = 10.0;
constexpr i32 kMinFlightTicks = 1;
constexpr i32 kMaxFlightTicks = 20;
constexpr int kPodFrame = 1;

// The reach of the burst's gem sweep; built before main like the shared
// shapes, and never freed.
const CollisionShape* const GemSweepShape = new CollisionShape(ThrownOptionGemReach);

// Enemies found by the burst, kept apart from CollisionResults: their
// damage handling may run queries of its own.
GameObject* Struck[CollisionResultsReserved];

}  // namespace

ThrownOption::ThrownOption(const Vec2& from, const Vec2& to) : GameObject(from, 0.0f) {
  start = from;
  target = to;
  order = DrawOrderThrownOption;
  group = GroupOptions;
  SetShape(ThrownOptionShape);
}

i32 ThrownOption::FlightTicks() const {
  // The distance as the game's vectors keep it, rounded to f32.
  const double ticks = double((target - start).Length()) / kPixelsPerFlightTick;
  // Clamped before the truncation, so no distance can overflow it.
  if (!(ticks >= double(kMinFlightTicks))) return kMinFlightTicks;
  if (ticks >= double(kMaxFlightTicks)) return kMaxFlightTicks;
  return i32(ticks);
}

void ThrownOption::Update() {
  GameObject::Update();
  const i32 n = FlightTicks();
  if (age > n) {
    new Explosion(BombFlashScale, PositionPtr(position));
    PlaySound(SoundBurst, kSoundVolume);
    if (TheObjectManager != nullptr) {
      for (const CollisionPair& p :
           TheObjectManager->Query(this, GemSweepShape, PositionPtr(position), &angle, GroupGems, false, -1)) {
        Gem* gem = static_cast<Gem*>(p.other);  // group 7 holds gems only
        if (gem->dead || gem->homing) continue;
        gem->homing = 1;
        gem->kind = GemThrownOption;
      }
      const Array<CollisionPair>& hits =
          TheObjectManager->Query(this, Circle24Shape, PositionPtr(position), &angle, GroupEnemies, false, -1);
      i32 count = 0;
      for (const CollisionPair& p : hits) {
        if (count < CollisionResultsReserved) Struck[count++] = p.other;
      }
      for (i32 i = 0; i < count; ++i) Struck[i]->TakeDamage(ThrownOptionDamage, DamageThrownOption);
    }
    dead = true;
  } else {
    // Ease-out: at the start on the first update, at the target on update n + 1.
    const double k = double(n - age) / double(n);
    SetPosition(start + (target - start) * f32(1.0 - k * k));
  }
  ++age;
}

const SpriteFrame* ThrownOption::Frame() { return FrameAt(ShipSprites, kPodFrame); }

void ThrownOption::Draw(float t) {
  if (const SpriteFrame* frame = Frame()) frame->DrawPlain(DrawPosition(t), DrawAngle(t), 1.0f);
}

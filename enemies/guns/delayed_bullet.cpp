#include "enemies/guns/delayed_bullet.h"

#include "engine/graphics/sprite_sets.h"

namespace {

// Column of EnemyBulletSprites that holds the muzzle flash.
constexpr i32 kFlashColumn = 10;
constexpr i32 kFlashFrames = 3;

}  // namespace

void DelayedBullet::Update() {
  if (age < WaitTicks) {
    ++age;
    return;
  }
  GameObject::Update();
  SetPosition(position + velocity);
  ++age;
  CullIfLeaving(velocity);
}

void DelayedBullet::Draw(float t) {
  // Half a tick ahead, like every bullet.
  const f32 ahead = t + 0.5f;
  if (age < WaitTicks) {
    // Down the rows of the flash column: four rows of count / 4 columns.
    const i32 row = (age % kFlashFrames) * EnemyBulletSprites.count / 4;
    const SpriteFrame* flash = FrameAt(EnemyBulletSprites, row + kFlashColumn);
    if (flash != nullptr) flash->DrawPlain(position, angle.value, 1.0f);
    return;
  }
  const SpriteFrame* frame = FrameAt(EnemyBulletSprites, type != nullptr ? type->spriteColumn : 0);
  if (frame != nullptr) frame->DrawPlain(DrawPosition(ahead), angle.value, 1.0f);
}

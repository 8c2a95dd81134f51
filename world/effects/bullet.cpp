#include "world/effects/bullet.h"

#include <cmath>

#include "engine/core/angle.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/collision.h"
#include "world/core/game.h"

namespace {

// Bullets whose culling margin is not given by a shape.
constexpr i32 kShapelessMargin = 32;
// A bullet shows its type's next column during its first ticks.
constexpr i32 kMuzzleTicks = 5;

bool DrawnTurned(int column) {
  switch (column) {
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
      return true;
    default:
      return false;
  }
}

// Shared by both bursts: the draw order (heading only for a bullet that
// could be made, then the speed factor every turn) is what demos replay.
void FireSpreadAtPlayer(const Vec2& position, const BulletType* type, int count, f32 spread, f32 speedLo,
                        f32 speedHi) {
  const Vec2 target = TheGame != nullptr ? TheGame->playerPos : Vec2();
  const Vec2 d = target - position;
  const f32 aim = f32(std::atan2(double(d.x), -double(d.y)));
  for (int i = 0; i < count; ++i) {
    // Allocated apart from the construction: the heading is drawn only
    // when there is a bullet to give it to.
    void* block = Bullet::operator new(sizeof(Bullet));
    Bullet* bullet = nullptr;
    if (block != nullptr) {
      const f32 jitter = RandomRange(-1.0f, 1.0f);
      const f32 heading = NormalizeAngle(f32(double(aim) + double(jitter) * double(spread)));
      bullet = new (block) Bullet(type, &position, heading);
    }
    const f32 factor = RandomRange(speedLo, speedHi);
    if (bullet != nullptr) bullet->velocity = bullet->velocity * factor;
  }
}

}  // namespace

Bullet* FireRandomHeading(const BulletType* type, const Vec2& position) {
  void* block = Bullet::operator new(sizeof(Bullet));
  if (block == nullptr) return nullptr;
  const f32 heading = RandomRange(-kPi, kPi);
  return new (block) Bullet(type, &position, heading);
}

GameObject* BulletOwnerFor(GameObject* current) {
  GameObject* o = current;
  while (o != nullptr && o->group == GroupEnemyBullets) o = static_cast<Bullet*>(o)->owner.Get();
  return o;
}

Bullet::Bullet(const BulletType* bulletType, const Vec2* at, float heading) : GameObject(*at, heading) {
  type = bulletType;
  owner = BulletOwnerFor(TheGame != nullptr ? TheGame->currentObject : nullptr);
  group = GroupEnemyBullets;
  const f32 speed = type != nullptr ? type->speed : 0.0f;
  order = DrawOrderBullet + (type != nullptr ? type->orderOffset : 0);
  velocity = angle.Rotate(Vec2(0.0f, -speed));
  SetShape(type != nullptr ? type->shape : nullptr);
}

Bullet::~Bullet() { owner = nullptr; }

void Bullet::Update() {
  previousPosition = position;
  previousAngle = angle;
  SetPosition(position + velocity);
  ++age;
  CullPastEdge();
}

void Bullet::CullPastEdge() {
  // Only the edge the bullet moves towards: one standing still, or coming
  // in from outside, stays.
  const double m = shape != nullptr ? double(i32(shape->boundRadius)) : double(kShapelessMargin);
  const double x = position.x;
  const double y = position.y;
  if ((velocity.x > 0 && x > double(PlayfieldMax.x) + m) || (velocity.y > 0 && y > double(PlayfieldMax.y) + m) ||
      (velocity.x < 0 && x < double(PlayfieldMin.x) - m) || (velocity.y < 0 && y < double(PlayfieldMin.y) - m)) {
    dead = true;
  }
}

namespace {

// A young bullet shows its type's next column, its muzzle look.
i32 ShownColumn(const BulletType* type, i32 age) {
  i32 column = type != nullptr ? type->spriteColumn : 0;
  if (column == 1 && age < kMuzzleTicks) column = 2;
  if (column == 0 && age < kMuzzleTicks) column = 1;
  return column;
}

}  // namespace

const SpriteFrame* Bullet::Frame() const {
  // Four animation rows; the serial puts neighbours out of step.
  const i32 phase = i32((u32(age) + serial) % 4u);
  const i32 n = EnemyBulletSprites.count;
  return FrameAt(EnemyBulletSprites, phase * n / 4 + ShownColumn(type, age));
}

void Bullet::Draw(float t) {
  const SpriteFrame* frame = Frame();
  if (frame == nullptr) return;
  const f32 ahead = f32(double(t) + 0.5);
  const f32 a = DrawnTurned(ShownColumn(type, age)) ? DrawAngle(ahead) : 0.0f;
  frame->DrawPlain(DrawPosition(ahead), a, 1.0f);
}

void Bullet::TakeDamage(int, int) { dead = true; }

void FireAimedBurst(const Vec2* position) {
  const int count = HardMode() ? 10 : 6;
  FireSpreadAtPlayer(*position, BulletTypes[8], count, 0.4f, 0.85f, 1.1f);
}

void FireBurst(const Vec2* position, const BulletType* type, int count, float spread, float speedJitter) {
  FireSpreadAtPlayer(*position, type, count, spread, f32(1.0 - double(speedJitter)), f32(1.0 + double(speedJitter)));
}

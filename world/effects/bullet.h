#pragma once
#include "engine/core/types.h"
#include "engine/core/vec2.h"
#include "engine/core/weak_ref.h"
#include "world/core/game_object.h"
#include "world/effects/bullet_type.h"

struct SpriteFrame;

// An enemy bullet: group 2, straight flight at a constant velocity, gone
// once past the playfield edge it is heading for. Every object of group 2
// is a Bullet (or derived from one): the gem conversion relies on it.
// Subclasses (the player's shot, special bullets) keep the fields, the
// constructor and TakeDamage.
class Bullet : public GameObject {
 public:
  // Owner: the object being updated (Game::currentObject), or, when that is
  // itself an enemy bullet, the first object up its chain of owners that is
  // not one; none outside a world step. Creators may change velocity, group
  // or order afterwards, before the next merge.
  Bullet(const BulletType* type, const Vec2* position, float heading);
  Bullet(const BulletType* type, const Vec2& position, float heading) : Bullet(type, &position, heading) {}
  ~Bullet() override;

  void Update() override;
  // Half a tick ahead of the interpolated state.
  void Draw(float t) override;
  // The frame Draw shows now; null when the sprite set lacks it.
  const SpriteFrame* Frame() const;
  // Any hit kills a bullet, whatever its amount and kind.
  void TakeDamage(int amount, int kind) override;
  // Dead once past the playfield edge it is heading for, by the margin of
  // its shape's bound (32 without a shape).
  void CullPastEdge();

  WeakRef<GameObject> owner;  // null when there was none or it is gone
  const BulletType* type = nullptr;
  Vec2 velocity;  // pixels per tick
  i32 age = 0;    // ticks lived
};

// The owner a bullet made now would get: `current`, or the first object
// up the owner chain of enemy bullets that is not one (null if the chain
// ends in a destroyed owner).
GameObject* BulletOwnerFor(GameObject* current);

// Six bullets of type 8 (ten in hard mode) at the player, within 0.4 of the
// aim, speeds x 0.85..1.1. Random draws per turn: heading (only when the
// bullet could be made), then the speed factor (always).
void FireAimedBurst(const Vec2* position);
// One bullet with a heading drawn from RandomRange (-pi, pi); the heading
// is drawn only when there is a bullet to give it to.
Bullet* FireRandomHeading(const BulletType* type, const Vec2& position);
inline void FireAimedBurst(const Vec2& position) { FireAimedBurst(&position); }

// The same with the type, the count, the spread of the heading and the
// speed factor 1 +- speedJitter given.
void FireBurst(const Vec2* position, const BulletType* type, int count, float spread, float speedJitter);
inline void FireBurst(const Vec2& position, const BulletType* type, int count, float spread, float speedJitter) {
  FireBurst(&position, type, count, spread, speedJitter);
}

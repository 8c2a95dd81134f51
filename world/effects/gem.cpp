#include "world/effects/gem.h"

#include <cstdint>

#include "engine/core/random.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/effects/bullet.h"

// A gem is rebuilt in the storage of the bullet it replaces.
static_assert(sizeof(Gem) <= sizeof(Bullet), "a gem must fit in a bullet's storage");

namespace {

constexpr i16 kLieTicks = 15;        // a dropped gem lies this long before it falls
constexpr double kFallSpeed = 0.75;  // pixels per tick
constexpr f32 kFallMargin = 16.0f;   // below the playfield before it is gone
constexpr double kHomingGain = 0.65;  // pixels per tick gained towards the ship
constexpr f32 kHomingTopSpeed = 12.0f;
constexpr i16 kWaitTicksPerKind = 10;  // kind 1 waits 10 ticks, kind 2 20

GameObject* BulletOwner(GameObject* o) { return static_cast<Bullet*>(o)->owner.Get(); }

}  // namespace

Gem::Gem(const Vec2& at, int gemKind, int gemValue) : GameObject(at, 0.0f) {
  kind = i16(gemKind);
  value = i16(gemValue);
  order = DrawOrderGem + gemValue;
  group = GroupGems;
  SetShape(GemShape);
  if (kind == GemThrownOption) homing = 1;
}

void Gem::TakeDamage(int, int) { SetShape(nullptr); }

void Gem::Update() {
  previousPosition = position;
  previousAngle = angle;
  if (shape == nullptr) {
    dead = true;
    return;
  }
  // Saturates: a gem hovering on a dead ship's last position must not wrap
  // round into its first ticks again.
  if (age < INT16_MAX) ++age;

  if (!homing) {
    velocity = Vec2();
    if (age > kLieTicks && kind == GemDropped) {
      SetPosition(Vec2(position.x, f32(double(position.y) + kFallSpeed)));
      if (double(position.y) - kFallMargin > double(PlayfieldMax.y)) dead = true;
    }
    return;
  }

  if ((kind == GemThrownOption || kind == GemBossBullet) && velocity.x == 0.0f && velocity.y == 0.0f &&
      age <= kWaitTicksPerKind * kind) {
    return;
  }
  const Vec2 target = TheGame != nullptr ? TheGame->playerPos : Vec2();
  Vec2 dir = target - position;
  const f32 length = dir.Length();
  if (length != 0.0f) dir = dir / length;
  // Speed along the new direction: turns at once, brakes after overshooting.
  f32 speed = f32(double(dir.x) * double(velocity.x) + double(dir.y) * double(velocity.y) + kHomingGain);
  if (speed >= kHomingTopSpeed) speed = kHomingTopSpeed;
  velocity = dir * speed;
  SetPosition(position + velocity);
}

const SpriteFrame* Gem::Frame() const {
  const u32 a = u32(age);
  i32 index;
  if (kind == GemBossBullet) {
    // A short sparkle every 16 ticks, out of step between gems, after a
    // few ticks of the birth frame.
    i32 s = 0;
    if ((a + serial) % 16u < 2u) s = 2;
    if (a + serial % 4u < 7u) s = 1;
    index = 4 + s;
  } else {
    index = (a % 32u < 3u ? 1 : 0) + (value != 1 ? 2 : 0);
  }
  return FrameAt(GemSprites, index);
}

void Gem::Draw(float t) {
  if (const SpriteFrame* frame = Frame()) frame->DrawPlain(DrawPosition(t), 0.0f, 1.0f);
}

void ConvertBulletsToGems(GameObject* owner) {
  if (TheObjectManager != nullptr) TheObjectManager->ConvertGroupToGems(GroupEnemyBullets, owner);
}

namespace {

// Rebuilds entry i of `list` (a live bullet) as a gem in its own storage,
// keeping its entry in the ordered list; the gem is updated at the
// bullet's turn of this step. When no gem can be made the bullet simply
// vanishes, as the pending ones do. True when entry i was taken out of the
// list (another entry moved there); *made is the gem, or null.
bool RebuildAsGem(ObjectManager& manager, Array<GameObject*>& list, i32 i, int kind, Gem** made) {
  *made = nullptr;
  GameObject* o = list[i];
  Array<GameObject*>& gems = manager.groups[GroupGems];
  // The object running now cannot be rebuilt under its own feet, and a
  // full gem list cannot take the gem: decided before anything is torn down.
  const bool running = TheGame != nullptr && TheGame->currentObject == o;
  if (running || gems.count >= ObjectManager::MaxGroupObjects || !gems.Reserve(gems.count + 1)) {
    o->dead = true;
    return false;
  }
  const Vec2 at = o->position;
  // Out of its group by swap-remove: the last entry moves to i.
  manager.RemoveFromGroup(o);
  o->~GameObject();  // clears its weak references and releases its owner

  Gem* gem = new (static_cast<void*>(o)) Gem(at, kind, 1);
  // Merged already, through the bullet's entry: never a second time. A gem
  // the pending list had no room for is dead and filed nowhere; the step
  // deletes it at its turn.
  if (manager.DropPending(gem)) {
    manager.AddToGroup(gem);
    *made = gem;
  }
  return true;
}

}  // namespace

void ObjectManager::ConvertGroupToGems(int group, GameObject* owner) {
  // Only enemy bullets are ever converted: the owner test reads them as
  // bullets, and a gem is only known to fit in a bullet's storage.
  if (group != GroupEnemyBullets) return;
  Array<GameObject*>& list = groups[group];
  if (owner == nullptr) {
    // Bullets fired this very tick vanish.
    for (GameObject* o : pending) {
      if (o->group == group) o->dead = true;
    }
    for (i32 i = list.count - 1; i >= 0; --i) {
      if (list[i]->dead) continue;
      Gem* gem;
      RebuildAsGem(*this, list, i, GemBossBullet, &gem);
      if (gem != nullptr) gem->homing = 1;
    }
    return;
  }
  for (GameObject* o : pending) {
    if (o->group == group && BulletOwner(o) == owner) o->dead = true;
  }
  for (i32 i = 0; i < list.count;) {
    GameObject* o = list[i];
    Gem* gem;
    if (!o->dead && BulletOwner(o) == owner && RebuildAsGem(*this, list, i, GemThrownOption, &gem)) {
      continue;  // the swap-remove moved another entry to i
    }
    ++i;
  }
}

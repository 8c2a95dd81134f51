#include "world/player/player_ship.h"

#include <cstdio>

#include "engine/audio/music.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_ids.h"
#include "engine/core/random.h"
#include "engine/graphics/sprite_sets.h"
#include "world/core/collision.h"
#include "world/core/game.h"
#include "world/core/object_manager.h"
#include "world/effects/cross_hair.h"
#include "world/effects/debris.h"
#include "world/effects/explosion.h"
#include "world/effects/floating_text.h"
#include "world/effects/gem.h"
#include "world/effects/player_bullet.h"
#include "world/level/pending_screens.h"
#include "world/player/ship_option.h"

void (*ShipSoundPlayer)(int id, int volume) = PlaySound;

namespace {

const Vec2 kStartPosition(160, 200);

// Orbit speed of the pods, radians per tick, by how many are left.
constexpr f32 kOrbitSpeedOne = 0.1f;
constexpr f32 kOrbitSpeedTwo = 0.06f;
constexpr f32 kOrbitSpeedThree = 0.04f;
constexpr f32 kCoincidentPodGap = 0.01f;  // two pods on one spot still push apart
constexpr int kSpacingDivisor = 100;

// Level 2 ends by flying the ship off the top; its pods close in on it.
constexpr i32 kClosingLevel = 2;
constexpr double kClosingHeight = 120.0;

constexpr f32 kMoveSpeed = 2.75f;  // pixels per tick at full stick
constexpr f32 kShipMargin = 8.0f;

// Fire cadence: a volley every kVolleyPeriod ticks; a press (re)starts the
// count in the running phase so that tapping cannot fire faster.
constexpr i32 kVolleyPeriod = 6;
constexpr i32 kPressCount = 12;

struct ShotOffset {
  f32 x;
  f32 y;
};
// The volley pattern: shots of each step, offsets from the ship.
constexpr int kVolleySteps = 3;
constexpr int kMaxVolleyShots = 2;
struct Volley {
  int count;
  ShotOffset shots[kMaxVolleyShots];
};
constexpr Volley kVolleys[kVolleySteps] = {
    {1, {{0, -12}, {0, 0}}},
    {2, {{-7, -12}, {7, -12}}},
    {2, {{-14, -12}, {14, -12}}},
};

constexpr f32 kMagnetRadius = 40.0f;
constexpr f32 kWreckMagnetRadius = 999.0f;  // the wreck takes every homing gem
constexpr f32 kPickupDistance = 12.0f;      // closer is collected, farther starts homing
constexpr i32 kBossGemPoints = 2;
constexpr u32 kChainColour = 0x20f020;
constexpr u32 kReleasedChainColour = 0x00c000;
constexpr i32 kChainTextReleaseFrames = 10;  // a chain text this close to its end lets go
constexpr i32 kReleasedChainFrames = 30;
const Vec2 kChainTextOffset(24, 4);

constexpr f32 kDeathExplosionScale = 2.0f;
constexpr int kDeathDebris = 20;
constexpr int kDeathDebrisKind = 6;
constexpr i32 kDeathDebrisOrder = DrawOrderBlast;  // over the explosions
constexpr int kGameOverMusicFadeMs = 5000;

constexpr int kShipFrame = 0;
constexpr int kAimingShipFrame = 5;

// Shapes of the ship's own queries, made before main and kept for the run.
CollisionShape* const BulletSweepShape = new CollisionShape(4.0f);
CollisionShape* const MagnetShape = new CollisionShape(kMagnetRadius);
CollisionShape* const WreckMagnetShape = new CollisionShape(kWreckMagnetRadius);

f32 Clamp(f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

void Play(int id) { ShipSoundPlayer(id, kSoundVolume); }

}  // namespace

PlayerShip::PlayerShip(bool invulnerable) : GameObject(kStartPosition, 0.0f) {
  order = DrawOrderPlayerShip;
  SetShape(PlayerShape);
  group = GroupPlayerShip;
  invulnerableTicks = invulnerable ? RespawnInvulnerableTicks : 0;
  TheGame->playerPos = kStartPosition;
  ++TheGame->liveShips;
  for (int i = 0; i < OptionSlots; ++i) {
    // A pod that cannot be made leaves its slot empty, to regrow later.
    options[i] = new ShipOption(position, i);
  }
}

PlayerShip::~PlayerShip() {
  for (WeakRef<ShipOption>& pod : options) pod = nullptr;
  crossHair = nullptr;
  chainText = nullptr;
}

ShipOption* PlayerShip::LiveOption(int slotIndex) const {
  ShipOption* pod = options[slotIndex].Get();
  return pod != nullptr && !pod->dead ? pod : nullptr;
}

int PlayerShip::LiveOptionCount() const {
  int n = 0;
  for (int i = 0; i < OptionSlots; ++i)
    if (LiveOption(i) != nullptr) ++n;
  return n;
}

void PlayerShip::Update() {
  GameObject::Update();
  Game& game = *TheGame;
  // Exactly one state per tick of a live ship: a demo replays only so.
  const ControlState* input = deathTicks == 0 ? GetControlState() : nullptr;
  // The recording was cut or ran out: the manager is ending the demo.
  if (game.demoPlaying && ReplayCursor < 0) return;

  const int n = LiveOptionCount();
  const f32 orbitSpeed = n <= 1 ? kOrbitSpeedOne : (n == 2 ? kOrbitSpeedTwo : kOrbitSpeedThree);
  bool fire = false;
  if (game.scriptedInput) {
    fire = (game.scriptedButtons & ButtonFire) != 0;
  } else if (input != nullptr) {
    fire = (input->buttons & ButtonFire) != 0;
  }
  for (int i = 0; i < OptionSlots; ++i) {
    ShipOption* pod = LiveOption(i);
    if (pod == nullptr) continue;
    i32 r = pod->OrbitRadius();
    pod->UpdateOption(position, deathTicks == 0 && fire && r == ShipOption::FullRadius);
    pod->orbitAngle = NormalizeAngle(f32(double(pod->orbitAngle) + double(orbitSpeed)));
    if (game.scriptedInput && double(position.y) < kClosingHeight && game.level % 20 == kClosingLevel) {
      r = i32(double(r) * double(position.y) / kClosingHeight);
    }
    // From the ship's position before its move: the pods trail by a tick.
    pod->SetPosition(position + Angle::Raw(pod->orbitAngle).ToVector(f32(r)));
  }

  // Each pod is pushed away from the others by the arc still missing to
  // the point opposite each; later pods see the earlier ones' new angles.
  for (int i = 0; i < OptionSlots; ++i) {
    ShipOption* pod = LiveOption(i);
    if (pod == nullptr) continue;
    Angle push;
    for (int j = 0; j < OptionSlots; ++j) {
      ShipOption* other = j != i ? LiveOption(j) : nullptr;
      if (other == nullptr) continue;
      f32 d = NormalizeAngle(f32(double(pod->orbitAngle) - double(other->orbitAngle)));
      if (d == 0.0f) d = kCoincidentPodGap;
      const f32 opposite = d > 0.0f ? kPi : -kPi;
      push = push + NormalizeAngle(f32(double(opposite) - double(d)));
    }
    pod->orbitAngle = (Angle::Raw(pod->orbitAngle) + (push / kSpacingDivisor).value).value;
  }

  if (deathTicks == 0) {
    Control(input);
    return;
  }
  CollectGems(true);
  if (crossHair != nullptr) crossHair->dead = true;
  if (++deathTicks >= DeathTicks) {
    ReleaseChainText();
    dead = true;
  }
}

void PlayerShip::Control(const ControlState* input) {
  Game& game = *TheGame;
  game.playerPos = position;

  static const ControlState kNoInput = {0, 0, 0, 0, 0};
  if (input == nullptr) input = &kNoInput;
  const u32 buttons = game.scriptedInput ? game.scriptedButtons : u32(input->buttons);
  const bool fire = (buttons & ButtonFire) != 0;
  const bool bomb = (buttons & ButtonSpecial) != 0;
  const Vec2 stick = game.scriptedInput ? game.scriptedStick
                                        : Vec2(f32(double(input->stickX) / 127.0), f32(double(input->stickY) / 127.0));

  game.syncSeed = MixSyncSeed(game.syncSeed, stick, fire ? 1u : 0u, bomb ? 1u : 0u);

  UpdateBombAndThrow(bomb, stick);
  if (invulnerableTicks != 0) --invulnerableTicks;

  if (fire || fireCounter > 0) {
    if (fire && !prevFire) fireCounter = fireCounter % kVolleyPeriod + kPressCount;
    if (fireCounter % kVolleyPeriod == 0) {
      if (fireCounter == 0) fireCounter = kPressCount;
      Fire();
    }
  }
  if (fireCounter > 0) {
    --fireCounter;
    if (fireCounter == 0 && !fire) volleyStep = 0;
  }
  prevFire = fire;

  SetPosition(position + stick * kMoveSpeed);
  // The level-complete fly-out steers the ship off the screen.
  if (!game.scriptedInput || game.tutorialMode) {
    SetPosition(
        Vec2(Clamp(position.x, f32(double(PlayfieldMin.x) + kShipMargin), f32(double(PlayfieldMax.x) - kShipMargin)),
             Clamp(position.y, f32(double(PlayfieldMin.y) + kShipMargin), f32(double(PlayfieldMax.y) - kShipMargin))));
  }

  if (invulnerableTicks != 0) {
    const Array<CollisionPair>& hits =
        TheObjectManager->QueryShape(BulletSweepShape, PositionPtr(position), &angle, GroupEnemyBullets, false, -1);
    for (const CollisionPair& hit : hits) hit.other->dead = true;
  }

  CollectGems(false);

  FloatingText* text = chainText.Get();
  if (text != nullptr) {
    if (text->framesLeft <= kChainTextReleaseFrames) {
      ReleaseChainText();
    } else {
      text->SetPosition(position + kChainTextOffset);
    }
  }
}

void PlayerShip::Fire() {
  if (aimTicks != 0) return;
  Play(SoundShot);
  const Volley& volley = kVolleys[volleyStep % kVolleySteps];
  for (int i = 0; i < volley.count; ++i) {
    const Vec2 at = position + Vec2(volley.shots[i].x, volley.shots[i].y);
    new PlayerBullet(at, 0.0f, false);
  }
  ++volleyStep;
}

void PlayerShip::CollectGems(bool all) {
  const Array<CollisionPair>& found = TheObjectManager->QueryShape(all ? WreckMagnetShape : MagnetShape,
                                                                   PositionPtr(position), &angle, GroupGems, false, -1);
  Game& game = *TheGame;
  for (const CollisionPair& pair : found) {
    Gem* gem = static_cast<Gem*>(pair.other);
    if (all && !gem->homing) continue;
    if ((position - gem->position).Length() >= kPickupDistance) {
      gem->homing = 1;
      continue;
    }
    if (deathTicks == 0) Play(SoundPickup);
    if (gem->kind == GemBossBullet) {
      game.AddScore(kBossGemPoints);
    } else {
      const i32 v = gem->value;
      game.AddScore(v);
      game.multiplier += v;
      Vec2 at = gem->previousPosition;
      FloatingText* old = chainText.Get();
      if (old == nullptr) {
        chainSum = v;
      } else {
        chainSum += v;
        at = old->position;
        old->dead = true;
      }
      char label[16];
      std::snprintf(label, sizeof label, "+%d", chainSum);
      FloatingText* text = new FloatingText(label, &at);
      if (text != nullptr) text->colour = kChainColour;
      chainText = text;
    }
    gem->TakeDamage(1, DamageHit);
  }
}

void PlayerShip::ReleaseChainText() {
  FloatingText* text = chainText.Get();
  if (text == nullptr) return;
  text->framesLeft = kReleasedChainFrames;
  text->colour = kReleasedChainColour;
  chainText = nullptr;
}

void PlayerShip::Die() {
  Game& game = *TheGame;
  Play(SoundShipDeath);
  new Explosion(kDeathExplosionScale, PositionPtr(position));
  // The draws of every piece, in this order, are part of what a demo
  // replays; a piece that cannot be made skips those after its creation.
  for (int i = 0; i < kDeathDebris; ++i) {
    const Angle heading(RandomRange(0.0f, kTwoPi));
    const f32 speed = RandomRange(1.0f, 6.5f);
    Debris* piece = new Debris(position, heading.ToVector(speed), kDeathDebrisKind);
    if (piece == nullptr) continue;
    piece->phase = f32(Random() % 12u);
    Random();
    piece->angle = Angle(f32(double(Random() % 32u) * double(kPi) / 16.0));
    piece->age = i32(Random() % 32u);
    f32 spin = RandomRange(0.2f, 0.7f);
    if (piece->serial & 1u) spin = -spin;
    piece->spin = spin;
    piece->order = kDeathDebrisOrder;
  }
  deathTicks = 1;

  TheObjectManager->KillGroup(GroupPlayerShots);
  optionRegrowTimer = 0;
  TheObjectManager->KillGroup(GroupOptions);
  for (WeakRef<ShipOption>& pod : options) {
    if (pod != nullptr) pod->dead = true;
    pod = nullptr;
  }
  --game.lives;
  --game.liveShips;
  if (game.lives < 0) {
    TheObjectManager->KillGroup(GroupPlayerShots);
    TheObjectManager->KillGroup(GroupOptions);
    if (!game.demoPlaying) {
      CreateGameOverScreen(false);
      FadeOutMusic(kGameOverMusicFadeMs);
    }
  }
}

bool PlayerShip::IsHit() {
  if (shape == nullptr) return false;
  return TheObjectManager->QueryObject(this, GroupEnemyBullets, false, 1).count > 0;
}

void PlayerShip::Withdraw() {
  for (WeakRef<ShipOption>& pod : options) {
    if (pod != nullptr) pod->dead = true;
    pod = nullptr;
  }
  if (!dead) --TheGame->liveShips;
  dead = true;
}

i32 PlayerShip::ShownFrame() const {
  if (deathTicks != 0) return -1;
  // Blinks while invulnerable; a paused picture shows it.
  if ((invulnerableTicks & 1) != 0 && !TheGame->paused) return -1;
  return aimTicks >= 1 && aimTicks < SmartBombAimTicks ? kAimingShipFrame : kShipFrame;
}

void PlayerShip::Draw(float t) {
  const i32 index = ShownFrame();
  if (index < 0) return;
  const SpriteFrame* frame = FrameAt(ShipSprites, index);
  if (frame != nullptr) frame->DrawPlain(DrawPosition(t), DrawAngle(t), 1.0f);
}

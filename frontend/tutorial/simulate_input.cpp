/*
 * Writes the script's stick and buttons into the game. Axes are snapped before normalising, so
 * (-1, -1) is stored as about (-0.707, -0.707).
 */
#include "frontend/tutorial/simulate_input.h"

#include "world/core/game.h"

namespace {

constexpr f32 kDeadZone = 0.1f;

f32 SnapAxis(f32 v) {
  if (v < -kDeadZone) return -1.0f;
  if (v > kDeadZone) return 1.0f;
  return 0.0f;
}

}  // namespace

Vec2 ScriptedDirection(Vec2 direction) {
  Vec2 stick(SnapAxis(direction.x), SnapAxis(direction.y));
  stick.Normalize();  // zero stays zero
  return stick;
}

void SimulateInput(Vec2 direction, u32 buttons) {
  if (TheGame == nullptr) return;
  Game& game = *TheGame;
  // Set before the frozen test, so scripted input is in force even when this call's values are
  // dropped.
  game.scriptedInput = 1;
  if (game.frozen) return;
  game.scriptedButtons = buttons;
  game.scriptedStick = ScriptedDirection(direction);
}

/*
 * Turns the script input stored in the game into three frame indices and draws those sprites in a
 * row. The button frames are counted back from the end of the set, so adding frames at its end
 * would change the buttons shown.
 */
#include "frontend/tutorial/controller_picture.h"

#include "engine/graphics/render_state.h"
#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/view.h"
#include "frontend/tutorial/simulate_input.h"
#include "world/core/game.h"

namespace {

// Stick frame by (sign x + 1) + 3 (sign y + 1), y down.
constexpr int kStickFrames[9] = {5, 3, 6, 2, 0, 1, 7, 4, 8};

const Vec2 kStickAt(200, 215);
const Vec2 kFireAt(240, 215);
const Vec2 kBombAt(280, 215);

// There is no dead zone here, since SimulateInput stores axes that are already snapped.
int Sign(f32 v) { return v < 0.0f ? -1 : (v > 0.0f ? 1 : 0); }

void DrawFrame(int index, const Vec2& at) {
  if (const SpriteFrame* frame = FrameAt(ControlsSprites, index)) frame->Draw(at, 0.0f, 1.0f);
}

}  // namespace

// Up-left has signs (-1, -1): index -1 - 3 + 4 = 0, frame 5. In a set of 13, fire is 9 or 10 when
// held, bomb 11 or 12.
ControllerPictureFrames ControllerFramesFor(Vec2 stick, u32 buttons, int frameCount) {
  ControllerPictureFrames frames;
  frames.stick = kStickFrames[Sign(stick.x) + 3 * Sign(stick.y) + 4];
  frames.fire = frameCount - ((buttons & ScriptedFire) != 0 ? 3 : 4);
  frames.bomb = frameCount - ((buttons & ScriptedBomb) != 0 ? 1 : 2);
  return frames;
}

void DrawControllerPicture() {
  if (TheGame == nullptr) return;
  const ControllerPictureFrames frames =
      ControllerFramesFor(TheGame->scriptedStick, TheGame->scriptedButtons, ControlsSprites.count);
  SetRenderState(Texture);
  SetColour(1.0f, 1.0f, 1.0f, 1.0f);
  DrawFrame(frames.stick, kStickAt);
  DrawFrame(frames.fire, kFireAt);
  DrawFrame(frames.bomb, kBombAt);
}

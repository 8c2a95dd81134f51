#pragma once
// The game scene with no window, set up the way game creation sets it up,
// so that a demo flown here plays back the same in the game.
#include "engine/core/types.h"
#include "world/core/replay.h"

class Game;
class InputManager;
class TileLoader;

class HeadlessGame {
 public:
  HeadlessGame() = default;
  // The input and the sprites go; the world and the game stay to the end
  // of the run, as in the game.
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Pools, generator, object manager, game scene and screen builders, the
  // music off and the difficulty normal (a demo replays only under the one
  // it was flown with). The sprite sets are filled from gfx.dat: a few
  // objects time their lives by their pictures. False, with the reason on
  // standard error, when gfx.dat cannot be read.
  bool Start(const char* gfxPath);

  // Holds the keys whose live state is `state`: the sign of each stick
  // byte picks a direction, and the buttons their keys.
  void Hold(const ControlState& state);
  void ReleaseAll() { Hold(ControlState{}); }

  // One tick of the game scene, then a new input frame.
  bool Tick();

  Game& game();

 private:
  InputManager* input = nullptr;
  // Kept apart from TheTileLoader, which would prewarm textures through GL.
  TileLoader* sprites = nullptr;
};

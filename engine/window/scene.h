#pragma once

class InputManager;

// What the main loop drives: one scene for the whole run.
class Scene {
 public:
  virtual ~Scene() = default;
  virtual void Draw() = 0;
  // Elapsed milliseconds since the last call; false ends the run.
  virtual bool Update(int elapsedMs, InputManager* input) = 0;
  virtual bool CanQuit() = 0;
};

extern Scene* CurrentScene;

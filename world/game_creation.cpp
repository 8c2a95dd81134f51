#include <GL/gl.h>

#include "engine/game_entry.h"
#include "engine/input_manager.h"
#include "engine/log.h"
#include "engine/options.h"
#include "engine/scene.h"
#include "engine/video.h"

namespace {

// Stands in for the game until the world exists: a black screen that can
// always be quit and keeps the settings.
class StartupScene : public Scene {
 public:
  ~StartupScene() override { ReadWriteOptions("wb"); }
  void Draw() override {
    glViewport(0, 0, static_cast<GLsizei>(ScreenWidth), static_cast<GLsizei>(ScreenHeight));
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  bool Update(int, InputManager*) override { return true; }
  bool CanQuit() override { return true; }
};

}  // namespace

Scene* CreateGame(InputManager* input) {
  Log("apply options\n");
  ApplyDisplayOptions();
  input->ResetBindings();
  return new StartupScene();
}

#include <GL/gl.h>

#include "engine/game_entry.h"
#include "engine/input_manager.h"
#include "engine/log.h"
#include "engine/options.h"
#include "engine/scene.h"
#include "engine/sprite_sets.h"
#include "engine/tile_loader.h"
#include "engine/video.h"

namespace {

// Stands in for the game until the world exists: a black screen that can
// always be quit and keeps the settings.
class StartupScene : public Scene {
 public:
  ~StartupScene() override {
    ReadWriteOptions("wb");
    Log("Destroying tileloader...\n");
    delete TheTileLoader;
    Log("Destroying tileloader... done\n");
  }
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

  Log("loading GFX\n");
  TheTileLoader = new TileLoader();
  RegisterAllSpriteSets(TheTileLoader);
  Log("loading gfx.dat\n");
  // Without its graphics the game has nothing to draw: stop with a reason
  // rather than run on with empty sprite sets.
  if (!TheTileLoader->LoadDat("data/gfx.dat")) {
    FatalError(GfxLoadErrorCode, "Unable to load data/gfx.dat: %s", TheTileLoader->LastError());
  }
  Log("uploading GFX\n");
  TheTileLoader->UploadAll();
  return new StartupScene();
}

#include "world/core/game.h"

#include <cstdio>

#include "engine/audio/music.h"
#include "engine/audio/sound.h"
#include "engine/core/log.h"
#include "engine/core/options.h"
#include "engine/graphics/debug_console.h"
#include "engine/graphics/letterbox.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/text.h"
#include "engine/graphics/tile_loader.h"
#include "engine/graphics/view.h"
#include "engine/input/input_manager.h"
#include "engine/window/video.h"
#include "world/core/game_object.h"
#include "world/core/object_manager.h"
#include "world/core/replay.h"
#include "world/core/screens.h"
#include "world/effects/screen_fade.h"

Game* TheGame = nullptr;

namespace {

constexpr f32 kTickMs = 20.0f;
// At most two ticks per frame: a slow frame loses time instead of starting
// a spiral of ever longer catch-up frames.
constexpr f32 kMaxAccumulatedMs = 59.0f;
// Input code of the '[' key: while held, frames interpolate backwards.
constexpr InputCode kReverseInterpolationKey = 91;
constexpr int kCommandMusicFadeMs = 1000;

// The next screen starts recording afresh.
void StartRecording() {
  ReplayCursor = -1;
  ReplayBuffer.Clear();
}

// Carries out a GameCommand (the flags and the music fade are done by the
// caller). False ends the run.
bool CarryOut(Game& game, i32 command) {
  switch (command) {
    case CommandMainMenu:
      game.ShowMenu(MenuMain);
      CreateFadeIn();
      return true;
    case CommandOptionsMenu:
      game.ShowMenu(MenuOptions);
      CreateFadeIn();
      return true;
    case CommandArcadeGame:
      StartRecording();
      game.NewGame(1);
      return true;
    case CommandHowToPlay:
      // After any run of the tutorial the next attract show is a demo.
      AttractCounter = 1;
      game.tutorialMode = 1;
      StartRecording();
      game.NewGame(-1);
      return true;
    case CommandPlayDemo:
      if (ScreenBuilders.startDemo != nullptr) {
        ScreenBuilders.startDemo();
      } else {
        game.pendingCommand = CommandMainMenu;  // no demo can play here
      }
      return true;
    case CommandNextLevel:
      StartRecording();
      // The level may come from a demo file: wrap rather than overflow.
      game.StartLevel(i32(u32(StartedLevel) + 1u));
      return true;
    case CommandYouWin:
      game.ShowYouWin();
      return true;
    case CommandQuit:
      ClearToBlackAndPresent();
      return false;
    default:
      return true;
  }
}

}  // namespace

Game::Game() {
  highScores.Reset();
  Log("Reading highscore...\n");
  highScores.LoadSave("rb");
}

Game::~Game() {
  ReadWriteOptions("wb");
  Log("Destroying tileloader...\n");
  delete TheTileLoader;
  TheTileLoader = nullptr;
  Log("Destroying tileloader... done\n");
  if (TheGame == this) TheGame = nullptr;
}

bool Game::CanQuit() { return true; }

bool Game::Update(int elapsedMs, InputManager* newInput) {
  input = newInput;
  const f32 added = accumulator + f32(elapsedMs > 0 ? elapsedMs : 0);
  accumulator = added < kMaxAccumulatedMs ? added : kMaxAccumulatedMs;
  while (accumulator >= kTickMs) {
    accumulator -= kTickMs;
    SweepFinishedVoices();
    if (!Tick()) return false;
    if (newInput != nullptr) newInput->NewFrame();
  }
  return true;
}

bool Game::Tick() {
  DebugConsole::Age();

  if (pendingCommand != 0) {
    const i32 command = pendingCommand;
    pendingCommand = 0;
    demoPlaying = 0;
    tutorialMode = 0;
    // Not awaited: the next screen may start its own music at once.
    FadeOutMusic(kCommandMusicFadeMs);
    if (!CarryOut(*this, command)) return false;
  } else {
    RebuildIncompleteScreen();
  }

  const ControlState live = LiveControlState(input, true);

  // Any button or pause during a demo hands the game back to the player;
  // the ship and the player manager take it from there.
  if (demoPlaying && (live.buttons != 0 || live.pause != 0)) ReplayCursor = -1;

  const bool pressed = ((live.pause & ~PrevPauseWord) & 1u) != 0;
  if (pressed && lives >= 0 && pauseAllowed && !demoPlaying && !tutorialMode) {
    paused = !paused;
    if (paused) {
      PauseMusic();
      for (i32 i = 0; i < PauseObjects.count; ++i) PauseObjects[i]->TakeDamage(0, 0);
    } else {
      ResumeMusic();
    }
    accumulator = 0;
  }
  PrevPauseWord = live.pause;

  if (paused) {
    for (i32 i = 0; i < PauseObjects.count; ++i) PauseObjects[i]->Update();
  } else {
    StepWorld();
  }

  if (lives < 0 || !pauseAllowed) paused = 0;
  return true;
}

void Game::NewGame(i32 startLevel) { NewGame(startLevel, Options.difficulty); }

void Game::NewGame(i32 startLevel, i32 hard) {
  hardMode = hard;
  score = 0;
  lives = 2;
  multiplier = 1;
  StartLevel(startLevel);
}

void Game::AddScore(i32 points) {
  if (lives >= 0) {
    const i64 gained = i64(points) * i64(multiplier);
    i64 sum;
    // A score outside the range is capped below; only a sum that cannot
    // be formed at all needs catching here.
    if (__builtin_add_overflow(score, gained, &sum)) sum = MaxScore;
    score = sum;
  }
  if (score < 0 || score > MaxScore) score = MaxScore;
}

void Game::Draw() {
  ++frameCount;

  const Letterbox box = ComputeLetterbox(ScreenWidth, ScreenHeight);
  if (box.hasBars) {
    SetWindowView(box.windowWidth, box.windowHeight);
    SetColour(0, 0, 0, 1);
    SetRenderState(0);
    for (const PixelRect& bar : box.bars) {
      DrawFilledRect(f32(bar.x0), f32(bar.y0), f32(bar.x1), f32(bar.y1));
    }
  }
  SetPlayfieldView(box.viewX, box.viewY, box.viewWidth, box.viewHeight);

  f32 t = (accumulator + 1.0f) / kTickMs;
  if (input != nullptr && input->IsHeld(kReverseInterpolationKey)) t = (kTickMs - accumulator) / kTickMs;
  if (paused) t = 1.0f;

  if (TheObjectManager != nullptr) {
    const Array<GameObject*>& objects = TheObjectManager->objects;
    for (i32 i = 0; i < objects.count; ++i) {
      GameObject* o = objects[i];
      if (o == nullptr || o->dead) continue;
      // A frozen world stands where it is; only the screens over it move.
      const bool standsStill = frozen && o->order < DrawOrderRunsWhileFrozen;
      o->Draw(standsStill ? 1.0f : t);
    }
  }

  DrawOverlay();
  if (paused) {
    for (i32 i = 0; i < PauseObjects.count; ++i) PauseObjects[i]->Draw(t);
  }
  if (demoPlaying) DrawText(160 - 4 * 13, 116, "Demonstration", 0xffffff);
  DebugConsole::Draw();

  static bool counting = false;
  static u32 lastSecond = 0;
  const u32 second = WallClockMs() / 1000;
  if (!counting) {
    counting = true;
    lastSecond = second;
  }
  if (second != lastSecond) {
    lastSecond = second;
    fps = frameCount;
    frameCount = 0;
  }
}

void Game::DrawOverlay() {
  if (Options.displayFps == 0 || !(ScreenWidth > 0)) return;
  char text[32];
  const int length = std::snprintf(text, sizeof text, "FPS:%3d", fps);
  if (length <= 0) return;
  const f32 scale = 320.0f / ScreenWidth;
  // Window pixels, so the counter reads the same at every window size.
  PushScaledView(320, scale);
  DrawText(-8 * length, 1, text, 0xf0f0f0);
  PopView();
}

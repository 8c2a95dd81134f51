#include "frontend/main_menu.h"

#include <cmath>

#include "engine/audio/sound.h"
#include "engine/audio/sound_ids.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/text.h"
#include "engine/graphics/view.h"
#include "engine/input/input_manager.h"
#include "world/core/game.h"
#include "world/core/screens.h"
#include "world/effects/screen_fade.h"

namespace {


// The background picture: 20 x 15 tiles of 16 pixels, scrolling down one
// pixel a tick and repeating every 240.
constexpr int kTileColumns = 20;
constexpr int kTileRows = 15;
constexpr double kTileSize = 16.0;
constexpr double kPictureHeight = 240.0;
// A page flip slides both pages 240 pixels in 30 ticks.
constexpr double kSlideSpeed = 8.0;

constexpr f32 kColumnX = 224;
constexpr double kColumnCentreY = 120.0;
constexpr double kLineHeight = 8.0;

constexpr i32 kAttractShows = 3;  // the tutorial, then two demos

int Trunc(double v) { return int(v); }

void DrawFrame(const SpriteSet& set, int index, double x, double y) {
  if (const SpriteFrame* frame = FrameAt(set, index)) frame->Draw(Vec2(f32(x), f32(y)), 0.0f, 1.0f);
}

// A fade-out of `ticks` that hands `command` over at its end.
void FadeOutTo(i32 command, i32 ticks) {
  if (ScreenFade* fade = CreateFadeOut(command)) fade->duration = ticks;
}

}  // namespace

void SetColor(u32 argb) { SetColourArgb(argb); }

bool MainMenu::SawInput() const {
  if (current.buttons != 0 || current.stickX != 0 || current.stickY != 0) return true;
  // Any key counts, bound or not.
  const InputManager* input = TheGame != nullptr ? TheGame->input : nullptr;
  return input != nullptr && input->QueueReadIndex() < input->QueueCount();
}

void MainMenu::Update() {
  ++ticks;
  ++slideTicks;
  ReadControls();
  Navigate();

  // Held controls count in every tick, not only on their edges; a chosen
  // item keeps the attract show away while its fade runs.
  if (!active || SawInput()) idlePeriods = 0;

  if (ticks % kPagePeriodTicks != 0) return;
  ++idlePeriods;
  if (idlePeriods < 2) {
    page = 1 - page;
    slideTicks = 0;
    return;
  }
  idlePeriods = 0;
  FadeOutTo(AttractCounter == 0 ? CommandHowToPlay : CommandPlayDemo, DefaultFadeTicks);
  // A stored count outside the rotation starts it again from the tutorial.
  AttractCounter = (AttractCounter >= 0 && AttractCounter < kAttractShows - 1) ? AttractCounter + 1 : 0;
}

void MainMenu::Draw(float t) {
  SetRenderState(Texture);
  SetColor(0xFFFFFFFF);
  const double y0 = std::fmod(double(ticks) + double(t), kPictureHeight) - kPictureHeight;
  for (int j = 0; j < kTileRows; ++j) {
    for (int i = 0; i < kTileColumns; ++i) {
      const SpriteFrame* frame = FrameAt(MenuTileMap, i + kTileColumns * j);
      if (frame == nullptr) continue;
      const f32 x = f32(kTileSize * i);
      frame->Draw(Vec2(x, f32(y0 + kTileSize * j)), 0.0f, 1.0f);
      frame->Draw(Vec2(x, f32(y0 + kPictureHeight + kTileSize * j)), 0.0f, 1.0f);
    }
  }

  double slide = kPictureHeight - kSlideSpeed * (double(slideTicks) + double(t));
  if (slide < 0.0) slide = 0.0;
  // Both pages move together; the items stay in place over them.
  if (page == 0) {
    DrawTitle(f32(-slide));
    DrawHighScores(f32(kPictureHeight - slide));
  } else {
    DrawTitle(f32(slide - kPictureHeight));
    DrawHighScores(f32(slide));
  }
}

void MainMenu::DrawTitle(float yOffset) {
  // The shadow pass first, one pixel down and right.
  for (int k = 1; k >= 0; --k) {
    SetRenderState(Texture);
    SetColor(k == 1 ? 0xFF000000 : 0xFFFFFFFF);
    DrawFrame(TitleSprites, 0, 80 + k, 64.0 + double(yOffset) + k);
    DrawFrame(TitleSprites, 1, 144 + k, 192.0 + double(yOffset) + k);
    if (k != 0) continue;
    DrawFrame(TitleSprites, 2, 151, 116.0 + double(yOffset));
    SetRenderState(Texture | Blend | BlendAlpha);
    SetColor(0x7FFFFFFF);
    // The corner mark stays put while the pages slide.
    DrawFrame(TitleSprites, 3, 280, 227);
  }
}

void MainMenu::DrawHighScores(float yOffset) {
  if (TheGame != nullptr) {
    const Array<HighScoreEntry>& entries = TheGame->highScores.entries;
    for (i32 i = 0; i < entries.count && i < HighScoreTable::kEntryCount; ++i) {
      DrawScoreRow(entries[i], 115.0f, Trunc(32.0 + 20.0 * i + double(yOffset)), i, 0, -1);
    }
  }
  DrawText(80, Trunc(8.0 + double(yOffset)), "High Scores", 0xFFFFFF);
}

bool ArcadeModeItem::Execute() {
  PlaySound(SoundConfirm, kSoundVolume);
  FadeOutTo(CommandArcadeGame, LongFadeTicks);
  return true;
}

bool HowToPlayItem::Execute() {
  PlaySound(SoundConfirm, kSoundVolume);
  FadeOutTo(CommandHowToPlay, LongFadeTicks);
  return true;
}

bool OptionsItem::Execute() {
  PlaySound(SoundPickup, kSoundVolume);
  FadeOutTo(CommandOptionsMenu, DefaultFadeTicks);
  return true;
}

bool QuitItem::Execute() {
  PlaySound(SoundPickup, kSoundVolume);
  FadeOutTo(CommandQuit, DefaultFadeTicks);
  return true;
}

MainMenu* CreateMainMenu() {
  MainMenu* menu = new MainMenu();
  if (menu == nullptr) return nullptr;
  menu->AddItem(new ArcadeModeItem());
  menu->AddItem(new HowToPlayItem());
  menu->AddItem(new OptionsItem());
  menu->AddItem(new QuitItem());

  // Centre the block of lines on y 120.
  const i32 n = menu->items.count;
  if (n == 0) return menu;
  const double top = menu->items[0]->position.y;
  const double height = double(menu->items[n - 1]->position.y) + kLineHeight - top;
  const double shift = (kColumnCentreY - height / 2.0) - top;
  for (i32 i = 0; i < n; ++i) {
    MenuItem* item = menu->items[i];
    item->SetPosition(Vec2(kColumnX, f32(double(item->position.y) + shift)));
    item->previousPosition = item->position;
  }
  return menu;
}

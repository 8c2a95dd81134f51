#include "frontend/resume_item.h"

#include "engine/audio/music.h"
#include "world/core/game.h"

bool ResumeItem::Execute() {
  // The tick accumulator is left alone, unlike a resume by the pause button.
  if (TheGame != nullptr) TheGame->paused = 0;
  ResumeMusic();
  return true;
}

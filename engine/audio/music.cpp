/*
 * Passes music requests to SDL_mixer and holds the one loaded module; starts, fades and volume
 * changes reach an active observer first, while pause, resume and halt go straight to the mixer.
 */
#include "engine/audio/music.h"

#include <SDL_mixer.h>

#include "engine/audio/music_observer.h"
#include "engine/core/file_util.h"

Mix_Music* GameMusic = nullptr;

int StartMusic(Mix_Music* music, int loops) {
  // Checked before the observer is told, so it hears no start for null music.
  if (music == nullptr) return -1;
  if (ActiveMusicObserver != nullptr) ActiveMusicObserver->Play(loops);
  if (Mix_FadingMusic() == MIX_FADING_OUT) Mix_HaltMusic();
  return Mix_PlayMusic(music, loops);
}

void FadeOutMusic(int ms) {
  if (ActiveMusicObserver != nullptr) ActiveMusicObserver->FadeOut(ms);
  Mix_FadeOutMusic(ms);
}
void PauseMusic() { Mix_PauseMusic(); }
void ResumeMusic() { Mix_ResumeMusic(); }
void HaltMusic() { Mix_HaltMusic(); }
void SetMusicVolume(int volume) {
  if (ActiveMusicObserver != nullptr) ActiveMusicObserver->Volume(volume);
  Mix_VolumeMusic(volume);
}

void LoadGameMusic(const char* path) {
  // SDL_mixer opens by name and would wait for good on a fifo.
  GameMusic = IsRegularFile(path) ? Mix_LoadMUS(path) : nullptr;
}

void FreeGameMusic() {
  if (GameMusic == nullptr) return;
  Mix_HaltMusic();
  Mix_FreeMusic(GameMusic);
  // With the handle null, a second call returns early and StartMusic(GameMusic, ...) gives -1
  // instead of playing freed music.
  GameMusic = nullptr;
}

#pragma once

// Game code sees the music module only as a handle.
struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;

// The looping music module of the game; null leaves the game without music.
extern Mix_Music* GameMusic;

// Plays music from its start (loops -1: without end). A fade-out still
// running is cut off first: SDL_mixer would otherwise hold the calling
// thread until that fade has run out, and a screen change would stall.
// The result is Mix_PlayMusic's (0 on success); null music plays nothing.
int StartMusic(Mix_Music* music, int loops);

// Lets the current music fade out; returns at once.
void FadeOutMusic(int ms);
void PauseMusic();
void ResumeMusic();
void HaltMusic();
void SetMusicVolume(int volume);

// Loads the game's module into GameMusic; a missing or damaged file leaves
// it null, and the game then plays without music.
void LoadGameMusic(const char* path);
// Halts and frees GameMusic; before the mixer closes, so the module player
// gives back what it holds.
void FreeGameMusic();

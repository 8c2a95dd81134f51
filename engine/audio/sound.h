#pragma once
#include <atomic>

#include "engine/core/pools.h"
#include "engine/core/types.h"

// The sound effects: synthesiser voices that the game mixes itself into
// SDL_mixer's output. The main thread starts voices and frees finished
// ones; SDL's audio thread only renders them, in the post-mix callback.
// Both list changes happen under SDL's audio lock, which the callback
// runs under.

struct Voice;

// The user data of the post-mix callback: the tick count of its last call,
// written on the audio thread and read on the main thread.
struct PostMixState {
  std::atomic<u32> ticks{0};
};

constexpr int kSoundCount = 15;             // effect ids 0..14
constexpr u32 kVoiceBlockBytes = 64;
constexpr u32 kVoiceRegionBytes = 40000;    // 623 voices

extern Voice* VoiceList;  // newest first
extern BlockPool VoicePool;
extern i32 SoundStagger;
extern std::atomic<u32> LastBlipTicks;  // callback ticks at the last sound 0 voice
// Set while the game runs world steps nobody hears (the start of a demo).
extern bool SoundsMuted;
extern PostMixState ThePostMixState;

// Start-up, before the audio device opens: the voice pool, the noise table
// drawn right after SeedRandom(0) from the global generator (which must
// exist), the callback's clock and the post-mix callback itself.
void InitSound();
// Empties the voice list and sets the pool, the stagger and the sound 0
// guard back to their start. Only while no callback is installed or the
// device is closed.
void ResetVoices();

// Starts synthesised sound effect id (0..14); the volume has no effect.
// Main thread only. Silently nothing for an unknown id, while muted, with
// sound effects switched off, or when all voices are taken.
void PlaySound(int id, int volume);
// Unlinks and frees the voices that have finished; once per tick.
void SweepFinishedVoices();
// Returns a voice's block to the pool; the voice must be unlinked.
void FreeVoice(Voice* voice);

// The SDL_mixer post-mix callback: turns the music down to 1/64, adds the
// voices and normalises the buffer to a fixed peak. Audio thread only
// (or a test, with no device open).
void PostMix(void* userData, u8* stream, int length);
// The last step of the callback: scales the buffer so that its peak comes
// to 32512, amplifying by at most 32.
void NormaliseBuffer(i16* samples, int count);

// Whether SDL_mixer has an audio device open (not yet at start-up, never in
// headless tests); mixer calls that need one check this first.
bool AudioDeviceOpen();

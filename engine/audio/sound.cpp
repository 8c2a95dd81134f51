#include "engine/audio/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <new>
#include <type_traits>

#include "engine/audio/voices.h"
#include "engine/core/options.h"
#include "engine/core/random.h"

Voice* VoiceList = nullptr;
BlockPool VoicePool = {};
i32 SoundStagger = 0;
std::atomic<u32> LastBlipTicks{0xffffffffu};
bool SoundsMuted = false;
PostMixState ThePostMixState;

namespace {

constexpr i32 kStaggerStep = 44;  // 1 ms at 44100 Hz
constexpr i32 kStaggerLimit = 879;
constexpr i32 kTargetPeak = 32512;
constexpr i32 kMaxGain = 32;
constexpr i32 kUnityGain = 4096;  // 4.12 fixed point
constexpr int kMusicShift = 6;    // the music plays at 1/64

alignas(16) u8 VoiceRegion[kVoiceRegionBytes];

// A voice is placed in its block and later dropped with the block, never
// destroyed: that only works while every class fits and owns nothing.
template <class V>
constexpr bool FitsVoiceBlock() {
  return sizeof(V) <= kVoiceBlockBytes && alignof(V) <= 16 && std::is_trivially_destructible<V>::value;
}
static_assert(FitsVoiceBlock<TriangleBlipVoice>() && FitsVoiceBlock<LowTriangleBlipVoice>() &&
                  FitsVoiceBlock<SquareToneVoice>() && FitsVoiceBlock<OctaveToneVoice>() &&
                  FitsVoiceBlock<OctaveThudVoice>() && FitsVoiceBlock<NoiseBurstVoice>() &&
                  FitsVoiceBlock<FractalNoiseVoice>() && FitsVoiceBlock<WobbleNoiseVoice>() &&
                  FitsVoiceBlock<VibratoNoiseVoice>() && FitsVoiceBlock<FadingBuzzVoice>() &&
                  FitsVoiceBlock<FadingNoiseVoice>(),
              "every voice, vtable included, fits one block of the voice pool");

template <class V>
Voice* Build(void* block, i32 param) {
  return new (block) V(param, 0);
}

struct Effect {
  Voice* (*build)(void* block, i32 param);
  bool staggered;  // false: starts at once, without the stagger delay
  i32 param;
};

// By effect id.
constexpr Effect kEffects[kSoundCount] = {
    {Build<TriangleBlipVoice>, true, 0},            // 0 gem collected; at most one per buffer
    {Build<OctaveToneVoice>, true, 0},              // 1 the ship's volley
    {Build<FractalNoiseVoice>, false, 0},           // 2 enemy death
    {Build<FractalNoiseVoice>, false, 0},           // 3 the ship's death
    {Build<NoiseBurstVoice>, true, 0},              // 4 hit spark
    {Build<TriangleBlipVoice>, true, 0},            // 5 menu item chosen
    {Build<OctaveThudVoice>, true, 180},            // 6 menu selection moved
    {Build<OctaveThudVoice>, true, 60},             // 7 fast letter step
    {Build<LowTriangleBlipVoice>, true, 0},         // 8 back out of a page
    {Build<FadingBuzzVoice>, true, 1000},           // 9 option pod regrows
    {Build<SquareToneVoice>, true, 300},            // 10 bomb press takes a pod
    {Build<SquareToneVoice>, true, 150},            // 11 cross-hair
    {Build<FadingNoiseVoice>, false, 500},          // 12 pod thrown
    {Build<WobbleNoiseVoice>, false, 0},            // 13 thrown pod bursts
    {Build<VibratoNoiseVoice>, false, 19437362},    // 14 smart bomb
};

void Unlink(Voice* voice) {
  if (voice->previous != nullptr) {
    voice->previous->next = voice->next;
  } else {
    VoiceList = voice->next;
  }
  if (voice->next != nullptr) voice->next->previous = voice->previous;
  voice->next = nullptr;
  voice->previous = nullptr;
}

}  // namespace

void ResetVoices() {
  VoiceList = nullptr;
  VoicePool.Init(VoiceRegion, kVoiceBlockBytes, kVoiceRegionBytes);
  SoundStagger = 0;
  LastBlipTicks.store(0xffffffffu, std::memory_order_release);
}

void InitSound() {
  ThePostMixState.ticks.store(0, std::memory_order_relaxed);
  ResetVoices();
  SeedRandom(0);
  FillNoiseTable();
  ThePostMixState.ticks.store(SDL_GetTicks(), std::memory_order_release);
  // Installed before the device opens, so the callback never runs without it.
  Mix_SetPostMix(PostMix, &ThePostMixState);
}

void PlaySound(int id, int) {
  if (id < 0 || id >= kSoundCount || SoundsMuted || Options.soundEffects == 0) return;
  if (id == 0) {
    // One gem blip per audio buffer: a burst of gems would otherwise stack
    // dozens of identical voices. A stale tick count only lets one more by.
    const u32 ticks = ThePostMixState.ticks.load(std::memory_order_acquire);
    if (ticks == LastBlipTicks.load(std::memory_order_acquire)) return;
    LastBlipTicks.store(ticks, std::memory_order_release);
  }
  void* block = VoicePool.Alloc();
  if (block == nullptr) return;
  const Effect& effect = kEffects[id];
  Voice* voice = effect.build(block, effect.param);  // idle: the callback skips it

  SDL_LockAudio();
  voice->next = VoiceList;
  voice->previous = nullptr;
  if (VoiceList != nullptr) VoiceList->previous = voice;
  VoiceList = voice;
  SDL_UnlockAudio();

  // Sounds started in the same tick would otherwise start in phase.
  if (effect.staggered) {
    SoundStagger += kStaggerStep;
    if (SoundStagger > kStaggerLimit) SoundStagger = 0;
    voice->delay = SoundStagger;
  }
  // Last write: the audio thread may render the voice from here on.
  voice->idle.store(0, std::memory_order_release);
}

void FreeVoice(Voice* voice) { VoicePool.Free(voice); }

void SweepFinishedVoices() {
  // Only this thread links or unlinks, so the walk itself needs no lock;
  // the callback is held off only while a voice leaves the list.
  bool locked = false;
  for (Voice* voice = VoiceList; voice != nullptr;) {
    Voice* next = voice->next;
    if (voice->idle.load(std::memory_order_acquire) != 0) {
      if (!locked) {
        SDL_LockAudio();
        locked = true;
      }
      Unlink(voice);
      FreeVoice(voice);
    }
    voice = next;
  }
  if (locked) SDL_UnlockAudio();
}

void NormaliseBuffer(i16* samples, int count) {
  i32 peak = 0;
  for (int i = 0; i < count; ++i) {
    const i32 s = samples[i];
    const i32 magnitude = s >= 0 ? s : -s - 1;
    if (magnitude > peak) peak = magnitude;
  }
  if (peak == 0) peak = 1;
  const i32 target = kMaxGain * peak < kTargetPeak ? kMaxGain * peak : kTargetPeak;
  const i32 gain = target * kUnityGain / peak;
  if (gain == kUnityGain) return;
  for (int i = 0; i < count; ++i) samples[i] = i16((i32(samples[i]) * gain) >> 12);
}

void PostMix(void* userData, u8* stream, int length) {
  i16* samples = reinterpret_cast<i16*>(stream);
  const int n = length > 0 ? length / 2 : 0;
  for (int i = 0; i < n; ++i) samples[i] = i16(samples[i] >> kMusicShift);

  if (userData != nullptr) {
    static_cast<PostMixState*>(userData)->ticks.store(SDL_GetTicks(), std::memory_order_release);
  }

  // SDL holds the audio lock around this callback, so the list and its
  // voices stay put while we walk it.
  for (Voice* voice = VoiceList; voice != nullptr; voice = voice->next) {
    if (voice->idle.load(std::memory_order_acquire) != 0) continue;
    if (voice->delay > 0) {
      const i32 d = voice->delay < n ? voice->delay : n;
      voice->delay -= d;
      if (voice->delay == 0 && d < n) voice->Render(samples + d, n - d);
    } else {
      voice->Render(samples, n);
    }
  }

  NormaliseBuffer(samples, n);
}

bool AudioDeviceOpen() {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <typeindex>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/audio/voices.h"
#include "engine/core/options.h"
#include "engine/core/random.h"
#include "engine/core/sfmt.h"

namespace {

std::vector<Voice*> ListedVoices() {
  std::vector<Voice*> out;
  for (Voice* v = VoiceList; v != nullptr; v = v->next) out.push_back(v);
  return out;
}

// Every test starts from start-up state: sound effects on, not muted, an
// empty list over a fresh pool, the noise table drawn from seed 0, the last
// callback at tick 1000. The callback is taken out again so that no other
// test's audio device runs it.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRandom = GlobalRandom;
    GlobalRandom = &generator;
    savedOptions = Options;
    Options.soundEffects = 1;
    SoundsMuted = false;
    InitSound();
    ThePostMixState.ticks = 1000;
  }
  void TearDown() override {
    Mix_SetPostMix(nullptr, nullptr);
    // Back to the state before start-up, so that later tests find no
    // pool and play nothing, whether or not these ran first.
    ResetVoices();
    VoicePool = BlockPool{};
    SoundsMuted = false;
    Options = savedOptions;
    GlobalRandom = savedRandom;
  }

  // One audio buffer through the callback, as the audio thread would.
  static void MixBuffer(std::vector<i16>& buffer) {
    PostMix(&ThePostMixState, reinterpret_cast<u8*>(buffer.data()), int(buffer.size() * 2));
  }

  Sfmt generator;
  Sfmt* savedRandom = nullptr;
  OptionsRecord savedOptions{};
};

TEST_F(SoundTest, StartUpDrawsTheNoiseRightAfterSeedZeroAndSizesThePool) {
  Sfmt reference;
  reference.Seed(0);
  for (int i = 0; i < kNoiseLength; ++i) {
    ASSERT_EQ(NoiseTable[i], i32(reference.NextU32() & 255) - 128) << "entry " << i;
  }
  EXPECT_EQ(Random(), reference.NextU32()) << "exactly 1024 draws";
  EXPECT_EQ(*std::min_element(NoiseTable, NoiseTable + kNoiseLength), -128);
  EXPECT_EQ(*std::max_element(NoiseTable, NoiseTable + kNoiseLength), 127);

  EXPECT_EQ(VoicePool.blockSize, 64u);
  EXPECT_EQ(VoicePool.blockCount, 623u);
  EXPECT_EQ(VoicePool.used, 0u);
  EXPECT_EQ(VoiceList, nullptr);
  EXPECT_EQ(SoundStagger, 0);
  EXPECT_EQ(LastBlipTicks.load(), 0xffffffffu);
}

TEST_F(SoundTest, EachEffectStartsItsVoiceClassWithItsParameter) {
  struct Case {
    int id;
    std::type_index type;
    i32 param;
    bool staggered;
  };
  const Case cases[] = {
      {0, typeid(TriangleBlipVoice), 0, true},      {1, typeid(OctaveToneVoice), 0, true},
      {2, typeid(FractalNoiseVoice), 0, false},     {3, typeid(FractalNoiseVoice), 0, false},
      {4, typeid(NoiseBurstVoice), 0, true},        {5, typeid(TriangleBlipVoice), 0, true},
      {6, typeid(OctaveThudVoice), 180, true},      {7, typeid(OctaveThudVoice), 60, true},
      {8, typeid(LowTriangleBlipVoice), 0, true},   {9, typeid(FadingBuzzVoice), 1000, true},
      {10, typeid(SquareToneVoice), 300, true},     {11, typeid(SquareToneVoice), 150, true},
      {12, typeid(FadingNoiseVoice), 500, false},   {13, typeid(WobbleNoiseVoice), 0, false},
      {14, typeid(VibratoNoiseVoice), 19437362, false},
  };
  for (const Case& c : cases) {
    ResetVoices();
    PlaySound(c.id, 128);
    ASSERT_EQ(ListedVoices().size(), 1u) << "sound " << c.id;
    Voice* v = VoiceList;
    EXPECT_TRUE(VoicePool.Holds(v));
    EXPECT_EQ(std::type_index(typeid(*v)), c.type) << "sound " << c.id;
    EXPECT_EQ(v->param, c.param) << "sound " << c.id;
    EXPECT_EQ(v->acc, 0);
    EXPECT_EQ(v->pos, 0);
    EXPECT_EQ(v->idle.load(), 0) << "released";
    EXPECT_EQ(v->delay, c.staggered ? 44 : 0) << "sound " << c.id;
    EXPECT_EQ(SoundStagger, c.staggered ? 44 : 0) << "sound " << c.id;
  }
}

TEST_F(SoundTest, StaggerStepsByFortyFourAndWrapsAfterTheNineteenth) {
  std::vector<i32> delays;
  for (int i = 0; i < 21; ++i) {
    PlaySound(1, 128);
    delays.push_back(VoiceList->delay);
  }
  for (int i = 0; i < 19; ++i) EXPECT_EQ(delays[i], 44 * (i + 1)) << "sound " << i + 1;
  EXPECT_EQ(delays[19], 0);
  EXPECT_EQ(delays[20], 44);

  // Sounds that start at once neither wait nor move the stagger on.
  PlaySound(13, 128);
  EXPECT_EQ(VoiceList->delay, 0);
  PlaySound(4, 128);
  EXPECT_EQ(VoiceList->delay, 88);
}

TEST_F(SoundTest, TwoShotsInOneTickStartFortyFourSamplesApart) {
  PlaySound(1, 128);
  PlaySound(1, 128);
  std::vector<i16> buffer(1024, 0);
  MixBuffer(buffer);
  const std::vector<Voice*> voices = ListedVoices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_EQ(voices[1]->pos, 1024 - 44);  // the older one
  EXPECT_EQ(voices[0]->pos, 1024 - 88);
}

// A delayed voice waits whole buffers, then starts inside the one where
// the delay runs out.
TEST_F(SoundTest, DelayCarriesAcrossBuffers) {
  struct Case {
    i32 delay;
    i32 posAfterFirst, delayAfterFirst, posAfterSecond;
  };
  const Case cases[] = {
      {1500, 0, 476, 548}, {1024, 0, 0, 1024}, {1023, 1, 0, 1025}, {1, 1023, 0, 2047}, {0, 1024, 0, 2048},
  };
  for (const Case& c : cases) {
    ResetVoices();
    PlaySound(2, 128);  // long enough for two buffers
    Voice* v = VoiceList;
    v->delay = c.delay;
    std::vector<i16> buffer(1024, 0);
    MixBuffer(buffer);
    EXPECT_EQ(v->pos, c.posAfterFirst) << "delay " << c.delay;
    EXPECT_EQ(v->delay, c.delayAfterFirst) << "delay " << c.delay;
    std::fill(buffer.begin(), buffer.end(), 0);
    MixBuffer(buffer);
    EXPECT_EQ(v->pos, c.posAfterSecond) << "delay " << c.delay;
  }

  // The blip is silent for its first four samples, so the first sound of
  // a voice delayed by 1500 comes 476 + 4 samples into the second buffer.
  ResetVoices();
  PlaySound(5, 128);
  VoiceList->delay = 1500;
  std::vector<i16> buffer(1024, 0);
  MixBuffer(buffer);
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](i16 s) { return s == 0; }));
  std::fill(buffer.begin(), buffer.end(), 0);
  MixBuffer(buffer);
  const auto first = std::find_if(buffer.begin(), buffer.end(), [](i16 s) { return s != 0; });
  EXPECT_EQ(first - buffer.begin(), 480);
}

TEST_F(SoundTest, GemBlipStartsAtMostOncePerAudioBuffer) {
  for (int i = 0; i < 10; ++i) PlaySound(0, 128);
  EXPECT_EQ(ListedVoices().size(), 1u);
  EXPECT_EQ(LastBlipTicks.load(), 1000u);
  PlaySound(5, 128);  // the same voice under another id is not limited
  EXPECT_EQ(ListedVoices().size(), 2u);

  ThePostMixState.ticks = 1023;  // the next buffer
  PlaySound(0, 128);
  PlaySound(0, 128);
  EXPECT_EQ(ListedVoices().size(), 3u);
  EXPECT_EQ(SoundStagger, 3 * 44) << "refused blips take no stagger step";
}

TEST_F(SoundTest, RefusedRequestsPlayNothing) {
  struct Case {
    const char* name;
    int id;
    bool muted;
    i32 soundEffects;
  };
  const Case cases[] = {
      {"id below 0", -1, false, 1},
      {"id above 14", 15, false, 1},
      {"muted", 1, true, 1},
      {"sound effects off", 1, false, 0},
      {"sound effects off, at once", 14, false, 0},
  };
  for (const Case& c : cases) {
    SoundsMuted = c.muted;
    Options.soundEffects = c.soundEffects;
    PlaySound(c.id, 128);
    EXPECT_EQ(VoiceList, nullptr) << c.name;
    EXPECT_EQ(VoicePool.used, 0u) << c.name;
    EXPECT_EQ(SoundStagger, 0) << c.name;
  }
}

// The music comes in at 1/64 and is then normalised like any buffer, so
// with effects off the music still plays.
TEST_F(SoundTest, MusicPlaysAtOneSixtyFourthWithEffectsOff) {
  Options.soundEffects = 0;
  PlaySound(1, 128);
  std::vector<i16> buffer = {32767, -32768, 6400, 0, -1, 64, -64, 63};
  PostMixState state;
  state.ticks = 0xdeadbeefu;
  PostMix(&state, reinterpret_cast<u8*>(buffer.data()), int(buffer.size() * 2));
  // 511, -512, 100, 0, -1, 1, -1, 0 at 1/64; peak 511, so gain 32.
  EXPECT_EQ(buffer, (std::vector<i16>{16352, -16384, 3200, 0, -32, 32, -32, 0}));
  EXPECT_NE(state.ticks.load(), 0xdeadbeefu);
  EXPECT_LE(state.ticks.load(), SDL_GetTicks());

  std::vector<i16> silence(1024, 0);
  MixBuffer(silence);
  EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](i16 s) { return s == 0; }));
}

TEST_F(SoundTest, NormalisationBringsThePeakTo32512AndAmplifiesAtMost32Times) {
  struct Case {
    std::vector<i16> in, out;
  };
  const Case cases[] = {
      {{16256, -100}, {32512, -200}},            // x2
      {{1016, -1017}, {32512, -32544}},          // x32: -1017 counts as 1016
      {{-1017, 3}, {-32544, 96}},
      {{500, -3}, {16000, -96}},                 // x32
      {{0, 0}, {0, 0}},                          // silence: peak 1, gain 32
      {{32767, -32768}, {32511, -32512}},        // gain 4064
      {{32512, -5}, {32512, -5}},                // gain exactly 1: untouched
      {{20000, -20001, 7}, {32509, -32512, 11}}, // gain 6658
  };
  for (const Case& c : cases) {
    std::vector<i16> buffer = c.in;
    NormaliseBuffer(buffer.data(), int(buffer.size()));
    EXPECT_EQ(buffer, c.out) << "first sample " << c.in[0];
  }
}

// What each voice adds to an empty buffer, one sample per call: where it
// ends, its period, and a few samples worked out by hand. The noise table
// is set to 64 throughout so the noise voices show their envelopes.
TEST_F(SoundTest, VoicesEndWhereTheirEnvelopesReachZero) {
  struct Sample {
    int index;
    i16 value;
  };
  struct Case {
    const char* name;
    Voice* (*make)(void* where);
    int length;   // samples before the voice goes idle
    int period;   // within the first envelope step; 0: not checked
    std::vector<Sample> samples;
  };
  const Case cases[] = {
      {"TriangleBlip", [](void* w) -> Voice* { return new (w) TriangleBlipVoice(0, 0); }, 2816, 64,
       {{0, 0}, {4, 30}, {32, 240}, {96, 240}, {256, 0}, {288, 240}, {2815, 2}}},
      {"LowTriangleBlip", [](void* w) -> Voice* { return new (w) LowTriangleBlipVoice(0, 0); }, 2816, 96,
       {{6, 30}, {48, 240}, {2815, 10}}},
      {"SquareTone 300", [](void* w) -> Voice* { return new (w) SquareToneVoice(300, 0); }, 2816, 128,
       {{12, 65}, {76, -66}, {268, 93}}},
      {"SquareTone 150", [](void* w) -> Voice* { return new (w) SquareToneVoice(150, 0); }, 2816, 128,
       {{12, 32}}},
      {"OctaveTone", [](void* w) -> Voice* { return new (w) OctaveToneVoice(0, 0); }, 1920, 0,
       {{0, 0}, {16, 15}, {128, 168}}},
      {"OctaveThud 180", [](void* w) -> Voice* { return new (w) OctaveThudVoice(180, 0); }, 1920, 0,
       {{16, 42}, {128, 468}}},
      {"OctaveThud 60", [](void* w) -> Voice* { return new (w) OctaveThudVoice(60, 0); }, 1792, 0,
       {{16, 14}, {128, 156}}},
      {"NoiseBurst", [](void* w) -> Voice* { return new (w) NoiseBurstVoice(0, 0); }, 9216, 0,
       {{0, 7}, {1024, 15}, {8191, 3}, {9215, 1}}},
      {"FractalNoise", [](void* w) -> Voice* { return new (w) FractalNoiseVoice(0, 0); }, 14336, 0,
       {{0, 88}, {1024, 165}, {14335, 11}}},
      {"WobbleNoise", [](void* w) -> Voice* { return new (w) WobbleNoiseVoice(0, 0); }, 14336, 0,
       {{0, 88}, {1024, 165}, {14335, 11}}},
      {"VibratoNoise", [](void* w) -> Voice* { return new (w) VibratoNoiseVoice(19437362, 0); }, 28672, 0,
       {{0, 32}}},
      {"FadingBuzz", [](void* w) -> Voice* { return new (w) FadingBuzzVoice(1000, 0); }, 8389, 0,
       {{0, 0}, {1, -36}, {5, -64}}},
      {"FadingNoise", [](void* w) -> Voice* { return new (w) FadingNoiseVoice(500, 0); }, 16778, 0,
       {{0, 64}, {16777, 0}}},
  };
  std::fill(NoiseTable, NoiseTable + kNoiseLength, 64);
  constexpr int kRoom = 40000;
  for (const Case& c : cases) {
    alignas(16) unsigned char block[kVoiceBlockBytes];
    Voice* v = c.make(block);
    v->idle = 0;  // built idle, as PlaySound builds it
    std::vector<i16> wave(kRoom, 0);
    int calls = 0;
    while (v->idle.load() == 0 && calls < kRoom) v->Render(&wave[calls++], 1);
    const int length = calls - 1;  // the last call only found the end
    EXPECT_EQ(length, c.length) << c.name;
    EXPECT_EQ(wave[length], 0) << c.name;
    for (const Sample& s : c.samples) EXPECT_EQ(wave[s.index], s.value) << c.name << " sample " << s.index;
    if (c.period > 0) {
      bool repeats = true, halfRepeats = true;
      for (int k = 0; k < c.period; ++k) {
        repeats = repeats && wave[k] == wave[k + c.period];
        halfRepeats = halfRepeats && wave[k] == wave[k + c.period / 2];
      }
      EXPECT_TRUE(repeats && !halfRepeats) << c.name << " period " << c.period;
    }

    // Once finished a voice adds nothing and stays where it stopped.
    const i32 endPos = v->pos;
    std::vector<i16> after(1024, 0);
    v->Render(after.data(), int(after.size()));
    EXPECT_EQ(v->pos, endPos) << c.name;
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](i16 s) { return s == 0; })) << c.name;

    // The state lives in the voice: whole buffers give the same sound.
    Voice* again = c.make(block);
    std::vector<i16> chunked(kRoom, 0);
    for (int at = 0; at < kRoom; at += 1024) again->Render(&chunked[at], std::min(1024, kRoom - at));
    EXPECT_EQ(chunked, wave) << c.name;
    EXPECT_EQ(again->idle.load(), 1) << c.name;
  }
}

TEST_F(SoundTest, NoiseBurstTakesANewNoiseValueEvery16Samples) {
  alignas(16) unsigned char block[kVoiceBlockBytes];
  Voice* v = new (block) NoiseBurstVoice(0, 0);
  std::vector<i16> wave(1024, 0);
  v->Render(wave.data(), int(wave.size()));
  for (int cell = 0; cell < 64; ++cell) {
    for (int k = 0; k < 4; ++k) {
      ASSERT_EQ(wave[16 * cell + k], (NoiseTable[cell] * 7) >> 6) << "cell " << cell << " sample " << k;
    }
  }
}

TEST_F(SoundTest, RenderAddsWithSixteenBitWrapAround) {
  alignas(16) unsigned char block[kVoiceBlockBytes];
  Voice* v = new (block) TriangleBlipVoice(0, 0);
  std::vector<i16> buffer(64, 32767);
  buffer[0] = -5;
  v->Render(buffer.data(), int(buffer.size()));
  EXPECT_EQ(buffer[0], -5);       // adds 0
  EXPECT_EQ(buffer[4], -32739);   // 32767 + 30 wraps
  EXPECT_EQ(buffer[32], -32529);  // 32767 + 240 wraps
}

TEST_F(SoundTest, SmoothNoiseHoldsEasesAndHolds) {
  std::fill(NoiseTable, NoiseTable + kNoiseLength, 0);
  NoiseTable[0] = -100;
  NoiseTable[1] = 100;
  NoiseTable[1023] = 40;
  struct Case {
    u32 phase;
    i32 smooth, steep;
  };
  const Case cases[] = {
      {0, -100, -100},    {1023, -100, -100}, {1024, -100, -100}, {1535, -51, -100},
      {1536, -50, -100},  {2048, 0, 0},       {2559, 49, 99},     {2560, 50, 100},
      {3000, 92, 100},    {3072, 100, 100},   {3073, 100, 100},   {4095, 100, 100},
      {4096, 100, 100},   // the next cell starts on the entry eased into
      {(1023u << 12) + 2048, -30, -30},  // the last entry eases into the first
      {(1023u << 12) + 3073, -100, -100},
      {1024u << 12, -100, -100},  // the phase wraps round the table
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SmoothNoise(c.phase), c.smooth) << "phase " << c.phase;
    EXPECT_EQ(SmoothNoiseSteep(c.phase), c.steep) << "phase " << c.phase;
  }
}

TEST_F(SoundTest, SweepFreesOnlyFinishedVoicesAndKeepsTheListLinked) {
  const std::vector<std::vector<int>> finishedCases = {{}, {0}, {4}, {1, 3}, {0, 1, 2, 3, 4}};
  for (const std::vector<int>& finished : finishedCases) {
    ResetVoices();
    for (int i = 0; i < 5; ++i) PlaySound(2, 128);
    const std::vector<Voice*> before = ListedVoices();
    std::vector<Voice*> kept;
    for (int i = 0; i < 5; ++i) {
      if (std::find(finished.begin(), finished.end(), i) != finished.end()) {
        before[i]->idle = 1;
      } else {
        kept.push_back(before[i]);
      }
    }
    SweepFinishedVoices();
    EXPECT_EQ(ListedVoices(), kept) << finished.size() << " finished";
    EXPECT_EQ(VoicePool.used, kept.size());
    Voice* previous = nullptr;
    for (Voice* v : kept) {
      EXPECT_EQ(v->previous, previous);
      previous = v;
    }
  }
}

TEST_F(SoundTest, AVoiceThatEndsInTheCallbackIsFreedByTheNextSweep) {
  PlaySound(1, 128);  // 44 samples late, then 1920 samples
  std::vector<i16> buffer(1024, 0);
  MixBuffer(buffer);
  SweepFinishedVoices();
  ASSERT_EQ(ListedVoices().size(), 1u);
  MixBuffer(buffer);
  EXPECT_EQ(VoiceList->idle.load(), 1);
  EXPECT_EQ(VoiceList->pos, 1920);
  SweepFinishedVoices();
  EXPECT_EQ(VoiceList, nullptr);
  EXPECT_EQ(VoicePool.used, 0u);
}

TEST_F(SoundTest, FullPoolPlaysNothingUntilASweepFreesAVoice) {
  for (int i = 0; i < 623; ++i) PlaySound(2, 128);
  EXPECT_EQ(VoicePool.used, 623u);
  PlaySound(2, 128);
  PlaySound(1, 128);
  PlaySound(0, 128);
  EXPECT_EQ(ListedVoices().size(), 623u);
  EXPECT_EQ(SoundStagger, 0) << "a refused voice takes no stagger step";

  std::vector<i16> buffer(1024, 0);
  MixBuffer(buffer);  // every voice renders; nothing breaks

  ListedVoices().back()->idle = 1;
  SweepFinishedVoices();
  PlaySound(1, 128);
  EXPECT_EQ(ListedVoices().size(), 623u);
  EXPECT_EQ(VoiceList->delay, 44);
}

// On a real (dummy) device: the callback renders the voices on the audio
// thread, and the audio lock that guards list changes holds it off.
TEST_F(SoundTest, AudioLockHoldsTheCallbackOff) {
  struct Device {
    bool startedAudio = false, openedMixer = false;
    ~Device() {
      Mix_SetPostMix(nullptr, nullptr);
      if (openedMixer) Mix_CloseAudio();
      if (startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  } device;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << SDL_GetError();
    device.startedAudio = true;
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 1, 1024) != 0) GTEST_SKIP() << Mix_GetError();
    device.openedMixer = true;
  }
  Mix_SetPostMix(PostMix, &ThePostMixState);

  PlaySound(14, 128);  // about 0.65 s
  Voice* v = VoiceList;
  // The audio thread writes pos: read it under the lock.
  auto renderedSoFar = [v] {
    SDL_LockAudio();
    const i32 pos = v->pos;
    SDL_UnlockAudio();
    return pos;
  };
  for (int waited = 0; waited < 3000 && renderedSoFar() == 0; waited += 5) SDL_Delay(5);
  ASSERT_GT(renderedSoFar(), 0) << "the callback never ran";

  SDL_LockAudio();
  const i32 held = v->pos;
  SDL_Delay(80);  // several buffers' worth
  EXPECT_EQ(v->pos, held);
  SDL_UnlockAudio();

  // The sweep frees the voice once the audio thread has finished it.
  for (int waited = 0; waited < 5000 && VoiceList != nullptr; waited += 5) {
    SDL_Delay(5);
    SweepFinishedVoices();
  }
  EXPECT_EQ(VoiceList, nullptr);
  EXPECT_EQ(VoicePool.used, 0u);
}

}  // namespace

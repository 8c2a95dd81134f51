#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "engine/audio/music.h"
#include "engine/core/types.h"
#include "tests/support/music_device.h"

namespace {

// Two tunes on the dummy audio device; skipped where no device opens.
class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << SDL_GetError();
      startedAudio = true;
      if (Mix_OpenAudio(44100, AUDIO_S16LSB, 1, 1024) != 0) GTEST_SKIP() << Mix_GetError();
      openedMixer = true;
    }
    // One file per process: ctest runs these tests side by side, and one's
    // TearDown must not remove the file another is loading.
    path = testing::TempDir() + "ombrin_music_probe_" + std::to_string(long(getpid())) + ".mod";
    const std::vector<u8> bytes = SquareWaveModule();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    first = Mix_LoadMUS(path.c_str());
    second = Mix_LoadMUS(path.c_str());
    if (first == nullptr || second == nullptr) GTEST_SKIP() << "module player missing: " << Mix_GetError();
  }
  void TearDown() override {
    Mix_HaltMusic();
    if (first != nullptr) Mix_FreeMusic(first);
    if (second != nullptr) Mix_FreeMusic(second);
    if (openedMixer) Mix_CloseAudio();
    if (startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (!path.empty()) std::remove(path.c_str());
  }

  bool startedAudio = false;
  bool openedMixer = false;
  std::string path;
  Mix_Music* first = nullptr;
  Mix_Music* second = nullptr;
};

// SDL_mixer holds a new tune until a running fade-out ends, and a paused
// mixer never ends it: the old way of starting music never returns here.
TEST_F(MusicTest, NewMusicCutsOffARunningFadeOut) {
  ASSERT_EQ(StartMusic(first, -1), 0);
  PauseMusic();
  FadeOutMusic(1000);
  ASSERT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);

  std::future<int> started = std::async(std::launch::async, [this] { return StartMusic(second, -1); });
  // A watchdog against a hang, not a speed limit: on failure the mixer is
  // let go so the fade can end and the call come back.
  const bool returned = started.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (!returned) ResumeMusic();
  EXPECT_TRUE(returned);
  EXPECT_EQ(started.get(), 0);
  EXPECT_EQ(Mix_FadingMusic(), MIX_NO_FADING);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

// Shutdown frees the game's module however it was left: a paused fade-out
// would hold a plain Mix_FreeMusic for ever, as above.
TEST_F(MusicTest, FreeGameMusicReturnsEvenDuringAPausedFadeOut) {
  LoadGameMusic(path.c_str());
  ASSERT_NE(GameMusic, nullptr);
  ASSERT_EQ(StartMusic(GameMusic, -1), 0);
  PauseMusic();
  FadeOutMusic(1000);
  ASSERT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);

  std::future<void> freed = std::async(std::launch::async, [] { FreeGameMusic(); });
  const bool returned = freed.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (!returned) ResumeMusic();
  EXPECT_TRUE(returned);
  freed.get();
  EXPECT_EQ(GameMusic, nullptr);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  FreeGameMusic();  // nothing left to free: does nothing

  LoadGameMusic("no such module.mod");
  EXPECT_EQ(GameMusic, nullptr);
}

TEST_F(MusicTest, NullMusicPlaysNothing) {
  ASSERT_EQ(StartMusic(first, -1), 0);
  EXPECT_NE(StartMusic(nullptr, -1), 0);
  EXPECT_EQ(Mix_PlayingMusic(), 1);  // what played goes on
}

}  // namespace

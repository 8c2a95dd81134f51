#pragma once
// SDL_mixer on the dummy audio driver with a tiny looped module, so that
// tests of the layers above the engine can see what the game does to the
// music without including SDL themselves.
#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/types.h"

// The smallest module SDL_mixer plays: one looped square-wave sample struck
// once in a single pattern.
inline std::vector<u8> SquareWaveModule() {
  std::vector<u8> m(1084, 0);
  std::memcpy(m.data(), "probe", 5);
  u8* sample = m.data() + 20;
  std::memcpy(sample, "square", 6);
  sample[23] = 16;  // length in words, big-endian
  sample[25] = 64;  // volume
  sample[29] = 16;  // loop length in words
  m[950] = 1;       // one position in the song
  m[951] = 127;
  std::memcpy(m.data() + 1080, "M.K.", 4);
  std::vector<u8> pattern(1024, 0);
  const int period = 428;
  pattern[0] = u8(period >> 8);
  pattern[1] = u8(period & 0xff);
  pattern[2] = 0x10;  // sample 1
  m.insert(m.end(), pattern.begin(), pattern.end());
  for (int i = 0; i < 32; ++i) m.push_back(i < 16 ? 0x40 : 0xc0);
  return m;
}

class MusicDevice {
 public:
  MusicDevice() = default;
  MusicDevice(const MusicDevice&) = delete;
  MusicDevice& operator=(const MusicDevice&) = delete;
  ~MusicDevice() { Close(); }

  // Opens the device unless one is open, and loads the module. False, with
  // the reason in `why`, where there is no device or no module player.
  bool Open(std::string& why) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail(why, SDL_GetError());
      startedAudio_ = true;
      if (Mix_OpenAudio(44100, AUDIO_S16LSB, 1, 1024) != 0) return Fail(why, Mix_GetError());
      openedMixer_ = true;
    }
    path_ = std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") +
            "/ombrin_music_device_" + std::to_string(long(getpid())) + ".mod";
    const std::vector<u8> bytes = SquareWaveModule();
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (f == nullptr) return Fail(why, "cannot write the module");
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !written) return Fail(why, "cannot write the module");
    music_ = Mix_LoadMUS(path_.c_str());
    if (music_ == nullptr) return Fail(why, Mix_GetError());
    return true;
  }

  Mix_Music* Music() const { return music_; }
  // A paused tune still counts as playing; a halted one does not.
  bool Playing() const { return Mix_PlayingMusic() != 0; }
  bool Paused() const { return Mix_PausedMusic() != 0; }

  // Stops the music and leaves the mixer unpaused, as later tests expect.
  void Close() {
    Mix_HaltMusic();
    Mix_ResumeMusic();
    if (music_ != nullptr) Mix_FreeMusic(music_);
    music_ = nullptr;
    if (openedMixer_) Mix_CloseAudio();
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    openedMixer_ = startedAudio_ = false;
    if (!path_.empty()) std::remove(path_.c_str());
    path_.clear();
  }

 private:
  bool Fail(std::string& why, const char* reason) {
    why = reason != nullptr ? reason : "";
    return false;
  }

  bool startedAudio_ = false;
  bool openedMixer_ = false;
  std::string path_;
  Mix_Music* music_ = nullptr;
};

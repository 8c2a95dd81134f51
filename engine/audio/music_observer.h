#pragma once

// Told what the game asks of the music before it reaches SDL_mixer: lets a
// test see the volume, the loops and the fades without listening. None is
// set in the game.
class MusicObserver {
 public:
  virtual ~MusicObserver() = default;
  virtual void Volume(int volume) = 0;
  // Music that is there starts with `loops` (-1: without end).
  virtual void Play(int loops) = 0;
  virtual void FadeOut(int ms) = 0;
};

inline MusicObserver* ActiveMusicObserver = nullptr;

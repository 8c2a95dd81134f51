#pragma once
// What the game asked of the music, call by call: while a MusicRecorder
// lives the music routines report to it, with or without a sound device.
#include <ostream>
#include <utility>
#include <vector>

#include "engine/audio/music_observer.h"

enum class MusicKind { Volume, Play, FadeOut };

struct MusicCall {
  MusicKind kind = MusicKind::Volume;
  int value = 0;  // the volume, the loops or the fade's milliseconds

  bool operator==(const MusicCall& o) const { return kind == o.kind && value == o.value; }
};

inline MusicCall MusicVolume(int volume) { return {MusicKind::Volume, volume}; }
inline MusicCall MusicPlay(int loops) { return {MusicKind::Play, loops}; }
inline MusicCall MusicFadeOut(int ms) { return {MusicKind::FadeOut, ms}; }

inline std::ostream& operator<<(std::ostream& os, const MusicCall& c) {
  switch (c.kind) {
    case MusicKind::Volume:
      return os << "Volume(" << c.value << ")";
    case MusicKind::Play:
      return os << "Play(loops " << c.value << ")";
    case MusicKind::FadeOut:
      return os << "FadeOut(" << c.value << " ms)";
  }
  return os;
}

class MusicRecorder : public MusicObserver {
 public:
  MusicRecorder() : saved_(ActiveMusicObserver) { ActiveMusicObserver = this; }
  ~MusicRecorder() override { ActiveMusicObserver = saved_; }
  MusicRecorder(const MusicRecorder&) = delete;
  MusicRecorder& operator=(const MusicRecorder&) = delete;

  // The calls since the last Take.
  std::vector<MusicCall> Take() { return std::exchange(calls_, {}); }

  void Volume(int volume) override { calls_.push_back(MusicVolume(volume)); }
  void Play(int loops) override { calls_.push_back(MusicPlay(loops)); }
  void FadeOut(int ms) override { calls_.push_back(MusicFadeOut(ms)); }

 private:
  MusicObserver* saved_;
  std::vector<MusicCall> calls_;
};

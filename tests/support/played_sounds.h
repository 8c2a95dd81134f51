#pragma once
// The menu and name-entry sounds heard through the voices they start. No
// audio thread renders in the unit tests, so every voice started stays
// listed until taken.
#include <typeinfo>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/audio/sound_ids.h"
#include "engine/audio/voices.h"
#include "engine/core/options.h"

class PlayedSounds {
 public:
  PlayedSounds() { Listen(); }
  ~PlayedSounds() {
    ResetVoices();
    VoicePool = BlockPool{};
    SoundsMuted = false;
    Options.soundEffects = savedSoundEffects_;
  }
  PlayedSounds(const PlayedSounds&) = delete;
  PlayedSounds& operator=(const PlayedSounds&) = delete;

  // Sound effects on and nothing heard yet; for fixtures whose set-up
  // rewrites the options after this was made.
  void Listen() {
    Options.soundEffects = 1;
    SoundsMuted = false;
    ResetVoices();
  }

  // The sounds started since the last call, oldest first.
  std::vector<int> Take() {
    std::vector<int> ids;
    for (Voice* v = VoiceList; v != nullptr; v = v->next) ids.insert(ids.begin(), SoundOf(*v));
    ResetVoices();
    return ids;
  }

 private:
  // By the voice each one starts; -1 for any other.
  static int SoundOf(const Voice& v) {
    if (typeid(v) == typeid(OctaveThudVoice) && v.param == 180) return SoundMove;
    if (typeid(v) == typeid(OctaveThudVoice) && v.param == 60) return SoundRepeat;
    if (typeid(v) == typeid(LowTriangleBlipVoice)) return SoundBack;
    if (typeid(v) == typeid(TriangleBlipVoice)) return SoundConfirm;
    return -1;
  }

  i32 savedSoundEffects_ = Options.soundEffects;
};

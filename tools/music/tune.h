#pragma once
// The title tune as text tables, and their translation into module patterns.
//
// A track is one channel of a 64-row pattern, written as four bars of sixteen
// rows. Each bar is a line of sixteen space-separated cells; a line starting
// with "fx" gives the bar above it sixteen effect cells (three hex digits,
// effect then parameter, as in a tracker; "..." for none).
//   note tracks:  "C-3", "F#2" play the track's sample
//   drum tracks:  kit names ("Kik", "Snr", ...) from the tune's kit
//   chord tracks: "Am", "F", "C#m" ... the root in the E-2..D#3 octave; on a pad
//                 sample the major or minor pad, on the chip sample an arpeggio
//                 that lasts until the next cell with something in it
//   every track:  "..." nothing new, "^^^" silences the channel
#include <string>
#include <vector>

#include "tools/music/mod_module.h"

namespace music {

enum class TrackKind { kNotes, kDrums, kChords };

struct Track {
  const char* name;
  TrackKind kind;
  u8 sample;                       // notes: the sample; chords: kPadMajor or kChip
  std::vector<const char*> lines;  // empty for a silent track
};

struct KitDrum {
  const char* cell;
  u8 sample;
  const char* note;
};

// Four tracks, for channels 1 to 4: drums, bass, lead, chords.
struct PatternLayout {
  const char* name;
  const char* tracks[kChannels];
};

struct Tune {
  const char* title;
  int speed;  // ticks per row
  int tempo;  // beats per minute, four rows to the beat
  std::vector<KitDrum> kit;
  std::vector<Track> tracks;
  std::vector<PatternLayout> patterns;
  std::vector<const char*> order;  // pattern names in play order; the song then starts over
};

const Tune& TitleTune();

// Fills module's title, patterns and order from the tune (samples are left alone).
bool CompileTune(const Tune& tune, Module* module, std::string* error);

}  // namespace music

/*
 * Translates a tune's text tables into numbered module patterns. CompileTune indexes the tracks by
 * name, then lets one TrackCompiler per channel write its track into a zeroed pattern, and
 * afterwards turns the names in the song order into pattern numbers. Speed and tempo go in last,
 * because only then is it known which pattern plays first and which effect columns its tracks left
 * free. The first failure stops the work: its message goes into *error and false is passed up
 * through the callers.
 */
#include <map>
#include <sstream>

#include "tools/music/instruments.h"
#include "tools/music/tune.h"

namespace music {

namespace {

// Must divide kRows evenly, because Compile finds a row as bar * kRowsPerBar + i: with 64 / 4 =
// 16, bar 3 and i 15 give row 63, the last one.
constexpr int kBars = 4;
constexpr int kRowsPerBar = kRows / kBars;
// Effect numbers as ProTracker defines them: 0xy arpeggio, Cxx set volume, Fxx set speed or tempo.
constexpr u8 kEffectArpeggio = 0x0;
constexpr u8 kEffectVolume = 0xC;
constexpr u8 kEffectSpeed = 0xF;

// Stream extraction skips any run of blanks, so the indent of a note line and the padding after a
// short chord vanish: "   Am  ... G" gives "Am", "..." and "G". A blank line gives no cells, which
// Compile then rejects by its count.
std::vector<std::string> SplitCells(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> cells;
  for (std::string cell; in >> cell;) cells.push_back(cell);
  return cells;
}

// Accepts capital letters only. Anything else gives -1, so Effects reports "C1c" as an error
// instead of reading it as C1C.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A chord cell: root letter, optional '#', optional 'm'. Roots are voiced in
// E-2..D#3 so that neighbouring chords stay close together.
bool ParseChord(const std::string& cell, u16* period, bool* minor) {
  // Indexed by semitone above C, after the sharp has been added: C to D# take octave 3 and E to B
  // take octave 2. So "C" becomes "C-3" and "A" becomes "A-2".
  static const char* kOctaveOf[] = {"3", "3", "3", "3", "2", "2", "2", "2", "2", "2", "2", "2"};
  // A letter's position is its semitone above C, with blanks standing where the sharps are: D is
  // at 2, E at 4, F at 5, B at 11.
  static const char kLetters[] = "C D EF G A B";
  if (cell.empty()) return false;
  size_t at = 1;
  bool sharp = false;
  if (at < cell.size() && cell[at] == '#') {
    sharp = true;
    ++at;
  }
  *minor = at < cell.size() && cell[at] == 'm';
  if (*minor) ++at;
  // Leftover text means the cell is not a plain major or minor chord, so "Am7" and "Bb" are
  // refused and not cut short.
  if (at != cell.size()) return false;
  for (int semitone = 0; semitone < 12; ++semitone) {
    // The test for a blank keeps a blank root from matching one of the gaps left for the sharps.
    if (kLetters[semitone] != cell[0] || cell[0] == ' ') continue;
    const int s = semitone + (sharp ? 1 : 0);
    // "B#" would be semitone 12, past the end of both tables, so it is refused and not wrapped
    // round to C. "E#" is accepted and comes out as F.
    if (s >= 12) return false;
    static const char* kNames[] = {"C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"};
    *period = NotePeriod(std::string(kNames[s]) + kOctaveOf[s]);
    // NotePeriod answers 0 for text it does not know, and a period of 0 in a cell means no new
    // note, so it cannot stand for a chord root.
    return *period != 0;
  }
  return false;
}

// Compiles one track into one channel. It keeps references to the tune and the track and the error
// pointer, so all three must outlive it; CompileTune uses it as a temporary for a single Compile
// call.
class TrackCompiler {
 public:
  TrackCompiler(const Tune& tune, const Track& track, std::string* error)
      : tune_(tune), track_(track), error_(error) {}

  // Writes the track into one channel of a pattern.
  bool Compile(Pattern* pattern, int channel) {
    // A track without lines is the way to write silence: the channel's cells stay as they were,
    // which is all zero when called from CompileTune.
    if (track_.lines.empty()) return true;
    // Index of the latest note line. It stays -1 until there is one, which is how an effect line
    // with no bar above it is noticed.
    int bar = -1;
    // Arpeggio parameter of the chip chord now sounding, 0 for none. It lives outside the loop
    // over lines so that a chord can ring on across a bar line.
    u8 arpeggio = 0;
    for (const char* text : track_.lines) {
      std::vector<std::string> cells = SplitCells(text);
      const bool effects = !cells.empty() && cells[0] == "fx";
      // The marker goes before the count is checked, so note lines and effect lines both need
      // exactly 16 cells.
      if (effects) cells.erase(cells.begin());
      if (cells.size() != size_t(kRowsPerBar)) return Fail("a line without 16 cells: " + std::string(text));
      if (effects) {
        if (bar < 0) return Fail("effects before the first bar");
        // Effects come after the notes of the same bar and replace what Note put in the effect
        // column. An effect on a sounding chip chord therefore takes the place of the arpeggio on
        // that row, and the arpeggio returns on the next row that has no effect of its own.
        if (!Effects(cells, pattern, bar, channel)) return false;
        continue;
      }
      // Counted up before the check, so a fifth note line makes bar 4 and stops here, before any
      // cell past the end of the pattern is written.
      if (++bar >= kBars) return Fail("more than four bars");
      for (int i = 0; i < kRowsPerBar; ++i) {
        // Bar 1, cell 2, channel 3 is row 18 and lands at 18 * 4 + 3 = 75. The largest index is 63
        // * 4 + 3 = 255, the last cell of the pattern.
        Cell& c = (*pattern)[size_t((bar * kRowsPerBar + i) * kChannels + channel)];
        if (!Note(cells[size_t(i)], &c, &arpeggio)) return false;
      }
    }
    // A short track is an error, so a forgotten line cannot pass as a silent bar. Only a track
    // with no lines at all may leave rows unwritten.
    if (bar != kBars - 1) return Fail("fewer than four bars");
    return true;
  }

 private:
  // Returns false in every case, so a caller can report and leave in one statement.
  bool Fail(const std::string& what) {
    *error_ = std::string("track \"") + track_.name + "\": " + what;
    return false;
  }

  // Fills one row from its text and updates the running arpeggio. It writes only the fields that
  // the text calls for and relies on the rest of the cell being zero already.
  bool Note(const std::string& cell, Cell* c, u8* arpeggio) {
    if (cell == "...") {
      // An arpeggio acts only on rows that carry it, so it is repeated on each empty row to keep
      // the chord sounding as a chord. Without this only the root would be heard after the first
      // row.
      if (*arpeggio) {
        c->effect = kEffectArpeggio;
        c->param = *arpeggio;
      }
      return true;
    }
    *arpeggio = 0;
    // Silence is volume 0 with no note. The arpeggio was cleared just above, so the empty rows
    // that follow stay empty, and the channel is heard again when a later cell names a sample and
    // so restores that sample's volume.
    if (cell == "^^^") {
      c->effect = kEffectVolume;
      c->param = 0;
      return true;
    }
    switch (track_.kind) {
      case TrackKind::kNotes:
        c->period = NotePeriod(cell);
        c->sample = track_.sample;
        if (!c->period) return Fail("not a note: " + cell);
        return true;
      case TrackKind::kDrums:
        // Names must match exactly, including case, and the first matching kit entry wins.
        for (const KitDrum& drum : tune_.kit) {
          if (cell == drum.cell) {
            c->sample = drum.sample;
            // The kit entry supplies the pitch as well as the sample, which lets several names
            // share a sound: TmH, TmM and TmL all use kTom at C-3, G-2 and D-2.
            c->period = NotePeriod(drum.note);
            return true;
          }
        }
        return Fail("not in the kit: " + cell);
      case TrackKind::kChords: {
        bool minor = false;
        if (!ParseChord(cell, &c->period, &minor)) return Fail("not a chord: " + cell);
        // The chip sample has no chord in it, so the chord is made by stepping quickly between
        // root, third and fifth. The digits are semitones above the root: 0x37 is a minor third
        // and a fifth, 0x47 a major third and a fifth.
        if (track_.sample == kChip) {
          c->sample = kChip;
          *arpeggio = minor ? 0x37 : 0x47;
          c->effect = kEffectArpeggio;
          c->param = *arpeggio;
        } else {
          // The cell picks between the two pads, not the track: a track declared with kPadMajor
          // still plays kPadMinor on "Am". Any track sample other than kChip takes this branch.
          c->sample = minor ? kPadMinor : kPadMajor;
        }
        return true;
      }
    }
    // Each case above returns, so this is reached only if kind holds a value outside the
    // enumeration.
    return Fail("unknown track kind");
  }

  // Lays a line of effects over the bar that Compile has just written. Only the effect and
  // parameter change, so the row keeps its note and sample.
  bool Effects(const std::vector<std::string>& cells, Pattern* pattern, int bar, int channel) {
    for (int i = 0; i < kRowsPerBar; ++i) {
      const std::string& cell = cells[size_t(i)];
      if (cell == "...") continue;
      // The length is tested before any character is read, so a cell that is too short or too long
      // becomes -1 and ends in the same error as a bad digit.
      const int e = cell.size() == 3 ? HexDigit(cell[0]) : -1;
      const int hi = cell.size() == 3 ? HexDigit(cell[1]) : -1;
      const int lo = cell.size() == 3 ? HexDigit(cell[2]) : -1;
      if (e < 0 || hi < 0 || lo < 0) return Fail("not an effect: " + cell);
      Cell& c = (*pattern)[size_t((bar * kRowsPerBar + i) * kChannels + channel)];
      c.effect = u8(e);
      // The two digits form one byte: "C28" gives effect 12 with parameter 2 * 16 + 8 = 40, and
      // "453" gives effect 4 with 5 * 16 + 3 = 83.
      c.param = u8(hi * 16 + lo);
    }
    return true;
  }

  const Tune& tune_;
  const Track& track_;
  std::string* error_;
};

// The song sets its speed and tempo on the first row it plays, in channels
// whose effect column is free there; it then holds them through the loop.
bool SetSpeedAndTempo(const Tune& tune, Pattern* first, std::string* error) {
  // The narrowing to a byte happens before the range check, but the values are used only after the
  // check has shown that they fit.
  const u8 values[] = {u8(tune.speed), u8(tune.tempo)};
  // Both settings use effect F, and the player tells them apart by size: below 32 is ticks per
  // row, 32 and above is tempo. The two ranges keep either one from being taken for the other.
  if (tune.speed < 1 || tune.speed > 31 || tune.tempo < 32 || tune.tempo > 255) {
    *error = "speed or tempo out of range";
    return false;
  }
  // Counts the settings placed so far and also picks the next value, so speed always goes into a
  // lower channel than tempo.
  int next = 0;
  for (int channel = 0; channel < kChannels && next < 2; ++channel) {
    // Row 0 starts at index 0, so the channel number alone is the cell's index.
    Cell& c = (*first)[size_t(channel)];
    // Effect 0 with parameter 0 does nothing, so such a column is free. A chip chord on row 0 has
    // effect 0 too, but its parameter 0x37 or 0x47 marks the column as taken. In the title tune
    // channels 0 and 1 are free and receive F06 and F8C (140 = 0x8C).
    if (c.effect == 0 && c.param == 0) {
      c.effect = kEffectSpeed;
      c.param = values[next++];
    }
  }
  if (next < 2) {
    *error = "the first row has no room for speed and tempo";
    return false;
  }
  return true;
}

}  // namespace

// Clears the module's patterns and order before filling them, so a module can be compiled into
// again. On failure it keeps whatever was written up to that point, so its contents count only
// when the result is true.
bool CompileTune(const Tune& tune, Module* module, std::string* error) {
  // Points into tune.tracks without copying, which holds because the tune does not change during
  // the call.
  std::map<std::string, const Track*> tracks;
  for (const Track& t : tune.tracks) {
    // A repeated name is refused, since a pattern could not say which of the two tracks it means.
    if (!tracks.emplace(t.name, &t).second) {
      *error = std::string("two tracks named \"") + t.name + "\"";
      return false;
    }
  }
  std::map<std::string, u8> numbers;
  module->title = tune.title;
  module->patterns.clear();
  module->order.clear();
  for (const PatternLayout& layout : tune.patterns) {
    // The braces zero every cell. The track compilers need this, because they skip empty rows and
    // silent tracks.
    Pattern pattern{};
    for (int channel = 0; channel < kChannels; ++channel) {
      auto found = tracks.find(layout.tracks[channel]);
      if (found == tracks.end()) {
        *error = std::string("pattern ") + layout.name + " names a missing track \"" + layout.tracks[channel] + "\"";
        return false;
      }
      if (!TrackCompiler(tune, *found->second, error).Compile(&pattern, channel)) return false;
    }
    // Taken before the pattern is added, so the current size is the index the pattern is about to
    // get: 0 for the first, 1 for the next.
    if (!numbers.emplace(layout.name, u8(module->patterns.size())).second) {
      *error = std::string("two patterns named ") + layout.name;
      return false;
    }
    module->patterns.push_back(pattern);
  }
  // A name may appear many times and gives the same number each time, so a repeated section is
  // stored once. The title tune begins 0, 1, 2, and its second A1 is 2 again.
  for (const char* name : tune.order) {
    auto found = numbers.find(name);
    if (found == numbers.end()) {
      *error = std::string("the song order names a missing pattern ") + name;
      return false;
    }
    module->order.push_back(found->second);
  }
  // An empty order has no first pattern, and order[0] below would read past its end.
  if (module->order.empty()) {
    *error = "empty song order";
    return false;
  }
  // The pattern that plays first is found through the order and need not be pattern 0. It is
  // changed in place, so if the order comes back to it the same speed and tempo are simply set
  // again.
  return SetSpeedAndTempo(tune, &module->patterns[module->order[0]], error);
}

}  // namespace music

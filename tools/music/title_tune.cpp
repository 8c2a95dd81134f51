/*
 * Holds the whole tune as one constant table of text that CompileTune turns into module patterns.
 * The links between its parts are names: the order lists patterns, each pattern lists four tracks,
 * and each drum cell names a kit entry, so a renamed item must be renamed wherever it is used.
 * Tracks can be shared, as "bass verse 2" is by A2 and E1, and an edit is then heard in both
 * places. The opening pattern must leave the effect column free on row 0 in at least two channels,
 * because speed and tempo are written there.
 */
#include "tools/music/instruments.h"
#include "tools/music/tune.h"

namespace music {

namespace {

// A minor, 140 beats a minute, four bars to a pattern:
//   intro   I1 Am Am F G (pads)     I2 Am Am F G (bass and arpeggio join)
//   verse   A1 Am F  C G            A2 Am F  G E
//   build   B1 Dm Em F G
//   chorus  C1 F  G  Am Am          C2 F  G  C E
//   break   D1 Am G  F E            end E1 Am F G E, back to the intro
const Tune kTune = {
    "Ombrin",
    6,
    140,
    {
        {"Kik", kKick, kDrumNote},
        {"Snr", kSnare, kDrumNote},
        {"Hat", kHatClosed, kCymbalNote},
        {"Opn", kHatOpen, kCymbalNote},
        {"KCr", kKickCrash, kCymbalNote},
        {"TmH", kTom, "C-3"},
        {"TmM", kTom, "G-2"},
        {"TmL", kTom, "D-2"},
    },
    {
        {"silence", TrackKind::kNotes, kBass, {}},

        // ---- drums ----------------------------------------------------------
        {"drums intro 1", TrackKind::kDrums, 0, {
            "   KCr ... ... ... ... ... Hat ... ... ... Hat ... ... ... Hat ...",
            "   Kik ... Hat ... ... ... Hat ... Kik ... Hat ... ... ... Hat ...",
            "   Kik ... Hat ... Kik ... Hat ... Kik ... Hat ... Kik ... Hat ...",
            "   Kik ... Hat ... Kik ... Hat ... Snr ... Snr ... Snr Snr Snr Snr",
            "fx ... ... ... ... ... ... ... ... C20 ... C28 ... C30 C38 C40 C40",
        }},
        {"drums intro 2", TrackKind::kDrums, 0, {
            "   KCr ... Hat ... Kik ... Hat ... Kik ... Hat ... Kik ... Hat Hat",
            "fx ... ... ... ... ... ... ... ... ... ... ... ... ... ... ... C1C",
            "   Kik ... Hat ... Kik ... Hat ... Kik ... Hat ... Kik ... Hat Hat",
            "fx ... ... ... ... ... ... ... ... ... ... ... ... ... ... ... C1C",
            "   Kik ... Hat ... Kik ... Hat ... Kik ... Hat ... Kik ... Hat Hat",
            "fx ... ... ... ... ... ... ... ... ... ... ... ... ... ... ... C1C",
            "   Kik ... Hat ... Kik ... Hat ... Snr Snr TmH TmH TmM TmM TmL TmL",
        }},
        {"drums verse", TrackKind::kDrums, 0, {
            "   KCr ... Hat ... Snr ... Hat ... Kik ... Kik ... Snr ... Hat Hat",
            "fx ... ... ... ... ... ... ... ... ... ... ... ... ... ... ... C1C",
            "   Kik ... Hat ... Snr ... Hat ... Kik ... Kik ... Snr ... Hat Kik",
            "   Kik ... Hat ... Snr ... Hat ... Kik ... Kik ... Snr ... Hat Hat",
            "fx ... ... ... ... ... ... ... ... ... ... ... ... ... ... ... C1C",
            "   Kik ... Hat ... Snr ... Hat ... Kik ... Kik ... Snr ... Snr Snr",
            "fx ... ... ... ... ... ... ... ... ... ... ... ... ... ... C28 C38",
        }},
        {"drums verse fill", TrackKind::kDrums, 0, {
            "   KCr ... Hat ... Snr ... Hat ... Kik ... Kik ... Snr ... Hat Hat",
            "fx ... ... ... ... ... ... ... ... ... ... ... ... ... ... ... C1C",
            "   Kik ... Hat ... Snr ... Hat ... Kik ... Kik ... Snr ... Hat Kik",
            "   Kik ... Hat ... Snr ... Hat ... Kik ... Kik ... Snr ... Hat Hat",
            "fx ... ... ... ... ... ... ... ... ... ... ... ... ... ... ... C1C",
            "   Kik ... Hat ... Snr ... Hat ... TmH TmH TmM ... TmL TmL Snr Snr",
        }},
        {"drums build", TrackKind::kDrums, 0, {
            "   KCr ... Hat ... Snr ... Hat ... Kik ... Hat ... Snr ... Hat ...",
            "   Kik ... Hat ... Snr ... Hat ... Kik ... Hat Kik Snr ... Hat ...",
            "   Kik ... Snr ... Kik ... Snr ... Kik ... Snr ... Kik ... Snr ...",
            "   Snr ... Snr ... Snr ... Snr ... Snr Snr Snr Snr Snr Snr Snr Snr",
            "fx C20 ... C24 ... C28 ... C2C ... C30 C30 C34 C34 C38 C38 C3C C40",
        }},
        {"drums chorus", TrackKind::kDrums, 0, {
            "   KCr ... Opn ... Snr ... Opn ... Kik ... Opn Kik Snr ... Opn ...",
            "   Kik ... Opn ... Snr ... Opn ... Kik ... Opn Kik Snr ... Opn ...",
            "   Kik ... Opn ... Snr ... Opn ... Kik ... Opn Kik Snr ... Opn ...",
            "   Kik ... Opn ... Snr ... Opn ... Kik ... Opn Kik Snr ... Snr Snr",
            "fx ... ... ... ... ... ... ... ... ... ... ... ... ... ... C28 C38",
        }},
        {"drums chorus fill", TrackKind::kDrums, 0, {
            "   KCr ... Opn ... Snr ... Opn ... Kik ... Opn Kik Snr ... Opn ...",
            "   Kik ... Opn ... Snr ... Opn ... Kik ... Opn Kik Snr ... Opn ...",
            "   Kik ... Opn ... Snr ... Opn ... Kik ... Opn Kik Snr ... Opn ...",
            "   Kik ... Opn ... Snr ... Opn ... TmH TmH TmM TmM TmL TmL Snr Snr",
        }},
        {"drums break", TrackKind::kDrums, 0, {
            "   KCr ... ... ... Hat ... ... ... Snr ... ... ... Hat ... Kik ...",
            "   Kik ... ... ... Hat ... ... ... Snr ... ... ... Hat ... ... ...",
            "   Kik ... ... ... Hat ... ... ... Snr ... ... ... Hat ... Kik ...",
            "   Kik ... ... ... Hat ... ... ... Snr ... Snr Snr Snr Snr Snr Snr",
            "fx ... ... ... ... ... ... ... ... ... ... C20 C28 C30 C38 C3C C40",
        }},
        {"drums end", TrackKind::kDrums, 0, {
            "   KCr ... Hat ... Snr ... Hat ... Kik ... Kik ... Snr ... Hat Hat",
            "fx ... ... ... ... ... ... ... ... ... ... ... ... ... ... ... C1C",
            "   Kik ... Hat ... Snr ... Hat ... Kik ... Kik ... Snr ... Hat Kik",
            "   Kik ... Hat ... Snr ... Hat ... Kik ... Kik ... Snr ... Hat Hat",
            "fx ... ... ... ... ... ... ... ... ... ... ... ... ... ... ... C1C",
            "   Snr ... Snr ... TmH TmH TmM TmM TmL TmL TmL TmL Snr Snr Snr Snr",
            "fx C30 ... C34 ... ... ... ... ... ... ... ... ... C30 C34 C38 C40",
        }},

        // ---- bass -----------------------------------------------------------
        {"bass intro", TrackKind::kNotes, kBass, {
            "   A-2 ... A-2 ... A-2 ... A-2 ... A-2 ... A-2 ... A-2 ... A-2 ...",
            "   A-2 ... A-2 ... A-2 ... A-2 ... A-2 ... A-2 ... A-3 ... G-2 ...",
            "   F-2 ... F-2 ... F-2 ... F-2 ... F-2 ... F-2 ... F-2 ... F-2 ...",
            "   G-2 ... G-2 ... G-2 ... G-2 ... G-2 ... G-2 ... B-2 ... G#2 ...",
        }},
        {"bass verse 1", TrackKind::kNotes, kBass, {
            "   A-2 ... A-3 ... A-2 ... A-3 ... A-2 ... A-3 ... A-2 ... A-3 ...",
            "   F-2 ... F-3 ... F-2 ... F-3 ... F-2 ... F-3 ... F-2 ... F-3 ...",
            "   C-2 ... C-3 ... C-2 ... C-3 ... C-2 ... C-3 ... C-2 ... C-3 ...",
            "   G-2 ... G-3 ... G-2 ... G-3 ... G-2 ... G-3 ... A-2 ... B-2 ...",
        }},
        {"bass verse 2", TrackKind::kNotes, kBass, {
            "   A-2 ... A-3 ... A-2 ... A-3 ... A-2 ... A-3 ... A-2 ... A-3 ...",
            "   F-2 ... F-3 ... F-2 ... F-3 ... F-2 ... F-3 ... F-2 ... F-3 ...",
            "   G-2 ... G-3 ... G-2 ... G-3 ... G-2 ... G-3 ... G-2 ... G-3 ...",
            "   E-2 ... E-3 ... E-2 ... E-3 ... E-2 ... E-3 ... D-3 ... B-2 ...",
        }},
        {"bass build", TrackKind::kNotes, kBass, {
            "   D-2 ... D-2 ... D-3 ... D-2 ... D-2 ... D-2 ... D-3 ... D-2 ...",
            "   E-2 ... E-2 ... E-3 ... E-2 ... E-2 ... E-2 ... E-3 ... E-2 ...",
            "   F-2 ... F-2 ... F-3 ... F-2 ... F-2 ... F-2 ... F-3 ... F-2 ...",
            "   G-2 ... G-2 ... G-3 ... G-2 ... G-2 G-2 G-2 G-2 G-3 G-3 G-3 G-3",
        }},
        {"bass chorus 1", TrackKind::kNotes, kBass, {
            "   F-2 ... F-3 ... F-2 F-2 F-3 ... F-2 ... F-3 ... F-2 F-2 F-3 ...",
            "   G-2 ... G-3 ... G-2 G-2 G-3 ... G-2 ... G-3 ... G-2 G-2 G-3 ...",
            "   A-2 ... A-3 ... A-2 A-2 A-3 ... A-2 ... A-3 ... A-2 A-2 A-3 ...",
            "   A-2 ... A-3 ... A-2 A-2 A-3 ... A-2 ... A-3 ... G-2 ... E-2 ...",
        }},
        {"bass chorus 2", TrackKind::kNotes, kBass, {
            "   F-2 ... F-3 ... F-2 F-2 F-3 ... F-2 ... F-3 ... F-2 F-2 F-3 ...",
            "   G-2 ... G-3 ... G-2 G-2 G-3 ... G-2 ... G-3 ... G-2 G-2 G-3 ...",
            "   C-2 ... C-3 ... C-2 C-2 C-3 ... C-2 ... C-3 ... C-2 C-2 C-3 ...",
            "   E-2 ... E-3 ... E-2 E-2 E-3 ... E-2 ... E-3 ... E-2 ... G#2 ...",
        }},
        {"bass break", TrackKind::kNotes, kBass, {
            "   A-2 ... ... ... ... ... ... ... ... ... ... ... A-2 ... A-3 ...",
            "   G-2 ... ... ... ... ... ... ... ... ... ... ... G-2 ... G-3 ...",
            "   F-2 ... ... ... ... ... ... ... ... ... ... ... F-2 ... F-3 ...",
            "   E-2 ... ... ... ... ... ... ... E-2 ... E-2 ... E-3 E-3 E-3 E-3",
        }},

        // ---- lead (vibrato 4xy: speed x, depth y) ---------------------------
        {"lead verse 1", TrackKind::kNotes, kLead, {
            "   A-2 ... C-3 ... E-3 ... ... ... D-3 ... C-3 ... D-3 ... E-3 ...",
            "fx ... ... ... ... ... ... 453 453 ... ... ... ... ... ... ... ...",
            "   F-3 ... ... ... ... ... E-3 ... C-3 ... ... ... A-2 ... C-3 ...",
            "fx ... ... 453 453 453 453 ... ... ... ... 453 453 ... ... ... ...",
            "   G-3 ... ... ... ... ... E-3 ... C-3 ... E-3 ... G-3 ... A-3 ...",
            "fx ... ... 453 453 453 453 ... ... ... ... ... ... ... ... ... ...",
            "   G-3 ... ... ... ... ... ... ... F-3 ... E-3 ... D-3 ... B-2 ...",
            "fx ... ... 453 453 454 454 454 454 ... ... ... ... ... ... ... ...",
        }},
        {"lead verse 2", TrackKind::kNotes, kLead, {
            "   A-2 ... C-3 ... E-3 ... ... ... D-3 ... C-3 ... D-3 ... E-3 ...",
            "fx ... ... ... ... ... ... 453 453 ... ... ... ... ... ... ... ...",
            "   F-3 ... ... ... A-3 ... G-3 ... F-3 ... E-3 ... C-3 ... D-3 ...",
            "fx ... ... 453 453 ... ... ... ... ... ... ... ... ... ... ... ...",
            "   D-3 ... ... ... B-2 ... D-3 ... G-3 ... ... ... F-3 ... D-3 ...",
            "fx ... ... 453 453 ... ... ... ... ... ... 453 453 ... ... ... ...",
            "   E-3 ... ... ... ... ... ... ... ... ... ... ... D-3 ... B-2 ...",
            "fx ... ... 452 452 453 453 454 454 455 455 456 456 ... ... ... ...",
        }},
        {"lead build", TrackKind::kNotes, kLead, {
            "   F-3 ... ... ... E-3 ... D-3 ... A-2 ... ... ... ... ... ... ...",
            "fx ... ... 453 453 ... ... ... ... ... ... 453 453 454 454 455 455",
            "   G-3 ... ... ... F-3 ... E-3 ... B-2 ... ... ... ... ... ... ...",
            "fx ... ... 453 453 ... ... ... ... ... ... 453 453 454 454 455 455",
            "   A-3 ... ... ... G-3 ... F-3 ... C-3 ... ... ... F-3 ... A-3 ...",
            "fx ... ... 453 453 ... ... ... ... ... ... 453 453 ... ... ... ...",
            "   B-3 ... ... ... ... ... ... ... A-3 ... G-3 ... F-3 ... D-3 ...",
            "fx ... ... 453 453 454 454 455 455 ... ... ... ... ... ... ... ...",
        }},
        {"lead chorus 1", TrackKind::kNotes, kLead, {
            "   C-3 ... F-3 ... A-3 ... ... ... G-3 ... F-3 ... G-3 ... ... ...",
            "fx ... ... ... ... ... ... 453 453 ... ... ... ... ... ... 453 453",
            "   D-3 ... G-3 ... B-3 ... ... ... A-3 ... G-3 ... A-3 ... ... ...",
            "fx ... ... ... ... ... ... 453 453 ... ... ... ... ... ... 453 453",
            "   E-3 ... A-3 ... ... ... ... ... G-3 ... E-3 ... C-3 ... D-3 ...",
            "fx ... ... ... ... 453 453 454 454 ... ... ... ... ... ... ... ...",
            "   E-3 ... ... ... ... ... ... ... ... ... ... ... C-3 ... B-2 ...",
            "fx ... ... 452 452 453 453 454 454 455 455 456 456 ... ... ... ...",
        }},
        {"lead chorus 2", TrackKind::kNotes, kLead, {
            "   C-3 ... F-3 ... A-3 ... ... ... G-3 ... F-3 ... G-3 ... ... ...",
            "fx ... ... ... ... ... ... 453 453 ... ... ... ... ... ... 453 453",
            "   D-3 ... G-3 ... B-3 ... ... ... A-3 ... G-3 ... A-3 ... ... ...",
            "fx ... ... ... ... ... ... 453 453 ... ... ... ... ... ... 453 453",
            "   G-3 ... E-3 ... G-3 ... A-3 ... G-3 ... ... ... E-3 ... C-3 ...",
            "fx ... ... ... ... ... ... ... ... ... ... 453 453 ... ... ... ...",
            "   B-2 ... ... ... G#2 ... B-2 ... E-3 ... ... ... ... ... ... ...",
            "fx ... ... 453 453 ... ... ... ... ... ... 453 453 454 454 455 455",
        }},
        {"lead break", TrackKind::kNotes, kLead, {
            "   A-3 ... ... ... ... ... G-3 ... ... ... ... ... E-3 ... ... ...",
            "fx C28 ... 453 453 453 453 C28 ... 453 453 453 453 C28 ... 453 453",
            "   D-3 ... ... ... ... ... ... ... B-2 ... ... ... ... ... ... ...",
            "fx C28 ... 453 453 453 453 453 453 C28 ... 453 453 453 453 453 453",
            "   C-3 ... ... ... ... ... D-3 ... ... ... ... ... F-3 ... ... ...",
            "fx C28 ... 453 453 453 453 C28 ... 453 453 453 453 C28 ... 453 453",
            "   E-3 ... ... ... ... ... ... ... ... ... ... ... G#2 ... B-2 ...",
            "fx C28 ... 452 452 453 453 454 454 455 455 456 456 C28 ... C28 ...",
        }},
        {"arpeggio intro", TrackKind::kNotes, kPluck, {
            "   A-2 C-3 E-3 A-3 E-3 C-3 A-2 C-3 E-3 A-3 E-3 C-3 A-2 C-3 E-3 C-3",
            "   A-2 C-3 E-3 A-3 E-3 C-3 A-2 C-3 E-3 A-3 E-3 C-3 B-2 C-3 D-3 E-3",
            "   F-2 A-2 C-3 F-3 C-3 A-2 F-2 A-2 C-3 F-3 C-3 A-2 F-2 A-2 C-3 A-2",
            "   G-2 B-2 D-3 G-3 D-3 B-2 G-2 B-2 D-3 G-3 B-3 G-3 F-3 D-3 B-2 G#2",
        }},
        {"arpeggio end", TrackKind::kNotes, kPluck, {
            "   A-2 C-3 E-3 A-3 E-3 C-3 A-2 C-3 E-3 A-3 E-3 C-3 A-2 C-3 E-3 C-3",
            "   F-2 A-2 C-3 F-3 C-3 A-2 F-2 A-2 C-3 F-3 C-3 A-2 F-2 A-2 C-3 A-2",
            "   G-2 B-2 D-3 G-3 D-3 B-2 G-2 B-2 D-3 G-3 D-3 B-2 G-2 B-2 D-3 B-2",
            "   E-2 G#2 B-2 E-3 B-2 G#2 E-2 G#2 B-2 E-3 G#3 E-3 B-2 G#2 E-2 ...",
        }},

        // ---- chords ---------------------------------------------------------
        {"pads intro", TrackKind::kChords, kPadMajor, {
            "   Am  ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
            "   ... ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
            "   F   ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
            "   G   ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
        }},
        {"stabs verse 1", TrackKind::kChords, kChip, {
            "   ^^^ ... Am  ... ^^^ ... Am  ... ^^^ ... Am  ... ^^^ ... Am  ...",
            "   ^^^ ... F   ... ^^^ ... F   ... ^^^ ... F   ... ^^^ ... F   ...",
            "   ^^^ ... C   ... ^^^ ... C   ... ^^^ ... C   ... ^^^ ... C   ...",
            "   ^^^ ... G   ... ^^^ ... G   ... ^^^ ... G   ... ^^^ ... G   ...",
        }},
        {"stabs verse 2", TrackKind::kChords, kChip, {
            "   ^^^ ... Am  ... ^^^ ... Am  ... ^^^ ... Am  ... ^^^ ... Am  ...",
            "   ^^^ ... F   ... ^^^ ... F   ... ^^^ ... F   ... ^^^ ... F   ...",
            "   ^^^ ... G   ... ^^^ ... G   ... ^^^ ... G   ... ^^^ ... G   ...",
            "   ^^^ ... E   ... ^^^ ... E   ... ^^^ ... E   ... E   E   E   E  ",
        }},
        {"stabs build", TrackKind::kChords, kChip, {
            "   Dm  ... Dm  ... Dm  ... Dm  ... Dm  ... Dm  ... Dm  ... Dm  ...",
            "   Em  ... Em  ... Em  ... Em  ... Em  ... Em  ... Em  ... Em  ...",
            "   F   ... F   ... F   ... F   ... F   ... F   ... F   ... F   ...",
            "   G   ... G   ... G   ... G   ... G   G   G   G   G   G   G   G  ",
        }},
        {"pads chorus 1", TrackKind::kChords, kPadMajor, {
            "   F   ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
            "   G   ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
            "   Am  ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
            "   ... ... ... ... ... ... ... ... Am  ... ... ... ... ... ... ...",
        }},
        {"pads chorus 2", TrackKind::kChords, kPadMajor, {
            "   F   ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
            "   G   ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
            "   C   ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
            "   E   ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
        }},
        {"pads break", TrackKind::kChords, kPadMajor, {
            "   Am  ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
            "   G   ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
            "   F   ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
            "   E   ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
        }},
        {"pads end", TrackKind::kChords, kPadMajor, {
            "   Am  ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
            "   F   ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
            "   G   ... ... ... ... ... ... ... ... ... ... ... ... ... ... ...",
            "   E   ... ... ... ... ... ... ... ... ... ... ... ^^^ ... ... ...",
        }},
    },
    {
        {"I1", {"drums intro 1", "silence", "silence", "pads intro"}},
        {"I2", {"drums intro 2", "bass intro", "arpeggio intro", "pads intro"}},
        {"A1", {"drums verse", "bass verse 1", "lead verse 1", "stabs verse 1"}},
        {"A2", {"drums verse fill", "bass verse 2", "lead verse 2", "stabs verse 2"}},
        {"B1", {"drums build", "bass build", "lead build", "stabs build"}},
        {"C1", {"drums chorus", "bass chorus 1", "lead chorus 1", "pads chorus 1"}},
        {"C2", {"drums chorus fill", "bass chorus 2", "lead chorus 2", "pads chorus 2"}},
        {"D1", {"drums break", "bass break", "lead break", "pads break"}},
        {"E1", {"drums end", "bass verse 2", "arpeggio end", "pads end"}},
    },
    {"I1", "I2", "A1", "A2", "B1", "C1", "C2", "D1", "A1", "A2", "B1", "C1", "C2", "E1"},
};

}  // namespace

// Hands out a reference to the one constant table, which stays valid until the program ends. The
// table contains vectors, so it is built during static initialization, and another file's static
// initializer must not count on it being ready. The order has 14 entries of 64 rows; at four rows
// to the beat that is 14 * 16 = 224 beats, or 96 seconds at 140 beats a minute before the song
// starts over.
const Tune& TitleTune() { return kTune; }

}  // namespace music

#pragma once

// The fifteen synthesised sound effects, by what the game plays them for.
enum SoundId : int {
  SoundPickup = 0,          // a gem collected; a plain menu choice
  SoundShot = 1,            // the ship's volley
  SoundExplosion = 2,       // an enemy destroyed
  SoundShipDeath = 3,
  SoundHit = 4,             // a shot hits (throttled)
  SoundConfirm = 5,         // a menu choice that acts; a name letter entered
  SoundMove = 6,            // the menu selection or a letter moves
  SoundRepeat = 7,          // a held stick repeats a letter
  SoundBack = 8,            // back, delete
  SoundOptionRegrown = 9,
  SoundBombPress = 10,      // the bomb button takes a pod
  SoundAimTick = 11,        // the cross-hair shows, and every 10 aiming ticks
  SoundThrow = 12,
  SoundBurst = 13,          // the thrown pod bursts
  SoundSmartBomb = 14,
};

// The volume argument of PlaySound; it has no effect.
constexpr int kSoundVolume = 128;

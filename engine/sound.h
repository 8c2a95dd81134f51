#pragma once

// Starts synthesised sound effect id (0..14); the volume has no effect.
void PlaySound(int id, int volume);
// Unlinks and frees the voices that have finished; once per tick.
void SweepFinishedVoices();

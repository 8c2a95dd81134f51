#include "engine/sound.h"

// The synthesiser arrives with the post-mix mixer; until then effects are
// silent and there is nothing to sweep.
void PlaySound(int, int) {}
void SweepFinishedVoices() {}

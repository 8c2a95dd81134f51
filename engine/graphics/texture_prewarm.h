#pragma once

// Draws every texture of the graphics store once, so the driver has them
// all before play and the first use of one never stalls a frame.
void PrewarmTileTextures();

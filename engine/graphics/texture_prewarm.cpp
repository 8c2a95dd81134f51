/*
 * Draws each loaded tile texture twice, first in white and then in black, through a temporary
 * frame that spans it. The pixels must already be uploaded, because LoadDat fills the buffers
 * without passing them to GL.
 */
#include "engine/graphics/texture_prewarm.h"

#include "engine/graphics/render_state.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/tile_loader.h"
#include "engine/graphics/view.h"

void PrewarmTileTextures() {
  if (TheTileLoader == nullptr) return;
  SetRenderState(Texture);
  int parity = 0;
  for (int s = 0; s < TheTileLoader->sets.count; ++s) {
    const SpriteSet* set = TheTileLoader->sets.data[s];
    for (int f = 0; f < set->count; ++f) parity += set->data[f].carriedA;
  }
  // Only the low bit of the sum over all frames is kept, so the black draws sit at y 0 or 1.
  parity &= 1;
  for (int i = 0; i < TheTileLoader->textures.count; ++i) {
    PixelTexture* texture = TheTileLoader->textures.data[i];
    if (texture == nullptr) continue;
    SpriteFrame frame;
    frame.texture = texture;
    frame.carriedA = frame.carriedB = 0;
    frame.height = texture->height;
    frame.width = texture->width;
    // The whole texture upright, pulled in by 1/64 texel at its far ends.
    frame.s0 = 0.0f;
    // For a height of 64 this is 1 - 1/4096; adding dt gives 0, the edge of the first row.
    frame.t0 = static_cast<f32>(1.0 - 1.0 / (64.0 * texture->height));
    frame.ds = static_cast<f32>(1.0 - 1.0 / (64.0 * texture->width));
    frame.dt = static_cast<f32>(-1.0 + 1.0 / (64.0 * texture->height));
    frame.pivotX = frame.pivotY = 0.0f;
    SetRenderState(Texture);
    SetColour(1, 1, 1, 1);
    frame.Draw(Vec2(0.0f, 0.0f), 0.0f, 1.0f);
    SetColour(0, 0, 0, 1);
    frame.Draw(Vec2(static_cast<f32>(i), static_cast<f32>(parity)), 0.0f, 1.0f);
  }
  SetColour(1, 1, 1, 1);
}

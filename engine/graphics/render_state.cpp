#include "engine/graphics/render_state.h"

#include <GL/gl.h>

u32 RenderStateCache = 0;

void EnableStates(u32 bits) {
  const u32 add = bits & ~RenderStateCache;
  RenderStateCache |= add;
  if (add & Texture) glEnable(GL_TEXTURE_2D);
  if (add & Lighting) glEnable(GL_LIGHTING);
  if (add & DepthTest) glEnable(GL_DEPTH_TEST);
  if (add & NoDepthWrite) glDepthMask(GL_FALSE);
  if (add & Blend) glEnable(GL_BLEND);
  if (add & BlendAlpha) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (add & BlendAdditive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  if (add & ColorMaterial) glEnable(GL_COLOR_MATERIAL);
  if (add & NoCull) glDisable(GL_CULL_FACE);
}

void DisableStates(u32 bits) {
  const u32 drop = bits & RenderStateCache;
  RenderStateCache &= ~drop;
  if (drop & Texture) glDisable(GL_TEXTURE_2D);
  if (drop & Lighting) glDisable(GL_LIGHTING);
  if (drop & DepthTest) glDisable(GL_DEPTH_TEST);
  if (drop & NoDepthWrite) glDepthMask(GL_TRUE);
  if (drop & Blend) glDisable(GL_BLEND);
  // The blend functions only leave the cache: there is no "off" call.
  if (drop & ColorMaterial) glDisable(GL_COLOR_MATERIAL);
  if (drop & NoCull) glEnable(GL_CULL_FACE);
}

void SetRenderState(u32 mask) {
  u32 enable, disable;
  if (mask & (Blend | BlendAlpha | BlendAdditive)) {
    // A mask naming a blend function keeps blending on, so switching from
    // alpha to additive blending issues only the new glBlendFunc.
    enable = mask;
    disable = ~mask & ~static_cast<u32>(Blend);
  } else {
    enable = mask & ~static_cast<u32>(Blend);
    disable = ~mask;
  }
  EnableStates(enable);
  DisableStates(disable & AllRenderStates);
}

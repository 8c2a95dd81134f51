#pragma once
#include "engine/core/types.h"

// OpenGL enable state goes through this cache only, so a sprite drawn with
// the state already set costs no GL calls.
enum RenderStateFlags : u32 {
  Texture = 0x001,
  DepthTest = 0x002,
  Lighting = 0x004,
  Blend = 0x008,
  BlendAlpha = 0x010,
  BlendAdditive = 0x020,
  NoDepthWrite = 0x100,
  ColorMaterial = 0x200,
  NoCull = 0x400,
  AllRenderStates = 0x73f,
};

extern u32 RenderStateCache;

void SetRenderState(u32 mask);
void EnableStates(u32 bits);
void DisableStates(u32 bits);

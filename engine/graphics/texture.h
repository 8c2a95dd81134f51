#pragma once
#include "engine/core/types.h"

// Every texture owns its GL name and keeps its pixels, so a new video mode
// (which brings a new GL context) can upload all of them again.
class TextureName {
 public:
  TextureName() = default;
  virtual ~TextureName();
  void Bind() const;
  void FreeName();  // deletes the GL name, leaves the object
  u32 name = 0xffffffffu;
};

class ManagedTexture : public TextureName {
 public:
  ManagedTexture();  // new GL name, linked at the head of TextureList
  ~ManagedTexture() override;
  virtual void Upload() = 0;
  ManagedTexture* next = nullptr;
  ManagedTexture* previous = nullptr;
};

class PixelTexture : public ManagedTexture {
 public:
  PixelTexture() = default;
  ~PixelTexture() override;
  // Sizes round up to powers of two; false when the buffer cannot be had.
  bool Resize(int width, int height, bool clear, bool upload);
  void Upload() override;
  u8* pixels = nullptr;  // RGBA, rows top first
  i32 width = 0;
  i32 height = 0;
};

class MipTexture : public PixelTexture {
 public:
  void Upload() override;
  i32 filtered = 0;
  i32 skippedLevels = 0;
};

class SplashTexture : public MipTexture {};

extern ManagedTexture* TextureList;

int RoundUpToPowerOfTwo(int n);
void UploadAllTextures();  // from the head along the list
void FreeAllTextureNames();

// Mip chain helpers: scratch size of every level below width x height, one
// box-filtered level from the one above, and how many levels to skip so
// the first uploaded level fits GL_MAX_TEXTURE_SIZE.
int MipScratchPixels(int width, int height);
void BuildMipLevel(const u8* src, int srcWidth, int srcHeight, u8* dst);
int MipLevelsToSkip(int width, int height, int maxSize, int skipped);

/*
 * Keeps each texture's pixels in memory beside its OpenGL name and hands them to the driver on
 * demand. Construction links an object into one global list and destruction unlinks it, so
 * UploadAllTextures can walk the list and let each class's own Upload do the work. Resize has to
 * provide the buffer before pixels are filled in. Mipmapped textures shrink their pixels level by
 * level in a scratch buffer and leave out levels too large for the driver.
 */
#include "engine/graphics/texture.h"

#include <GL/gl.h>

#include <cstdlib>
#include <cstring>

ManagedTexture* TextureList = nullptr;

TextureName::~TextureName() { FreeName(); }

void TextureName::Bind() const {
  if (name != 0xffffffffu) glBindTexture(GL_TEXTURE_2D, name);
}

void TextureName::FreeName() {
  if (name != 0xffffffffu) {
    GLuint n = name;
    glDeleteTextures(1, &n);
    name = 0xffffffffu;
  }
}

// Needs a current GL context, since the name is generated here. Linking at the head means a newer
// texture is visited before the older ones.
ManagedTexture::ManagedTexture() {
  GLuint n = 0;
  glGenTextures(1, &n);
  name = n;
  next = TextureList;
  if (TextureList != nullptr) TextureList->previous = this;
  TextureList = this;
}

ManagedTexture::~ManagedTexture() {
  if (previous != nullptr) previous->next = next;
  if (next != nullptr) next->previous = previous;
  if (TextureList == this) TextureList = next;
  next = previous = nullptr;
}

PixelTexture::~PixelTexture() { std::free(pixels); }

// Starting from 1 turns zero and negative sizes into 1; 5 gives 8 and 8 stays 8. The stop at 2^30
// keeps the shift from overflowing.
int RoundUpToPowerOfTwo(int n) {
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

bool PixelTexture::Resize(int w, int h, bool clear, bool upload) {
  const int newWidth = RoundUpToPowerOfTwo(w);
  const int newHeight = RoundUpToPowerOfTwo(h);
  const size_t bytes = static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight) * 4;
  // The old buffer is freed only once the new one exists, so a failed allocation leaves pixels and
  // sizes as they were. When the rounded sizes agree, the buffer and its contents stay.
  if (pixels == nullptr || newWidth != width || newHeight != height) {
    u8* buffer = static_cast<u8*>(std::malloc(bytes));
    if (buffer == nullptr) return false;
    std::free(pixels);
    pixels = buffer;
  }
  width = newWidth;
  height = newHeight;
  if (clear) std::memset(pixels, 0, bytes);
  if (upload) Upload();
  return true;
}

void PixelTexture::Upload() {
  Bind();
  // GL's default minifying filter expects mipmaps, and with only level 0 supplied the texture
  // would count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

static int Half(int n) { return n / 2 > 0 ? n / 2 : 1; }

int MipScratchPixels(int w, int h) {
  // Every level below the first, down to 1 x 1; a one-pixel-wide chain needs
  // more than the w x h / 2 a square texture would.
  int total = 0;
  // 4 x 4 needs 4 + 1 = 5 pixels and 8 x 1 needs 4 + 2 + 1 = 7; 1 x 1 has no lower level and gives
  // 0.
  while (w > 1 || h > 1) {
    w = Half(w);
    h = Half(h);
    total += w * h;
  }
  return total;
}

void BuildMipLevel(const u8* src, int srcWidth, int srcHeight, u8* dst) {
  const int w = Half(srcWidth), h = Half(srcHeight);
  for (int y = 0; y < h; ++y) {
    // A single row or column is averaged with itself.
    const int y0 = srcHeight > 1 ? 2 * y : 0, y1 = srcHeight > 1 ? 2 * y + 1 : 0;
    for (int x = 0; x < w; ++x) {
      const int x0 = srcWidth > 1 ? 2 * x : 0, x1 = srcWidth > 1 ? 2 * x + 1 : 0;
      for (int c = 0; c < 4; ++c) {
        const int sum = src[(y0 * srcWidth + x0) * 4 + c] + src[(y0 * srcWidth + x1) * 4 + c] +
                        src[(y1 * srcWidth + x0) * 4 + c] + src[(y1 * srcWidth + x1) * 4 + c];
        dst[(y * w + x) * 4 + c] = static_cast<u8>(sum / 4);
      }
    }
  }
}

int MipLevelsToSkip(int w, int h, int maxSize, int skipped) {
  // GL guarantees at least 64; a broken report of 0 must not spin forever.
  if (maxSize < 64) maxSize = 64;
  if (skipped < 0) skipped = 0;
  // For 1024 x 256 and a limit of 256, 1024 exceeds 256 and 512 but not 1024, so two levels go.
  // The shift is done in 64 bits because even 64 << 30 overflows an int.
  while (skipped < 30 && (static_cast<long long>(w) > (static_cast<long long>(maxSize) << skipped) ||
                          static_cast<long long>(h) > (static_cast<long long>(maxSize) << skipped))) {
    ++skipped;
  }
  return skipped;
}

void MipTexture::Upload() {
  Bind();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filtered ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  skippedLevels = MipLevelsToSkip(width, height, maxSize, skippedLevels);
  if (pixels == nullptr) return;
  if (skippedLevels == 0) {
    glTexImage2D(GL_TEXTURE_2D, 0, 4, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (!filtered) return;
  }
  const int scratchPixels = MipScratchPixels(width, height);
  if (scratchPixels == 0) return;
  u8* scratch = static_cast<u8*>(std::malloc(static_cast<size_t>(scratchPixels) * 4));
  if (scratch == nullptr) return;
  const u8* previous = pixels;
  int pw = width, ph = height;
  u8* out = scratch;
  for (int level = 1; pw > 1 || ph > 1; ++level) {
    BuildMipLevel(previous, pw, ph, out);
    pw = Half(pw);
    ph = Half(ph);
    // Skipped levels are still built, as each is the source of the next; with two skipped, level 2
    // is uploaded as GL level 0.
    if (level >= skippedLevels) {
      glTexImage2D(GL_TEXTURE_2D, level - skippedLevels, 4, pw, ph, 0, GL_RGBA, GL_UNSIGNED_BYTE, out);
      if (!filtered) break;
    }
    previous = out;
    out += static_cast<size_t>(pw) * ph * 4;
  }
  std::free(scratch);
}

void UploadAllTextures() {
  for (ManagedTexture* t = TextureList; t != nullptr; t = t->next) t->Upload();
}

void FreeAllTextureNames() {
  for (ManagedTexture* t = TextureList; t != nullptr; t = t->next) t->FreeName();
}

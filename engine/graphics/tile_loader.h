#pragma once
#include "engine/core/array.h"
#include "engine/core/types.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/texture.h"

// The graphics store: owns the textures of gfx.dat and fills the registered
// sprite sets from it.
//
// gfx.dat (integers u32 little-endian, floats IEEE single little-endian):
//   "TILE", texture count, texture records, set count, set records.
//   Texture: width, height, then w' x h' RGBA pixels, rows top first, where
//   w' and h' are the sizes rounded up to powers of two.
//   Set: frame count, then 44-byte frames: texture index, carried A,
//   carried B, height, width, s0, t0, ds, dt, pivot x, pivot y.
class TileLoader {
 public:
  TileLoader() = default;
  // Deletes every texture; the sets keep their (now dangling) frames until
  // they are emptied, and nothing draws after this.
  ~TileLoader();
  TileLoader(const TileLoader&) = delete;
  TileLoader& operator=(const TileLoader&) = delete;

  // Appends the set unless it is already registered; the name is not used.
  void RegisterSpriteSet(const char* name, SpriteSet* set);

  // Reads the textures and fills every registered set, in registration
  // order. A set count other than the registered one ends the run (code
  // 101). Any other damage - missing file, wrong magic, a count or size the
  // file cannot hold, a bad texture index, a short read - returns false
  // with the reason in LastError(); then no texture is kept and every
  // registered set is empty.
  bool LoadDat(const char* path);

  // Hands every texture to OpenGL.
  void UploadAll();

  const char* LastError() const { return lastError; }

  Array<PixelTexture*> textures;  // owned
  Array<SpriteSet*> sets;         // not owned, registration order

 private:
  void DeleteTextures();
  bool Fail(const char* format, ...) __attribute__((format(printf, 2, 3)));

  char lastError[200] = "";
};

extern TileLoader* TheTileLoader;

// Sizes gfx.dat may state for a texture.
constexpr u32 MaxTileTextureSize = 4096;
constexpr u32 TileFrameRecordBytes = 44;

// Exit code for a gfx.dat that cannot be used, whatever is wrong with it: a
// wrong set count ends the run inside the load, any other damage in game
// creation, both with "data inconsistant" (game creation adds the reason,
// LastError(), on a line of its own).
constexpr int GfxLoadErrorCode = 101;

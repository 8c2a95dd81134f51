// Any bytes as data/gfx.dat: the loader either fills every set with frames
// of its own textures or keeps nothing at all, and what it loads survives a
// round trip.
//
// A set count other than the registered one ends the game by design, which
// libFuzzer would take for a crash; the set count word is therefore made
// right before the bytes reach the loader, wherever the file holds one.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/graphics/sprite_sets.h"
#include "engine/graphics/tile_loader.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Require(bool condition) {
  if (!condition) std::abort();
}

u32 GetU32(const Bytes& b, size_t at) {
  return u32(b[at]) | u32(b[at + 1]) << 8 | u32(b[at + 2]) << 16 | u32(b[at + 3]) << 24;
}
void SetU32(Bytes& b, size_t at, u32 v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
void PutU32(Bytes& b, u32 v) {
  b.resize(b.size() + 4);
  SetU32(b, b.size() - 4, v);
}

// Offset of the set count word, or 0 when the file ends or turns bad first.
size_t SetCountOffset(const Bytes& b) {
  if (b.size() < 8 || std::memcmp(b.data(), "TILE", 4) != 0) return 0;
  const u32 textures = GetU32(b, 4);
  size_t at = 8;
  for (u32 i = 0; i < textures; ++i) {
    if (b.size() - at < 8) return 0;
    const u32 w = GetU32(b, at), h = GetU32(b, at + 4);
    if (w < 1 || w > MaxTileTextureSize || h < 1 || h > MaxTileTextureSize) return 0;
    const u64 pixels = u64(RoundUpToPowerOfTwo(int(w))) * u64(RoundUpToPowerOfTwo(int(h))) * 4;
    at += 8;
    if (pixels > b.size() - at) return 0;
    at += size_t(pixels);
  }
  return b.size() - at >= 4 ? at : 0;
}

// The loader opens a path: an in-memory file serves, reached through /proc.
struct MemoryFile {
  MemoryFile() {
    fd = memfd_create("gfx.dat", 0);
    Require(fd >= 0);
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  }
  void Write(const Bytes& b) {
    Require(ftruncate(fd, 0) == 0);
    Require(b.empty() || pwrite(fd, b.data(), b.size(), 0) == ssize_t(b.size()));
  }
  int fd;
  char path[64];
};

// The store as the game sees it, written back in the file's own form (the
// sizes as stored, already powers of two).
Bytes Rewrite(const TileLoader& loader) {
  Bytes b = {'T', 'I', 'L', 'E'};
  PutU32(b, u32(loader.textures.count));
  for (const PixelTexture* t : loader.textures) {
    PutU32(b, u32(t->width));
    PutU32(b, u32(t->height));
    b.insert(b.end(), t->pixels, t->pixels + size_t(t->width) * size_t(t->height) * 4);
  }
  PutU32(b, u32(loader.sets.count));
  for (const SpriteSet* set : loader.sets) {
    PutU32(b, u32(set->count));
    for (const SpriteFrame& f : *set) {
      PutU32(b, u32(loader.textures.Find(f.texture)));
      const size_t at = b.size();
      b.resize(at + TileFrameRecordBytes - 4);
      std::memcpy(&b[at], &f.carriedA, 4);
      std::memcpy(&b[at + 4], &f.carriedB, 4);
      std::memcpy(&b[at + 8], &f.height, 4);
      std::memcpy(&b[at + 12], &f.width, 4);
      const f32 fields[6] = {f.s0, f.t0, f.ds, f.dt, f.pivotX, f.pivotY};
      std::memcpy(&b[at + 16], fields, sizeof fields);
    }
  }
  return b;
}

int ListedTextures() {
  int n = 0;
  for (const ManagedTexture* t = TextureList; t != nullptr; t = t->next) ++n;
  return n;
}

// A store that loaded: every frame on one of its textures, every texture
// with its pixels, a power-of-two size in range and a place in the list.
void CheckLoaded(const TileLoader& loader) {
  Require(ListedTextures() == loader.textures.count);
  for (const PixelTexture* t : loader.textures) {
    Require(t != nullptr && t->pixels != nullptr);
    Require(t->width >= 1 && u32(t->width) <= MaxTileTextureSize && (t->width & (t->width - 1)) == 0);
    Require(t->height >= 1 && u32(t->height) <= MaxTileTextureSize && (t->height & (t->height - 1)) == 0);
  }
  for (const SpriteSet* set : loader.sets) {
    for (const SpriteFrame& f : *set) Require(loader.textures.Find(f.texture) >= 0);
  }
}

void CheckRefused(const TileLoader& loader) {
  Require(loader.LastError()[0] != '\0');
  Require(loader.textures.count == 0 && TextureList == nullptr);
  for (const SpriteSet* set : loader.sets) Require(set->count == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryFile* file = new MemoryFile();
  static TileLoader* loader = [] {
    TileLoader* l = new TileLoader();
    RegisterAllSpriteSets(l);
    return l;
  }();

  Bytes bytes(data, data + size);
  if (const size_t at = SetCountOffset(bytes)) SetU32(bytes, at, u32(loader->sets.count));
  file->Write(bytes);
  if (!loader->LoadDat(file->path)) {
    CheckRefused(*loader);
    return 0;
  }
  CheckLoaded(*loader);

  // Loaded again from its own rewrite, the store is the same.
  const Bytes first = Rewrite(*loader);
  file->Write(first);
  Require(loader->LoadDat(file->path));
  CheckLoaded(*loader);
  Require(Rewrite(*loader) == first);

  // Nothing stays behind for the next input (the sets' storage goes too).
  file->Write(Bytes());
  Require(!loader->LoadDat(file->path));
  for (SpriteSet* set : loader->sets) set->Destroy();
  return 0;
}

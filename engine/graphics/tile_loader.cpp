#include "engine/graphics/tile_loader.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/core/file_util.h"
#include "engine/core/log.h"

TileLoader* TheTileLoader = nullptr;

namespace {

// Every read is checked and every count is weighed against the bytes that
// are left, so a damaged file can neither run the reader past its end nor
// make it allocate what the file could never fill. Small fields come out
// of a block read ahead; a pixel block larger than that goes from the file
// straight into its texture.
class DatReader {
 public:
  static constexpr u64 kBlockBytes = 32 * 1024;

  explicit DatReader(std::FILE* file) : file_(file) {
    if (std::fseek(file, 0, SEEK_END) == 0) {
      const long end = std::ftell(file);
      if (end >= 0 && std::fseek(file, 0, SEEK_SET) == 0) {
        size_ = static_cast<u64>(end);
        sized_ = true;
      }
    }
  }
  bool Sized() const { return sized_; }
  u64 Left() const { return size_ - position_; }

  bool Bytes(void* out, u64 n) {
    if (n > Left()) return false;
    u8* to = static_cast<u8*>(out);
    const u64 held = blockEnd_ - blockNext_;
    if (n <= held) {
      Take(to, n);
      return true;
    }
    Take(to, held);
    to += held;
    n -= held;
    if (n >= kBlockBytes) {
      if (std::fread(to, 1, static_cast<size_t>(n), file_) != n) return false;
      position_ += n;
      return true;
    }
    if (!Refill() || n > blockEnd_) return false;
    Take(to, n);
    return true;
  }
  bool U32(u32* v) {
    u8 b[4];
    if (!Bytes(b, 4)) return false;
    *v = u32(b[0]) | u32(b[1]) << 8 | u32(b[2]) << 16 | u32(b[3]) << 24;
    return true;
  }

 private:
  void Take(u8* to, u64 n) {
    if (n > 0) std::memcpy(to, block_ + blockNext_, static_cast<size_t>(n));
    blockNext_ += n;
    position_ += n;
  }
  // The block is empty here: the file stands at position_.
  bool Refill() {
    const u64 wanted = Left() < kBlockBytes ? Left() : kBlockBytes;
    blockNext_ = 0;
    blockEnd_ = std::fread(block_, 1, static_cast<size_t>(wanted), file_);
    return blockEnd_ == wanted;
  }

  std::FILE* file_;
  u64 size_ = 0;
  u64 position_ = 0;  // bytes handed out
  bool sized_ = false;
  u8 block_[kBlockBytes];
  u64 blockNext_ = 0;
  u64 blockEnd_ = 0;
};

struct FileCloser {
  std::FILE* file;
  ~FileCloser() {
    if (file != nullptr) std::fclose(file);
  }
};

// Smallest texture record: both sizes and one pixel.
constexpr u64 kMinTextureRecordBytes = 8 + 4;

u32 LittleU32(const u8* b) { return u32(b[0]) | u32(b[1]) << 8 | u32(b[2]) << 16 | u32(b[3]) << 24; }

// Field k (0-based) of a frame record: the texture index and ten 4-byte
// values in table order.
template <typename T>
void FrameField(const u8* record, int k, T* out) {
  const u32 u = LittleU32(record + 4 * k);
  std::memcpy(out, &u, 4);
}

bool ReadFrame(DatReader& in, SpriteFrame* f, u32* textureIndex) {
  u8 record[TileFrameRecordBytes];
  if (!in.Bytes(record, TileFrameRecordBytes)) return false;
  *textureIndex = LittleU32(record);
  FrameField(record, 1, &f->carriedA);
  FrameField(record, 2, &f->carriedB);
  FrameField(record, 3, &f->height);
  FrameField(record, 4, &f->width);
  FrameField(record, 5, &f->s0);
  FrameField(record, 6, &f->t0);
  FrameField(record, 7, &f->ds);
  FrameField(record, 8, &f->dt);
  FrameField(record, 9, &f->pivotX);
  FrameField(record, 10, &f->pivotY);
  return true;
}

// The textures of an earlier load, kept for the next one to fill again;
// those it does not take are deleted when it ends, however it ends.
struct SpareTextures {
  Array<PixelTexture*> list;
  ~SpareTextures() {
    for (PixelTexture* t : list) delete t;
  }
  // Spare texture i, or a new one.
  PixelTexture* Take(i32 i) {
    if (i >= list.count || list[i] == nullptr) return new PixelTexture();
    PixelTexture* t = list[i];
    list[i] = nullptr;
    return t;
  }
};

}  // namespace

TileLoader::~TileLoader() {
  DeleteTextures();
  textures.Destroy();
  sets.Destroy();
  if (TheTileLoader == this) TheTileLoader = nullptr;
}

void TileLoader::DeleteTextures() {
  for (PixelTexture* t : textures) delete t;
  textures.Destroy();
}

bool TileLoader::Fail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(lastError, sizeof lastError, format, args);
  va_end(args);
  // Half a store is worse than none: nothing may index a partly filled set.
  DeleteTextures();
  for (SpriteSet* set : sets) set->Destroy();
  return false;
}

void TileLoader::RegisterSpriteSet(const char*, SpriteSet* set) {
  if (set != nullptr && sets.Find(set) < 0) sets.Add(set);
}

bool TileLoader::LoadDat(const char* path) {
  lastError[0] = '\0';
  // A second load replaces the first, in the first one's storage where the
  // sizes agree: reading the file again touches no fresh memory.
  SpareTextures spare;
  spare.list = std::move(textures);
  for (SpriteSet* set : sets) set->Clear();

  FileCloser file{OpenRegularFile(path, "rb")};
  if (file.file == nullptr) return Fail("cannot open the file (%s)", std::strerror(errno));
  DatReader in(file.file);
  if (!in.Sized()) return Fail("cannot tell the file's size");

  char magic[4];
  if (!in.Bytes(magic, 4)) return Fail("file ends inside the header");
  if (std::memcmp(magic, "TILE", 4) != 0) return Fail("not a graphics file (no TILE header)");

  u32 textureCount;
  if (!in.U32(&textureCount)) return Fail("file ends before the texture count");
  if (textureCount > in.Left() / kMinTextureRecordBytes ||
      textureCount > static_cast<u32>(Array<PixelTexture*>::MaxCount())) {
    return Fail("texture count %u is more than the file holds", textureCount);
  }
  if (!textures.Resize(static_cast<i32>(textureCount))) return Fail("out of memory for %u textures", textureCount);

  for (u32 i = 0; i < textureCount; ++i) {
    u32 width, height;
    if (!in.U32(&width) || !in.U32(&height)) return Fail("file ends inside texture %u", i);
    if (width < 1 || width > MaxTileTextureSize || height < 1 || height > MaxTileTextureSize) {
      return Fail("texture %u has size %u x %u (1 to %u allowed)", i, width, height, MaxTileTextureSize);
    }
    const u64 w = static_cast<u64>(RoundUpToPowerOfTwo(static_cast<int>(width)));
    const u64 h = static_cast<u64>(RoundUpToPowerOfTwo(static_cast<int>(height)));
    const u64 bytes = w * h * 4;
    if (bytes > in.Left()) return Fail("file ends inside the pixels of texture %u", i);
    PixelTexture* texture = spare.Take(static_cast<i32>(i));
    textures[static_cast<i32>(i)] = texture;
    if (!texture->Resize(static_cast<int>(width), static_cast<int>(height), false, false)) {
      return Fail("out of memory for texture %u", i);
    }
    if (!in.Bytes(texture->pixels, bytes)) return Fail("cannot read the pixels of texture %u", i);
  }

  u32 setCount;
  if (!in.U32(&setCount)) return Fail("file ends before the sprite-set count");
  if (setCount != static_cast<u32>(sets.count)) FatalError(GfxLoadErrorCode, "data inconsistant");

  for (i32 s = 0; s < sets.count; ++s) {
    SpriteSet* set = sets[s];
    u32 frameCount;
    if (!in.U32(&frameCount)) return Fail("file ends before the frame count of set %d", s);
    if (frameCount > in.Left() / TileFrameRecordBytes || frameCount > static_cast<u32>(SpriteSet::MaxCount())) {
      return Fail("set %d: frame count %u is more than the file holds", s, frameCount);
    }
    if (!set->Resize(static_cast<i32>(frameCount))) return Fail("out of memory for set %d", s);
    for (u32 k = 0; k < frameCount; ++k) {
      SpriteFrame& frame = (*set)[static_cast<i32>(k)];
      u32 textureIndex;
      if (!ReadFrame(in, &frame, &textureIndex)) return Fail("file ends inside frame %u of set %d", k, s);
      if (textureIndex >= textureCount) {
        return Fail("set %d frame %u: texture %u of %u", s, k, textureIndex, textureCount);
      }
      frame.texture = textures[static_cast<i32>(textureIndex)];
    }
  }
  return true;
}

void TileLoader::UploadAll() {
  for (PixelTexture* t : textures) {
    if (t != nullptr) t->Upload();
  }
}

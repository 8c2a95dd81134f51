/*
 * Draws every row of the frame table, packs the pictures into texture pages and turns each
 * placement into a frame record with texture coordinates and a pivot. WriteGfx stores the result
 * as a binary file and ReadGfx loads it back; the two must keep the same field order, because the
 * file carries no field names. PrintList reports on the data from either source. Frame
 * descriptions exist only after BuildGfx, since they are not written.
 */
#include "tools/gfx/gfx_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/gfx/atlas.h"
#include "tools/gfx/gfx_table.h"

namespace gfx {

namespace {

constexpr int kPageSize = 512;

class Writer {
 public:
  explicit Writer(std::FILE* f) : f_(f) {}
  void U32(u32 v) {
    // Splitting by shifts fixes the byte order whatever the host: 0x01020304 goes out as 04 03 02
    // 01.
    u8 b[4] = {static_cast<u8>(v), static_cast<u8>(v >> 8), static_cast<u8>(v >> 16), static_cast<u8>(v >> 24)};
    Bytes(b, 4);
  }
  void I32(i32 v) { U32(static_cast<u32>(v)); }
  void F32(f32 v) {
    u32 bits;
    std::memcpy(&bits, &v, 4);
    U32(bits);
  }
  void Bytes(const void* p, size_t n) {
    // Failure is sticky: after one short write nothing more is written, so the caller can test
    // ok() once at the end.
    if (ok_ && std::fwrite(p, 1, n, f_) != n) ok_ = false;
  }
  bool ok() const { return ok_; }

 private:
  std::FILE* f_;
  bool ok_ = true;
};

class Reader {
 public:
  explicit Reader(std::FILE* f) : f_(f) {}
  u32 U32() {
    // Once a read has failed, later calls leave these zeros in place and return 0.
    u8 b[4] = {0, 0, 0, 0};
    Bytes(b, 4);
    // The top byte is widened to u32 first; as a promoted int, a value of 0x80 or more would not
    // fit after the shift by 24.
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<u32>(b[3]) << 24);
  }
  f32 F32() {
    u32 bits = U32();
    f32 v;
    std::memcpy(&v, &bits, 4);
    return v;
  }
  void Bytes(void* p, size_t n) {
    if (ok_ && std::fread(p, 1, n, f_) != n) ok_ = false;
  }
  bool ok() const { return ok_; }

 private:
  std::FILE* f_;
  bool ok_ = true;
};

}  // namespace

GfxData BuildGfx() {
  struct Pending {
    int set;
    int atlasId;
    const FrameRow* row;
  };
  Atlas atlas(kPageSize);
  std::vector<Pending> pending;
  int counts[kSetCount] = {};
  for (const FrameRow& row : FrameTable()) {
    for (int k = 0; k < row.count; ++k) {
      // The index runs on across all rows of the same set, so a set's second row starts where its
      // first stopped.
      int index = counts[row.set]++;
      Image img = row.draw(index);
      // The texture coordinates below come from the table's size, not the picture's, so a mismatch
      // would show the wrong texels.
      if (img.w != row.w * row.detail || img.h != row.h * row.detail) {
        std::fprintf(stderr, "make_gfx: %s frame %d is %d x %d, the table says %d x %d\n", SetName(row.set), index,
                     img.w, img.h, row.w * row.detail, row.h * row.detail);
        std::exit(1);
      }
      pending.push_back(Pending{row.set, atlas.Add(img, row.edge), &row});
    }
  }
  atlas.Pack();

  GfxData data;
  data.textures = atlas.Pages();
  data.sets.resize(kSetCount);
  data.what.resize(kSetCount);
  // A second pass is needed because placements and trimmed page sizes are known only after Pack().
  // Frames with identical pictures may share one placement.
  for (const Pending& p : pending) {
    const Placement& at = atlas.Where(p.atlasId);
    const Image& page = data.textures[at.page];
    const FrameRow& row = *p.row;
    Frame f;
    f.texture = static_cast<u32>(at.page);
    f.width = row.w;
    f.height = row.h;
    // Page sizes are powers of two, so these quotients are exact.
    f.s0 = static_cast<f32>(at.x) / page.w;
    f.t0 = static_cast<f32>(at.y) / page.h;
    // The span counts texels, while width and height stay undetailed: 28 wide at detail 16 covers
    // 448 texels, or 0.875 of a 512 page.
    f.ds = static_cast<f32>(row.w * row.detail) / page.w;
    f.dt = static_cast<f32>(row.h * row.detail) / page.h;
    f.pivotX = row.pivotX == kMid ? row.w / 2 : row.pivotX;
    f.pivotY = row.pivotY == kMid ? row.h / 2 : row.pivotY;
    data.sets[p.set].push_back(f);
    data.what[p.set].push_back(row.what);
  }
  return data;
}

bool WriteGfx(const GfxData& data, const std::string& path) {
  std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  Writer w(f);
  w.Bytes("TILE", 4);
  w.U32(static_cast<u32>(data.textures.size()));
  for (const Image& tex : data.textures) {
    w.U32(static_cast<u32>(tex.w));
    w.U32(static_cast<u32>(tex.h));
    // Rgba is four bytes R, G, B, A in that order, rows top first.
    static_assert(sizeof(Rgba) == 4, "pixels are written as they lie in memory");
    w.Bytes(tex.px.data(), tex.px.size() * 4);
  }
  w.U32(static_cast<u32>(data.sets.size()));
  for (const auto& set : data.sets) {
    w.U32(static_cast<u32>(set.size()));
    for (const Frame& fr : set) {
      w.U32(fr.texture);
      w.I32(fr.carriedA);
      w.I32(fr.carriedB);
      // Height goes before width here, and ReadGfx expects that order.
      w.I32(fr.height);
      w.I32(fr.width);
      w.F32(fr.s0);
      w.F32(fr.t0);
      w.F32(fr.ds);
      w.F32(fr.dt);
      w.F32(fr.pivotX);
      w.F32(fr.pivotY);
    }
  }
  bool ok = w.ok();
  // Closing flushes buffered bytes and can itself fail, so it must be checked before the rename
  // replaces the final file.
  if (std::fclose(f) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

bool ReadGfx(const std::string& path, GfxData& data) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  Reader r(f);
  char magic[4] = {};
  r.Bytes(magic, 4);
  bool ok = r.ok() && std::memcmp(magic, "TILE", 4) == 0;
  u32 textures = ok ? r.U32() : 0;
  if (textures > 256) ok = false;
  // Earlier contents are dropped once the file opens, even if parsing then fails; on a false
  // return data may be partly filled.
  data = GfxData{};
  for (u32 i = 0; ok && i < textures; ++i) {
    u32 w = r.U32(), h = r.U32();
    // Sizes are checked before the image is allocated. The mask test accepts only powers of two:
    // 512 & 511 is 0, but 96 & 95 is 64.
    if (!r.ok() || w == 0 || h == 0 || w > 4096 || h > 4096 || (w & (w - 1)) || (h & (h - 1))) {
      ok = false;
      break;
    }
    Image img(static_cast<int>(w), static_cast<int>(h));
    r.Bytes(img.px.data(), img.px.size() * 4);
    data.textures.push_back(std::move(img));
  }
  u32 sets = ok ? r.U32() : 0;
  if (sets != kSetCount) ok = false;
  for (u32 s = 0; ok && s < sets; ++s) {
    u32 n = r.U32();
    // Bounds the count before it sizes the vector.
    if (!r.ok() || n > 100000) {
      ok = false;
      break;
    }
    std::vector<Frame> frames(n);
    for (Frame& fr : frames) {
      fr.texture = r.U32();
      fr.carriedA = static_cast<i32>(r.U32());
      fr.carriedB = static_cast<i32>(r.U32());
      fr.height = static_cast<i32>(r.U32());
      fr.width = static_cast<i32>(r.U32());
      fr.s0 = r.F32();
      fr.t0 = r.F32();
      fr.ds = r.F32();
      fr.dt = r.F32();
      fr.pivotX = r.F32();
      fr.pivotY = r.F32();
      // Every frame must refer to a texture already loaded. The rest of this set is still read,
      // then the outer loop stops.
      if (fr.texture >= data.textures.size()) ok = false;
    }
    data.sets.push_back(std::move(frames));
  }
  char extra;
  // Reads directly rather than through the Reader, whose ok() would turn false at the expected end
  // of file.
  if (ok && std::fread(&extra, 1, 1, f) != 0) ok = false;  // nothing may follow
  std::fclose(f);
  // Catches short reads inside the last set, where the zeros returned could pass the texture
  // check.
  return ok && r.ok();
}

void PrintList(const GfxData& data) {
  // Tallies the file size: 8 covers the magic and texture count, each texture adds 8 plus its
  // pixels, each set 4 plus 44 per frame (eleven 4-byte fields), and the final 4 is the set count.
  size_t bytes = 8;
  for (size_t t = 0; t < data.textures.size(); ++t) {
    std::printf("texture %zu: %d x %d\n", t, data.textures[t].w, data.textures[t].h);
    bytes += 8 + data.textures[t].px.size() * 4;
  }
  // Data from ReadGfx has no descriptions, so lookups fall back to an empty one.
  auto what = [&](size_t s, size_t i) {
    return s < data.what.size() && i < data.what[s].size() ? data.what[s][i] : "";
  };
  for (size_t s = 0; s < data.sets.size(); ++s) {
    const auto& set = data.sets[s];
    std::printf("set %2zu %-21s %4zu frames\n", s + 1, SetName(static_cast<int>(s)), set.size());
    bytes += 4 + set.size() * 44;
    for (size_t i = 0; i < set.size();) {
      const Frame& f = set[i];
      // Long runs of alike frames (tiles, animation steps) print as one line.
      size_t j = i + 1;
      while (j < set.size() && set[j].width == f.width && set[j].height == f.height && set[j].pivotX == f.pivotX &&
             set[j].pivotY == f.pivotY && what(s, j) == what(s, i))
        ++j;
      // Runs shorter than four are split up: three alike frames print as three lines, four as
      // "0-3". A merged line shows the texture and coordinates of its first frame only.
      if (j - i < 4) j = i + 1;
      char range[48];
      if (j - i > 1)
        std::snprintf(range, sizeof range, "%zu-%zu", i, j - 1);
      else
        std::snprintf(range, sizeof range, "%zu", i);
      std::printf("    %9s  %3d x %-3d  pivot %5.1f %5.1f  tex %u  st %.5f %.5f %.5f %.5f  %s\n", range, f.width,
                  f.height, f.pivotX, f.pivotY, f.texture, f.s0, f.t0, f.ds, f.dt, what(s, i));
      i = j;
    }
  }
  std::printf("%zu bytes\n", bytes + 4);
}

}  // namespace gfx

/*
 * Moves the settings between the live record and the disk, in the direction the mode string picks.
 * Reading fills a copy and replaces the live record only once the check value matches and the
 * fields are clamped. Writing goes the other way: it takes fullscreen, scale and vsync from the
 * display into the live record, clamps, hashes, and sends a copy through the temporary file.
 */
#include "engine/core/options.h"

#include "engine/core/archive.h"
#include "engine/core/file_util.h"
#include "engine/core/log.h"
#include "engine/window/video.h"

namespace {

const char kOptionsPath[] = "data/options.dat";

template <typename T>
void Clamp(T& v, T lo, T hi) {
  if (v < lo) v = lo;
  if (v > hi) v = hi;
}

// Windowed scale from the window width, truncated, kept in range even for a
// width far outside it.
i32 ScaleFromWidth(f32 width) {
  const double s = double(width) / 320.0;
  // Written as a negation so that a NaN width also ends at scale 1. A width of 1000 gives 3.125
  // and so scale 3.
  if (!(s >= 1.0)) return 1;
  if (s >= double(kMaxWindowScale)) return kMaxWindowScale;
  return i32(s);
}

void ReadOptions(const char* mode) {
  FileArchive archive(kOptionsPath, mode);
  if (!archive.IsOpen()) return;
  // A short file leaves the rest of the copy as it was: the current values
  // mix in, and the check below decides as for any other file.
  OptionsRecord copy = Options;
  archive.Transfer(&copy, sizeof copy);
  if (copy.checkedBytes != 4 || copy.check != OptionsHash(&copy, 4)) return;
  ClampOptions(copy);
  Options = copy;
}

void WriteOptions(const char* mode) {
  TempFileWriter writer(kOptionsPath);
  std::FILE* stream = writer.Open(mode);
  if (stream == nullptr) return;
  FileArchive archive(stream, true);

  Options.fullscreen = IsFullscreen ? 1 : 0;
  // Fullscreen leaves the stored scale alone, so the last windowed size survives.
  if (!IsFullscreen) Options.windowScale = ScaleFromWidth(ScreenWidth);
  const int swap = GetSwapInterval();
  // A negative interval matches neither branch and keeps the stored vsync.
  if (swap == 0) {
    Options.vsync = 0;
  } else if (swap > 0) {
    Options.vsync = 1;
  }
  // Clamping and zeroing the padding come before the hash, because vsync, fullscreen and both
  // padding bytes are the 4 bytes it covers.
  ClampOptions(Options);
  Options.padding[0] = 0;
  Options.padding[1] = 0;
  Options.checkedBytes = 4;
  Options.check = OptionsHash(&Options, 4);
  OptionsRecord out = Options;
  archive.Transfer(&out, sizeof out);
  writer.Commit(archive.Release(), archive.IsGood());
}

}  // namespace

constexpr OptionsRecord DefaultOptions = {1, 0, {0, 0}, 2, 0, 0, 1, 1, 4, 0};
OptionsRecord Options = DefaultOptions;

u32 OptionsHash(const void* bytes, int count) {
  if (bytes == nullptr) return 0;
  const signed char* p = static_cast<const signed char*>(bytes);
  u32 h = 5381;
  // Bytes of 0x80 and up add a negative number, modulo 2^32. The default bytes 1, 0, 0, 0 hash to
  // 2086509542.
  for (int i = 0; i < count; i++) h = h * 33u + u32(i32(p[i]));
  return h;
}

void ClampOptions(OptionsRecord& o) {
  Clamp<u8>(o.vsync, 0, 1);
  Clamp<u8>(o.fullscreen, 0, 1);
  Clamp<i32>(o.windowScale, 1, kMaxWindowScale);
  Clamp<i32>(o.displayFps, 0, 1);
  Clamp<i32>(o.difficulty, 0, 1);
  Clamp<i32>(o.music, 0, 1);
  Clamp<i32>(o.soundEffects, 0, 1);
}

void ReadWriteOptions(const char* mode) {
  Log("Reading/Writing options (%s)...\n", mode != nullptr ? mode : "");
  if (mode == nullptr) return;
  if (ModeReads(mode)) {
    ReadOptions(mode);
  } else {
    WriteOptions(mode);
  }
}

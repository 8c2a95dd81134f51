/*
 * Encodes RGBA bytes as a PNG in memory through libpng, whose output callback appends to a vector
 * that is returned only on success.
 */
#include "tools/banners/png_file.h"

#include <png.h>

namespace banners {

namespace {

// libpng delivers the file in pieces; the io pointer is the output vector set in EncodePng.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<u8>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

}  // namespace

std::vector<u8> EncodePng(int width, int height, const std::vector<u8>& rgba, std::string* error) {
  // Multiplies as size_t so that large sizes do not overflow int.
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
    *error = "picture size does not match its pixels";
    return {};
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    *error = "libpng could not start";
    return {};
  }
  std::vector<u8> out;
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  // The cast only satisfies libpng's pointer type; writing just reads the rows.
  for (int y = 0; y < height; ++y) rows[size_t(y)] = const_cast<png_bytep>(&rgba[size_t(y) * size_t(width) * 4]);
  // libpng reports errors by jumping back here. Both vectors are built before this point, so the
  // jump skips no destructor and the return frees them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    *error = "libpng failed to encode";
    return {};
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace banners

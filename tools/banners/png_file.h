#pragma once
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace banners {

// An 8-bit RGBA PNG (colour type 6) of rgba (width x height x 4 bytes, top row
// first); empty with *error set when libpng fails.
std::vector<u8> EncodePng(int width, int height, const std::vector<u8>& rgba, std::string* error);

}  // namespace banners

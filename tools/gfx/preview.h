// Debug pictures of the finished data: every texture page, a sheet per sprite
// set and a few mock screens composed from the frames as the game draws them.
#pragma once

#include <string>

namespace gfx {

// Writes dir/gfx.dat, reads it back and draws from what was read. Returns a
// process exit code.
int WritePreview(const std::string& dir);

}  // namespace gfx

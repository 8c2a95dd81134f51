// The colour ramps shared by the pictures, each from its darkest shade to its
// lightest, so that the ship, the enemies and the effects read as one game.
#pragma once

#include "tools/gfx/canvas.h"

namespace gfx::pal {

// The player: white hull, blue trim, cyan glass.
inline const Ramp kHull{0x283048, 0x485878, 0x7890b0, 0xa8bcd8, 0xd8e4f4, 0xffffff};
inline const Ramp kTrim{0x0c1850, 0x1a3090, 0x2850d0, 0x4c80f0, 0x88b8ff};
inline const Ramp kGlass{0x102030, 0x1c5070, 0x2c90b0, 0x60d0e8, 0xc0f8ff};

// Enemy materials.
inline const Ramp kOlive{0x1c2410, 0x34401c, 0x56622c, 0x7a8640, 0xa4ae60, 0xccd488};
inline const Ramp kRed{0x300808, 0x601010, 0x9c2018, 0xd04028, 0xf07a48, 0xffb880};
inline const Ramp kGunmetal{0x181820, 0x2c2c38, 0x464654, 0x646474, 0x8a8a9a, 0xb8b8c4};
inline const Ramp kSteel{0x1c2030, 0x363c50, 0x586078, 0x8088a0, 0xb0b8cc, 0xe4ecf8};
inline const Ramp kTan{0x3c2c18, 0x64482a, 0x8c6a40, 0xb4925c, 0xdcbc84, 0xf4e0b0};
inline const Ramp kPurple{0x200c30, 0x3c1858, 0x602c88, 0x8848b8, 0xb47ce0, 0xe0b8ff};
inline const Ramp kGold{0x402400, 0x7a4a08, 0xb47818, 0xe0aa30, 0xffd860, 0xfff4b0};
inline const Ramp kCamo{0x141c10, 0x24341c, 0x3a5028, 0x547038, 0x74904c, 0x98b068};
inline const Ramp kRust{0x2a1408, 0x4c2610, 0x743c18, 0x9c5a28, 0xc47e40, 0xe8a868};
inline const Ramp kDark{0x08080c, 0x141418, 0x202028, 0x30303c, 0x444450};
inline const Ramp kTeal{0x08201c, 0x103c36, 0x1c6058, 0x30887c, 0x50b0a0, 0x88d8c8};
inline const Ramp kCrimsonGlass{0x300010, 0x600820, 0xa01838, 0xe04060, 0xff90a0};
inline const Ramp kAmberGlass{0x301800, 0x704000, 0xb07010, 0xf0b030, 0xfff080};

// Lamps and flames (unlit colours).
inline const Rgba kFlameWhite{255, 255, 230, 255};
inline const Rgba kFlameYellow{255, 224, 96, 255};
inline const Rgba kFlameOrange{255, 144, 32, 255};
inline const Rgba kFlameRed{208, 48, 24, 255};
inline const Rgba kLampRed{255, 64, 48, 255};
inline const Rgba kLampGreen{96, 255, 96, 255};
inline const Rgba kLampCyan{128, 240, 255, 255};

}  // namespace gfx::pal

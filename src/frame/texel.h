// Where a texel lies in memory, and how one is read.
#pragma once

#include <cstdint>

#include "dorvex/descriptor.h"
#include "frame/primitives.h"

namespace dorvex::DORVEX_BUILD {

// Addresses and distances in bytes are integers that wrap around at the word size. So the 32-bit
// build uses the low halves of the pitches, and forming an address beside the image is harmless.
using address = std::uintptr_t;

inline constexpr address pixel_bytes = sizeof(pixel);

DORVEX_INLINE address offset_of(const image_descriptor& image, std::intptr_t x, std::intptr_t y,
                                std::intptr_t z = 0) {
  return static_cast<address>(x) * pixel_bytes +
         static_cast<address>(y) * static_cast<address>(image.row_pitch) +
         static_cast<address>(z) * static_cast<address>(image.slice_pitch);
}

DORVEX_INLINE address address_of(const image_descriptor& image, std::intptr_t x, std::intptr_t y,
                                 std::intptr_t z = 0) {
  return reinterpret_cast<address>(image.data) + offset_of(image, x, y, z);
}

// A gather takes 32 bits of each row, slice and pitch, so its pitches must stay below 2^32.
DORVEX_INLINE address gather_address(const image_descriptor& image, std::intptr_t x,
                                     std::intptr_t y, std::intptr_t z) {
  const auto low_half = [](std::int64_t value) -> address {
    return static_cast<std::uint32_t>(value);
  };
  return address_of(image, x, 0) + low_half(y) * low_half(image.row_pitch) +
         low_half(z) * low_half(image.slice_pitch);
}

DORVEX_INLINE pixel& texel_at(address where) { return *reinterpret_cast<pixel*>(where); }

}  // namespace dorvex::DORVEX_BUILD

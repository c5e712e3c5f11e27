// The ways to fetch one texel for each of four lanes.
#pragma once

#include <cstdint>

#include "dorvex/descriptor.h"
#include "frame/four_pixels.h"
#include "frame/texel.h"

namespace dorvex::DORVEX_BUILD {

// Four texels a fixed distance apart.
DORVEX_INLINE four_pixels fetch_spaced(address first, address stride) {
  return to_float(join(texel_at(first), texel_at(first + stride), texel_at(first + 2 * stride),
                       texel_at(first + 3 * stride)));
}

enum class fetch_path {
  run,      // The lanes lie side by side in one row: one address serves them all.
  pairs,    // The same, two texels apart.
  one_row,  // The lanes lie anywhere in one row.
  gather,   // Each lane has an address of its own.
  masked,   // The same, but a lane with a negative index is the border colour and reads nothing.
};

// The distance from one lane's texel to the next one's, or 0 where it is not fixed.
template <fetch_path Path>
inline constexpr address lane_stride = Path == fetch_path::run     ? pixel_bytes
                                       : Path == fetch_path::pairs ? 2 * pixel_bytes
                                                                   : 0;

template <fetch_path Path>
DORVEX_INLINE four_pixels fetch(const image_descriptor& image, int4 columns, int4 rows,
                                int4 slices = splat(0)) {
  using enum fetch_path;
  if constexpr (lane_stride<Path> != 0) {
    return fetch_spaced(address_of(image, columns[0], rows[0]), lane_stride<Path>);
  } else {
    const int outside = Path == masked ? sign_bits(columns | rows | slices) : 0;
    const auto texel = [&](int lane) DORVEX_INLINE_LAMBDA {
      if (has_bit(outside, lane)) return bits_as<pixel>(border_colour());
      const std::intptr_t column = index_in(columns, lane);
      return texel_at(Path == one_row
                          ? address_of(image, column, rows[0])
                          : gather_address(image, column, index_in(rows, lane), slices[lane]));
    };
    return to_float(join(texel(0), texel(1), texel(2), texel(3)));
  }
}

}  // namespace dorvex::DORVEX_BUILD

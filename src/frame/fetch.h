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
  run,     // The lanes lie side by side in one row: one address serves them all.
  pairs,   // The same, two texels apart.
  gather,  // Each lane has an address of its own.
  masked,  // The same, but a lane with a negative index is the border colour and reads nothing.
};

template <fetch_path Path>
DORVEX_INLINE four_pixels fetch(const image_descriptor& image, int4 columns, int4 rows,
                                int4 slices = splat(0)) {
  const auto where = [&](int lane) {
    return address_of(image, columns[lane], rows[lane], slices[lane]);
  };
  if constexpr (Path == fetch_path::run) {
    return fetch_spaced(where(0), pixel_bytes);
  } else if constexpr (Path == fetch_path::pairs) {
    return fetch_spaced(where(0), 2 * pixel_bytes);
  } else {
    const int outside = Path == fetch_path::masked ? sign_bits(columns | rows | slices) : 0;
    const auto texel = [&](int lane) {
      return has_bit(outside, lane) ? bits_as<pixel>(border_colour()) : texel_at(where(lane));
    };
    return to_float(join(texel(0), texel(1), texel(2), texel(3)));
  }
}

}  // namespace dorvex::DORVEX_BUILD

// Operations on four float pixels at once. Clang splits the 16-float vector into two 256-bit
// registers in the AVX build and into four 128-bit ones in the others.
#pragma once

#include "dorvex/vectors.h"
#include "frame/primitives.h"

namespace dorvex::DORVEX_BUILD {

using four_texels = std::int32_t __attribute__((vector_size(64)));

template <class Half>
DORVEX_INLINE auto join(Half low, Half high) {
  if constexpr (sizeof(Half) == 16) {
    return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
  } else {
    return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  }
}

template <class Quarter>
DORVEX_INLINE auto join(Quarter first, Quarter second, Quarter third, Quarter fourth) {
  return join(join(first, second), join(third, fourth));
}

// The 128-bit piece of a wider vector: a pixel or a channel, depending on the layout.
template <int Index, class Wide>
DORVEX_INLINE auto piece(Wide whole) {
  return __builtin_shufflevector(whole, whole, 4 * Index, 4 * Index + 1, 4 * Index + 2,
                                 4 * Index + 3);
}

DORVEX_INLINE four_pixels to_float(four_texels texels) {
  return __builtin_convertvector(texels, four_pixels);
}

DORVEX_INLINE four_pixels four_times(float4 colour) { return join(colour, colour, colour, colour); }

// Each lane's value in all four channels of that lane's pixel.
DORVEX_INLINE four_pixels per_pixel(float4 lanes) {
  return __builtin_shufflevector(lanes, lanes, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
}

DORVEX_INLINE four_pixels transpose(four_pixels value) {
  return __builtin_shufflevector(value, value, 0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11,
                                 15);
}

// Sampling works on whole pixels. This takes them to a layout, and back.
template <layout Layout>
DORVEX_INLINE four_pixels arrange(four_pixels value) {
  return Layout == layout::row ? value : transpose(value);
}

}  // namespace dorvex::DORVEX_BUILD

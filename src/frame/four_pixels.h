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

// These four are spelled out for each register width: `to_int`, as for one vector; `per_pixel`,
// which puts each lane's value in all channels of that lane's pixel; `transpose`; and
// `store_ascending`, whose stores are volatile because Clang would make the last one first.
#ifdef __AVX__

template <int Index>
DORVEX_INLINE float8 half(four_pixels whole) {
  return join(piece<2 * Index>(whole), piece<2 * Index + 1>(whole));
}

DORVEX_INLINE four_texels to_int(four_pixels value) {
  const auto low = bits_as<float8>(_mm256_cvtps_epi32(half<0>(value)));
  const auto high = bits_as<float8>(_mm256_cvtps_epi32(half<1>(value)));
  return bits_as<four_texels>(join(low, high));
}

// Without `opaque`, Clang merges the steps of these two and then needs twice as many shuffles.
DORVEX_INLINE four_pixels per_pixel(float4 lanes) {
  const float8 twice = opaque(join(lanes, lanes));
  return join(__builtin_shufflevector(twice, twice, 0, 0, 0, 0, 5, 5, 5, 5),
              __builtin_shufflevector(twice, twice, 2, 2, 2, 2, 7, 7, 7, 7));
}

DORVEX_INLINE four_pixels transpose(four_pixels value) {
  // The usual two rounds of interleaving, each followed by an exchange of halves.
  for (int round = 0; round < 2; ++round) {
    const float8 low = opaque(_mm256_unpacklo_ps(half<0>(value), half<1>(value)));
    const float8 high = opaque(_mm256_unpackhi_ps(half<0>(value), half<1>(value)));
    value = join(piece<0>(low), piece<0>(high), piece<1>(low), piece<1>(high));
  }
  return value;
}

DORVEX_INLINE void store_ascending(pixel* first, four_texels texels) {
  auto* pairs = reinterpret_cast<volatile __m256_u*>(first);
  pairs[0] = half<0>(bits_as<four_pixels>(texels));
  pairs[1] = half<1>(bits_as<four_pixels>(texels));
}

#else

DORVEX_INLINE four_texels to_int(four_pixels value) {
  return join(to_int(piece<0>(value)), to_int(piece<1>(value)), to_int(piece<2>(value)),
              to_int(piece<3>(value)));
}

DORVEX_INLINE four_pixels per_pixel(float4 lanes) {
  return join(splat(lanes[0]), splat(lanes[1]), splat(lanes[2]), splat(lanes[3]));
}

DORVEX_INLINE four_pixels transpose(four_pixels value) {
  float4 rows[] = {piece<0>(value), piece<1>(value), piece<2>(value), piece<3>(value)};
  _MM_TRANSPOSE4_PS(rows[0], rows[1], rows[2], rows[3]);
  return join(rows[0], rows[1], rows[2], rows[3]);
}

DORVEX_INLINE void store_ascending(volatile pixel* first, four_texels texels) {
  first[0] = piece<0>(texels);
  first[1] = piece<1>(texels);
  first[2] = piece<2>(texels);
  first[3] = piece<3>(texels);
}

#endif

// Sampling works on whole pixels. This takes them to a layout, and back.
template <layout Layout>
DORVEX_INLINE four_pixels arrange(four_pixels value) {
  return Layout == layout::row ? value : transpose(value);
}

}  // namespace dorvex::DORVEX_BUILD

// From a coordinate to texel indices: the sampling rules of one axis.
//
// Every rule works lane by lane, so it serves a single-lane read, whose lanes are the axes, and a
// four-lane read, whose lanes are work-items. A negative index stands for the border.
#pragma once

#include "dorvex/descriptor.h"
#include "dorvex/sampler.h"
#include "frame/primitives.h"

namespace dorvex::DORVEX_BUILD {

using enum address_mode;

enum axis { x_axis, y_axis, z_axis };

// The length of the axis that each lane lies on.
struct extent {
  float4 size;
  int4 max_index;
};

DORVEX_INLINE extent extent_of(const image_descriptor& image) {
  return {image.size, image.max_index};
}

DORVEX_INLINE extent extent_of(const image_descriptor& image, axis along) {
  return {splat(image.size[along]), splat(image.max_index[along])};
}

DORVEX_INLINE float4 clamp_to(float4 value, float4 limit) {
  return max(min(value, limit), splat(0.0f));
}

DORVEX_INLINE int4 clamp_to(int4 index, int4 limit) { return imax(imin(index, limit), splat(0)); }

// The coordinate in texels. Clamp to edge and the repeating modes bring it into [0, size]; the
// bounds on the folds change no finite coordinate and are there for NaN and the infinities.
template <sampler S>
DORVEX_INLINE float4 in_texels(float4 coordinate, float4 size) {
  const float4 one = splat(1.0f);
  if constexpr (S.address == clamp_edge) {
    return S.normalized ? size * clamp_to(coordinate, one) : clamp_to(coordinate, size);
  } else if constexpr (S.address == clamp_repeat) {
    return size * clamp_to(coordinate - floor(coordinate), one);
  } else if constexpr (S.address == clamp_mirrored_repeat) {
    const float4 periods = rint(coordinate * 0.5f);
    return size * min(abs(coordinate - (periods + periods)), one);
  } else {
    return S.normalized ? size * coordinate : coordinate;
  }
}

// The texel that a coordinate up to `size` lies in; the far edge belongs to the last one.
DORVEX_INLINE int4 texel_under(float4 texels, float4 size) {
  return wrapping_add(trunc(texels), size <= texels);
}

template <sampler S>
DORVEX_INLINE int4 nearest_index(float4 coordinate, extent length) {
  const float4 size = length.size;
  const float4 texels = in_texels<S>(coordinate, size);
  if constexpr (S.address == clamp_none) {
    // On an axis beyond 2^24 texels, size - 1 can round back up to size.
    return texel_under(min(texels, size - 1.0f), size);
  } else if constexpr (S.address == clamp) {
    return trunc(texels) | (texels < 0.0f) | (size <= texels);
  } else if constexpr (S.address == clamp_repeat) {
    return trunc(texels) & (texels != size);
  } else {
    return texel_under(texels, size);
  }
}

// The layer of an image array, from lane 2: never scaled, wrapped, blended or the border.
DORVEX_INLINE int layer_of(float4 coordinate, const image_descriptor& image) {
  const float4 layer = clamp_to(rint_layer(coordinate, image), image.size - 1.0f);
  return texel_under(layer, image.size)[z_axis];
}

// Applies an address mode to an index. Repeat takes it to be at most one length out.
template <address_mode Mode>
DORVEX_INLINE int4 confine(int4 index, int4 max_index) {
  if constexpr (Mode == clamp_none) {
    return index;
  } else if constexpr (Mode == clamp) {
    return index | (index > max_index);
  } else if constexpr (Mode == clamp_repeat) {
    const int4 length = wrapping_add(max_index, splat(1));
    return wrapping_subtract(wrapping_add(index, length & (index < 0)),
                             length & (index > max_index));
  } else {
    return clamp_to(index, max_index);
  }
}

// The two texels that a linear sample blends on one axis, and the second one's weight.
struct taps {
  int4 low, high;
  float4 weight;
};

DORVEX_INLINE taps taps_around(float4 texels) {
  const float4 centre = texels - 0.5f;
  const float4 below = floor(centre);
  const int4 low = to_int(below);
  // A true comparison is -1, so a sample between two texels steps up by one.
  return {low, wrapping_subtract(low, below != centre), centre - below};
}

// Both taps, in both directions: beyond 2^23 texels size - 0.5 can round up to size, which puts
// even the low tap past the end.
template <address_mode Mode>
DORVEX_INLINE taps confine(taps around, int4 max_index) {
  return {confine<Mode>(around.low, max_index), confine<Mode>(around.high, max_index),
          around.weight};
}

template <sampler S>
DORVEX_INLINE taps linear_taps(float4 coordinate, extent length) {
  return confine<S.address>(taps_around(in_texels<S>(coordinate, length.size)), length.max_index);
}

}  // namespace dorvex::DORVEX_BUILD

// A caller's float pixels in either layout, read and written in groups of four.
// Only 16-byte alignment is promised. A group's value is in the buffer's own layout.
#pragma once

#include <cstddef>

#include "frame/four_pixels.h"

namespace dorvex::DORVEX_BUILD {

template <class Float>
struct pixel_array {
  static constexpr layout arrangement = layout::row;

  // A plain `four_pixels` in memory would be taken to be 64-byte aligned.
  struct [[gnu::packed, gnu::may_alias]] alignas(16) stored_group {
    four_pixels value;
  };

  Float* pixels;

  DORVEX_INLINE four_pixels load(std::size_t group) const {
    return reinterpret_cast<const stored_group*>(pixels)[group].value;
  }

  DORVEX_INLINE void store(std::size_t group, four_pixels value) const {
    reinterpret_cast<stored_group*>(pixels)[group].value = value;
  }

  DORVEX_INLINE float4 colour(std::size_t index) const {
    return reinterpret_cast<const float4*>(pixels)[index];
  }
};

template <class Float>
struct channel_planes {
  static constexpr layout arrangement = layout::transposed;

  Float *red, *green, *blue, *alpha;

  DORVEX_INLINE four_pixels load(std::size_t group) const {
    const auto from = [=](Float* plane) { return reinterpret_cast<const float4*>(plane)[group]; };
    return join(from(red), from(green), from(blue), from(alpha));
  }

  DORVEX_INLINE void store(std::size_t group, four_pixels value) const {
    reinterpret_cast<float4*>(red)[group] = piece<0>(value);
    reinterpret_cast<float4*>(green)[group] = piece<1>(value);
    reinterpret_cast<float4*>(blue)[group] = piece<2>(value);
    reinterpret_cast<float4*>(alpha)[group] = piece<3>(value);
  }

  DORVEX_INLINE float4 colour(std::size_t index) const {
    return float4{red[index], green[index], blue[index], alpha[index]};
  }
};

}  // namespace dorvex::DORVEX_BUILD

// Samplers, and the 8-bit index that picks a sampler's slot within a group.
#pragma once

#include <cstdint>

namespace dorvex {

// `clamp` is clamp to border. The two repeating modes need normalized coordinates.
enum class address_mode { clamp_none, clamp, clamp_edge, clamp_repeat, clamp_mirrored_repeat };
enum class filter_mode { nearest, linear, anisotropic };
enum class mip_mode { none, linear, anisotropic };

struct sampler {
  address_mode address = address_mode::clamp_none;
  bool normalized = false;
  filter_mode filter = filter_mode::nearest;
  mip_mode mip = mip_mode::none;
};

inline constexpr int sampler_count = 256;

constexpr std::uint8_t sampler_index(sampler of) {
  return static_cast<std::uint8_t>(static_cast<int>(of.address) | (of.normalized ? 8 : 0) |
                                   static_cast<int>(of.filter) << 4 |
                                   static_cast<int>(of.mip) << 6);
}

// The inverse. A field can come out beyond its named values: such a sampler's slot traps.
constexpr sampler sampler_at(int index) {
  return {static_cast<address_mode>(index & 7), (index & 8) != 0,
          static_cast<filter_mode>(index >> 4 & 3), static_cast<mip_mode>(index >> 6 & 3)};
}

}  // namespace dorvex

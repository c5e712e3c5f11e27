// The sampling rules in plain scalar code, which shares nothing with the library.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "dorvex/sampler.h"
#include "support/guarded_image.h"

namespace dorvex::reference {

using colour = std::array<float, 4>;

colour lerp(const colour& from, const colour& to, float weight);

// One axis of a linear sample.
struct tap_pair {
  std::int64_t low = 0, high = 0;
  float weight = 0;
};

// The axes of a single-lane read. In an array the coordinate's z is the layer.
struct shape {
  int axes;
  bool layered = false;
};

// Reads one image with one sampler, under the current rounding mode.
struct reader {
  const test::guarded_image& image;
  sampler with;
  bool sse3;

  // Before the address mode is applied to the indices.
  [[nodiscard]] tap_pair raw_taps(float texels) const;
  // Under clamp to border an index outside the image is negative.
  [[nodiscard]] tap_pair taps(float coordinate, int axis) const;
  [[nodiscard]] std::int64_t nearest_index(float coordinate, int axis) const;

  // The border colour for a negative index.
  [[nodiscard]] test::texel texel(std::int64_t x, std::int64_t y, std::int64_t z = 0) const;
  [[nodiscard]] colour converted(std::int64_t x, std::int64_t y, std::int64_t z = 0) const;

  [[nodiscard]] test::texel nearest_texel(shape of, float4 coordinate) const;
  [[nodiscard]] test::texel indexed_texel(shape of, int4 coordinate) const;
  [[nodiscard]] colour single(shape of, float4 coordinate) const;

  // With `may_skip`, an axis is not blended when no lane lies between two texels on it.
  [[nodiscard]] std::vector<colour> four_2d(float4 x, float4 y, bool may_skip = true) const;
  [[nodiscard]] std::vector<colour> four_3d(float4 x, float4 y, float4 z) const;
};

colour to_colour(const test::texel& value);
std::int32_t to_channel(float value);

}  // namespace dorvex::reference

/*
 * Works out the expected result of a read in small steps. in_texels turns a coordinate into a
 * position, then nearest_index gives one index, or raw_taps and taps give two and a weight; texel
 * fetches and lerp blends. Under clamp a negative index stands for the border all the way to
 * texel, so no step between may bring it back into range. The single-lane and four-lane reads
 * share these steps but skip blends under different conditions, which shows once a weight is NaN
 * or infinite.
 */
#include "reference/sampling.h"

#include <algorithm>
#include <cmath>

namespace dorvex::reference {
namespace {

using enum address_mode;

bool fits_int(float value) { return value >= -0x1p31f && value < 0x1p31f; }

// The cast is undefined for a value that does not fit, so NaN, infinities and large values give
// INT32_MIN, as the x86 conversion does.
std::int64_t truncated(float value) {
  return fits_int(value) ? static_cast<std::int32_t>(value) : INT32_MIN;
}

// The remainder takes ties to the even integer whatever the rounding mode: 2.5 leaves 0.5 and
// gives 2, 1.5 leaves -0.5 and also gives 2.
float nearest_even(float value) { return value - std::remainder(value, 1.0f); }

float bounded(float value, float limit) {
  // Negated so that NaN goes to the limit, not to zero.
  if (!(value < limit)) return limit;
  return value > 0 ? value : 0.0f;
}

float in_texels(sampler with, float coordinate, float size) {
  switch (with.address) {
    case clamp_edge:
      return with.normalized ? size * bounded(coordinate, 1) : bounded(coordinate, size);
    // For -1e-9 the difference rounds to 1, so the result can equal size; nearest_index and taps
    // both bring that back to the first texels.
    case clamp_repeat: return size * (coordinate - std::floor(coordinate));
    case clamp_mirrored_repeat:
      return size * std::abs(coordinate - 2 * nearest_even(coordinate * 0.5f));
    default: return with.normalized ? size * coordinate : coordinate;
  }
}

std::int64_t layer(const reader& from, shape of, float coordinate) {
  if (!of.layered) return 0;
  // Infinities skip the rounding: nearest_even would turn minus infinity into NaN, and bounded
  // would then pick the last layer instead of layer 0.
  if (std::isfinite(coordinate)) {
    coordinate = from.sse3 ? std::nearbyint(coordinate) : nearest_even(coordinate);
  }
  return truncated(bounded(coordinate, static_cast<float>(from.image.length(2) - 1)));
}

// One slice of a multi-lane read, where a row outside the image is blended like any other.
colour bilinear(const reader& from, tap_pair x, tap_pair y, std::int64_t slice, bool blend_x,
                bool blend_y) {
  const auto row = [&](std::int64_t index) {
    const colour left = from.converted(x.low, index, slice);
    return blend_x ? lerp(left, from.converted(x.high, index, slice), x.weight) : left;
  };
  return blend_y ? lerp(row(y.low), row(y.high), y.weight) : row(y.low);
}

}  // namespace

colour lerp(const colour& from, const colour& to, float weight) {
  colour result;
  for (std::size_t channel = 0; channel < 4; ++channel) {
    result[channel] = from[channel] + weight * (to[channel] - from[channel]);
  }
  return result;
}

colour to_colour(const test::texel& value) {
  return {static_cast<float>(value[0]), static_cast<float>(value[1]), static_cast<float>(value[2]),
          static_cast<float>(value[3])};
}

std::int32_t to_channel(float value) {
  if (value >= 0x1p31f) return INT32_MAX;
  return static_cast<std::int32_t>(truncated(std::nearbyint(value)));
}

tap_pair reader::raw_taps(float texels) const {
  const float centre = texels - 0.5f;
  float below = std::floor(centre);
  // Without this, an infinity equals its own floor, which leaves one tap and a NaN weight. The
  // replacement differs from the centre, so there are two taps outside the image and the weight
  // stays infinite.
  if (sse3 && !std::isfinite(centre))
    below = static_cast<float>(centre < 0 ? INT32_MAX : INT32_MIN);
  const std::int64_t low = truncated(below);
  return {low, below == centre ? low : low + 1, centre - below};
}

// The address mode can make both indices equal, as when 3 and 4 are clamped to 3 on a length of 4;
// single then ignores the weight.
tap_pair reader::taps(float coordinate, int axis) const {
  const std::int64_t length = image.length(axis);
  tap_pair pair = raw_taps(in_texels(with, coordinate, static_cast<float>(length)));
  for (std::int64_t* index : {&pair.low, &pair.high}) {
    if (with.address == clamp) {
      if (*index >= length) *index = -1;
    } else if (with.address == clamp_repeat) {
      *index = (*index + length) % length;
    } else if (with.address != clamp_none) {
      *index = std::clamp<std::int64_t>(*index, 0, length - 1);
    }
  }
  return pair;
}

std::int64_t reader::nearest_index(float coordinate, int axis) const {
  const auto size = static_cast<float>(image.length(axis));
  const float texels = in_texels(with, coordinate, size);
  // The range is tested before truncating, since -0.25 would truncate to texel 0. NaN fails the
  // test and becomes the border.
  if (with.address == clamp) return texels >= 0 && texels < size ? truncated(texels) : -1;
  if (texels < size) return truncated(texels);
  return with.address == clamp_repeat ? 0 : image.length(axis) - 1;
}

test::texel reader::texel(std::int64_t x, std::int64_t y, std::int64_t z) const {
  if (with.address == clamp && (x < 0 || y < 0 || z < 0)) return {};
  return image.at(x, y, z);
}

colour reader::converted(std::int64_t x, std::int64_t y, std::int64_t z) const {
  return to_colour(texel(x, y, z));
}

test::texel reader::nearest_texel(shape of, float4 coordinate) const {
  return texel(nearest_index(coordinate[0], 0), nearest_index(coordinate[1], 1),
               of.axes == 3 ? nearest_index(coordinate[2], 2) : layer(*this, of, coordinate[2]));
}

test::texel reader::indexed_texel(shape of, int4 coordinate) const {
  std::int64_t index[3] = {};
  for (int axis = 0; axis < (of.layered ? 3 : of.axes); ++axis) {
    index[axis] = std::clamp(coordinate[axis], 0, image.length(axis) - 1);
    if (with.address == clamp && axis < of.axes && index[axis] != coordinate[axis]) return {};
  }
  return image.at(index[0], index[1], index[2]);
}

colour reader::single(shape of, float4 coordinate) const {
  if (with.filter == filter_mode::nearest) return to_colour(nearest_texel(of, coordinate));

  // Under clamp a one-dimensional read ignores y, and it returns the border below before a NaN
  // weight can reach a blend.
  const bool x_alone = of.axes == 1 && with.address == clamp;
  const std::int64_t only_slice = layer(*this, of, coordinate[2]);
  const tap_pair x = taps(coordinate[0], 0);
  const tap_pair y = x_alone ? tap_pair{} : taps(coordinate[1], 1);
  const tap_pair z = of.axes == 3 ? taps(coordinate[2], 2) : tap_pair{only_slice, only_slice};
  if (x_alone && x.low < 0 && x.high < 0) return {};

  const auto row = [&](std::int64_t j, std::int64_t k) {
    // A row outside is the border whatever x is, so a NaN weight on x is not applied to it.
    if (j < 0) return colour{};
    if (x.low == x.high) return converted(x.low, j, k);
    return lerp(converted(x.low, j, k), converted(x.high, j, k), x.weight);
  };
  const auto slice = [&](std::int64_t k) {
    if (k < 0) return colour{};
    return y.low == y.high ? row(y.low, k) : lerp(row(y.low, k), row(y.high, k), y.weight);
  };
  return z.low == z.high ? slice(z.low) : lerp(slice(z.low), slice(z.high), z.weight);
}

std::vector<colour> reader::four_2d(float4 x, float4 y, bool may_skip) const {
  // One lane between two texels makes all four blend, so a lane with a single tap still goes
  // through lerp with its weight.
  const auto blends = [&](float4 lanes, int axis) {
    for (int lane = 0; lane < 4; ++lane) {
      const tap_pair pair = taps(lanes[lane], axis);
      if (pair.low != pair.high) return true;
    }
    return !may_skip;
  };
  std::vector<colour> pixels;
  for (int lane = 0; lane < 4; ++lane) {
    pixels.push_back(
        with.filter == filter_mode::nearest
            ? single({2}, float4{x[lane], y[lane]})
            : bilinear(*this, taps(x[lane], 0), taps(y[lane], 1), 0, blends(x, 0), blends(y, 1)));
  }
  return pixels;
}

std::vector<colour> reader::four_3d(float4 x, float4 y, float4 z) const {
  std::vector<colour> pixels;
  for (int lane = 0; lane < 4; ++lane) {
    if (with.filter == filter_mode::nearest) {
      pixels.push_back(single({3}, float4{x[lane], y[lane], z[lane]}));
      continue;
    }
    const auto slice = [&](std::int64_t index) {
      // Each axis is blended even at a texel's centre, so a NaN weight reaches the result where
      // single might skip it.
      return bilinear(*this, taps(x[lane], 0), taps(y[lane], 1), index, true, true);
    };
    const tap_pair slices = taps(z[lane], 2);
    pixels.push_back(lerp(slice(slices.low), slice(slices.high), slices.weight));
  }
  return pixels;
}

}  // namespace dorvex::reference

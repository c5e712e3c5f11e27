// The choice of a path for an unnormalized linear line read, made once for the whole line.
#pragma once

#include <cstdint>

#include "frame/axis_rules.h"
#include "read_array/line.h"

namespace dorvex::DORVEX_BUILD {

enum class line_path {
  general,        // Every point has taps and weights of its own.
  fixed_row,      // Every point has the origin's two rows, which lie inside the image.
  row_walk,       // Whole texels along a row, or no step at all, with the origin's weights.
  diagonal_walk,  // Whole texels on both axes, with the origin's weights.
};

// The span test of clamp to border: both ends of the line lie half a texel or more beyond the same
// edge. The points past `count` have no say.
DORVEX_INLINE bool misses_image(const line& points) {
  const float4 first = points.point(points.start);
  const float4 last = points.point(points.last_position());
  const float4 half = points.image->lane_constants->half;
  return any((max(first, last) <= -half) | (points.image->size <= min(first, last) - half));
}

// The axes on which every point counts as having the origin's weight.
DORVEX_INLINE int4 exact_step_flags(const line& points) {
  const int4 integral = to_float(to_int(points.step)) == points.step;
  const float4 centre = points.origin - points.image->lane_constants->half;
  return integral & (centre - floor(centre) < points.exactness_bound(points.last_position()));
}

// Whether the origin's index, and every tap that a walk reaches from it, fits in 32 bits.
DORVEX_INLINE bool walk_fits(const line& points, axis along) {
  const float origin = points.origin[along];
  if (!(-0x1p31f <= origin - 0.5f && origin < 0x1p31f && points.ends_by(INT32_MAX))) return false;

  const taps around = taps_around(points.origin);
  const std::int64_t step = to_int(points.step)[along];
  const auto fits_at = [&](std::int32_t position) {
    return around.low[along] + step * position >= INT32_MIN &&
           around.high[along] + step * position <= INT32_MAX;
  };
  return fits_at(points.start) && fits_at(points.position(4 * points.groups() - 1));
}

DORVEX_INLINE line_path classify(const line& points) {
  const int4 exact = exact_step_flags(points);
  if (exact[y_axis] == 0) return line_path::general;

  const bool horizontal = points.step[y_axis] == 0.0f;
  if (exact[x_axis] == 0) {
    const taps origin = confine<clamp>(taps_around(points.origin), points.image->max_index);
    const bool rows_inside = (origin.low | origin.high)[y_axis] >= 0;
    return horizontal && rows_inside ? line_path::fixed_row : line_path::general;
  }
  if (!walk_fits(points, x_axis) || !walk_fits(points, y_axis)) return line_path::general;
  return horizontal ? line_path::row_walk : line_path::diagonal_walk;
}

}  // namespace dorvex::DORVEX_BUILD

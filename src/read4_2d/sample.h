// Four lanes sampled from a 2D image, by the cheapest fetch that their indices allow.
#pragma once

#include "frame/axis_rules.h"
#include "frame/blend.h"
#include "frame/fetch.h"

namespace dorvex::DORVEX_BUILD {

// Zero in the lanes that lie `offsets` beyond lane 0. Several such tests share one comparison.
DORVEX_INLINE int4 misfit(int4 indices, int4 offsets = splat(0)) {
  return wrapping_subtract(indices, offsets) ^ splat(indices[0]);
}

template <sampler S>
DORVEX_INLINE four_pixels sample_nearest(const image_descriptor& image, float4 x, float4 y) {
  const int4 columns = nearest_index<S>(x, extent_of(image, x_axis));
  const int4 rows = nearest_index<S>(y, extent_of(image, y_axis));
  if (S.address == clamp && any(columns | rows)) {
    return fetch<fetch_path::masked>(image, columns, rows);
  }
  if (all((misfit(rows) | misfit(columns, int4{0, 1, 2, 3})) == 0)) {
    return fetch<fetch_path::run>(image, columns, rows);
  }
  return fetch<fetch_path::gather>(image, columns, rows);
}

// An axis is skipped for the whole call or not at all. That decides whether an infinite
// coordinate under clamp to border gives zero or NaN.
template <sampler S>
DORVEX_INLINE four_pixels sample_bilinear(const image_descriptor& image, float4 x, float4 y) {
  const footprint around = footprint_at<S>(image, x, y);
  const auto& [columns, rows] = around;
  const blended_axes blended{needs_blend(columns), needs_blend(rows)};
  if (S.address == clamp && touches_border(around)) {
    return blend<fetch_path::masked>(image, around, blended);
  }
  // Each of the two rows has its own address, so a pair that repeat has wrapped still qualifies.
  if (all((misfit(rows.low) | misfit(rows.high)) == 0)) {
    const int4 lane_ids = image.lane_constants->lane_ids;
    const int4 gaps = wrapping_subtract(columns.high, columns.low);
    if (all((misfit(columns.low, lane_ids) | misfit(gaps)) == 0)) {
      return blend<fetch_path::run>(image, around, blended);
    }
    if (all((misfit(columns.low, lane_ids + lane_ids) | (gaps ^ 1)) == 0)) {
      return blend<fetch_path::pairs>(image, around, {.x = true, .y = blended.y});
    }
  }
  return blend<fetch_path::gather>(image, around, blended);
}

template <sampler S>
DORVEX_INLINE four_pixels sample_2d(const image_descriptor& image, float4 x, float4 y) {
  if constexpr (S.filter == filter_mode::linear) {
    return sample_bilinear<S>(image, x, y);
  } else {
    return sample_nearest<S>(image, x, y);
  }
}

}  // namespace dorvex::DORVEX_BUILD

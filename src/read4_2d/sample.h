// Four lanes sampled from a 2D image, by the cheapest fetch that their indices allow.
#pragma once

#include "frame/axis_rules.h"
#include "frame/blend.h"
#include "frame/fetch.h"

namespace dorvex::DORVEX_BUILD {

DORVEX_INLINE int4 equals_lane_0(int4 indices) { return indices == splat(indices[0]); }

template <sampler S>
DORVEX_INLINE four_pixels sample_nearest(const image_descriptor& image, float4 x, float4 y) {
  const int4 columns = nearest_index<S>(x, extent_of(image, x_axis));
  const int4 rows = nearest_index<S>(y, extent_of(image, y_axis));
  if (S.address == clamp && any(columns | rows)) {
    return fetch<fetch_path::masked>(image, columns, rows);
  }
  if (all(equals_lane_0(rows) & equals_lane_0(wrapping_subtract(columns, int4{0, 1, 2, 3})))) {
    return fetch<fetch_path::run>(image, columns, rows);
  }
  return fetch<fetch_path::gather>(image, columns, rows);
}

// Whether both taps of every lane lie `offsets` beyond those of lane 0.
DORVEX_INLINE bool spaced_by(const taps& along, int4 offsets) {
  return all(equals_lane_0(wrapping_subtract(along.low, offsets)) &
             equals_lane_0(wrapping_subtract(along.high, offsets)));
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
  if (spaced_by(rows, splat(0))) {
    const int4 lane_ids = image.lane_constants->lane_ids;
    if (spaced_by(columns, lane_ids)) return blend<fetch_path::run>(image, around, blended);
    if (spaced_by(columns, lane_ids + lane_ids) &&
        all(wrapping_subtract(columns.high, columns.low) == 1)) {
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

// Linear filtering of four lanes: along x within a row, then along y between two rows.
#pragma once

#include "dorvex/descriptor.h"
#include "frame/axis_rules.h"
#include "frame/fetch.h"

namespace dorvex::DORVEX_BUILD {

// The two-by-two texels around each lane's point.
struct footprint {
  taps columns, rows;
};

template <sampler S>
DORVEX_INLINE footprint footprint_at(const image_descriptor& image, float4 x, float4 y) {
  return {linear_taps<S>(x, extent_of(image, x_axis)), linear_taps<S>(y, extent_of(image, y_axis))};
}

DORVEX_INLINE bool touches_border(const footprint& around) {
  return any(around.columns.low | around.columns.high | around.rows.low | around.rows.high);
}

// Whether some lane lies between two texels.
DORVEX_INLINE bool needs_blend(const taps& along) { return !all(along.low == along.high); }

// The axes that all four lanes are blended along. On another axis only the low taps are read.
struct blended_axes {
  bool x = true, y = true;
};

template <fetch_path Path>
DORVEX_INLINE four_pixels blend_row(const image_descriptor& image, const taps& columns, int4 rows,
                                    int4 slices, bool blended) {
  const four_pixels left = fetch<Path>(image, columns.low, rows, slices);
  if (!blended) return left;
  // In a run or in pairs, each high tap is the texel after the low one.
  const four_pixels right =
      lane_stride<Path> != 0
          ? fetch_spaced(address_of(image, columns.low[0], rows[0]) + pixel_bytes,
                         lane_stride<Path>)
          : fetch<Path>(image, columns.high, rows, slices);
  return lerp(left, right, per_pixel(columns.weight));
}

template <fetch_path Path>
DORVEX_INLINE four_pixels blend(const image_descriptor& image, const footprint& around,
                                blended_axes blended = {}, int4 slices = splat(0)) {
  const auto& [columns, rows] = around;
  const four_pixels upper = blend_row<Path>(image, columns, rows.low, slices, blended.x);
  if (!blended.y) return upper;
  const four_pixels lower = blend_row<Path>(image, columns, rows.high, slices, blended.x);
  return lerp(upper, lower, per_pixel(rows.weight));
}

}  // namespace dorvex::DORVEX_BUILD

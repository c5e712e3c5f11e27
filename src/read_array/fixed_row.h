// The fixed-row path of the linear line reads: a horizontal line with a fractional step. Where its
// taps lie inside the image it is blended straight from the origin's two rows.
#pragma once

#include "frame/blend.h"
#include "read_array/line.h"
#include "read_array/output.h"

namespace dorvex::DORVEX_BUILD {

template <sampler S, class Output>
[[gnu::noinline]] void read_fixed_row(const line& points, Output output) {
  // A copy, or every store would force the fields to be loaded again.
  const image_descriptor image = *points.image;
  const extent width = extent_of(image, x_axis);
  const taps rows = taps_around(splat(points.origin[y_axis]));
  const bool two_rows = needs_blend(rows);
  const float4 half = image.lane_constants->half;

  cursor at(points);
  const auto left_of_image = [&] { return at.x() <= -half; };
  const auto right_of_image = [&] { return width.size <= at.x() - half; };
  const auto locate = [&] { return taps_around(at.x()); };
  // Tested on the integer taps, which stay exact however wide the image is.
  const auto inside = [&](const taps& columns) {
    return !any(columns.low | (columns.high > width.max_index));
  };

  if constexpr (S.address == clamp) {
    const bool forward = points.step[x_axis] >= 0.0f;
    for (; at.on_line() && all(forward ? left_of_image() : right_of_image()); at.advance()) {
      store_border(output, at.group);
    }
  }
  for (; at.on_line() && !inside(locate()); at.advance()) store_read4<S>(at, output);
  blend_while(at, output, locate, inside, [&](const taps& columns) DORVEX_INLINE_LAMBDA {
    return blend<fetch_path::one_row>(image, {columns, rows}, {needs_blend(columns), two_rows});
  });
  // Only the planes stop sampling once the line has left. It shows in infinite points, which the
  // four-lane read can make NaN.
  constexpr bool ends_in_zeros = S.address == clamp && Output::arrangement == layout::transposed;
  for (; at.on_line(); at.advance()) {
    if (ends_in_zeros && all(left_of_image() | right_of_image())) return fill(output, at.rest());
    store_read4<S>(at, output);
  }
}

}  // namespace dorvex::DORVEX_BUILD

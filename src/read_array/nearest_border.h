// The line reads with nearest filtering and clamp to border, which copy a row when they can.
#pragma once

#include <cstddef>
#include <cstdint>

#include "read4_2d/sample.h"
#include "read_array/line.h"
#include "read_array/output.h"

namespace dorvex::DORVEX_BUILD {

// Normalized reads test their raw step too, which then is one image width.
DORVEX_INLINE bool has_unit_step(const line& points) {
  constexpr std::int32_t exact_limit = 1 << 24;
  const bool positions_are_exact = points.start >= -exact_limit && points.ends_by(exact_limit);
  const float4 fraction = points.origin - floor(points.origin);
  const float4 bound = points.exactness_bound(static_cast<std::int32_t>(points.count - 1));
  return points.step[y_axis] == 0.0f &&
         points.step[x_axis] == points.image->lane_constants->one[0] &&
         fraction[x_axis] < bound[x_axis] && positions_are_exact;
}

// How many groups from `group` on are copied as consecutive pixels. `x` belongs to `group`.
template <layout Layout>
DORVEX_INLINE std::size_t run_length(const line& points, std::size_t group, float4 x) {
  const float4 width = splat(points.image->size[x_axis]);
  if (!(0.0f <= x[0] && x[0] < width[0])) return 0;

  // Counted in integers, so that no rounding below can take the run out of the row.
  const auto columns_left =
      static_cast<std::uint32_t>(wrapping_subtract(trunc(width), trunc(x))[0]);
  std::size_t length = earlier(points.groups() - group, columns_left / 4);

  if constexpr (Layout == layout::row) {
    // A group stays in the run while its own rounded coordinates are inside.
    while (length > 0 && !all(points.along(x_axis, points.positions(group + length - 1)) < width)) {
      --length;
    }
    return length;
  } else {
    // The planes go by the first point alone, and keep half a texel clear of the edge.
    return earlier(length, static_cast<std::size_t>(trunc((width + 0.5f - x) * 0.25f)[0]));
  }
}

// Left of the image, across its left edge, inside, across its right edge, right of it.
template <sampler S, class Output>
DORVEX_INLINE void read_unit_step(const line& points, Output output) {
  const image_descriptor& image = *points.image;
  const std::size_t groups = points.groups();
  const float4 y = splat(points.origin[y_axis]);
  if (!(0.0f <= y[0] && y[0] < image.size[y_axis])) return fill(output, {0, groups});

  std::size_t group = 0;
  float4 x = points.along(x_axis, points.positions(0));
  const auto advance = [&](std::size_t by) {
    group += by;
    // The planes carry x forward, and with it the rounding of the first group.
    constexpr bool carries_x = Output::arrangement == layout::transposed && !S.normalized;
    x = carries_x ? x + static_cast<float>(static_cast<std::int32_t>(by)) * 4.0f
                  : points.along(x_axis, points.positions(group));
  };

  for (; group < groups && !any(x >= 0.0f); advance(1)) store_border(output, group);
  if (group < groups && !all(x >= 0.0f)) {
    store_read4<S>(points, output, group, x, y);
    advance(1);
  }
  if constexpr (!S.normalized) {
    const std::size_t length = run_length<Output::arrangement>(points, group, x);
    const address first = address_of(image, trunc(x)[0], trunc(y)[0]);
    for (std::size_t copied = 0; copied < length; ++copied) {
      store_pixels(output, group + copied,
                   fetch_spaced(first + copied * 4 * pixel_bytes, pixel_bytes));
    }
    advance(length);
  }
  const float4 width = splat(image.size[x_axis]);
  if (group < groups && any(in_texels<S>(x, width) < width)) {
    store_read4<S>(points, output, group++, x, y);
  }
  fill(output, {group, groups});
}

template <sampler S, class Output>
DORVEX_INLINE void read_nearest_border(const line& points, Output output) {
  if (has_unit_step(points)) return read_unit_step<S>(points, output);

  // A copy, or every store would force the fields to be loaded again.
  const image_descriptor image = *points.image;
  for (cursor at(points); at.on_line(); at.advance()) {
    store_pixels(output, at.group, sample_nearest<S>(image, at.x(), at.y()));
  }
}

}  // namespace dorvex::DORVEX_BUILD

// The row walk of the linear line reads: whole texels along a row, in either direction, or none.
#pragma once

#include <cstddef>

#include "frame/blend.h"
#include "frame/entry_points.h"
#include "read_array/output.h"
#include "read_array/two_pass.h"
#include "read_array/walk.h"

namespace dorvex::DORVEX_BUILD {

template <layout Layout, sampler S>
inline constexpr read_ff_function* read_point =
    (Layout == layout::row) && (S.address == clamp_edge)
        ? &DORVEX_ENTRY(row, read_2d_ff_unnormalized_linear_clamp_edge)
        : entry_point<layout::transposed, transposed::read_2d_ff[S].number>;

// Gives the groups the sample at their first point.
template <sampler S, class Output>
DORVEX_INLINE void broadcast(const line& points, Output output, group_range groups) {
  const float4 point = points.point(points.position(4 * groups.begin));
  fill(output, groups, read_point<Output::arrangement, S>(points.image, point));
}

// Beside the image all points of a row have one colour: the edge's, or the border's.
template <sampler S, class Output>
DORVEX_INLINE void fill_beside(const line& points, Output output, group_range groups) {
  if (groups.begin == groups.end) return;
  S.address == clamp_edge ? broadcast<S>(points, output, groups) : fill(output, groups);
}

// With a step of one texel and an x blend, the planes let a run take one more group if only that
// group's very last tap is outside. It then has the origin's weights, not those of its own points.
// Returns whether the group after `run` was taken.
template <address_mode Mode, class Output>
DORVEX_INLINE bool extend_run(const line& points, Output output, group_range run) {
  const image_descriptor& image = *points.image;
  const int step = to_int(points.step)[x_axis];
  const std::size_t length = run.end - run.begin;
  // Backward, only after an even number of groups.
  const bool may_extend = step == 1 || (step == -1 && length % 2 == 0);
  if (!may_extend || length == 0 || run.end == points.groups()) return false;

  const taps first = walk_taps(points, run.end);
  const int4 lanes = int4{0, 1, 2, 3} * step;
  const taps columns{first.low[x_axis] + lanes, first.high[x_axis] + lanes,
                     splat(first.weight[x_axis])};
  const int last_gap = step == 1 ? image.max_index[x_axis] : -1;
  if (!needs_blend(columns) || columns.low[3] != last_gap) return false;

  const taps rows =
      confine<Mode>(taps_around(splat(points.origin[y_axis])), extent_of(image, y_axis).max_index);
  if (any(rows.high)) return false;  // Not towards a lower row that is the border.

  const footprint around{confine<Mode>(columns, extent_of(image, x_axis).max_index), rows};
  store_pixels(output, run.end,
               blend<fetch_path::masked>(image, around, {.x = true, .y = needs_blend(rows)}));
  return true;
}

template <sampler S, class Output>
[[gnu::noinline]] void walk_row(const line& points, Output output) {
  const std::size_t groups = points.groups();
  if (points.step[x_axis] == 0.0f) return broadcast<S>(points, output, {0, groups});

  const crossing columns = cross(points, x_axis);
  group_range run = columns.run();
  fill_beside<S>(points, output, {0, columns.reaches});
  sample_groups<S>(points, output, {columns.reaches, run.begin});
  blend_run<S.address>(points, output, run);
  if constexpr (Output::arrangement == layout::transposed) {
    if (extend_run<S.address>(points, output, run)) ++run.end;
  }
  sample_groups<S>(points, output, {run.end, columns.left});
  fill_beside<S>(points, output, {columns.left, groups});
}

}  // namespace dorvex::DORVEX_BUILD

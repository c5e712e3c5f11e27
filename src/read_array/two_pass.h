// The two-pass row blend, by which a walk reads its run: the first pass stores each point's upper
// row, and the second blends the lower row into what the first has stored.
#pragma once

#include <cstddef>

#include "frame/fetch.h"
#include "read_array/output.h"
#include "read_array/walk.h"

namespace dorvex::DORVEX_BUILD {

enum class pass { upper_row, lower_row };

// One pass over a run whose first point has the taps `first`.
template <pass Pass, class Output>
[[gnu::noinline]] void sweep(const line& points, Output output, group_range run,
                             const taps& first) {
  const int4 step = to_int(points.step);
  const int row = (Pass == pass::upper_row ? first.low : first.high)[y_axis];
  const address start = address_of(*points.image, first.low[x_axis], row);
  const float x_weight = first.weight[x_axis];
  const float y_weight = first.weight[y_axis];

  const auto loop = [&](address stride, bool blend_x) DORVEX_INLINE_LAMBDA {
    address left = start;
    for (std::size_t group = run.begin; group < run.end; ++group, left += 4 * stride) {
      four_pixels pixels = fetch_spaced(left, stride);
      if (blend_x) pixels = lerp(pixels, fetch_spaced(left + pixel_bytes, stride), x_weight);
      const four_pixels value = arrange<Output::arrangement>(pixels);
      output.store(group,
                   Pass == pass::upper_row ? value : lerp(output.load(group), value, y_weight));
    }
  };
  const auto loop_with = [&](address stride) DORVEX_INLINE_LAMBDA {
    first.low[x_axis] != first.high[x_axis] ? loop(stride, true) : loop(stride, false);
  };

  // The common strides get loops of their own, in which neighbouring texels share their loads.
  const address stride = offset_of(*points.image, step[x_axis], step[y_axis]);
  if (stride == pixel_bytes) return loop_with(pixel_bytes);
  if (stride == -pixel_bytes) return loop_with(-pixel_bytes);
  if (stride == 2 * pixel_bytes) return loop_with(2 * pixel_bytes);
  if (stride == 2 * -pixel_bytes) return loop_with(2 * -pixel_bytes);
  loop_with(stride);
}

// The columns of the run lie inside the image. Its rows may not, in a row walk.
template <address_mode Mode, class Output>
DORVEX_INLINE void blend_run(const line& points, Output output, group_range run) {
  if (run.begin == run.end) return;
  const taps first = confine<Mode>(walk_taps(points, run.begin), points.image->max_index);

  if (first.low[y_axis] >= 0) {
    sweep<pass::upper_row>(points, output, run, first);
  } else {
    fill(output, run);
  }

  if (first.high[y_axis] == first.low[y_axis]) return;
  if (first.high[y_axis] >= 0) return sweep<pass::lower_row>(points, output, run, first);
  for (std::size_t group = run.begin; group < run.end; ++group) {
    const four_pixels upper = output.load(group);
    output.store(group, upper - first.weight[y_axis] * upper);
  }
}

}  // namespace dorvex::DORVEX_BUILD

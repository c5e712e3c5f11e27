// The diagonal walk of the linear line reads: whole texels on both axes, in any direction.
#pragma once

#include <cstddef>

#include "read_array/output.h"
#include "read_array/two_pass.h"
#include "read_array/walk.h"

namespace dorvex::DORVEX_BUILD {

template <sampler S, class Output>
[[gnu::noinline]] void walk_diagonal(const line& points, Output output) {
  const crossing columns = cross(points, x_axis);
  const crossing rows = cross(points, y_axis);
  const crossing both{later(columns.reaches, rows.reaches), later(columns.entered, rows.entered),
                      earlier(columns.leaves, rows.leaves), later(columns.left, rows.left)};
  const group_range run = both.run();

  // Beside an edge the points still move along it, so only the border gives them one colour.
  group_range sampled{0, points.groups()};
  if constexpr (S.address == clamp) {
    const bool leftward = points.step[x_axis] < 0.0f;
    sampled = {both.reaches, leftward ? earlier(both.left, run.end + 1) : both.left};
  }

  fill(output, {0, sampled.begin});
  sample_groups<S>(points, output, {sampled.begin, run.begin});
  blend_run<S.address>(points, output, run);
  sample_groups<S>(points, output, {run.end, sampled.end});
  fill(output, {sampled.end, points.groups()});
}

}  // namespace dorvex::DORVEX_BUILD
